"""Writes the Python class layer PyTav.py and its type stubs PyTav.pyi."""
import keyword
import re

PRELUDE = '''"""PyTav: Python classes over the _PyTav extension module.

Generated from SWIG/ by tools/generate.py. Do not edit.
"""
import weakref

import _PyTav

# Methods are method descriptors calling the module function with the instance first: no
# Python frame between the caller and the module.
from PyTav._extras import method as _method


def _swig_repr(self):
    try:
        strthis = "proxy of " + self.this.__repr__()
    except AttributeError:
        strthis = ""
    return "<%s.%s; %s >" % (self.__class__.__module__, self.__class__.__name__, strthis)


def _swig_setattr_nondynamic_instance_variable(set):
    def set_instance_attr(self, name, value):
        if name == "this":
            set(self, name, value)
        elif name == "thisown":
            self.this.own(value)
        elif hasattr(self, name) and isinstance(getattr(type(self), name), property):
            set(self, name, value)
        else:
            raise AttributeError("You cannot add instance attributes to %s" % self)
    return set_instance_attr


# Shared by every class: one property and one refusing constructor, not one per class, which
# kept the byte code (and so the import) a fifth larger.
_swig_thisown = property(lambda x: x.this.own(), lambda x, v: x.this.own(v), doc="The membership flag")


def _swig_no_constructor(self, *args, **kwargs):
    raise AttributeError("No constructor defined")


def _numbers_retry(error, function, *args):
    # After the module refused a call: numpy numbers become Python's own and the call is made
    # again; anything else keeps the module's error.
    from ._errors import python_numbers
    converted = python_numbers(*args)
    if converted is None:
        raise error
    return function(*converted)


def _swig_init(self, this):
    try:
        self.this.append(this)
    except AttributeError:
        self.this = this


cvar = _PyTav.cvar
TavrinException = _PyTav.TavrinException

'''

STUB_HEADER = [
    '# Generated from SWIG/ by tools/generate.py. Do not edit.',
    'from enum import IntEnum',
    'from typing import Any, List, Optional, Union, overload',
    '',
    'import numpy',
    '',
    'class _CVar:',
    '    EVENT_TIMEOUT_NONE: int',
    '    EVENT_TIMEOUT_INFINITE: int',
    '    gcstring_npos: int',
    '',
    'cvar: _CVar',
    '',
    'class TavrinException(Exception):',
    '    errorcode: int',
    '    message: str',
    '    fullmessage: str',
    '',
    '# The error families the class layer raises (PyTav/_errors.py).',
    'class TavrinTimeoutError(TavrinException, TimeoutError): ...',
    'class TavrinValueError(TavrinException, ValueError): ...',
    'class TavrinAccessError(TavrinException): ...',
    'class TavrinBusyError(TavrinException): ...',
    'class TavrinNotInitializedError(TavrinException): ...',
    '',
    'class NoMatchingOverload(TypeError, NotImplementedError): ...',
    '',
    'class FeatureNotFoundError(KeyError):',
    '    name: str',
    '    closest: List[str]',
    '    def __init__(self, name: str, closest: List[str]) -> None: ...',
    '',
]


def py_name(name):
    return name + '_' if keyword.iskeyword(name) else name


def stub_signature(v, first=None):
    """`(self, a: int, ...) -> R` of one variant; `first` names the leading parameter (self, or
    nothing for static functions)."""
    args = v.args[1:] if first == 'self' else v.args
    names = v.names if v.names is not None else [f'a{i}' for i in range(len(args))]
    params = ([first] if first else []) + [f'{py_name(n)}: {a.stub}' for n, a in zip(names, args)]
    return f'({", ".join(params)}) -> {v.stub}'


def stub_function(name, f, first, indent=''):
    """The stub of one function: one `def`, or an @overload per distinct form."""
    if name in ('__eq__', '__ne__'):
        # Any object compares; what the C++ operators do not take compares unequal.
        return [f'{indent}def {name}(self, other: object) -> bool: ...']
    lines, seen = [], set()
    forms = []
    for v in f.variants:
        if name == '__init__':  # a constructor's arguments have no self among them
            signature = stub_signature(v).replace('(', '(self, ', 1).replace('(self, )', '(self)')
            signature = signature[:signature.rindex(' -> ')] + ' -> None'
        else:
            signature = stub_signature(v, "self" if first == "self" else None)
        parameters = signature[:signature.rindex(' -> ')]
        if parameters not in seen:  # int and long, or a pointer and a PyObject, look alike here
            seen.add(parameters)
            forms.append(signature)
    overloads = len(forms) > 1
    for signature in forms:
        if first == 'static':
            lines.append(f'{indent}@staticmethod')
        if overloads:
            lines.append(f'{indent}@overload')
        lines.append(f'{indent}def {name}{signature}: ...')
    return lines


