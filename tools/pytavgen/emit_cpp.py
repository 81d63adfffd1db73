"""Writes the generated C++ of the module."""
import json

from .cxxtypes import CType
from .expand import is_comparison


def c_string(text):
    return json.dumps(text)


# The runtime's kMaxDispatchedArguments (runtime/Dispatch.h).
MAX_DISPATCHED_ARGUMENTS = 16

GENERATED = '// Generated from SWIG/ by tools/generate.py. Do not edit.'


def include_lines(includes):
    return [f'#include "{inc}"' for inc in includes]


def pointer_to_pointer_types(b):
    """`T **` of a class stands also for `D **` of each class D derived from T, as the SDK's
    declarations let a `D **` go where a `T **` is wanted: each such D gets its descriptor and
    converts to T's (the address unchanged: a pointer to a pointer is not adjusted).
    Returns {target: [sources]}; computed once, over the `T **` the declarations name."""
    if hasattr(b, 'pointer_casts'):
        return b.pointer_casts
    model = b.model
    classes = {CType(cls.name + ' *', model).mangled(): cls for cls in model.classes}
    casts = {}
    for mangled in list(b.types.pretty):
        base = classes.get(mangled[2:]) if mangled.startswith('_p_p_') else None
        if base is None:
            continue
        for cls in model.classes:
            if base.name not in model.ancestors(cls):
                continue
            source = CType(cls.name + ' *', model).mangled()
            for spelling in b.types.pretty[source]:
                b.types.use('_p' + source, spelling + '*')
            casts.setdefault(mangled, []).append('_p' + source)
    b.pointer_casts = casts
    return casts


def type_indices(b):
    pointer_to_pointer_types(b)
    names = sorted(b.types.pretty)
    return {m: i for i, m in enumerate(names)}


def emit_types_header(b):
    """The runtime and the type table's indices: what every area file needs, and no SDK header."""
    idx = type_indices(b)
    lines = [GENERATED, '#pragma once', '', '#include "runtime/CallFrame.h"', '#include "runtime/Dispatch.h"',
             '#include "runtime/DirectorCalls.h"', '#include "runtime/ReferenceMembers.h"', '', 'using namespace pytav;', '']
    lines.append(f'inline constexpr int kTypeCount = {len(idx)};')
    for m, i in idx.items():
        lines.append(f'inline constexpr int T{m} = {i};')
    return '\n'.join(lines) + '\n'


def emit_types_source(b, model, includes):
    """The descriptors and cast lists; the casts need every class's definition."""
    idx = type_indices(b)
    names = list(idx)
    lines = [GENERATED, '#include "PyTav_types.h"'] + include_lines(includes) + ['', 'namespace {', '']
    # cast converters: derived class -> each ancestor
    casts = {m: [] for m in names}
    for cls in model.classes:
        derived = CType(cls.name + ' *', model).mangled()
        for base in model.ancestors(cls):
            target = CType(base + ' *', model).mangled()
            fn = f'cast{idx[derived]}to{idx[target]}'
            lines.append(f'void* {fn}(void* p, int*) {{ return static_cast<{base}*>(static_cast<{cls.name}*>(p)); }}')
            casts[target].append((derived, fn))
    pointer_casts = pointer_to_pointer_types(b)
    for target, sources in pointer_casts.items():
        casts[target] += [(source, 'SamePointer') for source in sources]
    if any(pointer_casts.values()):
        lines.insert(lines.index('namespace {') + 2, 'void* SamePointer(void* p, int*) { return p; }')
    lines.append('')
    lines.append(f'TypeDescriptor g_descriptors[{len(names)}] = {{')
    for m in names:
        pretty = '|'.join(b.types.pretty[m])
        lines.append(f'    {{{c_string(m)}, {c_string(pretty) if pretty else "nullptr"}, nullptr, nullptr, nullptr, 0}},')
    lines.append('};')
    total = 0
    for m in names:
        entries = [f'{{&g_descriptors[{idx[m]}], nullptr, nullptr, nullptr}}']
        entries += [f'{{&g_descriptors[{idx[src]}], {fn}, nullptr, nullptr}}' for src, fn in casts[m]]
        total += len(entries)
        lines.append(f'CastEntry g_casts{idx[m]}[] = {{{", ".join(entries)}, {{nullptr, nullptr, nullptr, nullptr}}}};')
    lines.append(f'TypeDescriptor* g_initialTypes[{len(names)}] = {{' +
                 ', '.join(f'&g_descriptors[{i}]' for i in range(len(names))) + '};')
    lines.append(f'CastEntry* g_initialCasts[{len(names)}] = {{' +
                 ', '.join(f'g_casts{i}' for i in range(len(names))) + '};')
    lines.append(f'TypeDescriptor* g_typeTable[{len(names) + 1}];')
    lines += ['}', '',
              'RegistryRecord& pytav::ThisModule()', '{',
              f'    static RegistryRecord record{{g_typeTable, {len(names)}, nullptr, g_initialTypes, g_initialCasts, nullptr}};',
              '    return record;', '}']
    return '\n'.join(lines) + '\n', total


