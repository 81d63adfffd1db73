import os
import subprocess
import sys

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get('PYTAV_BUILD_DIR', os.path.join(ROOT, 'build'))
PYTHON_DIR = os.path.join(BUILD, 'python')
sys.path.insert(0, PYTHON_DIR)

# Simulated cameras only: nothing in the tests may look for cameras on a network.
os.environ.setdefault('TAVRIN_SIMULATED_CAMERAS', '2')
os.environ['TAVRIN_TRANSPORTS'] = 'sim'
os.environ.pop('TAVRIN_GEV_ADDRESSES', None)


def run_python(code, extra_path=()):
    """Runs `code` in a fresh interpreter that finds the built modules; returns the result."""
    env = dict(os.environ)
    env['PYTHONPATH'] = os.pathsep.join(list(extra_path) + [PYTHON_DIR])
    return subprocess.run([sys.executable, '-c', code], env=env, capture_output=True, text=True, timeout=60)


@pytest.fixture
def python():
    return run_python
