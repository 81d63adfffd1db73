"""Walks the model and expands it into every Python-callable function of the module."""
import dataclasses
import re

from .cxxtypes import CType, KIND_RANK, PYTHON_OBJECT, plain_name
from .model import Function
from .variants import Arg, Builder, Call, OPERATORS, Variant


def strip_ns(text):
    return re.sub(r'\b\w+::', '', text)


def py_default(d):
    return {'true': 'True', 'false': 'False'}.get(d, strip_ns(d))


def docstring_block(name, fn, ret):
    params = ', '.join(p.name + ('=' + py_default(p.default) if p.default is not None else '') for p in fn.params)
    lines = ['', f'{name}({params}) -> {strip_ns(ret)}']
    if fn.params:
        lines += ['', 'Parameters', '-' * 10] + [f'{p.name}: {p.ctype}' for p in fn.params]
    if fn.doc:
        lines += [''] + fn.doc
    return '\n'.join(lines) + '\n'


def prototypes(qualified, fn, cparams):
    required = sum(1 for p in fn.params if p.default is None)
    out = []
    for given in range(len(fn.params), required - 1, -1):
        types = ','.join(cparams.get(p.name, p.ctype) for p in fn.params[:given])
        out.append(f'{qualified}({types})' + (' const' if fn.const else ''))
    return out


def self_text(cls, const):
    """(C++ type, message text) of `self` in a method of cls."""
    suffix = ' const *' if const else ' *'
    return cls.name + suffix, cls.self_spelling + suffix


def build(model):
    b = Builder(model)
    for cls in model.classes:
        build_class(b, cls)
    for mangled, spellings in model.descriptors:  # after the classes: they may add spellings of one
        for spelling in spellings:
            b.types.use(mangled, spelling)
    for fn in model.functions:
        pyname = plain_name(fn.name).split('::')[-1]
        f = next((x for x in b.functions if x.name == pyname), None) or b.add(pyname, 'function')
        add_declaration(b, f, fn, None, None, fn.name)
    for f in b.functions:
        order_candidates(f)
        name_variants(f)
    return b


def add_declaration(b, f, fn, cls, self_txt, qualified, ret=None, through=False):
    made = b.variants_of(fn, cls, f.name, self_txt, through)
    # SWIG's name of each form: overloads numbered in declaration order, each declaration's
    # longest form first. Hand-written bodies name themselves with $wrapname.
    for i, v in enumerate(made):
        v.swig_number = len(f.variants) + len(made) - 1 - i
    f.variants += made
    # What a class's parameter stands for is that class's (and its handles'); free functions have their own names.
    f.prototypes += prototypes(qualified, fn, b.model.cparams if cls else {})
    short = fn.name.split('::')[-1] if not fn.name.startswith('operator') else f.name.split('_')[-1]
    f.docs.append(docstring_block(short, fn, ret or fn.ret))