def render_call(call, returns):
    """The body of a variant's lambda: its receiver is `self` (the object, the object behind a
    handle, or a director's argument), its parameters are named as the call's arguments."""
    args = ', '.join(call.args)
    kind = call.kind
    if kind == 'extend':
        return ''.join(f'{ctype} {name} = {value}; ' for ctype, name, value in call.defaults) + call.body
    if kind == 'new':
        return f'return new {call.qualifier}({args});'
    if kind == 'director-new':
        return f'return DirectorNew<{call.qualifier}, {call.name}>(self{"".join(", " + a for a in call.args)});'
    if kind == 'delete':
        return 'delete self;'
    if kind == 'disown':
        return 'Disown(dynamic_cast<Swig::Director*>(&self));'
    if kind == 'set':
        return f'self.{call.name} = {call.name};'
    if kind == 'set-reference':
        return f'(void)self; (void){call.name};'
    if kind == 'set-array':
        null = f"invalid null reference in variable '{call.name}' of type '{call.qualifier}'"
        return (f'if (!{call.name}) throw PythonError(PyExc_ValueError, {c_string(null)}); '
                f'for (int i = 0; i < {call.extent}; ++i) self.{call.name}[i] = {call.name}[i];')
    if kind == 'get':
        return f'return &self.{call.name};' if call.address else f'return self.{call.name};'
    if kind == 'operator':
        expression = {'bool': 'static_cast<bool>(self)', '->': 'self.operator->()'}.get(
            call.name, f'self {call.name} {call.args[0] if call.args else ""}')
    elif kind == 'static':
        expression = f'{call.qualifier}::{call.name}({args})' if call.qualifier else f'{call.name}({args})'
    elif kind == 'free':
        expression = f'{call.name}({args})'
    elif not call.director:
        expression = f'self.{call.name}({args})'
    elif not call.qualifier:
        expression = f'self->{call.name}({args})'
    else:
        # A virtual method reached from the subclass's own object (the Python base method called
        # from its override) runs the C++ base implementation, and only that.
        base = (f'throw Swig::DirectorPureVirtualException({c_string(call.qualifier + "::" + call.name)})'
                if call.pure else f'self->{call.qualifier}::{call.name}({args})')
        expression = f'IsUpCall(self) ? {base} : self->{call.name}({args})'
    if call.address:
        expression = f'&({expression})'
    return f'return {expression};' if returns else f'{expression};'


def emit_variant(v, site_name, linkage, dispatched=False):
    """A variant of a dispatcher takes the objects its dispatcher's tests converted (`matched`)."""
    traits = ', '.join([v.result] + [a.trait for a in v.args])
    types = ', '.join(c_string(a.text) for a in v.args) or 'nullptr'
    params = ', '.join(f'[[maybe_unused]] auto&& {p}' for p in v.params)
    site = f'Site{{{c_string(site_name)}, types}}'
    if v.direct:
        function = {'get-member': 'GetMember', 'set-member': 'SetMember'}[v.direct.kind]
        call = f'{function}(args, nargs, {site}, {v.direct.name}, {v.direct.args[0]})'
    else:
        body = render_call(v.call, returns=v.result != 'Void')
        matched = ', matched' if dispatched else ''
        call = f'{v.frame}<{traits}>::Call(args, nargs, {site},\n        []({params}) {{ {body} }}{matched})'
    first = 'const Matched* matched' if dispatched else 'PyObject*'
    return (f'{linkage}PyObject* {v.cname}({first}, PyObject* const* args, Py_ssize_t nargs)\n{{\n'
            f'    static const char* const types[] = {{{types}}};\n'
            f'    return {call};\n}}\n')


