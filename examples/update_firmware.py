"""Build a firmware file for the simulated camera and update the camera with it, showing the
updater's progress and messages through native callbacks made with ctypes.

    PYTHONPATH=build/python /usr/bin/python3 examples/update_firmware.py [--version TEXT] [--out DIR]
"""
import argparse
import ctypes
import os
import struct
import sys
import zlib

import PyTav

# int (*)(char const *stage, unsigned int percent, int done, int total) and int (*)(char const *)
ProgressCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p, ctypes.c_uint, ctypes.c_int, ctypes.c_int)
MessageCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p)


def firmware_file(path: str, version: str, size: int = 256 * 1024) -> None:
    """The simulated camera's format: "TAVRINFW", format 1, payload length and CRC-32, then the
    payload, which starts with the version text and a NUL."""
    payload = version.encode() + b'\0' + bytes((i * 31 + i // 7) & 0xFF for i in range(size))
    with open(path, 'wb') as out:
        out.write(b'TAVRINFW' + struct.pack('<III', 1, len(payload), zlib.crc32(payload)) + payload)


def on_progress(stage: bytes, percent: int, done: int, total: int) -> int:
    width = 30
    filled = width * percent // 100
    sys.stdout.write(f'\r  {stage.decode():10} [{"#" * filled}{"." * (width - filled)}] {percent:3}% '
                     f'({done}/{total} blocks)')
    sys.stdout.flush()
    if percent == 100:
        print()
    return 0  # anything else cancels the update


def on_message(message: bytes) -> int:
    print(f'  updater: {message.decode()}')
    return 0


def address(callback: 'ctypes._FuncPointer') -> int:
    """The native address of a ctypes callback, as the setters take it."""
    return ctypes.cast(callback, ctypes.c_void_p).value or 0


def firmware_version(camera: PyTav.CameraPtr) -> str:
    return str(PyTav.CStringPtr(camera.GetNodeMap().GetNode('DeviceFirmwareVersion')).GetValue())


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--version', default='2.5.0.150')
    parser.add_argument('--out', default='firmware')
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:
            serial = str(PyTav.CStringPtr(camera.GetNodeMap().GetNode('DeviceSerialNumber')).GetValue())
            print(f'Camera {serial}, firmware {firmware_version(camera)}')

            path = os.path.join(options.out, f'firmware-{options.version}.bin')
            firmware_file(path, options.version)
            print(f'Firmware file {os.path.abspath(path)} ({os.path.getsize(path)} bytes)')

            # The updater calls these from its own work; the ctypes objects must outlive the update.
            progress, messages = ProgressCallback(on_progress), MessageCallback(on_message)
            PyTav.TavUpdate_SetProgCallback(address(progress))
            PyTav.TavUpdate_SetMsgCallback(address(messages))
            try:
                result = PyTav.UpdateFirmwareConsole(['update_firmware', '-s', serial, '-f', path])
            finally:
                PyTav.TavUpdate_SetProgCallback(0)
                PyTav.TavUpdate_SetMsgCallback(0)
            if result != 0:
                print(f'Update failed ({result}): {PyTav.GetErrorMessage()}')
            else:
                print(f'Updated: the camera reports firmware {firmware_version(camera)}')
        del camera
    return 0 if result == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
