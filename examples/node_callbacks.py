"""Watch features: print a line whenever a watched feature, or a feature that depends on it,
changes while another thread writes them (TLParamsLocked locks Width and PixelFormat, which depend
on it), and whenever the camera's own thread reports new ExposureEnd event data.

    PYTHONPATH=build/python /usr/bin/python3 examples/node_callbacks.py
"""
import sys
import threading
import time
from typing import Optional

import PyTav

WATCHED = ['ExposureTime', 'TLParamsLocked', 'Width', 'PixelFormat', 'EventExposureEndFrameID']


class Printer(PyTav.NodeCallback):
    """Called on whichever thread changed the node; the node is valid for the call."""

    def __init__(self) -> None:
        super().__init__()
        self.calls = 0

    def CallbackFunction(self, node: Optional[PyTav.INode]) -> None:
        if node is None:
            return
        self.calls += 1
        value = PyTav.CValuePtr(node)
        text = value.ToString() if PyTav.IsReadable(value) else '(not readable)'
        print(f'  [{threading.current_thread().name:<10}] {node.GetName():<30} = {text}')


def write_features(node_map: PyTav.INodeMap) -> None:
    exposure = PyTav.CFloatPtr(node_map.GetNode('ExposureTime'))
    locked = PyTav.CIntegerPtr(node_map.GetNode('TLParamsLocked'))
    for value in (1000.0, 2000.0):
        exposure.SetValue(value)
        time.sleep(0.05)
    locked.SetValue(1)
    locked.SetValue(0)


def main() -> int:
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:
            node_map = camera.GetNodeMap()

            printer = Printer()
            for name in WATCHED:
                PyTav.RegisterNodeCallback(node_map.GetNode(name), printer)

            print('Another thread writes ExposureTime and TLParamsLocked:')
            writer = threading.Thread(target=write_features, args=(node_map,), name='writer')
            writer.start()
            writer.join()

            print('The camera reports ExposureEnd events while it streams:')
            PyTav.CEnumerationPtr(node_map.GetNode('EventSelector')).FromString('ExposureEnd')
            PyTav.CEnumerationPtr(node_map.GetNode('EventNotification')).FromString('On')
            camera.BeginAcquisition()
            for _ in range(3):
                camera.GetNextImage(2000).Release()
            camera.EndAcquisition()

            for _ in WATCHED:
                PyTav.DeregisterNodeCallback(printer)
            print(f'{printer.calls} callbacks.')

            del node_map
        del camera
    return 0


if __name__ == '__main__':
    sys.exit(main())
