"""Turns declarations into Python-callable functions: one variant per C++ form, each a call of the
runtime's frame with the traits of its parameters and result (chosen by cxxtypes' table)."""
from dataclasses import dataclass, field as dc_field

from .cxxtypes import Arg, CType, Crossings, plain_name, value_conversion

OPERATORS = {'operator ==': '__eq__', 'operator !=': '__ne__', 'operator <': '__lt__', 'operator >': '__gt__',
             'operator <=': '__le__', 'operator >=': '__ge__', 'operator bool': '__nonzero__',
             'operator ->': '__deref__', 'operator ()': '__call__', 'operator []': '__getitem__',
             'operator *': '__ref__'}
BINARY = {'__eq__': '==', '__ne__': '!=', '__lt__': '<', '__gt__': '>', '__le__': '<=', '__ge__': '>='}


@dataclass
class Call:
    """What a variant does, as structure; emit_cpp renders it as C++. `self` is the receiver."""
    kind: str             # method, static, free, operator, new, director-new, extend, get, set,
                          # set-array, set-reference, delete, disown
    name: str = ''        # the C++ name (an operator's symbol; a field's name)
    qualifier: str = ''   # the class of a static call, of an object made, or whose implementation
                          # an up-call runs
    args: list = dc_field(default_factory=list)  # argument expressions
    address: bool = False  # the result is handed out by address
    director: bool = False  # self is a director's argument: virtual calls follow the up-call rule
    pure: bool = False     # the up-call has no base implementation to run
    body: str = None       # an extension's own C++ body
    defaults: list = dc_field(default_factory=list)  # (type, name, value) an extension's short form lacks
    extent: int = 0        # set-array: the element count


@dataclass
class Variant:
    cname: str        # C function name
    args: list        # [Arg], self first
    result: str       # result trait or policy
    call: Call        # what the frame's lambda does
    params: list      # lambda parameter names
    frame: str = 'Frame'  # LockedFrame keeps the interpreter lock
    const: bool = False   # of a const method: tried after a non-const one that fits as well
    stub: str = 'None'    # Python type of the result
    names: list = None    # Python parameter names (self excluded)
    swig_number: int = 0  # SWIG's number of this form among the function's overloads
    direct: Call = None   # get-member or set-member: the runtime does the whole job, no frame


@dataclass
class PyFunction:
    name: str
    variants: list = dc_field(default_factory=list)
    prototypes: list = dc_field(default_factory=list)
    docs: list = dc_field(default_factory=list)
    kind: str = 'method'     # method, static, constructor, destructor, getter, setter, register, function
    owner: object = None
    member: str = None       # the class layer's name for it

class Builder(Crossings):
    """The module's functions, each with its variants, from the model's declarations; the type
    half (what each C++ type crosses as) is Crossings'."""

    def __init__(self, model):
        super().__init__(model)
        self.functions = []
        # Reference members: owner class -> (table function, [(member, descriptor)], owner class),
        # the switch that finds a member's node by index; and the class whose accessors read a
        # table -> (MemberOwner name, descriptor of self, handle type or None, table, owner class).
        self.member_tables = {}
        self.member_owners = {}

    # ---- functions ------------------------------------------------------------------------------
    def add(self, pyname, kind, owner=None):
        f = PyFunction(pyname, kind=kind, owner=owner)
        self.functions.append(f)
        return f

    def variants_of(self, fn, cls, pyname, self_text, through=False):
        """One variant per number of given defaulted arguments. `self_text`: (C++ type, message
        text) of self, or None for static functions. `through`: self is a handle, and the
        operation belongs to the object behind it."""
        required = sum(1 for p in fn.params if p.default is None)
        out = []
        director = cls is not None and cls.director and not fn.static
        for given in range(required, len(fn.params) + 1):
            params = fn.params[:given]
            args = [self.arg(self_text[0], is_self=not director, director_self=director, through=through,
                             text=self_text[1])] if self_text else []
            args += [self.arg(p.ctype, owner=cls, name=p.name) for p in params]
            result, how, stub = self.result(fn.ret, owner=cls, fn_name=fn.name)
            names = [p.name or f'a{i}' for i, p in enumerate(params)]
            passed = names + [self.default_expr(p) for p in fn.params[given:]]
            if fn.body and fn.extend:
                # A shorter form of an extension gives the body the defaults it was not passed.
                call = Call('extend', body=fn.body.replace('$symname', pyname),
                            defaults=[(p.ctype, p.name, self.default_expr(p)) for p in fn.params[given:]])
            else:
                call = self.call_of(fn, cls, pyname, passed, how == 'address')
            if director:
                call.director = True
                if fn.virtual:
                    call.qualifier, call.pure = cls.name, fn.pure
            lam = (['self'] if self_text else []) + names
            out.append(Variant('', args, result, call, lam, 'LockedFrame' if director else 'Frame',
                               fn.const, stub, [p.name or f'a{i}' for i, p in enumerate(params)]))
        return out

    def member_assignment(self, fld, owner=None):
        """(argument, Call) of a field's setter. An array takes a pointer to as many elements as it
        has and copies them."""
        if fld.reference:
            # A reference cannot be re-bound: the setter validates its arguments, nothing more.
            return self.arg(fld.ctype, owner=owner, name=fld.name), Call('set-reference', fld.name)
        c = CType(fld.ctype, self.model)
        if fld.extent:
            text = f'{c.pointee()} [{fld.extent}]'
            return self.arg(fld.ctype, owner=owner, text=text), Call('set-array', fld.name, text, extent=fld.extent)
        assign = Call('set', fld.name)
        if owner is not None and fld.name in owner.disowns:
            # The object set here is the record's from now on: its wrapper stops owning it.
            disowned = self.arg(fld.ctype, owner=owner, disown=True)
            return Arg(disowned.trait, 'object', c.text, f'Pointer<{c.pointee()}, {self.index(c)}>',
                       self.class_stub(c, optional=True)), assign
        if c.is_std_string:
            return Arg('StdStringMember', 'text', 'std::string const &', 'StdStringMember', 'str'), assign
        if not c.pointers and not c.is_ref and value_conversion(c) is None:
            # A record member is set as a whole from a pointer to another (None is refused).
            return self.arg(fld.ctype, owner=owner, text=c.text + ' *'), assign
        return self.arg(fld.ctype, owner=owner), assign

    def default_expr(self, p):
        d = p.default
        return {'True': 'true', 'False': 'false'}.get(d, d)

    def call_of(self, fn, cls, pyname, args, address):
        if pyname.split('_')[-1] in BINARY or fn.name.startswith('operator'):
            op = fn.name.replace('operator ', '')
            if op in ('==', '!=', '<', '>', '<=', '>=', 'bool', '->'):
                return Call('operator', op, args=args, address=address)
        if fn.static:
            return Call('static', fn.name, cls.name if cls else '', args, address)
        if cls is None:
            return Call('free', plain_name(fn.name), args=args, address=address)
        return Call('method', fn.name, args=args, address=address)
