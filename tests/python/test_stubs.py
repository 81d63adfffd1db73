"""The type stubs: every parameter and result typed, and the examples check clean against them."""
import ast
import glob
import os
import shutil
import subprocess
import sys

import pytest

from conftest import PYTHON_DIR, ROOT

STUBS = os.path.join(PYTHON_DIR, 'PyTav', '__init__.pyi')


def stub_functions():
    tree = ast.parse(open(STUBS).read())
    for node in ast.walk(tree):
        if isinstance(node, ast.FunctionDef):
            yield node


def test_every_stub_function_is_annotated():
    unannotated = []
    for fn in stub_functions():
        params = fn.args.args[1:] if fn.args.args and fn.args.args[0].arg == 'self' else fn.args.args
        if fn.returns is None or any(p.annotation is None for p in params):
            unannotated.append(f'{fn.name} (line {fn.lineno})')
    assert not unannotated
    assert os.path.exists(os.path.join(PYTHON_DIR, 'PyTav', 'py.typed'))


@pytest.mark.parametrize('method, expected', [
    ('IsStreaming', 'bool'), ('GetUniqueID', 'str'), ('GetNextImage', 'ImagePtr'), ('GetNDArray', 'numpy.ndarray'),
    ('GetWidth', 'int'), ('GetDefaultColorProcessing', 'int')])
def test_results_carry_their_python_types(method, expected):
    returns = {ast.unparse(fn.returns) for fn in stub_functions() if fn.name == method}
    assert returns and all(r.startswith(expected) for r in returns), returns


def stub_class(name):
    return next(c for c in ast.parse(open(STUBS).read()).body if isinstance(c, ast.ClassDef) and c.name == name)


@pytest.mark.parametrize('cls, member, returns', [
    ('CameraPtr', 'acquisition', 'Acquisition'), ('CameraPtr', '__enter__', 'CameraPtr'),
    ('CameraList', '__iter__', 'Iterator[CameraPtr]'), ('InterfaceList', '__iter__', 'Iterator[InterfacePtr]'),
    ('SystemPtr', '__enter__', 'SystemPtr'), ('ImagePtr', '__array__', 'numpy.ndarray[Any, Any]'),
    ('Acquisition', 'next', 'ImagePtr')])
def test_what_the_class_layer_attaches_is_typed_in_its_class(cls, member, returns):
    found = [fn for fn in stub_class(cls).body if isinstance(fn, ast.FunctionDef) and fn.name == member]
    assert [ast.unparse(fn.returns) for fn in found] == [returns]
    assert found[0].args.args[0].arg == 'self'


def test_any_hand_written_module_types_what_it_attaches(tmp_path):
    sys.path.insert(0, os.path.join(ROOT, 'tools'))
    from pytavgen import handwritten
    (tmp_path / 'viewer.py').write_text(
        'from __future__ import annotations\n'
        'from typing import Optional\n'
        'import cv2\n'
        'import PyTav\n'
        'from PyTav._attach import attach\n\n'
        '@attach(PyTav.ImagePtr)\n'
        'def show(image: Self, title: Optional[str] = None) -> None: ...\n\n'
        '@attach(PyTav)\n'
        'def windows() -> list[str]: ...\n\n'
        'def _helper(image: PyTav.ImagePtr) -> int: ...\n')
    (tmp_path / 'plain.py').write_text('def unrelated() -> None: ...\n')
    additions = handwritten.read(str(tmp_path), 'PyTav')
    assert additions.modules == ['viewer']
    assert additions.members == {'ImagePtr': ['    def show(self, title: Optional[str] = ...) -> None: ...']}
    assert additions.top == ['', 'def windows() -> list[str]: ...']
    assert additions.imports == ['from typing import Optional']  # an untyped library stays out


@pytest.mark.skipif(shutil.which('mypy') is None, reason='mypy is installed by scripts/install-deps')
def test_examples_pass_mypy_strict():
    examples = sorted(glob.glob(os.path.join(ROOT, 'examples', '*.py')))
    result = subprocess.run(['mypy', '--strict', '--no-incremental', '--cache-dir', os.devnull] + examples,
                            env=dict(os.environ, MYPYPATH=PYTHON_DIR), capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stdout + result.stderr
