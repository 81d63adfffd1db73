"""Frames through `async for image in camera.stream()` against the plain Python loop of
GetNextImage + GetNDArray + Release on the same simulated camera, at full sensor size (where the
copy dominates) and at 64 x 48 (where the per-frame cost of the path itself shows)."""
import asyncio
import statistics
import sys
import time

import numpy

import PyTav

FRAMES = 400
WARM_UP = 40
RUNS = 3


def sync_fps(camera):
    camera.BeginAcquisition()
    try:
        for _ in range(WARM_UP):
            image = camera.GetNextImage(2000)
            numpy.asarray(image)
            image.Release()
        started = time.perf_counter()
        for _ in range(FRAMES):
            image = camera.GetNextImage(2000)
            numpy.asarray(image)
            image.Release()
        return FRAMES / (time.perf_counter() - started), 0
    finally:
        camera.EndAcquisition()


def stream_fps(camera):
    async def run():
        seen = 0
        async with camera.stream(max_queue=8) as images:
            async for image in images:
                numpy.asarray(image)
                seen += 1
                if seen == WARM_UP:
                    started, dropped = time.perf_counter(), images.dropped
                elif seen == WARM_UP + FRAMES:
                    return FRAMES / (time.perf_counter() - started), images.dropped - dropped
    return asyncio.run(run())


def main():
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        with cameras[0] as camera:
            camera.ExposureTime.SetValue(10.0)
            camera.AcquisitionFrameRateEnable.SetValue(False)
            for width, height in ((camera.WidthMax.GetValue(), camera.HeightMax.GetValue()), (64, 48)):
                camera.Width.SetValue(width)
                camera.Height.SetValue(height)
                sync = [sync_fps(camera) for _ in range(RUNS)]
                streamed = [stream_fps(camera) for _ in range(RUNS)]
                anchor = statistics.median(fps for fps, _ in sync)
                ours = statistics.median(fps for fps, _ in streamed)
                dropped = max(d for _, d in streamed)
                print(f'{width}x{height} Mono8, median of {RUNS} runs of {FRAMES} frames (numpy array of each):')
                print(f'  GetNextImage loop (anchor)   {anchor:8.1f} fps')
                print(f'  async for in camera.stream() {ours:8.1f} fps   ratio {ours / anchor:.2f}, '
                      f'at most {dropped} frames dropped by the queue in a run')
        del camera
    return 0


if __name__ == '__main__':
    sys.exit(main())