def director_init_stub(ctor):
    """A director class's constructor as Python calls it: its first C++ argument is the Python
    object itself, which the class layer passes."""
    forms = []
    for v in ctor.variants:
        args = v.args[1:]
        names = v.names[1:] if v.names is not None else [f'a{i}' for i in range(len(args))]
        form = ', '.join(['self'] + [f'{py_name(n)}: {a.stub}' for n, a in zip(names, args)])
        if form not in forms:
            forms.append(form)
    prefix = '    @overload\n' if len(forms) > 1 else ''
    return [f'{prefix}    def __init__({form}) -> None: ...' for form in forms]


def mark_overrides(lines, name, inherited):
    """A method whose forms differ from a base class's (the SDK's own class layout, such as a node
    class adding a SetReference form) is told to the checker as the deliberate override it is."""
    def types_of(forms):
        return {re.sub(r'\w+: ', '', f) for f in forms}

    own = types_of(l.strip() for l in lines if l.strip().startswith('def '))
    if all(types_of(forms) <= own for forms in inherited.get(name, [])):
        return lines
    # The checker reports an overloaded method at its first decorator, any other at its def.
    overloaded = any(l.strip() == '@overload' for l in lines)
    first = 0 if overloaded else next(i for i, l in enumerate(lines) if l.strip().startswith('def '))
    return lines[:first] + [lines[first] + '  # type: ignore[override]'] + lines[first + 1:]


TYPED_ENUMERATION = re.compile(r'IEnumerationT_(\w+)Enums$')


def enum_member(enumeration, constant):
    """The IntEnum member name of one enumerator constant: PixelFormat_Mono8 is PixelFormat.Mono8.
    The class layer's PyTav/_enums.py names members by the same rule."""
    prefix = enumeration + '_'
    name = constant[len(prefix):] if constant.startswith(prefix) else constant
    if not name.isidentifier():
        return constant
    return name + '_' if keyword.iskeyword(name) else name


def typed_enumerations(model, taken, constant_names):
    """{IntEnum name: its enumerators' constant names} of each typed enumeration interface's
    enumeration type (PixelFormat for IEnumerationT_PixelFormatEnums), unless the name is taken."""
    known = set(constant_names)
    found = {}
    for cls in model.classes:
        match = TYPED_ENUMERATION.match(cls.py)
        if not match or match.group(1) in taken:
            continue
        qualified = model.enum_short.get(match.group(1) + 'Enums')
        constants = [n for n, _ in model.enums.get(qualified, []) if n in known]
        if constants:
            found[match.group(1)] = constants
    return found


def typed_enumeration_stub(lines, enumeration):
    """A typed enumeration interface's stub: it takes its own IntEnum (or an entry's name) and
    returns it, so a value of another enumeration type is a type error."""
    typed = []
    for line in lines:
        if re.match(r'\s*def SetValue\(', line):
            line = line.replace('Value: int', f'Value: Union[{enumeration}, str]', 1)
        elif re.match(r'\s*def (GetValue|__call__)\(', line):
            line = line.replace('-> int', f'-> {enumeration}')
        typed.append(line)
    return typed


