#!/usr/bin/env python3
"""Generates the _PyTav wrapper families, tables and the PyTav class layer from SWIG/.

Usage: generate.py [--module _PyTav] [--handwritten <folder>] <SWIG dir> <include dir> <C++ output dir> <Python output dir>

The class layer is a package, <Python output dir>/<module without its underscore>/, so that its
stubs and py.typed are found when it is installed. With --handwritten, the package also has
hand-written modules (the folder's): the generated __init__ ends by importing those that attach
members to its classes, and the stubs take the attached members' annotations
(pytavgen/handwritten.py says the rule).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pytavgen import emit_cpp, emit_python, expand, handwritten, headers, parse  # noqa: E402
from pytavgen.model import Model  # noqa: E402


def write_if_changed(path, text):
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, 'w') as f:
        f.write(text)


def main(module, swig_dir, include_dir, cpp_out, py_out, handwritten_dir=None):
    model = Model()
    model.include_dir = include_dir
    headers.load_enums(include_dir, model)
    # Rules first, from every description, then the declarations; a description marked %rules
    # or %constants makes no wrapper file.
    descriptions = sorted(name for name in os.listdir(swig_dir) if not name.startswith('.'))
    texts = {name: parse.read_rules(open(os.path.join(swig_dir, name)).read(), model) for name in descriptions}
    for name in descriptions:
        parse.parse_file(os.path.join(swig_dir, name), name, model, texts[name])
    areas = [name for name in descriptions if name not in model.without_wrappers]
    b = expand.build(model)
    slices, constant_headers = parse.constant_slices(model)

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
    package = module.lstrip('_')
    additions = handwritten.read(handwritten_dir, package) if handwritten_dir else None
    py, pyi = emit_python.emit(b, model, names, module, additions)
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
    parser.add_argument('--handwritten', help="the folder of the package's hand-written modules")
    parser.add_argument('paths', nargs=4)
    options = parser.parse_args()
    main(options.module, *options.paths, handwritten_dir=options.handwritten)
