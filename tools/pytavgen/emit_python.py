"""Writes the Python class layer PyTav.py and its type stubs PyTav.pyi."""
import keyword
import re

PRELUDE = '''"""PyTav: Python classes over the _PyTav extension module.

Generated from SWIG/ by tools/generate.py. Do not edit.
"""
import weakref

import _PyTav

_swig_new_instance_method = _PyTav.SWIG_PyInstanceMethod_New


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


def _swig_init(self, this):
    try:
        self.this.append(this)
    except AttributeError:
        self.this = this


cvar = _PyTav.cvar
TavrinException = _PyTav.TavrinException

'''

PY_TYPES = {'bool': 'bool', 'double': 'float', 'float': 'float', 'char const *': 'str', 'void': 'None'}


def py_type(ctext, model, b):
    from .cxxtypes import CType, INTEGERS
    c = CType(ctext, model)
    if c.text in PY_TYPES:
        return PY_TYPES[c.text]
    if c.base in INTEGERS or c.is_enum:
        return 'int'
    if c.is_gcstring or c.is_std_string:
        return 'str' if not c.is_ref or c.is_const else 'gcstring'
    cls = model.by_name.get(c.resolved)
    return f'"{cls.py}"' if cls else 'object'


def emit(b, model, constant_names, module):
    out = [PRELUDE.replace('_PyTav', module)]
    stubs = ['# Generated from SWIG/ by tools/generate.py. Do not edit.', 'from typing import Any', '']
    by_owner = {}
    for f in b.functions:
        by_owner.setdefault(f.owner.name if f.owner else None, []).append(f)
    for cls in model.classes:
        fs = by_owner.get(cls.name, [])
        bases = [model.by_name[x].py for x in model.ancestors(cls)[:0] + [model.resolve(x) for x in cls.bases]
                 if x in model.by_name] or ['object']
        out.append(f'class {cls.py}({", ".join(bases)}):')
        stubs.append(f'class {cls.py}({", ".join(bases)}):')
        out.append('    thisown = property(lambda x: x.this.own(), lambda x, v: x.this.own(v), doc="The membership flag")')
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
            stubs.append('    def __init__(self) -> None: ...')
        elif ctor:
            out.append('')
            out.append('    def __init__(self, *args):')
            out.append(f'        _swig_init(self, {module}.{ctor.name}(*args))')
            stubs.append('    def __init__(self, *args: Any) -> None: ...')
        else:
            out.append('')
            out.append('    def __init__(self, *args, **kwargs):')
            out.append('        raise AttributeError("No constructor defined")')
        dtor = next((f for f in fs if f.kind == 'destructor'), None)
        if dtor:
            out.append(f'    __swig_destroy__ = {module}.{dtor.name}')
        for f in fs:
            if f.kind == 'method' and len(f.variants) == 1:
                # A plain function of fixed arity is the cheapest call path through a class.
                params = [p + '_' if keyword.iskeyword(p) else p for p in f.variants[0].params[1:]]
                signature = ', '.join(['self'] + params)
                out.append(f'    def {f.member}({signature}):')
                out.append(f'        return {module}.{f.name}({signature})')
                stubs.append(f'    def {f.member}(self, *args: Any) -> Any: ...')
            elif f.kind == 'method':
                out.append(f'    {f.member} = _swig_new_instance_method({module}.{f.name})')
                stubs.append(f'    def {f.member}(self, *args: Any) -> Any: ...')
            elif f.kind == 'static':
                out.append(f'    {f.member} = staticmethod({module}.{f.name})')
                stubs.append('    @staticmethod')
                stubs.append(f'    def {f.member}(*args: Any) -> Any: ...')
        if '__nonzero__' in [f.member for f in fs if f.kind == 'method']:
            out.append('    __bool__ = __nonzero__')
        getters = {f.member: f for f in fs if f.kind == 'getter'}
        setters = {f.member: f for f in fs if f.kind == 'setter'}
        for name, g in getters.items():
            setter = f', {module}.{setters[name].name}' if name in setters else ''
            out.append(f'    {name} = property({module}.{g.name}{setter})')
            stubs.append(f'    {name}: Any')
        if len(stubs) and stubs[-1].startswith('class '):
            stubs.append('    ...')
        out.append('')
        out.append(f'{module}.{cls.py}_swigregister({cls.py})')
        out.append('')
        stubs.append('')
    for f in b.functions:
        if f.kind == 'function':
            out.append(f'{f.name} = {module}.{f.name}')
            stubs.append(f'def {f.name}(*args: Any) -> Any: ...')
    out.append('')
    for name in constant_names:
        out.append(f'{name} = {module}.{name}')
        stubs.append(f'{name}: {"str" if name.startswith("__") else "int"}')
    return '\n'.join(out) + '\n', '\n'.join(stubs) + '\n'