def build_class(b, cls):
    py = cls.py
    class_type = CType(cls.name + ' *', b.model)
    if cls.spelling:  # the spelling messages use is the descriptor's first name
        b.types.use(class_type.mangled(), cls.spelling + ' *')
    b.index(class_type)
    for other in cls.also:
        b.types.use(class_type.mangled(), other + ' *')
    for base in b.model.ancestors(cls):
        b.index(CType(base + ' *', b.model))
    if cls.director:
        build_director_construction(b, cls, class_type)
    elif cls.constructors:
        f = b.add(f'new_{py}', 'constructor', cls)
        for ctor in cls.constructors:
            before = len(f.variants)
            add_declaration(b, f, ctor, cls, None, f'{cls.self_spelling}::{cls.short}', ret=cls.short)
            for v in f.variants[before:]:
                v.result = f'Constructed<{cls.name}, {b.index(class_type)}>'
                v.stub = 'None'
                v.call = Call('extend', body=ctor.body) if ctor.body else Call('new', qualifier=cls.name, args=v.params)
    if cls.has_destructor:
        f = b.add(f'delete_{py}', 'destructor', cls)
        f.variants.append(Variant('', [b.arg(cls.name + ' *', disown=True, text=cls.self_spelling + ' *')], 'Void',
                                  Call('delete'), ['self']))
        f.docs.append(f'\ndelete_{py}(self)\n')
    add_methods(b, cls, operations(b.model, cls), cls.self_spelling)
    add_fields(b, cls, cls.fields)
    if cls.handle_of:
        # A handle offers every operation and member of its pointee through operator->, and
        # of the pointee's bases: each base adds only what the classes before it lack.
        offered = {OPERATORS.get(m.name, m.name) for m in cls.methods} | {f.name for f in cls.fields}
        for pointee in forwarded(b.model, cls):
            pointee_ops = [m for m in operations(b.model, pointee) if not m.static]
            methods = [m for m in pointee_ops if OPERATORS.get(m.name, m.name) not in offered]
            fields = [f for f in pointee.fields if f.name not in offered]
            add_methods(b, cls, methods, pointee.name, through=True)
            add_fields(b, cls, fields, through=True)
            offered |= {OPERATORS.get(m.name, m.name) for m in pointee_ops} | {f.name for f in pointee.fields}
    b.add(f'{py}_swigregister', 'register', cls)


def forwarded(model, handle):
    """The classes a handle forwards to: its pointee, then the pointee's bases that are bound."""
    pointee = model.by_name[model.resolve(handle.handle_of)]
    return [pointee] + [model.by_name[a] for a in model.ancestors(pointee) if a in model.by_name]


def operations(model, cls):
    """A class's own operations and those it takes from the interfaces it redeclares (which it
    implements: none of them is pure in it)."""
    own = list(cls.methods)
    for base in cls.redeclares:
        for m in model.by_name[model.resolve(base)].methods:
            if not m.static and m.name not in cls.ignores:
                own.append(dataclasses.replace(m, pure=False))
    return own


def director_virtuals(model, cls):
    """The virtual operations a director class overrides."""
    return [m for m in operations(model, cls) if m.virtual]


def add_methods(b, cls, methods, qualifier, through=False):
    groups = {}
    for m in methods:  # operations() has left out the redeclared operations the class ignores
        groups.setdefault(OPERATORS.get(m.name, m.name), []).append(m)
    for pyname, decls in groups.items():
        f = b.add(f'{cls.py}_{pyname}', 'static' if decls[0].static else 'method', cls)
        f.member = pyname
        for m in decls:
            add_declaration(b, f, m, cls, None if m.static else self_text(cls, m.const), f'{qualifier}::{m.name}',
                            through=through)


def add_fields(b, cls, fields, through=False):
    py = cls.py
    for fld in fields:
        g = b.add(f'{py}_{fld.name}_get', 'getter', cls)
        g.member = fld.name
        result, how, stub = b.member_result(fld.ctype, owner=cls, name=fld.name, array=bool(fld.extent))
        self_arg = b.arg(self_text(cls, False)[0], is_self=True, through=through, text=self_text(cls, False)[1])
        g.variants.append(Variant('', [self_arg], result, Call('get', fld.name, address=how == 'address'), ['self'],
                                  stub=stub, names=[],
                                  direct=reference_accessor(b, cls, fld, through)))
        g.docs.append(f'\n{py}_{fld.name}_get(self) -> {member_doc_type(fld)}\n')
        if fld.immutable:
            continue
        s = b.add(f'{py}_{fld.name}_set', 'setter', cls)
        s.member = fld.name
        value, assignment = b.member_assignment(fld, owner=cls)
        s.variants.append(Variant('', [self_arg, value], 'Void', assignment, ['self', fld.name], names=[fld.name],
                                  direct=reference_accessor(b, cls, fld, through, setter=True)))
        s.docs.append(f'\n{py}_{fld.name}_set(self, {fld.name})\n\nParameters\n----------\n{fld.name}: {fld.ctype}\n')


