"""A real GigE Vision camera over the network path: Aravis's fake camera on loopback, opened by
unicast to 127.0.0.1 (nothing is broadcast), streamed, then killed mid-stream."""
import shutil
import subprocess
import textwrap

import pytest

FAKE_CAMERA = shutil.which('arv-fake-gv-camera-0.8')

SCRIPT = textwrap.dedent('''
    import os, signal, subprocess, threading, time
    import PyTav

    class Removals(PyTav.DeviceRemovalEventHandler):
        def __init__(self):
            super().__init__()
            self.serials = []
            self.seen = threading.Event()

        def OnDeviceRemoval(self, serial):
            self.serials.append(serial)
            self.seen.set()

    system = PyTav.System.GetInstance()
    deadline = time.monotonic() + 20
    while True:
        cameras = system.GetCameras()
        if len(cameras) == 1 or time.monotonic() > deadline:
            break
        cameras.Clear()
        time.sleep(0.2)
    camera = cameras[0]
    cameras.Clear()
    camera.Init()
    # Typed enumerators stand for entries by name: the fake camera's entries carry PFNC values.
    camera.PixelFormat.SetValue(PyTav.PixelFormat_Mono8)
    print('typed', camera.PixelFormat.GetValue() == PyTav.PixelFormat_Mono8,
          camera.PixelFormat.ToString(), hex(camera.PixelFormat.GetIntValue()))
    camera.BeginAcquisition()
    ids = []
    for _ in range(3):
        image = camera.GetNextImage(3000)
        ids.append(image.GetFrameID())
        pixels = image.GetNDArray()
        image.Release()
    print('frames', ids == sorted(ids) and len(set(ids)) == 3, pixels.shape)

    removals = Removals()
    system.RegisterEventHandler(removals)
    os.kill(int(os.environ['FAKE_CAMERA_PID']), signal.SIGKILL)
    print('removed', removals.seen.wait(30), len(removals.serials))
    try:
        camera.GetNextImage(100)
    except PyTav.TavrinException as error:
        print('after removal', error.errorcode == PyTav.TAVRIN_ERR_NOT_AVAILABLE)
    camera.EndAcquisition()
    camera.DeInit()
    system.UnregisterEventHandler(removals)

    class Arrivals(PyTav.DeviceArrivalEventHandler):
        def __init__(self):
            super().__init__()
            self.seen = threading.Event()

        def OnDeviceArrival(self, serial):
            self.seen.set()

    # The camera comes back at its address: an arrival, and it opens and streams again.
    arrivals = Arrivals()
    system.RegisterEventHandler(arrivals)
    again = subprocess.Popen([os.environ['FAKE_CAMERA'], '-i', '127.0.0.1', '-s', 'GV42'],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        print('arrived', arrivals.seen.wait(30))
        cameras = system.GetCameras()
        camera = cameras[0]
        cameras.Clear()
        camera.Init()
        camera.BeginAcquisition()
        camera.GetNextImage(3000).Release()
        camera.EndAcquisition()
        camera.DeInit()
        print('reopened', True)
    finally:
        system.UnregisterEventHandler(arrivals)
        again.kill()
        again.wait()
''')


@pytest.mark.skipif(FAKE_CAMERA is None, reason='arv-fake-gv-camera-0.8 (aravis-tools) is not installed')
def test_loopback_camera_streams_its_removal_reaches_a_handler_and_it_comes_back(python):
    fake = subprocess.Popen([FAKE_CAMERA, '-i', '127.0.0.1', '-s', 'GV42'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        result = python(SCRIPT, env={'TAVRIN_SIMULATED_CAMERAS': '0', 'TAVRIN_TRANSPORTS': '',
                                     'TAVRIN_GEV_ADDRESSES': '127.0.0.1', 'FAKE_CAMERA_PID': str(fake.pid),
                                     'FAKE_CAMERA': FAKE_CAMERA})
    finally:
        fake.kill()
        fake.wait()
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert lines[0] == 'typed True Mono8 0x1080001'
    assert lines[1].startswith('frames True (')
    assert lines[2:] == ['removed True 1', 'after removal True', 'arrived True', 'reopened True']
