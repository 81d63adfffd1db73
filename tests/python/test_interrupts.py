"""Ctrl-C reaches a program blocked in GetNextImage within half a second, and the camera is usable
afterwards: the acquisition ends, images come again, the system is released."""
import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import PYTHON_DIR

SETUP = '''
import time
import PyTav
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
camera.Init()
camera.Width.SetValue(64)
camera.Height.SetValue(48)
'''

NO_FRAMES = SETUP + '''
camera.TriggerSelector.SetValue(PyTav.TriggerSelector_FrameStart)
camera.TriggerSource.SetValue(PyTav.TriggerSource_Software)
camera.TriggerMode.SetValue(PyTav.TriggerMode_On)  # nothing triggers: no frame ever comes
'''

# Each case waits for a frame that does not come, and prints 'waiting' just before.
CASES = {
    'infinite': NO_FRAMES + '''
camera.BeginAcquisition()
print('waiting', flush=True)
camera.GetNextImage()
''',
    'long time-out': NO_FRAMES + '''
camera.BeginAcquisition()
print('waiting', flush=True)
camera.GetNextImage(60000)
''',
    'acquisition block': NO_FRAMES + '''
with camera.acquisition(timeout=PyTav.cvar.EVENT_TIMEOUT_INFINITE) as images:
    print('waiting', flush=True)
    images.next()
''',
    'every buffer held': SETUP + '''
camera.TLStream.StreamBufferCountMode.SetValue(PyTav.StreamBufferCountMode_Manual)
camera.TLStream.StreamBufferCountManual.SetValue(3)
camera.BeginAcquisition()
held = [camera.GetNextImage(2000) for _ in range(3)]
print('waiting', flush=True)
camera.GetNextImage()
''',
}

AFTERWARDS = '''
for image in list(globals().get('held', [])):
    image.Release()
held = []
if camera.IsStreaming():
    camera.EndAcquisition()
camera.TriggerMode.SetValue(PyTav.TriggerMode_Off)
camera.BeginAcquisition()
image = camera.GetNextImage(2000)
assert image.GetWidth() == 64
image.Release()
camera.EndAcquisition()
camera.DeInit()
del camera, image
cameras.Clear()
system.ReleaseInstance()
print('usable', flush=True)
'''


def interrupted(case):
    return f'''
try:
{"".join("    " + line + chr(10) for line in case.strip().splitlines())}
except KeyboardInterrupt:
    print('interrupted', flush=True)
{AFTERWARDS}'''


def interrupt(program, after):
    """Runs `program`, sends SIGINT `after` its 'waiting' line and checks that 'interrupted'
    follows within half a second and 'usable' at the end."""
    environment = dict(os.environ, PYTHONPATH=PYTHON_DIR)
    # A job a non-interactive shell starts in the background inherits SIGINT ignored, and Python
    # then gives it no KeyboardInterrupt handler: the child takes Python's own first.
    program = 'import signal\nsignal.signal(signal.SIGINT, signal.default_int_handler)\n' + program
    child = subprocess.Popen([sys.executable, '-c', program], env=environment, text=True,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        assert child.stdout.readline().strip() == 'waiting', child.stderr.read()
        time.sleep(after)  # well inside the wait
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        line = child.stdout.readline().strip()
        elapsed = time.monotonic() - sent
        assert line == 'interrupted', child.stderr.read()
        assert elapsed < 0.5
        out, err = child.communicate(timeout=30)
        assert out.split() == ['usable'], err
        assert child.returncode == 0, err
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()


@pytest.mark.parametrize('case', CASES, ids=list(CASES))
def test_sigint_stops_a_blocked_wait_and_the_camera_stays_usable(case):
    interrupt(interrupted(CASES[case]), 0.3)


FIRMWARE = '''
import ctypes, struct, zlib
import PyTav

def firmware(path, size):
    payload = b'9.9.9.9\\0' + bytes(range(256)) * (size // 256)
    with open(path, 'wb') as file:
        file.write(b'TAVRINFW' + struct.pack('<III', 1, len(payload), zlib.crc32(payload)) + payload)
    return path

large = firmware({large!r}, 60 << 20)  # a few seconds of transfer
started = []


@ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p, ctypes.c_uint, ctypes.c_int, ctypes.c_int)
def progress(stage, percent, done, total):  # the program's own callback: it still hears of progress
    if not started:
        started.append(stage)
        print('waiting', flush=True)  # the transfer has begun
    return 0


PyTav.TavUpdate_SetProgCallback(ctypes.cast(progress, ctypes.c_void_p).value)
try:
    PyTav.UpdateFirmwareConsole(['update', '-s', '24000001', '-f', large])
    print('finished first', flush=True)
except KeyboardInterrupt:
    print('interrupted', flush=True)
assert PyTav.UpdateFirmwareConsole(['update', '-s', '24000001', '-f', firmware({small!r}, 4096)]) == 0
assert started == [b'Uploading']
with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
    with cameras[0] as camera:
        assert camera.DeviceFirmwareVersion.GetValue() == '9.9.9.9'
print('usable', flush=True)
'''


def test_sigint_stops_a_firmware_update_and_the_camera_takes_the_next(tmp_path):
    interrupt(FIRMWARE.format(large=str(tmp_path / 'large.bin'), small=str(tmp_path / 'small.bin')), 0.3)
