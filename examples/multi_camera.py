"""Several cameras streaming at once, each into its own image handler, triggered together.

The simulated cameras take their trigger from an action command sent to the whole group; GigE
Vision cameras that lack action commands (Aravis's fake camera) get a software trigger each, back
to back. Every camera streams at its own width, so a frame that reached the wrong handler would
show at once.

    PYTHONPATH=build/python TAVRIN_SIMULATED_CAMERAS=2 /usr/bin/python3 examples/multi_camera.py [--frames N]

GigE Vision cameras join by address, for instance three fake cameras on loopback (inside a private
network namespace: `unshare -n`, `ip link set lo up`, `ip addr add 127.0.0.2/8 dev lo`,
`arv-fake-gv-camera-0.8 -i 127.0.0.2` ...):
TAVRIN_GEV_ADDRESSES=127.0.0.1,127.0.0.2,127.0.0.3.
"""
import argparse
import threading
import time
from typing import List

import PyTav

ACTION_KEYS = (0x1, 0x1, 0x1)  # device key, group key, group mask


class CameraFrames(PyTav.ImageEventHandler):
    """One camera's frames, counted on its stream thread."""

    def __init__(self, name: str, width: int) -> None:
        super().__init__()
        self.name = name
        self.width = width
        self.frame_ids: List[int] = []
        self.foreign = 0      # frames of another camera's width
        self.incomplete = 0
        self.arrived = threading.Condition()

    def OnImageEvent(self, image: PyTav.ImagePtr) -> None:
        with self.arrived:
            if image.GetWidth() != self.width:
                self.foreign += 1
            elif image.IsIncomplete():
                self.incomplete += 1
            else:
                self.frame_ids.append(image.GetFrameID())
            image.Release()  # the buffer goes back to this camera's stream at once
            self.arrived.notify_all()

    def wait_for(self, count: int, timeout: float) -> bool:
        with self.arrived:
            return self.arrived.wait_for(lambda: len(self.frame_ids) + self.incomplete >= count, timeout)


def configure(camera: PyTav.CameraPtr, width: int, by_action: bool) -> None:
    camera.Width.SetValue(width)
    camera.Height.SetValue(240)
    camera.PixelFormat.SetValue(PyTav.PixelFormat_Mono8)
    camera.TriggerMode.SetValue(PyTav.TriggerMode_Off)
    camera.TriggerSelector.SetValue(PyTav.TriggerSelector_FrameStart)
    camera.TriggerSource.SetValue(PyTav.TriggerSource_Line0 if by_action else PyTav.TriggerSource_Software)
    camera.TriggerMode.SetValue(PyTav.TriggerMode_On)


def main() -> None:
    parser = argparse.ArgumentParser(description='Several cameras streaming at once, triggered together.')
    parser.add_argument('--frames', type=int, default=20, help='triggers to send to the group')
    options = parser.parse_args()

    system = PyTav.System.GetInstance()
    cameras = system.GetCameras()
    group: List[PyTav.CameraPtr] = [cameras[index] for index in range(len(cameras))]
    cameras.Clear()
    handlers: List[CameraFrames] = []
    by_software: List[PyTav.CameraPtr] = []
    for index, camera in enumerate(group):
        camera.Init()
        simulated = camera.TLDevice.DeviceType.GetValue() != PyTav.DeviceType_GigEVision
        width = 320 + 16 * index
        configure(camera, width, by_action=simulated)
        if not simulated:
            by_software.append(camera)
        handler = CameraFrames(camera.TLDevice.DeviceSerialNumber.GetValue(), width)
        camera.RegisterEventHandler(handler)  # the handler must outlive its registration
        handlers.append(handler)
        camera.BeginAcquisition()

    start = time.monotonic()
    for done in range(1, options.frames + 1):
        system.SendActionCommand(*ACTION_KEYS)  # every simulated camera at once
        for camera in by_software:
            camera.TriggerSoftware.Execute()
        for handler in handlers:
            handler.wait_for(done, timeout=2.0)
    elapsed = time.monotonic() - start

    for camera, handler in zip(group, handlers):
        camera.EndAcquisition()
        camera.UnregisterEventHandler(handler)
        camera.DeInit()
        print(f'{handler.name}: {len(handler.frame_ids)} frames at width {handler.width}, '
              f'{handler.incomplete} incomplete, {handler.foreign} from another camera')
    print(f'{options.frames} triggers to {len(group)} cameras in {elapsed:.2f} s')
    del camera
    group.clear()
    by_software.clear()
    system.ReleaseInstance()


if __name__ == '__main__':
    main()
