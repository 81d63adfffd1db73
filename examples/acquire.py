"""Acquire images from a camera (the simulated one when no other is present), convert a Bayer
frame to RGB, save image files and print per-channel statistics.

    PYTHONPATH=build/python /usr/bin/python3 examples/acquire.py [--frames N] [--out DIR]
"""
import argparse
import os
import sys
import time
from typing import List, Optional, Tuple

import PyTav


def progress(done: int, total: int, started: float) -> None:
    width = 30
    filled = width * done // total
    rate = done / max(time.perf_counter() - started, 1e-9)
    sys.stdout.write(f'\r  [{"#" * filled}{"." * (width - filled)}] {done}/{total} images, {rate:5.1f} fps')
    sys.stdout.flush()


def acquire(camera: PyTav.CameraPtr, count: int) -> Tuple[PyTav.ImagePtr, List[int]]:
    """Streams `count` images; returns the last complete one (still held) and the frame ids seen."""
    camera.BeginAcquisition()
    ids: List[int] = []
    kept: Optional[PyTav.ImagePtr] = None
    started = time.perf_counter()
    try:
        for done in range(1, count + 1):
            image = camera.GetNextImage(2000)
            if image.IsIncomplete():
                print(f'\n  incomplete image: {PyTav.Image.GetImageStatusDescription(image.GetImageStatus())}')
                image.Release()
                continue
            ids.append(image.GetFrameID())
            if kept is not None:
                kept.Release()
            kept = image
            progress(done, count, started)
    finally:
        camera.EndAcquisition()
    print()
    if kept is None:
        raise RuntimeError('no complete image arrived')
    return kept, ids


def save_all(image: PyTav.ImagePtr, rgb: PyTav.ImagePtr, folder: str) -> List[str]:
    saved = []
    for name, target in (('raw.png', image), ('colour.png', rgb), ('colour.jpg', rgb)):
        path = os.path.join(folder, name)
        target.Save(path)
        saved.append(path)
    smallest = PyTav.PNGOption()
    smallest.compressionLevel = 9
    path = os.path.join(folder, 'colour-smallest.png')
    rgb.Save(path, smallest)
    saved.append(path)
    return saved


def record_video(camera: PyTav.CameraPtr, folder: str, count: int) -> None:
    """Records `count` frames from the camera into a Motion JPEG file, with a progress display."""
    path = os.path.join(folder, 'acquired.avi')
    option = PyTav.MJPGOption()
    option.frameRate, option.quality = 15.0, 90
    video = PyTav.TavVideo()
    video.Open(path, option)
    recorded = 0
    print(f'Recording {count} images into {path}:')
    camera.BeginAcquisition()
    started = time.perf_counter()
    try:
        for done in range(1, count + 1):
            image = camera.GetNextImage(2000)
            if not image.IsIncomplete():
                video.Append(image)
                recorded += 1
            image.Release()
            progress(done, count, started)
    finally:
        camera.EndAcquisition()
        video.Close()
    print(f'\n  {os.path.abspath(path)} ({os.path.getsize(path)} bytes, {recorded} frames, Motion JPEG)')


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--frames', type=int, default=30)
    parser.add_argument('--out', default='acquired')
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    # Leaving each block releases what it opened: the list, then the system.
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        version = system.GetLibraryVersion()
        print(f'Tavrin SDK {version.major}.{version.minor}.{version.type}.{version.build}')
        print(f'{len(cameras)} camera(s):')
        for index in range(len(cameras)):
            print(f'  [{index}] {cameras[index].GetUniqueID()}')  # a temporary handle, dropped at once
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:  # Init, and DeInit on leaving
            run(camera, options.frames, options.out)
        del camera  # the system is released when no handle is left
    print('Released the camera and the system.')
    return 0


def run(camera: PyTav.CameraPtr, frames: int, out: str) -> None:
    if camera.GetUniqueID().startswith('Tavrin-Sim'):
        # A colour sensor at VGA size: the simulator then renders a Bayer RG mosaic.
        camera.PixelFormat.SetValue(PyTav.PixelFormat_BayerRG8)
        camera.Width.SetValue(640)
        camera.Height.SetValue(480)
        camera.ExposureTime.SetValue(4000.0)  # microseconds
    print(f'  {camera.DeviceModelName.GetValue()} {camera.DeviceSerialNumber.GetValue()}: '
          f'{camera.Width.GetValue()}x{camera.Height.GetValue()} {camera.PixelFormat.ToString()}, '
          f'exposure {camera.ExposureTime.GetValue():.0f} us')

    print(f'Acquiring {frames} images from {camera.GetUniqueID()}:')
    image, ids = acquire(camera, frames)
    print(f'  frame ids {ids[0]}..{ids[-1]}, {image.GetWidth()}x{image.GetHeight()} '
          f'{image.GetPixelFormatName()}, {camera.GetNumImagesInUse()} image(s) still held')

    rgb = image.Convert(PyTav.PixelFormat_RGB8, PyTav.HQ_LINEAR)
    pixels = rgb.GetNDArray()
    print(f'Converted to {rgb.GetPixelFormatName()}: numpy array {pixels.dtype}{pixels.shape}, '
          f'centre pixel {tuple(int(v) for v in pixels[pixels.shape[0] // 2, pixels.shape[1] // 2])}')

    print('Saved:')
    for path in save_all(image, rgb, out):
        print(f'  {os.path.abspath(path)} ({os.path.getsize(path)} bytes)')

    record_video(camera, out, frames)

    print('Statistics of the RGB image:')
    for name, channel in (('red', PyTav.RED), ('green', PyTav.GREEN), ('blue', PyTav.BLUE), ('grey', PyTav.GREY)):
        stats = rgb.CalculateChannelStatistics(channel)
        print(f'  {name:5} min {stats.pixel_value_min:3} max {stats.pixel_value_max:3} '
              f'mean {stats.pixel_value_mean:7.2f} over {stats.num_pixel_values} histogram bins')

    image.Release()


if __name__ == '__main__':
    sys.exit(main())
