"""Receive images in a Python handler on the camera's stream thread while the main thread waits.

    PYTHONPATH=build/python /usr/bin/python3 examples/image_events.py
"""
import threading
from typing import List

import PyTav


class FrameCounter(PyTav.ImageEventHandler):
    """Called by the SDK for every image, holding the interpreter lock while it runs."""

    def __init__(self, wanted: int) -> None:
        super().__init__()
        self.wanted = wanted
        self.frame_ids: List[int] = []
        self.done = threading.Event()

    def OnImageEvent(self, image: PyTav.ImagePtr) -> None:
        if not image.IsIncomplete():
            self.frame_ids.append(image.GetFrameID())
        image.Release()  # hand the buffer back to the stream at once
        if len(self.frame_ids) >= self.wanted:
            self.done.set()


def main() -> None:
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        with cameras[0] as camera:
            handler = FrameCounter(wanted=20)
            camera.RegisterEventHandler(handler)  # the handler must outlive its registration
            with camera.acquisition():
                arrived = handler.done.wait(timeout=10)
            camera.UnregisterEventHandler(handler)
        del camera

    print(f'{len(handler.frame_ids)} images arrived in the handler{"" if arrived else " (timed out)"}: '
          f'frame ids {handler.frame_ids[:3]} ... {handler.frame_ids[-3:]}')


if __name__ == '__main__':
    main()
