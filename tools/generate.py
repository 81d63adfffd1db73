#!/usr/bin/env python3
"""Generates the _PyTav wrapper families, tables and the PyTav class layer from SWIG/.

Usage: generate.py [--module _PyTav] [--additions <stubs>] <SWIG dir> <include dir> <C++ output dir> <Python output dir>

The class layer is a package, <Python output dir>/<module without its underscore>/, so that its
stubs and py.typed are found when it is installed. With --additions, the package also has
hand-written modules: the generated __init__ ends by importing its `_native` module (which adds
to the generated classes), and the class blocks of the given stub file are added to the same
classes of the generated stubs.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pytavgen import constants, emit_cpp, emit_python, expand, headers, parse  # noqa: E402
from pytavgen.model import Model  # noqa: E402


def write_if_changed(path, text):
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, 'w') as f:
        f.write(text)


def main(module, swig_dir, include_dir, cpp_out, py_out, additions=None):
    model = Model()
    model.include_dir = include_dir
    per_file = headers.load_enums(include_dir, model)
    # Rules first, from every description (SWIG/Rules holds the shared ones), then the areas.
    texts = {name: parse.read_rules(open(os.path.join(swig_dir, name)).read(), model)
             for name in sorted(os.listdir(swig_dir)) if name != 'Constants' and not name.startswith('.')}
    areas = [name for name in texts if name != 'Rules']
    for area in areas:
        parse.parse_file(os.path.join(swig_dir, area), area, model, texts[area])
    b = expand.build(model)
    slices, constant_headers = constants.read_constants(os.path.join(swig_dir, 'Constants'), model, per_file)

    os.makedirs(cpp_out, exist_ok=True)
    os.makedirs(py_out, exist_ok=True)
    write_if_changed(os.path.join(cpp_out, 'PyTav_types.h'), emit_cpp.emit_types_header(b))
    types_cpp, casts = emit_cpp.emit_types_source(b, model, list(dict.fromkeys(model.includes)))
    write_if_changed(os.path.join(cpp_out, 'PyTav_types.cpp'), types_cpp)
    for area in areas:
        fs = [f for f in b.functions if area_of(f, model) == area]
        directors = [(cls, expand.director_virtuals(model, cls)) for cls in model.classes
                     if cls.area == area and cls.director]
        text = emit_cpp.emit_area(area, fs, b, model.area_includes.get(area, []), directors)
        write_if_changed(os.path.join(cpp_out, f'PyTav_wrap_{area}.cpp'), text)
    methods = emit_cpp.emit_methods(areas, slices, module, list(dict.fromkeys(constant_headers)))
    write_if_changed(os.path.join(cpp_out, 'PyTav_methods.cpp'), methods)
    names = [n for s in slices for n, _, _ in s]
    py, pyi = emit_python.emit(b, model, names, module)
    if additions:
        py += '\n# Hand-written additions to the classes above (repr, numpy, context managers, iteration).\n'
        py += 'from . import _native  # noqa: E402\n'
        pyi = add_stub_members(pyi, open(additions).read())
    package = module.lstrip('_')
    package_dir = os.path.join(py_out, package)
    os.makedirs(package_dir, exist_ok=True)
    write_if_changed(os.path.join(package_dir, '__init__.py'), py)
    write_if_changed(os.path.join(package_dir, '__init__.pyi'), pyi)
    write_if_changed(os.path.join(package_dir, 'py.typed'), '')  # the stubs are the package's types
    for stale in (f'{package}.py', f'{package}.pyi', 'py.typed'):  # of a build tree from before the package
        if os.path.exists(os.path.join(py_out, stale)):
            os.remove(os.path.join(py_out, stale))

    functions = 1 + len(b.functions)
    dispatchers = sum(1 for f in b.functions if len(f.variants) > 1)
    variants = sum(len(f.variants) for f in b.functions if len(f.variants) > 1)
    counts = (f'functions={functions} dispatchers={dispatchers} variants={variants} '
              f'descriptors={len(b.types.pretty)} casts={casts} constants={len(names)}')
    write_if_changed(os.path.join(cpp_out, 'counts.txt'), counts + '\n')
    print(f'{module}: {counts}')


def add_stub_members(pyi, additions):
    """Adds the members of each `class X:` block of `additions` to the end of X's block in `pyi`
    (a class the generated layer lacks is added whole); the lines outside class blocks (imports)
    go after the generated header."""
    blocks, preamble, current = {}, [], None
    for line in additions.splitlines():
        m = re.match(r'class (\w+)\b', line)
        if m:
            current = blocks.setdefault(m.group(1), [])
        elif current is not None and line.startswith((' ', '\t')):
            current.append(line)
        elif current is None and line.strip() and not line.startswith('#'):
            preamble.append(line)
        elif line.strip():
            current = None
            preamble.append(line)
    out, current = [], None
    lines = pyi.splitlines()
    header_end = lines.index('') if '' in lines else 0
    for i, line in enumerate(lines):
        if current and not line.startswith(' '):
            out += blocks.pop(current, [])
            current = None
        m = re.match(r'class (\w+)\b', line)
        if m:
            current = m.group(1)
        out.append(line)
        if i == header_end:
            out += preamble
    if current:
        out += blocks.pop(current, [])
    for name, members in blocks.items():  # classes of the hand-written modules themselves
        out += ['', f'class {name}:'] + members
    return '\n'.join(out) + '\n'


def area_of(f, model):
    if f.owner is not None:
        return f.owner.area
    for fn in model.functions:
        if fn.name.split('::')[-1] == f.name:
            return fn.area
    return None


if __name__ == '__main__':
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--module', default='_PyTav')
    parser.add_argument('--additions', help='hand-written stub members of generated classes')
    parser.add_argument('paths', nargs=4)
    options = parser.parse_args()
    main(options.module, *options.paths, additions=options.additions)
