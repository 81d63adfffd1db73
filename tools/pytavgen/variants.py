"""Turns declarations into Python-callable functions: one variant per C++ form, each a call of the
runtime's frame with the traits of its parameters and result (chosen by cxxtypes' table)."""
from dataclasses import dataclass, field as dc_field

from .cxxtypes import ARRIVALS, CType, PYTHON_OBJECT, is_python_object, plain_name, value_conversion

OPERATORS = {'operator ==': '__eq__', 'operator !=': '__ne__', 'operator <': '__lt__', 'operator >': '__gt__',
             'operator <=': '__le__', 'operator >=': '__ge__', 'operator bool': '__nonzero__',
             'operator ->': '__deref__', 'operator ()': '__call__', 'operator []': '__getitem__',
             'operator *': '__ref__'}
BINARY = {'__eq__': '==', '__ne__': '!=', '__lt__': '<', '__gt__': '>', '__le__': '<=', '__ge__': '>='}


@dataclass
class Arg:
    trait: str        # runtime conversion trait
    kind: str         # dispatch kind
    text: str         # C++ type text for messages
    check: str        # dispatch test function
    stub: str = 'Any'  # Python type in PyTav.pyi


@dataclass
class Variant:
    cname: str        # C function name
    args: list        # [Arg], self first
    result: str       # result trait or policy
    call: str         # lambda body
    params: list      # lambda parameter names
    frame: str = 'Frame'  # LockedFrame keeps the interpreter lock
    const: bool = False   # of a const method: tried after a non-const one that fits as well
    stub: str = 'None'    # Python type of the result
    names: list = None    # Python parameter names (self excluded)
    swig_number: int = 0  # SWIG's number of this form among the function's overloads
    direct: str = None    # a runtime call that does the whole job instead of a frame ($site: the Site)


@dataclass
class PyFunction:
    name: str
    variants: list = dc_field(default_factory=list)
    prototypes: list = dc_field(default_factory=list)
    docs: list = dc_field(default_factory=list)
    kind: str = 'method'     # method, static, constructor, destructor, getter, setter, register, function
    owner: object = None
    member: str = None       # the class layer's name for it


class Types:
    """The descriptors the module registers: mangled name -> spellings."""

    def __init__(self):
        self.pretty = {}

    def use(self, mangled, spelling):
        spellings = self.pretty.setdefault(mangled, [])
        if spelling and spelling not in spellings:
            spellings.append(spelling)
        return f'T{mangled}'


