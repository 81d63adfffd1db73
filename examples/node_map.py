"""Browse and configure a camera through its GenICam node map: print the feature tree by
category (kind, access mode, value), set pixel format, region, exposure and gain through typed
node pointers, then acquire three frames on software trigger.

    PYTHONPATH=build/python /usr/bin/python3 examples/node_map.py [--no-tree]
"""
import argparse
import sys
from typing import Type, TypeVar

import PyTav

Pointer = TypeVar('Pointer')

ACCESS_MODES = {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'}


def typed(kind: Type[Pointer], source: object) -> Pointer:
    """A typed pointer of class `kind` over a node (or a node map): invalid when it is of
    another kind."""
    return kind(source)  # type: ignore[call-arg]  # kind is a pointer class, whose constructor takes the node


def feature(node_map: PyTav.INodeMap, name: str) -> PyTav.INode:
    node = node_map.GetNode(name)
    if node is None:
        raise LookupError(f'the camera has no feature {name}')
    return node


def value_text(node: PyTav.INode, kind: str, access: int) -> str:
    """The value as a GenICam browser shows it; nothing for what cannot be read."""
    if access not in (PyTav.RO, PyTav.RW) or kind in ('ICommand', 'IPort'):
        return ''
    if kind == 'IRegister':
        return f'{typed(PyTav.CRegisterPtr, node).GetLength()} bytes'
    try:
        return typed(PyTav.CValuePtr, node).ToString()
    except PyTav.TavrinException as error:  # a device may refuse a read it advertised
        return f'<{error.message}>'


def print_tree(category: PyTav.INode, depth: int = 0) -> None:
    indent = '  ' * depth
    for child in typed(PyTav.CCategoryPtr, category).GetFeatures():
        node = typed(PyTav.CNodePtr, child)
        kind = PyTav.GetInterfaceName(child)
        if kind == 'ICategory':
            print(f'{indent}{node.GetDisplayName()}')
            print_tree(child, depth + 1)
            continue
        access = node.GetAccessMode()
        value = value_text(child, kind, access)
        print(f'{indent}  {node.GetName():<34} {kind:<13} {ACCESS_MODES.get(access, "?"):<3} {value}')


def align(value: int, pointer: PyTav.CIntegerPtr) -> int:
    """value clamped to the feature's limits and rounded down to its increment."""
    low, high, step = pointer.GetMin(), pointer.GetMax(), pointer.GetInc()
    value = max(low, min(high, value))
    return low + (value - low) // step * step


def configure(node_map: PyTav.INodeMap) -> None:
    typed(PyTav.CEnumerationPtr, feature(node_map, 'PixelFormat')).FromString('Mono8')

    # A centred region of half the sensor in each direction.
    for size_name, offset_name, sensor_name in (('Width', 'OffsetX', 'SensorWidth'),
                                                ('Height', 'OffsetY', 'SensorHeight')):
        size = typed(PyTav.CIntegerPtr, feature(node_map, size_name))
        offset = typed(PyTav.CIntegerPtr, feature(node_map, offset_name))
        sensor = typed(PyTav.CIntegerPtr, feature(node_map, sensor_name)).GetValue()
        offset.SetValue(0)
        size.SetValue(align(sensor // 2, size))
        offset.SetValue(align((sensor - size.GetValue()) // 2, offset))

    exposure = typed(PyTav.CFloatPtr, feature(node_map, 'ExposureTime'))
    exposure.SetValue(min(5000.0, exposure.GetMax()))
    gain = typed(PyTav.CFloatPtr, feature(node_map, 'Gain'))
    gain.SetValue(max(gain.GetMin(), min(6.0, gain.GetMax())))

    print(f'Configured: {typed(PyTav.CIntegerPtr, feature(node_map, "Width")).GetValue()} x '
          f'{typed(PyTav.CIntegerPtr, feature(node_map, "Height")).GetValue()} at '
          f'({typed(PyTav.CIntegerPtr, feature(node_map, "OffsetX")).GetValue()}, '
          f'{typed(PyTav.CIntegerPtr, feature(node_map, "OffsetY")).GetValue()}), '
          f'{typed(PyTav.CEnumerationPtr, feature(node_map, "PixelFormat")).ToString()}, '
          f'exposure {exposure.GetValue():.0f} {exposure.GetUnit()}, gain {gain.GetValue():.1f} {gain.GetUnit()}')


def set_trigger(node_map: PyTav.INodeMap, on: bool) -> None:
    if on:
        typed(PyTav.CEnumerationPtr, feature(node_map, 'TriggerSelector')).FromString('FrameStart')
        typed(PyTav.CEnumerationPtr, feature(node_map, 'TriggerSource')).FromString('Software')
    typed(PyTav.CEnumerationPtr, feature(node_map, 'TriggerMode')).FromString('On' if on else 'Off')


def acquire_triggered(camera: PyTav.CameraPtr, node_map: PyTav.INodeMap, count: int) -> None:
    trigger = typed(PyTav.CCommandPtr, feature(node_map, 'TriggerSoftware'))
    camera.BeginAcquisition()
    try:
        for _ in range(count):
            trigger.Execute()
            image = camera.GetNextImage(2000)
            status = 'incomplete' if image.IsIncomplete() else 'complete'
            print(f'  frame {image.GetFrameID()}: {image.GetWidth()} x {image.GetHeight()} '
                  f'{image.GetPixelFormatName()}, {status}')
            image.Release()
    finally:
        camera.EndAcquisition()


def main() -> int:
    parser = argparse.ArgumentParser(description=(__doc__ or '').splitlines()[0])
    parser.add_argument('--no-tree', action='store_true', help='skip printing the feature tree')
    options = parser.parse_args()

    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:
            node_map = camera.GetNodeMap()
            info = typed(PyTav.CDeviceInfoPtr, node_map)
            if info.IsValid():
                print(f'{info.GetVendorName()} {info.GetModelName()}: {node_map.GetNumNodes()} nodes')

            if not options.no_tree:
                print_tree(feature(node_map, 'Root'))
            configure(node_map)
            set_trigger(node_map, True)
            print('Three frames on software trigger:')
            acquire_triggered(camera, node_map, 3)
            set_trigger(node_map, False)

            del node_map, info
        del camera
    return 0


if __name__ == '__main__':
    sys.exit(main())
