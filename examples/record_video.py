"""Record a few seconds from a camera (the simulated one when no other is present) into each of
the three video formats, then once more split into files of a limited size.

    PYTHONPATH=build/python /usr/bin/python3 examples/record_video.py [--seconds S] [--out DIR]
"""
import argparse
import glob
import os
import sys
import time
from typing import List, Tuple, Union

import PyTav

Option = Union[PyTav.AVIOption, PyTav.MJPGOption, PyTav.H264Option]


def record(camera: PyTav.CameraPtr, name: str, option: Option, seconds: float, megabytes: int = 0) -> int:
    """Appends the camera's images to a new recording for `seconds`; returns the frame count."""
    video = PyTav.TavVideo()
    video.SetMaximumFileSize(megabytes)
    video.Open(name, option)
    frames = 0
    camera.BeginAcquisition()
    try:
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            image = camera.GetNextImage(2000)
            if not image.IsIncomplete():
                video.Append(image)
                frames += 1
            image.Release()
    finally:
        camera.EndAcquisition()
        video.Close()
    return frames


def report(pattern: str, frames: int) -> None:
    for path in sorted(glob.glob(pattern)):
        print(f'    {os.path.abspath(path)} ({os.path.getsize(path)} bytes)')
    print(f'    {frames} frames')


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--seconds', type=float, default=2.0)
    parser.add_argument('--out', default='videos')
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:
            node_map = camera.GetNodeMap()
            if camera.GetUniqueID().startswith('Tavrin-Sim'):
                for name, value in (('Width', '640'), ('Height', '480'), ('AcquisitionFrameRateEnable', '1'),
                                    ('AcquisitionFrameRate', '25')):
                    PyTav.CValuePtr(node_map.GetNode(name)).FromString(value)

            formats: List[Tuple[str, str, str, Option]] = [
                ('uncompressed AVI', 'raw', '.avi', PyTav.AVIOption()),
                ('Motion JPEG', 'mjpeg', '.avi', PyTav.MJPGOption()),
                ('H.264', 'h264', '.mp4', PyTav.H264Option())]
            for title, stem, extension, option in formats:
                option.frameRate = 25.0
                name = os.path.join(options.out, stem)
                print(f'  {title}:')
                report(name + extension, record(camera, name, option, options.seconds))

            # Split: at most 1 MB per file; each file starts with a key frame and plays on its own.
            name = os.path.join(options.out, 'split')
            print('  Motion JPEG in files of at most 1 MB:')
            best = PyTav.MJPGOption()
            best.frameRate, best.quality = 25.0, 95
            report(name + '-*.avi', record(camera, name, best, options.seconds, megabytes=1))
        del camera
    return 0


if __name__ == '__main__':
    sys.exit(main())