def emit_dispatcher(f):
    lines = []
    message = (f"Wrong number or type of arguments for overloaded function '{f.name}'.\n"
               f"  Possible C/C++ prototypes are:\n" + ''.join(f'    {p}\n' for p in f.prototypes))
    for i, v in enumerate(f.variants):
        if len(v.args) > MAX_DISPATCHED_ARGUMENTS:
            raise ValueError(f'{f.name}: a dispatched form takes at most {MAX_DISPATCHED_ARGUMENTS} arguments')
        checks = ', '.join(f'&Fits<{a.check}>' for a in v.args) or 'nullptr'
        lines.append(f'static const KindCheck checks_{f.name}__{i}[] = {{{checks}}};')
    cands = ', '.join(f'{{{v.cname}, {len(v.args)}, checks_{f.name}__{i}}}' for i, v in enumerate(f.variants))
    comparison = 'true' if is_comparison(f) else 'false'
    lines.append(f'static const Candidate candidates_{f.name}[] = {{{cands}}};')
    lines.append(f'static const Dispatcher dispatch_{f.name}{{{c_string(f.name)}, {c_string(message)}, candidates_{f.name}, '
                 f'{len(f.variants)}, {comparison}}};')
    lines.append(f'static PyObject* w_{f.name}(PyObject* self, PyObject* const* args, Py_ssize_t nargs) '
                 f'{{ return Dispatch(dispatch_{f.name}, self, args, nargs); }}')
    return '\n'.join(lines) + '\n'


def director_argument(p, trait, given, model):
    """The Python argument a director's forwarding makes of parameter `p`."""
    if given == 'address':
        return f'{trait}::Make(&{p.name})'
    if given == 'copy':
        resolved = CType(p.ctype, model).resolved
        return f'{trait}::Make({resolved}({p.name}))'
    return f'{trait}::Make({p.name})'


def emit_director(cls, b, virtuals):
    """The C++ subclass whose overrides of the class's virtual operations call Python."""
    lines = [f'class SwigDirector_{cls.py} : public {cls.name}, public Swig::Director', '{', 'public:',
             '    template <class... A>',
             f'    explicit SwigDirector_{cls.py}(PyObject* self, A&&... a) : {cls.name}(std::forward<A>(a)...), '
             'Swig::Director(self) {}']
    for m in virtuals:
        params = ', '.join(f'{p.ctype} {p.name}' for p in m.params)
        args = ', '.join(director_argument(p, *b.director_argument(p), b.model) for p in m.params)
        const = ' const' if m.const else ''
        call = f'CallPythonMethod(*this, {c_string(cls.py)}, {c_string(m.name)}, {{{args}}})'
        lines.append(f'    {m.ret} {m.name}({params}){const} override')
        lines.append('    {')
        lines.append('        LockState locked;')
        if not m.pure:
            idx = b.index(CType(cls.name + ' *', b.model))
            base_args = ', '.join(p.name for p in m.params)
            lines.append(f'        if (!IsOverridden(*this, g_types[{idx}], {c_string(m.name)}))')
            lines.append(f'            return {cls.name}::{m.name}({base_args});')
        if m.ret.strip() == 'void':
            lines.append(f'        Py_DECREF({call});')
        else:
            lines.append(f'        return ConvertResult<{b.director_result(m.ret)}>({call}, {c_string(m.ret)});')
        lines.append('    }')
    lines.append('};')
    return '\n'.join(lines) + '\n'


def method_def(f):
    if f.kind == 'register':
        return f'    {{{c_string(f.name)}, w_{f.name}, METH_VARARGS, nullptr}},'
    return (f'    {{{c_string(f.name)}, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(w_{f.name})), '
            f'METH_FASTCALL, {c_string("".join(f.docs))}}},')


