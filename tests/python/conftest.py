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


def run_python(code, extra_path=(), env=None):
    """Runs `code` in a fresh interpreter that finds the built modules, with `env` added to the
    environment; returns the result."""
    environment = dict(os.environ, **(env or {}))
    environment['PYTHONPATH'] = os.pathsep.join(list(extra_path) + [PYTHON_DIR])
    return subprocess.run([sys.executable, '-c', code], env=environment, capture_output=True, text=True, timeout=90)


@pytest.fixture
def python():
    return run_python


# Registers of the simulated camera, reached through the camera's raw port access.
WIDTH, HEIGHT, PIXEL_FORMAT = 0x0110, 0x0114, 0x0120
TRIGGER_MODE = 0x0304
PFNC_MONO8 = 0x01080001


@pytest.fixture
def system():
    # Not released afterwards: pytest holds every fixture value until all teardowns have run,
    # and a live camera handle rightly keeps the system in use.
    import PyTav
    return PyTav.System.GetInstance()


@pytest.fixture
def cameras(system):
    cameras = system.GetCameras()
    yield cameras
    cameras.Clear()


@pytest.fixture
def camera(cameras):
    """The first simulated camera, initialised, free-running at 64 x 48 Mono8."""
    import PyTav
    camera = cameras.GetByIndex(0)
    camera.Init()
    # Earlier tests may have changed any feature: start from the factory settings.
    camera.UserSetSelector.SetValue(PyTav.UserSetSelector_Default)
    camera.UserSetLoad.Execute()
    camera.TLStream.StreamBufferHandlingMode.SetValue(PyTav.StreamBufferHandlingMode_OldestFirst)
    camera.WritePort(WIDTH, 64)
    camera.WritePort(HEIGHT, 48)
    camera.WritePort(PIXEL_FORMAT, PFNC_MONO8)
    camera.WritePort(TRIGGER_MODE, 0)
    yield camera
    if camera.IsStreaming():
        camera.EndAcquisition()
    camera.DeInit()


GENAPI_DATA = os.path.join(ROOT, 'tests', 'data', 'genapi')


@pytest.fixture
def test_map():
    """A NodeMap loaded from the GenApi test camera's description; its registers live in memory."""
    import PyTav
    node_map = PyTav.NodeMap()
    node_map.LoadXMLFromFile(PyTav.gcstring(os.path.join(GENAPI_DATA, 'TestCamera.xml')))
    return node_map
