"""Firmware update from Python: native progress and message callbacks made with ctypes, the three
entry points with their argument forms, and failures reported by result and message."""
import ctypes
import struct
import zlib

import pytest

import PyTav

ProgressCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p, ctypes.c_uint, ctypes.c_int, ctypes.c_int)
MessageCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p)


def firmware(version=b'3.1.0.7', size=20000):
    """A firmware file of the simulated camera: header, then a payload that starts with its version."""
    payload = version + b'\0' + bytes((i * 31 + i // 7) & 0xFF for i in range(size))
    return b'TAVRINFW' + struct.pack('<III', 1, len(payload), zlib.crc32(payload)) + payload


def text(node_map, name):
    return PyTav.CStringPtr(node_map.GetNode(name)).GetValue()


@pytest.fixture
def callbacks():
    """Installs ctypes callbacks that record what the updater reports; removes them afterwards."""
    seen = {'progress': [], 'messages': []}

    def on_progress(stage, percent, done, total):
        seen['progress'].append((stage.decode(), percent, done, total))
        return 0

    def on_message(message):
        seen['messages'].append(message.decode())
        return 0
    native = ProgressCallback(on_progress), MessageCallback(on_message)  # kept alive while installed
    PyTav.TavUpdate_SetProgCallback(ctypes.cast(native[0], ctypes.c_void_p).value)
    PyTav.TavUpdate_SetMsgCallback(ctypes.cast(native[1], ctypes.c_void_p).value)
    yield seen
    PyTav.TavUpdate_SetProgCallback(0)
    PyTav.TavUpdate_SetMsgCallback(0)


def acquires_one_image(camera):
    camera.BeginAcquisition()
    try:
        camera.GetNextImage(1000).Release()
    finally:
        camera.EndAcquisition()
    return True


def test_an_update_reports_progress_and_installs_the_new_version(camera, callbacks, tmp_path):
    node_map = camera.GetNodeMap()
    serial = text(node_map, 'DeviceSerialNumber')
    assert text(node_map, 'DeviceFirmwareVersion') != '3.1.0.7'
    path = tmp_path / 'camera.bin'
    path.write_bytes(firmware())
    assert PyTav.UpdateFirmwareConsole(['update', '-s', serial, '-f', str(path)]) == 0
    assert PyTav.GetErrorMessage() == ''
    stages = {stage for stage, _, _, _ in callbacks['progress']}
    assert stages == {'Uploading', 'Verifying'}
    last = callbacks['progress'][-1]
    assert last[1] == 100 and last[2] == last[3] > 1
    assert callbacks['messages'], 'the updater says what it does'
    assert text(node_map, 'DeviceFirmwareVersion') == '3.1.0.7'
    assert acquires_one_image(camera)


def test_a_corrupt_file_fails_with_the_reason_and_leaves_the_camera_working(camera, callbacks, tmp_path):
    node_map = camera.GetNodeMap()
    before = text(node_map, 'DeviceFirmwareVersion')
    damaged = bytearray(firmware(b'9.9.9.9'))
    damaged[100] ^= 0xFF
    path = tmp_path / 'damaged.bin'
    path.write_bytes(bytes(damaged))
    result = PyTav.UpdateFirmwareConsole(('update', '-s', text(node_map, 'DeviceSerialNumber'), '-f', str(path)))
    assert result == -3  # TavUpdate::UPDATE_ERR_FIRMWARE_FILE
    assert PyTav.GetErrorMessage(), 'the reason is kept'
    assert callbacks['progress'] == [], 'nothing was sent to the camera'
    assert text(node_map, 'DeviceFirmwareVersion') == before
    assert acquires_one_image(camera)
    path.write_bytes(firmware())
    assert PyTav.UpdateFirmwareConsole(['update', '-s', 'no such camera', '-f', str(path)]) == -2
    assert 'no such camera' in PyTav.GetErrorMessage()


def test_console_arguments_of_every_kind(callbacks):
    # -h prints the usage through the message callback: the vector arrived as given.
    assert PyTav.UpdateFirmwareConsole(['update', '-h']) == 0
    usage = list(callbacks['messages'])
    assert usage and '-s' in ''.join(usage)
    callbacks['messages'].clear()
    assert PyTav.UpdateFirmwareConsole(('update', None, '-h')) == 0, 'a None entry is a null one, skipped'
    assert callbacks['messages'] == usage
    assert PyTav.UpdateFirmwareConsole([]) == -1  # TavUpdate::UPDATE_ERR_ARGUMENTS
    callbacks['messages'].clear()
    message = r"^in method 'UpdateFirmwareConsole', argument 1 of type 'int ARGC, char \*\*ARGV'$"
    for bad in ['update -h', ['update', 5], ['update', b'-h'], None, {'-h': 1}]:
        with pytest.raises(TypeError, match=message):
            PyTav.UpdateFirmwareConsole(bad)
    assert callbacks['messages'] == [], 'the updater was not called'


def test_argument_vectors_and_string_vectors_from_another_module(python):
    # The SWIG peer makes them; it runs in a child, as its classes would otherwise stand for
    # shared types in every later test of this process.
    result = python('''
import ctypes, PyTav, swigpeer
messages = []
keep = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p)(lambda m: messages.append(m) or 0)
PyTav.TavUpdate_SetMsgCallback(ctypes.cast(keep, ctypes.c_void_p).value)
argv = swigpeer.peer_argv(swigpeer.StringVector(['update', '-h']))
assert PyTav.UpdateFirmwareConsole(argv) == 0 and messages
assert PyTav.UpdateFirmware(swigpeer.StringVector(['-h'])) == 0
assert PyTav.UpdateFirmware(swigpeer.StringVector(['-x'])) == -1 and PyTav.GetErrorMessage()
PyTav.TavUpdate_SetMsgCallback(0)
print('ok')
''')
    assert result.returncode == 0 and result.stdout == 'ok\n', result.stderr[-3000:]


def test_update_firmware_takes_only_a_wrapped_vector_and_the_gui_form_a_string():
    with pytest.raises(TypeError, match=r"^in method 'UpdateFirmware', argument 1 of type 'std::vector< std::string >'$"):
        PyTav.UpdateFirmware(['-h'])
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'UpdateFirmware', argument 1 of type "
                                         r"'std::vector< std::string >'$"):
        PyTav.UpdateFirmware(None)
    assert PyTav.UpdateFirmwareGUI('-s 1 -f x') == -8  # TavUpdate::UPDATE_ERR_NO_GUI
    with pytest.raises(TypeError, match=r"^in method 'UpdateFirmwareGUI', argument 1 of type 'std::string'$"):
        PyTav.UpdateFirmwareGUI(5)


@pytest.mark.parametrize('setter', [PyTav.TavUpdate_SetProgCallback, PyTav.TavUpdate_SetMsgCallback])
def test_callback_setters_take_an_address_only(setter, callbacks):
    for bad, error in [(print, TypeError), ('1', TypeError), (1.5, TypeError), (1 << 64, OverflowError),
                       (-(1 << 64), OverflowError)]:
        with pytest.raises(error):
            setter(bad)
    # The installed callbacks survived the refusals.
    assert PyTav.UpdateFirmwareConsole(['update', '-h']) == 0 and callbacks['messages']
    setter(0)
    with pytest.raises(TypeError, match='takes exactly 1 argument|argument'):
        setter()


def test_cancelling_from_the_progress_callback(camera, tmp_path):
    node_map = camera.GetNodeMap()
    path = tmp_path / 'camera.bin'
    path.write_bytes(firmware(size=60000))
    native = ProgressCallback(lambda stage, percent, done, total: 1 if done >= 2 else 0)
    PyTav.TavUpdate_SetProgCallback(ctypes.cast(native, ctypes.c_void_p).value)
    try:
        result = PyTav.UpdateFirmwareConsole(['update', '-s', text(node_map, 'DeviceSerialNumber'), '-f', str(path)])
    finally:
        PyTav.TavUpdate_SetProgCallback(0)
    assert result == -7  # TavUpdate::UPDATE_ERR_CANCELLED
    assert acquires_one_image(camera)