def emit_member_tables(area, b):
    """The member tables of the area's classes, and the MemberOwner records that read them."""
    lines = []
    for owner, (name, fields, cls) in b.member_tables.items():
        if cls.area != area:
            continue
        cases = ''.join(f'    case {i}: return NodeAt(object.{fld}, {t});\n'
                        for i, (fld, t) in enumerate(fields))
        lines.append(f'static NodeAddress {name}(void* self, int index)\n{{\n'
                     f'    auto& object = *static_cast<{owner}*>(self);\n    switch (index)\n    {{\n{cases}'
                     f'    default: return NodeAt(object.{fields[0][0]}, {fields[0][1]});\n    }}\n}}\n')
    for _, (name, self_type, handle, table, cls) in b.member_owners.items():
        if cls.area == area:
            pointee = f'&PointeeOf<{handle}>' if handle else 'nullptr'
            lines.append(f'static const MemberOwner {name}{{{self_type}, {pointee}, {table}}};')
    return lines


def emit_area(area, functions, b, includes, directors):
    """One area's wrappers, dispatchers, directors and its part of the method table. Everything
    but the table is local to the file."""
    lines = [GENERATED, '#include "PyTav_types.h"'] + include_lines(includes) + \
        ['', '#include "runtime/Module.h"', '', 'using namespace Tavrin;', '']
    if directors:
        lines.append('namespace {')
        lines += [emit_director(cls, b, virtuals) for cls, virtuals in directors]
        lines.append('}')
    lines += emit_member_tables(area, b)
    for f in functions:
        if f.kind == 'register':
            lines.append(f'static PyObject* w_{f.name}(PyObject*, PyObject* args) '
                         f'{{ return RegisterClass(args, g_types[T{CType(f.owner.name + " *", b.model).mangled()}]); }}')
            continue
        dispatched = len(f.variants) > 1 or is_comparison(f)
        for v in f.variants:
            lines.append(emit_variant(v, f.name, 'static ', dispatched))
        if dispatched:
            # A comparison gives NotImplemented for what it does not take, even with one form.
            lines.append(emit_dispatcher(f))
    lines.append(f'static const PyMethodDef methods[{max(len(functions), 1)}] = {{')
    lines += [method_def(f) for f in functions]
    lines.append('};')
    lines.append(f'namespace pytav {{ extern const MethodRange g_methods_{area}{{methods, methods + {len(functions)}}}; }}')
    return '\n'.join(lines) + '\n'


def emit_methods(areas, constant_slices, module, includes):
    """The module's method table in area order, and its constant tables."""
    lines = [GENERATED, '#include "runtime/Module.h"'] + include_lines(includes) + ['']
    lines += ['namespace pytav {'] + [f'extern const MethodRange g_methods_{area};' for area in areas] + ['}']
    lines += ['', 'namespace {',
              'PyObject* w_SWIG_PyInstanceMethod_New(PyObject*, PyObject* func) { return PyInstanceMethod_New(func); }',
              'const PyMethodDef g_first[] = {{"SWIG_PyInstanceMethod_New", w_SWIG_PyInstanceMethod_New, METH_O, nullptr}};',
              '}', '', 'const pytav::MethodRange pytav::g_methodRanges[] = {',
              '    {g_first, g_first + 1},']
    lines += [f'    pytav::g_methods_{area},' for area in areas]
    lines += ['    {nullptr, nullptr},', '};', '']
    names = ['g_constantsBeforeException', 'g_constantsBeforeNpos', 'g_constantsAfterNpos']
    for n, constants in zip(names, constant_slices):
        rows = []
        for name, expr, is_text in constants:
            if is_text:
                rows.append(f'    {{{c_string(name)}, 0, {expr}}},')
            else:
                rows.append(f'    {{{c_string(name)}, static_cast<long>(static_cast<int32_t>({expr})), nullptr}},')
        lines.append(f'namespace {{ const pytav::Constant {n}_table[] = {{')
        lines += rows or ['    {nullptr, 0, nullptr},']
        lines.append('}; }')
        count = len(constants)
        lines.append(f'const pytav::ConstantRange pytav::{n}{{{n}_table, {n}_table + {count}}};')
    lines += ['', f'extern "C" __attribute__((visibility("default"))) PyObject* PyInit_{module}()',
              f'{{ return pytav::InitModule({c_string(module)}); }}']
    return '\n'.join(lines) + '\n'
