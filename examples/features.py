"""A small feature browser: the camera's standard features (its quick properties) with their
kind, access mode, value and range or entries. Runs on the simulated camera when no other is
present; features the camera lacks are left out.

    PYTHONPATH=build/python /usr/bin/python3 examples/features.py [--all]
"""
import argparse
import sys

import PyTav

# Quick properties worth a first look, in the order a user meets them.
FEATURES = ['DeviceVendorName', 'DeviceModelName', 'DeviceSerialNumber', 'DeviceFirmwareVersion',
            'DeviceTemperature', 'SensorWidth', 'SensorHeight', 'WidthMax', 'HeightMax', 'Width', 'Height',
            'OffsetX', 'OffsetY', 'BinningHorizontal', 'BinningVertical', 'ReverseX', 'ReverseY',
            'PixelFormat', 'TestPattern', 'AcquisitionMode', 'AcquisitionFrameRateEnable', 'AcquisitionFrameRate',
            'AcquisitionResultingFrameRate', 'ExposureTime', 'Gain', 'BlackLevel', 'Gamma', 'TriggerSelector',
            'TriggerMode', 'TriggerSource', 'TriggerActivation', 'UserSetSelector', 'UserSetDefault',
            'ChunkModeActive', 'Timestamp', 'TriggerSoftware', 'UserSetLoad']

ACCESS = {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'}


def describe(node: PyTav.INode) -> str:
    """The value of a readable feature, with its range or its entries."""
    integer, number, enumeration = PyTav.CIntegerPtr(node), PyTav.CFloatPtr(node), PyTav.CEnumerationPtr(node)
    if PyTav.CCommandPtr(node).IsValid():
        return '(command)'
    value = PyTav.CValuePtr(node).ToString()
    if integer.IsValid():
        return f'{value}  [{integer.GetMin()} .. {integer.GetMax()}, step {integer.GetInc()}]'
    if number.IsValid():
        return f'{value} {number.GetUnit()}  [{number.GetMin():g} .. {number.GetMax():g}]'
    if enumeration.IsValid():
        entries = [PyTav.CEnumEntryPtr(entry).GetSymbolic() for entry in enumeration.GetEntries()]
        return f'{value}  {{{", ".join(entries)}}}'
    return value


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--all', action='store_true', help='every quick property the camera has')
    options = parser.parse_args()

    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found.')
            return 1
        with cameras[0] as camera:
            names = FEATURES
            if options.all:
                names = [n for n in dir(PyTav.CameraPtr) if isinstance(getattr(PyTav.CameraPtr, n), property)
                         and n not in ('thisown', 'TLDevice', 'TLStream')]
            print(f'{"feature":32} {"kind":38} {"access":6} value')
            for name in names:
                node: PyTav.INode = getattr(camera, name)
                mode = node.GetAccessMode()
                if mode == PyTav.NI:
                    continue  # the camera lacks it
                kind = type(node).__name__
                shown = describe(node) if mode in (PyTav.RO, PyTav.RW) or kind == 'ICommand' else ''
                print(f'{name:32} {kind:38} {ACCESS.get(mode, "?"):6} {shown}')
            stream = camera.TLStream
            print(f'stream: buffer handling {stream.StreamBufferHandlingMode.ToString()}, '
                  f'{stream.StreamBufferCountResult.GetValue()} buffers')
        del camera
    return 0


if __name__ == '__main__':
    sys.exit(main())
