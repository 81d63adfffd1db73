"""Writes the Python class layer PyTav.py and its type stubs PyTav.pyi."""
import keyword
import re

PRELUDE = '''"""PyTav: Python classes over the _PyTav extension module.

Generated from SWIG/ by tools/generate.py. Do not edit.

Each class is made when first touched (a name looked up here, or a result the module wraps in it)
from its line of the table _CLASSES, so that importing the package makes none of them.
"""
import weakref

import _PyTav


def _swig_repr(self):
    try:
        strthis = "proxy of " + self.this.__repr__()
    except AttributeError:
        strthis = ""
    return "<%s.%s; %s >" % (self.__class__.__module__, self.__class__.__name__, strthis)


# Shared by every class: one property and one refusing constructor, not one per class.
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


def _constructor(new):
    def __init__(self, *args):
        _swig_init(self, new(*args))
    return __init__


def _director_members(cls, new, disown):
    # A Python subclass binds a director to itself; the class itself passes None.
    def __init__(self, *args):
        _self = None if self.__class__ == cls else self
        _swig_init(self, new(_self, *args))

    def __disown__(self):
        self.this.disown()
        disown(self)
        return weakref.proxy(self)
    return __init__, __disown__


def _make(name):
    """The class `name`, made from its table line on first use (its bases first), registered
    with the module, given what the hand-written modules add, and kept in the package."""
    made = globals().get(name)
    if made is not None:
        return made
    # Methods are method descriptors calling the module function with the instance first: no
    # Python frame between the caller and the module. Keywords name a fixed-arity method's
    # parameters; a refused number may be a numpy scalar, converted and tried again only then.
    from PyTav._extras import method
    bases, *members = _CLASSES[name].split(' ')
    bases = tuple(_make(base) for base in bases.split(',') if base) or (object,)
    prefix = name + '_'
    namespace = {'__module__': __name__, '__qualname__': name, 'thisown': _swig_thisown,
                 '__init__': _swig_no_constructor}
    director = None
    for member in members:
        kind, member, function, *rest = member.split(':')
        if kind == 'm':
            params = tuple(rest[0].split(',')) if rest[0] else ()
            namespace[member] = method(getattr(_PyTav, function or prefix + member),
                                       _numbers_retry if params else None, params)
        elif kind == 'i':
            namespace[member] = method(getattr(_PyTav, function or prefix + member), _numbers_retry)
        elif kind == 's':
            namespace[member] = staticmethod(getattr(_PyTav, function or prefix + member))
        elif kind == 'p':
            getter = getattr(_PyTav, function or prefix + member + '_get')
            setter = rest[0] if rest else '-'
            namespace[member] = property(getter, None if setter == '-' else
                                         getattr(_PyTav, setter or prefix + member + '_set'))
        elif kind == 'c':
            namespace['__init__'] = _constructor(getattr(_PyTav, function or 'new_' + name))
        elif kind == 'C':
            director = getattr(_PyTav, function or 'new_' + name)
        elif kind == 'd':
            namespace['__swig_destroy__'] = getattr(_PyTav, function or 'delete_' + name)
    namespace.setdefault('__repr__', _swig_repr)
    if '__nonzero__' in namespace:
        namespace['__bool__'] = namespace['__nonzero__']
    made = type(name, bases, namespace)
    if director:
        made.__init__, made.__disown__ = _director_members(made, director, getattr(_PyTav, 'disown_' + name))
    getattr(_PyTav, prefix + 'swigregister')(made)
    globals()[name] = made
    _on_made(made)
    for member, module in _DEFERRED.get(name, ()):
        setattr(made, member, _Deferred(module, member))
    for module in _ATTACHERS.get(name, ()):
        _import(module)
    return globals()[name]  # a hand-written module may have put a subclass in its place


def _on_made(cls):
    """What the package gives every class it makes: its manners module, imported with the first
    class, replaces this function."""
    if _MANNERS:
        _import(_MANNERS).on_made(cls)


def _import(module):
    from importlib import import_module
    return import_module('.' + module, __name__)


class _Deferred:
    """A member a hand-written module adds to a class, standing in until first used: then the
    module is imported, which puts the member itself in its place."""

    def __init__(self, module, name):
        self.module, self.name = module, name

    def __get__(self, instance, owner):
        _import(self.module)
        if owner.__dict__.get(self.name) is self:
            raise AttributeError(self.name)
        return getattr(owner if instance is None else instance, self.name)


class _Pending:
    """Stands for a class not yet made in the module's registry: the module makes its instances
    through `__new__`, which makes the class (and registers it in this one's place)."""

    def __init__(self, name, destroy):
        self.name = name
        self.__new__ = _new_pending
        if destroy:
            self.__swig_destroy__ = destroy


def _new_pending(pending):
    cls = _make(pending.name)
    return cls.__new__(cls)


def __getattr__(name):
    """PEP 562: classes, the module's functions and constants, IntEnums and what the hand-written
    modules define, each made or fetched when first named and then kept here."""
    if name in _CLASSES:
        return _make(name)
    if name in _LATER:
        _import(_LATER[name])
        if name in globals():
            return globals()[name]
    if ' ' + name + ' ' in _NAMES:
        value = globals()[name] = getattr(_PyTav, name)
        return value
    if name in _ENUMERATIONS:
        return _import('_enums').enumeration(name)
    if name in _TOP:
        _import(_TOP[name])
        return globals()[name]
    if name == '__all__':  # what `from PyTav import *` takes: every public name
        return [name for name in __dir__() if not name.startswith('_')]
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


def __dir__():
    for module in set(_LATER.values()):
        _import(module)
    return sorted(set(globals()) | set(_CLASSES) | set(_NAMES.split()) | set(_ENUMERATIONS) | set(_TOP))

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


def wrap_words(words, width=100):
    lines, line = [], ''
    for word in words:
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = f'{line} {word}' if line else word
    return lines + [line] if line else lines


def hand_written_imports(additions, members):
    """({class: modules imported when it is made}, {class: [(member, module)] that import their
    module when first used}, {package name: its module}) of the hand-written modules. A module
    only adding new plain members to classes waits for their first use (the asyncio streams need
    asyncio, which no other import should pay for); one replacing a member or adding a special
    method, which Python looks up on the class itself, comes with the class."""
    attachers, deferred, top = {}, {}, {}
    if not additions:
        return attachers, deferred, top
    for module in additions.modules:
        attached = additions.attached.get(module, [])
        for owner, name in attached:
            if owner is None:
                top[name] = module
        on_classes = [(owner, name) for owner, name in attached if owner is not None]
        waits = all(not name.startswith('__') and name not in members.get(owner, ()) for owner, name in on_classes)
        for owner, name in on_classes:
            if waits:
                deferred.setdefault(owner, []).append((name, module))
            elif module not in attachers.get(owner, ()):
                attachers.setdefault(owner, []).append(module)
    return attachers, deferred, top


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

    table, members, destroyed = [], {}, {}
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
        bases = [model.by_name[x].py for x in (model.resolve(b) for b in cls.bases) if x in model.by_name]
        stubs.append(f'class {cls.py}({", ".join(bases or ["object"])}):')
        prefix = cls.py + '_'

        def named(function, default):  # the table leaves out a name that follows the rule
            return '' if function == default else function
        line = [','.join(bases)]
        ctor = next((f for f in fs if f.kind == 'constructor'), None)
        if ctor and cls.director:
            assert ctor.name == 'new_' + cls.py, ctor.name  # __disown__ calls disown_<class>
            line.append('C::')
            stubs += director_init_stub(ctor)
        elif ctor:
            line.append(f'c:{named(ctor.name, "new_" + cls.py)}:')
            stubs += stub_function('__init__', ctor, 'self', '    ')
        dtor = next((f for f in fs if f.kind == 'destructor'), None)
        if dtor:
            line.append(f'd:{named(dtor.name, "delete_" + cls.py)}:')
            destroyed[cls.py] = dtor.name
        for f in fs:
            function = named(f.name, prefix + (f.member or ''))
            if f.kind == 'method' and len(f.variants) == 1:
                params = [p + '_' if keyword.iskeyword(p) else p for p in f.variants[0].params[1:]]
                line.append(f'm:{f.member}:{function}:{",".join(params)}')
                stubs += typed_method(f)
            elif f.kind == 'method':
                line.append(f'i:{f.member}:{function}')
                stubs += typed_method(f)
            elif f.kind == 'static':
                line.append(f's:{f.member}:{function}')
                stubs += stub_function(f.member, f, 'static', '    ')
        if '__nonzero__' in [f.member for f in fs if f.kind == 'method']:
            stubs.append('    def __bool__(self) -> bool: ...')
        getters = {f.member: f for f in fs if f.kind == 'getter'}
        setters = {f.member: f for f in fs if f.kind == 'setter'}
        for name, g in getters.items():
            setter = named(setters[name].name, prefix + name + '_set') if name in setters else '-'
            line.append(f'p:{name}:{named(g.name, prefix + name + "_get")}:{setter}')
            stubs.append(f'    {name}: {g.variants[0].stub}')
        table.append(f"    '{cls.py}': '{' '.join(line)}',")
        members[cls.py] = {f.member for f in fs} | set(getters) | {
            m for base in model.ancestors(cls) for m in members.get(model.by_name[base].py, ())}
        stubs += additions.members.get(cls.py, []) if additions else []
        if len(stubs) and stubs[-1].startswith('class '):
            stubs.append('    ...')
        typed = TYPED_ENUMERATION.match(cls.py)
        if typed and typed.group(1) in enumerations:
            start = max(i for i, line in enumerate(stubs) if line.startswith(f'class {cls.py}('))
            stubs[start:] = typed_enumeration_stub(stubs[start:], typed.group(1))
        stubs.append('')
    functions = [f.name for f in b.functions if f.kind == 'function']
    for f in b.functions:
        if f.kind == 'function':
            stubs += stub_function(f.name, f, None)
    for name in constant_names:
        kind = 'str' if name.startswith('__') else enum_of_constant.get(name, 'int')
        stubs.append(f'{name}: {kind}')
    out.append('')
    out.append('# Destructors not named delete_<class>.')
    out.append(f'_DESTRUCTORS = {({c: d for c, d in destroyed.items() if d != "delete_" + c})!r}')
    out.append('')
    out.append('# Each class: its bases, then its members (kind:name:module function:more), a function')
    out.append('# named by the rule (<class>_<name>, new_<class>, ...) left out.')
    out.append('_CLASSES = {')
    out += table
    out.append('}')
    # The module's own functions and constants, fetched from it when first named.
    out.append('')
    out.append("_NAMES = '''")
    out += [f' {line} ' for line in wrap_words(functions + list(constant_names))]
    out.append("'''")
    out.append('')
    out.append('# The module makes instances of classes not yet made through stand-ins.')
    out.append('for _name in _CLASSES:')
    out.append(f"    getattr({module}, _name + '_swigregister')(")
    out.append(f"        _Pending(_name, getattr({module}, _DESTRUCTORS.get(_name, 'delete_' + _name), None)))")
    out.append('del _name')
    # Each typed enumeration's IntEnum is made on first use from its enumerators' constants.
    out.append('')
    own = set(additions.names) if additions else set()
    out.append('_ENUMERATIONS = {')
    if '_enums' in own:  # the package's own module makes them
        out += [f"    '{name}': '{' '.join(constants)}'," for name, constants in enumerations.items()]
    out.append('}')
    attachers, deferred, top = hand_written_imports(additions, members)
    out.append('')
    out.append('# What the hand-written modules add: the modules a class imports when made, the members')
    out.append('# that import theirs when first used, and the names of the package they define.')
    out.append(f'_ATTACHERS = {attachers!r}')
    out.append(f'_DEFERRED = {deferred!r}')
    out.append(f'_TOP = {top!r}')
    if additions and additions.modules:
        stubs += additions.top
    out.append(f'_LATER = {(additions.provides if additions else {})!r}')
    out.append(f"_MANNERS = {'_manners' if '_manners' in own else None!r}")
    return '\n'.join(out) + '\n', '\n'.join(stubs) + '\n'
