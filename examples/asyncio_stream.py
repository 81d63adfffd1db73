"""Stream two cameras at once in one asyncio program and record each into a Motion JPEG video.

Each camera's images arrive through `camera.stream()`, an async iterator fed by the SDK's image
events; the encoding runs in the default executor (the recorder releases the interpreter lock),
so the event loop stays free for the other camera. Runs with the simulated cameras:

    TAVRIN_SIMULATED_CAMERAS=2 PYTHONPATH=build/python /usr/bin/python3 examples/asyncio_stream.py [--frames N] [--out DIR]
"""
import argparse
import asyncio
import os
import sys
from typing import Tuple

import PyTav


async def record(camera: PyTav.CameraPtr, path: str, frames: int) -> Tuple[int, int]:
    """Appends `frames` complete images to a video file; returns (frames written, frames dropped)."""
    option = PyTav.MJPGOption()
    option.frameRate = 30.0
    video = PyTav.TavVideo()
    video.Open(path, option)
    written = 0
    loop = asyncio.get_running_loop()
    try:
        # Leaving the block ends the acquisition and releases whatever the stream still holds.
        async with camera.stream(max_queue=8) as images:
            async for image in images:
                if not image.IsIncomplete():
                    await loop.run_in_executor(None, video.Append, image)
                    written += 1
                if written == frames:
                    break  # the image is released when the stream ends, as each one is when the loop advances
            dropped = images.dropped
    finally:
        video.Close()
    return written, dropped


async def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--frames', type=int, default=60)
    parser.add_argument('--out', default='videos')
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if len(cameras) < 2:
            print('Two cameras are needed (TAVRIN_SIMULATED_CAMERAS=2 offers two simulated ones).')
            return 1
        with cameras[0] as first, cameras[1] as second:
            for camera in (first, second):
                camera.Width.SetValue(640)
                camera.Height.SetValue(480)
                camera.PixelFormat.SetValue(PyTav.PixelFormat_BayerRG8)
            paths = [os.path.join(options.out, f'camera-{index}.avi') for index in (0, 1)]
            results = await asyncio.gather(record(first, paths[0], options.frames),
                                           record(second, paths[1], options.frames))
            del camera
        del first, second
    for path, (written, dropped) in zip(paths, results):
        print(f'{os.path.abspath(path)}: {written} frames ({dropped} dropped while the encoder was busy)')
    return 0


if __name__ == '__main__':
    sys.exit(asyncio.run(main()))