def emit(b, model, constant_names, module, additions=None):
    """The class layer and its stubs; `additions` (handwritten.Additions): what the package's
    hand-written modules attach. One pass writes each class's two forms side by side, which keeps
    them in step; hence its length."""
    out = [PRELUDE.replace('_PyTav', module)]
    stubs = list(STUB_HEADER)
    if additions:  # beside the header's imports
        imports = [line for line in additions.imports if line not in stubs]
        stubs[stubs.index('import numpy'):stubs.index('import numpy')] = imports
    stub_methods = {}  # class -> method -> its stub lines

    def inherited_forms(cls):
        forms = {}
        for base in model.ancestors(cls):
            for name, lines in stub_methods.get(base, {}).items():
                forms.setdefault(name, []).append(lines)
        return forms

    taken = {cls.py for cls in model.classes} | set(constant_names) | {f.name for f in b.functions}
    enumerations = typed_enumerations(model, taken, constant_names)
    enum_of_constant = {c: name for name, constants in enumerations.items() for c in constants}
    for name, constants in enumerations.items():
        stubs.append(f'class {name}(IntEnum):')
        stubs += [f'    {member} = ...' for member in dict.fromkeys(enum_member(name, c) for c in constants)]
        stubs.append('')

    by_owner = {}
    for f in b.functions:
        by_owner.setdefault(f.owner.name if f.owner else None, []).append(f)
    for cls in model.classes:
        fs = by_owner.get(cls.name, [])
        inherited = inherited_forms(cls)
        own_stubs = stub_methods.setdefault(cls.name, {})

        def typed_method(f):
            lines = stub_function(f.member, f, 'self', '    ')
            own_stubs[f.member] = [l.strip() for l in lines if l.strip().startswith('def ')]
            return mark_overrides(lines, f.member, inherited)
        bases = [model.by_name[x].py for x in (model.resolve(b) for b in cls.bases) if x in model.by_name] or ['object']
        out.append(f'class {cls.py}({", ".join(bases)}):')
        stubs.append(f'class {cls.py}({", ".join(bases)}):')
        out.append('    thisown = _swig_thisown')
        members = [f.member for f in fs if f.kind in ('method',)]
        if '__repr__' not in members:
            out.append('    __repr__ = _swig_repr')
        ctor = next((f for f in fs if f.kind == 'constructor'), None)
        if ctor and cls.director:
            # A Python subclass binds a director to itself; the class itself passes None.
            out.append('')
            out.append('    def __init__(self, *args):')
            out.append(f'        _self = None if self.__class__ == {cls.py} else self')
            out.append(f'        _swig_init(self, {module}.{ctor.name}(_self, *args))')
            out.append('')
            out.append('    def __disown__(self):')
            out.append('        self.this.disown()')
            out.append(f'        {module}.disown_{cls.py}(self)')
            out.append('        return weakref.proxy(self)')
            stubs += director_init_stub(ctor)
        elif ctor:
            out.append('')
            out.append('    def __init__(self, *args):')
            out.append(f'        _swig_init(self, {module}.{ctor.name}(*args))')
            stubs += stub_function('__init__', ctor, 'self', '    ')
        else:
            out.append('    __init__ = _swig_no_constructor')
        dtor = next((f for f in fs if f.kind == 'destructor'), None)
        if dtor:
            out.append(f'    __swig_destroy__ = {module}.{dtor.name}')
        for f in fs:
            if f.kind == 'method' and len(f.variants) == 1:
                # Keywords name the parameters; a refused number may be a numpy scalar, converted
                # and tried again only then.
                params = [p + '_' if keyword.iskeyword(p) else p for p in f.variants[0].params[1:]]
                names = ''.join(f'{p!r}, ' for p in params)
                retry = '_numbers_retry' if params else 'None'
                out.append(f'    {f.member} = _method({module}.{f.name}, {retry}, ({names}))')
                stubs += typed_method(f)
            elif f.kind == 'method':
                out.append(f'    {f.member} = _method({module}.{f.name}, _numbers_retry)')
                stubs += typed_method(f)
            elif f.kind == 'static':
                out.append(f'    {f.member} = staticmethod({module}.{f.name})')
                stubs += stub_function(f.member, f, 'static', '    ')
        if '__nonzero__' in [f.member for f in fs if f.kind == 'method']:
            out.append('    __bool__ = __nonzero__')
            stubs.append('    def __bool__(self) -> bool: ...')
        getters = {f.member: f for f in fs if f.kind == 'getter'}
        setters = {f.member: f for f in fs if f.kind == 'setter'}
        for name, g in getters.items():
            setter = f', {module}.{setters[name].name}' if name in setters else ''
            out.append(f'    {name} = property({module}.{g.name}{setter})')
            stubs.append(f'    {name}: {g.variants[0].stub}')
        stubs += additions.members.get(cls.py, []) if additions else []
        if len(stubs) and stubs[-1].startswith('class '):
            stubs.append('    ...')
        typed = TYPED_ENUMERATION.match(cls.py)
        if typed and typed.group(1) in enumerations:
            start = max(i for i, line in enumerate(stubs) if line.startswith(f'class {cls.py}('))
            stubs[start:] = typed_enumeration_stub(stubs[start:], typed.group(1))
        out.append('')
        out.append(f'{module}.{cls.py}_swigregister({cls.py})')
        out.append('')
        stubs.append('')
    for f in b.functions:
        if f.kind == 'function':
            out.append(f'{f.name} = {module}.{f.name}')
            stubs += stub_function(f.name, f, None)
    out.append('')
    for name in constant_names:
        out.append(f'{name} = {module}.{name}')
        kind = 'str' if name.startswith('__') else enum_of_constant.get(name, 'int')
        stubs.append(f'{name}: {kind}')
    # Each typed enumeration's IntEnum is made on first use from its enumerators' constants.
    out.append('')
    out.append('_ENUMERATIONS = {')
    out += [f"    '{name}': '{' '.join(constants)}'," for name, constants in enumerations.items()]
    out.append('}')
    if additions and additions.modules:
        out.append('\n# The hand-written modules that add to the classes above.')
        out += [f'from . import {name}  # noqa: E402' for name in additions.modules]
        stubs += additions.top
    return '\n'.join(out) + '\n', '\n'.join(stubs) + '\n'