def reference_accessor(b, cls, fld, through, setter=False):
    """A reference member's getter or setter, done by the runtime's GetMember/SetMember with its
    owner's member table (b.member_tables) and its place there (its node's descriptor, for a
    setter), so that a member costs a table entry rather than a wrapper's worth of code."""
    if not fld.reference:
        return None
    owner = b.model.by_name[b.model.resolve(cls.handle_of)] if through else cls
    member_type = b.index(CType(fld.ctype, b.model))
    table = b.member_tables.setdefault(owner.name, (f'{owner.py}Members', [], owner))
    if (fld.name, member_type) not in table[1]:
        table[1].append((fld.name, member_type))
    self_type = b.index(CType(cls.name + ' *', b.model))
    reader = b.member_owners.setdefault(cls.name, (f'{cls.py}MemberOwner', self_type,
                                                   cls.name if through else None, table[0], owner))
    if setter:
        return Call('set-member', reader[0], args=[member_type])
    return Call('get-member', reader[0], args=[str(table[1].index((fld.name, member_type)))])


def member_doc_type(fld):
    """How a getter's docstring names its result: a reference member by the Python class of its
    node interface (IFloat, IEnumerationT_PixelFormatEnums)."""
    if not fld.reference:
        return strip_ns(fld.ctype)
    text = strip_ns(fld.ctype).rstrip(' &')
    return re.sub(r'IEnumerationT<\s*(\w+)\s*>', r'IEnumerationT_\1', text)


def build_director_construction(b, cls, class_type):
    """new_<Class>(obj, ...): the plain class for None, else a director bound to obj; disown_<Class>."""
    idx = b.index(class_type)
    f = b.add(f'new_{cls.py}', 'constructor', cls)
    for ctor in cls.constructors or [Function(name=cls.short, ret='', params=[])]:
        names = [p.name for p in ctor.params]
        call = Call('director-new', f'SwigDirector_{cls.py}', cls.name, names)
        args = [Arg('PythonObject', 'object', 'PyObject *', 'PythonObject')]
        args += [b.arg(p.ctype, owner=cls) for p in ctor.params]
        f.variants.append(Variant('', args, f'Constructed<{cls.name}, {idx}>', call, ['self'] + names))
        f.prototypes.append(f'{cls.name}::{cls.short}(' + ','.join(['PyObject *'] + [p.ctype for p in ctor.params]) + ')')
        listed = ''.join(f'\n{p.name}: {p.ctype}' for p in ctor.params)
        f.docs.append(f'\nnew_{cls.py}(self{"".join(", " + n for n in names)}) -> {cls.short}\n\n'
                      f'Parameters\n----------\nself: PyObject *{listed}\n')
    d = b.add(f'disown_{cls.py}', 'disown', cls)
    d.variants.append(Variant('', [b.arg(cls.name + ' *', is_self=True, text=cls.self_spelling + ' *')], 'Void',
                              Call('disown'), ['self'], 'LockedFrame'))
    d.docs.append(f'\ndisown_{cls.py}(self)\n')


def order_candidates(f):
    """Same-count candidates: an object before every other kind, a number or char before text,
    compared at the first position where they differ; then a non-const method before a const one
    (as C++ picks for a non-const object); declaration order otherwise."""
    f.variants.sort(key=lambda v: (len(v.args), [KIND_RANK[a.kind] for a in v.args], v.const))


def is_comparison(f):
    return f.name.endswith(('___eq__', '___ne__'))  # ordering keeps its argument errors


def name_variants(f):
    if len(f.variants) == 1 and not is_comparison(f):
        f.variants[0].cname = f'w_{f.name}'
    else:
        for i, v in enumerate(f.variants):
            v.cname = f'w_{f.name}__{i}'
    for v in f.variants:
        if v.call.body:
            v.call.body = v.call.body.replace('$wrapname', f'_wrap_{f.name}__SWIG_{v.swig_number}')
