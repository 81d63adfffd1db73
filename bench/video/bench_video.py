"""Appending 1280 x 1024 Mono8 and RGB8 frames to a recording from Python, against the same loop
in C++ (bench_video_loop), for each of the three formats. The encoders do nearly all the work:
the binding's share shows as a ratio below 1."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy

import _PyTav
import PyTav

FRAMES = 60
REPEAT = 3
OPTIONS = {'avi': PyTav.AVIOption, 'mjpg': PyTav.MJPGOption, 'h264': PyTav.H264Option}


def frames(rgb):
    """The frames bench_video_loop makes: a ramp moved by 8 per frame, grey or three channels."""
    channels = 3 if rgb else 1
    x = numpy.arange(1280 * channels)
    y = numpy.arange(1024)[:, None]
    out = []
    for i in range(8):
        pixels = ((x // channels + y) * 2 + i * 8 + x % channels * 85).astype(numpy.uint8)
        fmt = _PyTav.PixelFormat_RGB8 if rgb else _PyTav.PixelFormat_Mono8
        out.append(PyTav.Image.Create(1280, 1024, 0, 0, fmt, numpy.ascontiguousarray(pixels)))
    return out


def python_seconds(kind, images, folder):
    """Seconds from Open to the end of Close (the codec library is loaded by then: see main)."""
    option = OPTIONS[kind]()
    if kind == 'h264':
        option.bitrate = 8000000
    video = PyTav.TavVideo()
    start = time.perf_counter()
    video.Open(os.path.join(folder, 'py'), option)
    for i in range(FRAMES):
        video.Append(images[i % len(images)])
    video.Close()
    return time.perf_counter() - start


def cpp_seconds(loop, kind, fmt, folder):
    run = subprocess.run([loop, kind, fmt, str(FRAMES), folder], capture_output=True, text=True, check=True)
    return float(run.stdout)


def main():
    loop = sys.argv[1]
    print(f'Video append, {FRAMES} frames of 1280 x 1024, median of {REPEAT} (seconds; ratio = C++ / Python).')
    print(f'  {"format":6s}{"pixels":>8s}{"C++":>10s}{"Python":>10s}{"ratio":>8s}')
    with tempfile.TemporaryDirectory() as folder:
        for fmt in ('mono8', 'rgb8'):
            images = frames(fmt == 'rgb8')
            python_seconds('avi', images[:1], folder)  # loads the codec library, as the C++ side does untimed
            for kind in OPTIONS:
                cpp = statistics.median(cpp_seconds(loop, kind, fmt, folder) for _ in range(REPEAT))
                py = statistics.median(python_seconds(kind, images, folder) for _ in range(REPEAT))
                print(f'  {kind:6s}{fmt:>8s}{cpp:10.3f}{py:10.3f}{cpp / py:8.3f}')


if __name__ == '__main__':
    main()
