"""Turns the model into Python-callable functions: variants, dispatchers and their texts."""
from dataclasses import dataclass, field as dc_field
import re

from .cxxtypes import CType, INTEGERS, KIND_RANK

OPERATORS = {'operator ==': '__eq__', 'operator !=': '__ne__', 'operator <': '__lt__', 'operator >': '__gt__',
             'operator <=': '__le__', 'operator >=': '__ge__', 'operator bool': '__nonzero__',
             'operator ->': '__deref__', 'operator ()': '__call__', 'operator []': '__getitem__'}
BINARY = {'__eq__': '==', '__ne__': '!=', '__lt__': '<', '__gt__': '>', '__le__': '<=', '__ge__': '>='}


@dataclass
class Arg:
    trait: str        # C++ trait of runtime/ArgumentTraits.h
    kind: str         # dispatch kind
    text: str         # C++ type text for messages
    check: str        # dispatch test function


@dataclass
class Variant:
    cname: str        # C function name
    args: list        # [Arg], self first
    result: str       # result trait
    call: str         # lambda body
    params: list      # lambda parameter names
    frame: str = 'Frame'  # LockedFrame keeps the interpreter lock
    const: bool = False   # of a const method: tried after a non-const one that fits as well


@dataclass
class PyFunction:
    name: str
    variants: list = dc_field(default_factory=list)
    prototypes: list = dc_field(default_factory=list)
    docs: list = dc_field(default_factory=list)
    kind: str = 'method'     # method, static, constructor, destructor, getter, setter, register, function
    owner: object = None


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

    # ---- types ----------------------------------------------------------------------------------
    def index(self, ctype):
        return self.types.use(ctype.mangled(), ctype.descriptor_pretty())

    def arg(self, ctype_text, owner=None, is_self=False, disown=False, director_self=False, text=None, name=None):
        """The conversion of a parameter of C++ type `ctype_text` (named `name`); `text` is how
        messages write it."""
        c = CType(ctype_text, self.model)
        text = text or c.text
        if is_python_object(self.model.typemaps.get((c.text, name), ctype_text)):
            return Arg('PythonObject', 'object', text, '&PythonObject::Check')
        if is_self or disown or director_self:
            idx = self.index(c)
            cls = c.pointee().replace(' const', '') if not c.is_const else c.pointee()
            trait = 'Disowned' if disown else 'DirectorSelf' if director_self else 'Self'
            return Arg(f'{trait}<{cls}, {idx}>', 'object', text, f'&Self<{cls}, {idx}>::Check')
        in_gcstring_class = owner is not None and owner.name == 'Tavrin::GenICam::gcstring'
        if c.is_text:
            return Arg('Text', 'text', text, '&Text::Check')
        if c.pointers == 0 and c.base == 'bool' and not c.is_ref:
            return Arg('Bool', 'bool', text, '&Bool::Check')
        if c.pointers == 0 and not c.is_ref or (c.is_ref and c.is_const and c.is_scalar_value):
            if c.base in INTEGERS:
                t, r = INTEGERS[c.base]
                return Arg(f'Int<{t}, {r}>', 'int', text, f'&Int<{t}, {r}>::Check')
            if c.is_enum:
                return Arg(f'Enum<{c.resolved}>', 'int', text, f'&Enum<{c.resolved}>::Check')
            if c.base == 'double':
                return Arg('Double', 'double', text, '&Double::Check')
            if c.base in ('float', 'float32_t'):
                return Arg('Float', 'double', text, '&Float::Check')
            if c.base == 'char':
                return Arg('Char', 'char', text, '&Char::Check')
        if c.is_std_string and (not c.is_ref or c.is_const):
            return Arg('StdString', 'text', text, '&StdString::Check')
        if c.is_gcstring and c.is_ref and c.is_const and not in_gcstring_class:
            return Arg('GcText', 'text', text, '&GcText::Check')
        idx = self.index(c)
        pointee = c.pointee()
        if c.pointers and not c.is_ref:
            return Arg(f'Pointer<{pointee}, {idx}>', 'object', text, f'&Pointer<{pointee}, {idx}>::Check')
        return Arg(f'Reference<{pointee}, {idx}>', 'object', text, f'&Reference<{pointee}, {idx}>::Check')

    def result(self, ret_text, owner=None):
        """(result trait, how the lambda returns it: 'value' or 'address')"""
        if not ret_text.strip():  # constructors: the frame's result kind is set by the caller
            return 'Void', 'value'
        if is_python_object(ret_text):
            return 'NewReference', 'value'
        c = CType(ret_text, self.model)
        if c.is_void:
            return 'Void', 'value'
        if c.is_text:
            return 'Scalar<const char*>', 'value'
        if c.pointers == 0 and (c.is_scalar_value) and (not c.is_ref or c.is_const):
            t = c.resolved if c.is_enum else c.base
            return f'Scalar<{t}>', 'value'
        in_gcstring_class = owner is not None and owner.name == 'Tavrin::GenICam::gcstring'
        if c.is_gcstring and not in_gcstring_class:
            return 'Scalar<Tavrin::GenICam::gcstring>', 'value'
        if c.is_std_string and not c.pointers:
            return 'Scalar<std::string>', 'value'
        idx = self.index(c)
        if c.is_ref:
            return f'Borrowed<{c.pointee()}, {idx}>', 'address'
        if c.pointers:
            return f'Borrowed<{c.pointee()}, {idx}>', 'value'
        return f'Owned<{c.resolved}, {idx}>', 'value'

    # ---- functions ------------------------------------------------------------------------------
    def add(self, pyname, kind, owner=None):
        f = PyFunction(pyname, kind=kind, owner=owner)
        self.functions.append(f)
        return f

    def director_argument(self, p):
        """C++ expression making the Python argument of a director's forwarding."""
        c = CType(p.ctype, self.model)
        if c.is_scalar_value or c.is_text:
            return f'FromValue({p.name})'
        idx = self.index(c)
        if c.pointers and not c.is_ref:
            return f'Borrowed<{c.pointee()}, {idx}>::Make({p.name})'
        if c.is_ref and not c.is_const:
            return f'Borrowed<{c.pointee()}, {idx}>::Make(&{p.name})'
        return f'Owned<{c.resolved}, {idx}>::Make({c.resolved}({p.name}))'

    def director_result(self, ret_text):
        """(trait used to convert a Python method's result, how to return the converted value)"""
        a = self.arg(ret_text)
        return a.trait, ''

    def variants_of(self, fn, cls, pyname, self_text, through=False):
        """`self_text`: (C++ type, message text) of self, or None for static functions."""
        """One variant per number of given defaulted arguments."""
        required = sum(1 for p in fn.params if p.default is None)
        out = []
        director = cls is not None and cls.director and not fn.static
        for given in range(required, len(fn.params) + 1):
            params = fn.params[:given]
            args = [self.arg(self_text[0], is_self=not director, director_self=director, text=self_text[1])] \
                if self_text else []
            args += [self.arg(p.ctype, owner=cls, name=p.name) for p in params]
            result, how = self.result(fn.ret, owner=cls)
            names = [p.name or f'a{i}' for i, p in enumerate(params)]
            passed = names + [self.default_expr(p) for p in fn.params[given:]]
            call = self.call_expr(fn, cls, pyname, passed)
            if through:
                call = call.replace('self.', 'self->', 1).replace('self ', '(*self) ', 1)
            if director:
                call = call.replace('self.', 'self.object->', 1)
            if fn.body and fn.extend:
                # An extension written on the pointee reaches it through the handle's operator->.
                body = re.sub(r'\bself\.', 'self->', fn.body) if through else fn.body
                body = body.replace('$symname', pyname)
            else:
                value = f'&({call})' if how == 'address' else call
                body = f'{call};' if result == 'Void' else f'return {value};'
            if director and fn.virtual:
                # The Python base method reached from the subclass itself runs the C++ base.
                base = (f'throw Swig::DirectorPureVirtualException("{cls.name}::{fn.name}");' if fn.pure else
                        body.replace('self.object->', f'self.object->{cls.name}::', 1))
                body = f'if (IsUpCall(*self.object, self.self)) {{ {base} }} {body}'
            lam = (['self'] if self_text else []) + names
            out.append(Variant('', args, result, body, lam, 'LockedFrame' if director else 'Frame', fn.const))
        return out

    def member_result(self, ctype_text, owner=None):
        """How a getter hands out a field: member objects (strings too) in place, as borrowed
        references to the record's own copy; a Python object with a reference of the caller's own."""
        if is_python_object(ctype_text):
            return 'SharedReference', 'value'
        c = CType(ctype_text, self.model)
        if c.is_std_string:
            return f'Borrowed<std::string, {self.index(CType("std::string *", self.model))}>', 'address'
        result, how = self.result(ctype_text, owner=owner)
        if result.startswith('Owned<'):
            return 'Borrowed<' + result[len('Owned<'):], 'address'
        return result, how

    def member_assignment(self, fld, access, owner=None):
        """(argument, statement) of a field's setter. An array takes a pointer to as many elements
        as it has and copies them."""
        target = f'{access}{fld.name}'
        if fld.extent:
            text = f'{CType(fld.ctype, self.model).pointee()} [{fld.extent}]'
            null = f"invalid null reference in variable '{fld.name}' of type '{text}'"
            return (self.arg(fld.ctype, owner=owner, text=text),
                    f'if (!{fld.name}) throw PythonError(PyExc_ValueError, "{null}"); '
                    f'for (int i = 0; i < {fld.extent}; ++i) {target}[i] = {fld.name}[i];')
        if CType(fld.ctype, self.model).is_std_string:
            return Arg('StdStringMember', 'text', 'std::string const &', '&StdStringMember::Check'), \
                f'{target} = {fld.name};'
        return self.arg(fld.ctype, owner=owner), f'{target} = {fld.name};'

    def default_expr(self, p):
        d = p.default
        return {'True': 'true', 'False': 'false'}.get(d, d)

    def call_expr(self, fn, cls, pyname, args):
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
            return f'{fn.name}({joined})'
        return f'self.{fn.name}({joined})'


def is_python_object(ctype_text):
    return re.fullmatch(r'PyObject\s*\*', ctype_text.strip()) is not None
