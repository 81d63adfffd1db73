"""`pip install .` and `pip wheel .` as the README gives them, offline, into fresh virtual
environments; the installed package acquires from outside the source tree and loads nothing from
the source or build tree.

setup.py reuses the tests' CMake build folder ($PYTAV_BUILD_DIR, set here), so this costs the
venvs and pip (about half a minute), not a second build."""
import glob
import os
import subprocess
import sys

import pytest

from conftest import BUILD, ROOT

def readme_example():
    """The four-line Python example of the README, as written there."""
    text = open(os.path.join(ROOT, 'README.md')).read()
    return text.split('four lines, from any folder:')[1].split('```python\n')[1].split('```')[0]


ACQUIRE = readme_example() + '''
import sys
print(PyTav.__file__, pixels.shape)
# Everything mapped in comes from the environment: nothing from the source or build tree.
mapped = {line.split()[-1] for line in open('/proc/self/maps') if len(line.split()) == 6}
print('\\n'.join(sorted(path for path in mapped if path.startswith(tuple(sys.argv[1:])))))
'''


def run(*command, cwd, **env):
    environment = {k: v for k, v in os.environ.items() if k not in ('PYTHONPATH', 'TAVRIN_GEV_ADDRESSES')}
    environment.update(TAVRIN_TRANSPORTS='sim', PYTAV_BUILD_DIR=os.path.abspath(BUILD), **env)
    result = subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True, timeout=600)
    assert result.returncode == 0, result.stdout[-3000:] + result.stderr[-3000:]
    return result.stdout


def venv(folder):
    run('/usr/bin/python3', '-m', 'venv', '--system-site-packages', str(folder), cwd=folder.parent)
    return str(folder / 'bin' / 'python')


def check_installed(python, workdir):
    out = run(python, '-c', ACQUIRE, ROOT + os.sep, os.path.abspath(BUILD) + os.sep, cwd=workdir,
              TAVRIN_SIMULATED_CAMERAS='1').splitlines()
    package, shape = out[0].split(' ', 1)
    site = os.path.dirname(os.path.dirname(package))
    assert package.startswith(str(workdir)) and shape == '(2048, 2448)'
    assert [line for line in out[1:] if line] == []  # nothing mapped from the source or build tree
    for part in ('_PyTav.cpython-*.so', 'PyTav.libs/libtavrin.so.*', 'PyTav/__init__.pyi', 'PyTav/py.typed',
                 'PyTav/__pycache__/__init__.cpython-*.pyc', 'PyTav/cli/__init__.py',
                 'PyTav/_extras.cpython-*.so', 'PyTav/viewer/static/index.html',
                 'PyTav/viewer/static/viewer.js', 'PyTav/viewer/static/viewer.css'):
        assert glob.glob(os.path.join(site, part)), part
    return site


@pytest.fixture(scope='module')
def installed(tmp_path_factory):
    folder = tmp_path_factory.mktemp('pip-install')
    python = venv(folder / 'env')
    run(python, '-m', 'pip', 'install', '--no-build-isolation', '--no-index', ROOT, cwd=folder)
    return folder, python


def test_pip_install_gives_a_working_package(installed):
    folder, python = installed
    check_installed(python, folder)
    lines = run(str(folder / 'env' / 'bin' / 'pytav'), 'list', cwd=folder, TAVRIN_SIMULATED_CAMERAS='1').splitlines()
    assert len(lines) == 2 and lines[1].split()[:4] == ['0', 'Tavrin', 'Simulated', 'Camera']


@pytest.mark.skipif(not os.path.exists('/usr/bin/mypy'), reason='mypy is installed by scripts/install-deps')
def test_installed_package_is_typed(installed):
    folder, python = installed
    program = folder / 'typed.py'
    program.write_text('import PyTav\n\nwidth: str = PyTav.ImagePtr().GetWidth()\n')
    result = subprocess.run(['/usr/bin/mypy', '--python-executable', python, '--strict', '--no-incremental',
                             '--cache-dir', os.devnull, str(program)], capture_output=True, text=True, timeout=300)
    # The stubs are found (no "missing library stubs"), and they type the call.
    assert 'Incompatible types in assignment (expression has type "int", variable has type "str")' in result.stdout
    assert result.stdout.count('error:') == 1, result.stdout


def test_pip_wheel_installs_into_another_environment(tmp_path):
    run('/usr/bin/python3', '-m', 'pip', 'wheel', '--no-build-isolation', '--no-index', '--no-deps',
        '-w', str(tmp_path / 'wheels'), ROOT, cwd=tmp_path)
    wheels = os.listdir(tmp_path / 'wheels')
    assert len(wheels) == 1 and wheels[0].startswith('PyTav-') and f'-cp{sys.version_info[0]}{sys.version_info[1]}-' in wheels[0]
    python = venv(tmp_path / 'env')
    run(python, '-m', 'pip', 'install', '--no-index', str(tmp_path / 'wheels' / wheels[0]), cwd=tmp_path)
    check_installed(python, tmp_path)