class Builder:
    def __init__(self, model):
        self.model = model
        self.types = Types()
        self.functions = []
        self.types.use('_p_char', 'char *')
        # Reference members: owner class -> (table function, [(member, descriptor)], owner class),
        # the switch that finds a member's node by index; and the class whose accessors read a
        # table -> (MemberOwner name, descriptor of self, handle type or None, table, owner class).
        self.member_tables = {}
        self.member_owners = {}

    # ---- types ----------------------------------------------------------------------------------
    def index(self, ctype):
        return self.types.use(ctype.mangled(), ctype.descriptor_pretty())

    def class_stub(self, c, optional=False):
        if c.resolved == 'std::nullptr_t':
            return 'None'
        cls = self.model.by_name.get(c.resolved)
        name = cls.py if cls else 'Any'
        return f'Optional[{name}]' if optional and cls else name

    def arg(self, ctype_text, owner=None, is_self=False, disown=False, director_self=False, text=None, name=None):
        """The conversion of a parameter of C++ type `ctype_text` (named `name`); `text` is how
        messages write it."""
        c = CType(ctype_text, self.model)
        text = text or c.text
        arrives = self.model.typemaps.get((c.text, name))
        if arrives in ARRIVALS or is_python_object(ctype_text):
            conv = ARRIVALS.get(arrives, PYTHON_OBJECT)
            return Arg(conv.trait, conv.kind, text, conv.check, self.param_stub(owner, name))
        if is_self or disown or director_self:
            idx = self.index(c)
            cls = c.pointee().replace(' const', '') if not c.is_const else c.pointee()
            trait = 'Disowned' if disown else 'DirectorSelf' if director_self else 'Self'
            return Arg(f'{trait}<{cls}, {idx}>', 'object', text, f'&Self<{cls}, {idx}>::Check')
        conv = value_conversion(c, in_gcstring_class=self.is_gcstring_class(owner))
        if conv:
            return Arg(conv.trait, conv.kind, text, conv.check, conv.param_stub)
        idx = self.index(c)
        trait = 'Pointer' if c.pointers and not c.is_ref else 'Reference'
        return Arg(f'{trait}<{c.pointee()}, {idx}>', 'object', text, f'&{trait}<{c.pointee()}, {idx}>::Check',
                   self.class_stub(c, optional=trait == 'Pointer'))

    def param_stub(self, owner, name):
        return self.model.pytypes.get(name, 'Any')

    def result(self, ret_text, owner=None, fn_name=None):
        """(result trait, how the lambda returns it: 'value' or 'address', Python type)"""
        if not ret_text.strip():  # constructors: the frame's result kind is set by the caller
            return 'Void', 'value', 'None'
        if is_python_object(ret_text):
            return 'NewReference', 'value', self.model.pytypes.get(fn_name, 'Any')
        c = CType(ret_text, self.model)
        if c.is_void:
            return 'Void', 'value', 'None'
        conv = value_conversion(c, in_gcstring_class=self.is_gcstring_class(owner), result=True)
        if conv:
            return conv.trait, 'value', conv.result_stub
        idx = self.index(c)
        if c.is_ref:
            return f'Pointer<{c.pointee()}, {idx}>', 'address', self.class_stub(c)
        if c.pointers:
            return f'Pointer<{c.pointee()}, {idx}>', 'value', self.class_stub(c, optional=True)
        return f'Owned<{c.resolved}, {idx}>', 'value', self.class_stub(c)

    @staticmethod
    def is_gcstring_class(owner):
        return owner is not None and owner.name == 'Tavrin::GenICam::gcstring'

    # ---- functions ------------------------------------------------------------------------------
    def add(self, pyname, kind, owner=None):
        f = PyFunction(pyname, kind=kind, owner=owner)
        self.functions.append(f)
        return f

    def director_argument(self, p):
        """C++ expression making the Python argument of a director's forwarding."""
        c = CType(p.ctype, self.model)
        conv = value_conversion(c, result=True)
        if conv and not (c.is_gcstring or c.is_std_string):  # strings go over as wrapped copies
            return f'{conv.trait}::Make({p.name})'
        idx = self.index(c)
        if c.pointers and not c.is_ref:
            return f'Pointer<{c.pointee()}, {idx}>::Make({p.name})'
        if c.is_ref and not c.is_const:
            return f'Pointer<{c.pointee()}, {idx}>::Make(&{p.name})'
        return f'Owned<{c.resolved}, {idx}>::Make({c.resolved}({p.name}))'

    def director_result(self, ret_text):
        """The trait that converts a Python method's result back to C++."""
        return self.arg(ret_text).trait

    def variants_of(self, fn, cls, pyname, self_text, through=False):
        """One variant per number of given defaulted arguments. `self_text`: (C++ type, message
        text) of self, or None for static functions. `through`: self is a handle, and the
        operation belongs to the object behind it."""
        required = sum(1 for p in fn.params if p.default is None)
        out = []
        director = cls is not None and cls.director and not fn.static
        # The receiver of the call: the object itself, the object behind a handle, or the C++
        # object of a director.
        if not self_text:
            receiver, prefix = None, ''
        elif through:
            receiver, prefix = 'handle', 'auto& self = Pointee(handle); '
        elif director:
            receiver, prefix = 'director', 'auto& self = *director.object; '
        else:
            receiver, prefix = 'self', ''
        for given in range(required, len(fn.params) + 1):
            params = fn.params[:given]
            args = [self.arg(self_text[0], is_self=not director, director_self=director, text=self_text[1])] \
                if self_text else []
            args += [self.arg(p.ctype, owner=cls, name=p.name) for p in params]
            result, how, stub = self.result(fn.ret, owner=cls, fn_name=fn.name)
            names = [p.name or f'a{i}' for i, p in enumerate(params)]
            passed = names + [self.default_expr(p) for p in fn.params[given:]]
            if fn.body and fn.extend:
                # A shorter form of an extension gives the body the defaults it was not passed.
                defaults = ''.join(f'{p.ctype} {p.name} = {self.default_expr(p)}; ' for p in fn.params[given:])
                body = defaults + fn.body.replace('$symname', pyname)
            else:
                call = self.call_expr(fn, cls, pyname, passed)
                value = f'&({call})' if how == 'address' else call
                body = f'{call};' if result == 'Void' else f'return {value};'
            if director and fn.virtual:
                # The Python base method reached from the subclass itself runs the C++ base.
                if fn.pure:
                    base = f'throw Swig::DirectorPureVirtualException("{cls.name}::{fn.name}");'
                else:
                    call = self.call_expr(fn, cls, pyname, passed, qualifier=f'{cls.name}::')
                    value = f'&({call})' if how == 'address' else call
                    base = f'{call};' if result == 'Void' else f'return {value};'
                body = f'if (IsUpCall(self, director.self)) {{ {base} }} {body}'
            lam = ([receiver] if receiver else []) + names
            out.append(Variant('', args, result, prefix + body, lam, 'LockedFrame' if director else 'Frame',
                               fn.const, stub, [p.name or f'a{i}' for i, p in enumerate(params)]))
        return out

    def member_result(self, ctype_text, owner=None, name=None, array=False):
        """How a getter hands out a field: member objects (strings too) in place, as borrowed
        references to the record's own copy; a Python object with a reference of the caller's own.
        (trait, 'value' or 'address', Python type)"""
        if is_python_object(ctype_text):
            return 'SharedReference', 'value', 'Optional[%s]' % self.model.pytypes.get(name, 'Any')
        c = CType(ctype_text, self.model)
        if c.is_std_string:
            return f'Pointer<std::string, {self.index(CType("std::string *", self.model))}>', 'address', 'Any'
        result, how, stub = self.result(ctype_text, owner=owner)
        if array and owner is not None and owner.is_struct and result.startswith('Pointer<'):
            # An array decays to a pointer into the record: it keeps the record alive as well.
            return 'Member<' + result[len('Pointer<'):], how, stub
        if result.startswith('Owned<'):
            # A plain record's member keeps the record alive; an SDK object's lives as the SDK says.
            policy = 'Member<' if owner is not None and owner.is_struct else 'Pointer<'
            return policy + result[len('Owned<'):], 'address', stub
        return result, how, stub

    def member_assignment(self, fld, owner=None):
        """(argument, statement) of a field's setter; the object is `self`. An array takes a
        pointer to as many elements as it has and copies them."""
        target = f'self.{fld.name}'
        if fld.reference:
            # A reference cannot be re-bound: the setter validates its arguments, nothing more.
            return self.arg(fld.ctype, owner=owner, name=fld.name), f'(void)self; (void){fld.name};'
        if fld.extent:
            text = f'{CType(fld.ctype, self.model).pointee()} [{fld.extent}]'
            null = f"invalid null reference in variable '{fld.name}' of type '{text}'"
            return (self.arg(fld.ctype, owner=owner, text=text),
                    f'if (!{fld.name}) throw PythonError(PyExc_ValueError, "{null}"); '
                    f'for (int i = 0; i < {fld.extent}; ++i) {target}[i] = {fld.name}[i];')
        if owner is not None and fld.name in owner.disowns:
            # The object set here is the record's from now on: its wrapper stops owning it.
            disowned = self.arg(fld.ctype, owner=owner, disown=True)
            return Arg(disowned.trait, 'object', CType(fld.ctype, self.model).text, f'&Pointer<{CType(fld.ctype, self.model).pointee()}, {self.index(CType(fld.ctype, self.model))}>::Check',
                       self.class_stub(CType(fld.ctype, self.model), optional=True)), f'{target} = {fld.name};'
        if CType(fld.ctype, self.model).is_std_string:
            return Arg('StdStringMember', 'text', 'std::string const &', '&StdStringMember::Check', 'str'), \
                f'{target} = {fld.name};'
        c = CType(fld.ctype, self.model)
        if not c.pointers and not c.is_ref and value_conversion(c) is None:
            # A record member is set as a whole from a pointer to another (None is refused).
            return self.arg(fld.ctype, owner=owner, text=c.text + ' *'), f'{target} = {fld.name};'
        return self.arg(fld.ctype, owner=owner), f'{target} = {fld.name};'

    def default_expr(self, p):
        d = p.default
        return {'True': 'true', 'False': 'false'}.get(d, d)

    def call_expr(self, fn, cls, pyname, args, qualifier=''):
        joined = ', '.join(args)
        if pyname.split('_')[-1] in BINARY or fn.name.startswith('operator'):
            op = fn.name.replace('operator ', '')
            if op in ('==', '!=', '<', '>', '<=', '>='):
                return f'self {op} {args[0]}'
            if op == 'bool':
                return 'static_cast<bool>(self)'
            if op == '->':
                return 'self.operator->()'
        if fn.static:
            return f'{cls.name}::{fn.name}({joined})' if cls else f'{fn.name}({joined})'
        if cls is None:
            return f'{plain_name(fn.name)}({joined})'
        return f'self.{qualifier}{fn.name}({joined})'
