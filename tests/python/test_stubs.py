"""The type stubs: every parameter and result typed, and the examples check clean against them."""
import ast
import glob
import os
import shutil
import subprocess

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


@pytest.mark.skipif(shutil.which('mypy') is None, reason='mypy is installed by scripts/install-deps')
def test_examples_pass_mypy_strict():
    examples = sorted(glob.glob(os.path.join(ROOT, 'examples', '*.py')))
    result = subprocess.run(['mypy', '--strict', '--no-incremental', '--cache-dir', os.devnull] + examples,
                            env=dict(os.environ, MYPYPATH=PYTHON_DIR), capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stdout + result.stderr
