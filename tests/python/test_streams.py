"""Images as an asyncio stream: `camera.stream()`, `image.keep()` and `camera.grab()`."""
import asyncio
import os
import shutil
import subprocess
import sys

import pytest

from conftest import HEIGHT, PFNC_MONO8, PIXEL_FORMAT, PYTHON_DIR, ROOT, TRIGGER_MODE, WIDTH

STEP = 5.0  # seconds any one await in these tests may take at most


@pytest.fixture
def both(cameras):
    """The two simulated cameras, initialised, free-running at 64 x 48 Mono8."""
    import PyTav
    pair = [cameras.GetByIndex(0), cameras.GetByIndex(1)]
    for camera in pair:
        camera.Init()
        camera.UserSetSelector.SetValue(PyTav.UserSetSelector_Default)
        camera.UserSetLoad.Execute()
        for address, value in ((WIDTH, 64), (HEIGHT, 48), (PIXEL_FORMAT, PFNC_MONO8), (TRIGGER_MODE, 0)):
            camera.WritePort(address, value)
    yield pair
    for camera in pair:
        if camera.IsStreaming():
            camera.EndAcquisition()
        camera.DeInit()


def run(make):
    """Runs the awaitable that `make()` returns in a new event loop, with a time limit."""
    async def bounded():
        return await asyncio.wait_for(make(), 4 * STEP)
    return asyncio.run(bounded())


def test_two_cameras_stream_concurrently(both):
    arrivals = []

    async def take(index, count):
        ids = []
        async for image in both[index].stream(max_queue=4):
            ids.append(image.GetFrameID())
            arrivals.append(index)
            if len(ids) == count:
                break
        return ids

    first, second = run(lambda: asyncio.gather(take(0, 12), take(1, 12)))
    for ids in (first, second):
        assert len(ids) == 12 and ids == sorted(set(ids))
    # Interleaved, not one camera after the other.
    assert arrivals.index(1) < len(arrivals) - 1 - arrivals[::-1].index(0)
    assert arrivals.index(0) < len(arrivals) - 1 - arrivals[::-1].index(1)
    for camera in both:
        assert not camera.IsStreaming()
        assert camera.GetNumImagesInUse() == 0


async def _held(camera, count):
    """Waits until the camera has `count` images in use: the stream has queued some behind the body's."""
    for _ in range(int(STEP / 0.02)):
        if camera.GetNumImagesInUse() >= count:
            return
        await asyncio.sleep(0.02)
    raise AssertionError(f'fewer than {count} images in use')


@pytest.mark.parametrize('ending', ['cancel', 'break', 'raise', 'aclose'])
def test_ending_the_stream_releases_every_image(both, ending):
    """However the loop ends, the images it was given and those still queued go back, and the
    acquisition the stream began ends."""
    camera = both[0]
    images = camera.stream(max_queue=4)
    seen = []

    async def consume():
        async for image in images if ending == 'aclose' else camera.stream(max_queue=4):
            seen.append(image.GetFrameID())
            await _held(camera, 3)
            if ending == 'break':
                break
            if ending == 'raise':
                raise ValueError('the body failed')
            if ending == 'aclose':
                await images.aclose()
            else:
                await asyncio.sleep(60)  # cancelled here

    async def main():
        task = asyncio.ensure_future(consume())
        if ending == 'cancel':
            await _held(camera, 3)
            task.cancel()
        try:
            await task
        except (asyncio.CancelledError, ValueError):
            pass

    run(main)
    assert len(seen) == 1
    assert camera.GetNumImagesInUse() == 0
    assert not camera.IsStreaming()


def test_kept_image_outlives_the_stream(both):
    camera = both[0]

    async def main():
        kept = None
        async for image in camera.stream():
            if kept is None:
                kept = image.keep()
            else:
                assert image is not kept and kept.IsInUse()  # advancing did not release it
                return kept

    kept = run(main)
    assert kept.IsInUse() and camera.GetNumImagesInUse() == 1
    kept.Release()
    assert camera.GetNumImagesInUse() == 0


def test_overflow_drops_the_oldest_and_counts_it(both):
    camera = both[0]
    camera.AcquisitionFrameRateEnable.SetValue(True)
    camera.AcquisitionFrameRate.SetValue(min(200.0, camera.AcquisitionFrameRate.GetMax()))

    async def main():
        ids, dropped, most_in_use = [], [], 0
        async with camera.stream(max_queue=2) as images:
            async for image in images:
                ids.append(image.GetFrameID())
                dropped.append(images.dropped)
                await asyncio.sleep(0.15)  # a slow body: the camera runs ahead
                most_in_use = max(most_in_use, camera.GetNumImagesInUse())
                if len(ids) == 5:
                    break
        return ids, dropped, most_in_use

    ids, dropped, most_in_use = run(main)
    assert dropped[-1] > dropped[0]
    assert most_in_use <= 3  # the image in the body and at most max_queue waiting
    # The frames dropped between the first image seen and the last are missing between them (the
    # camera may have dropped more itself).
    assert sum(b - a - 1 for a, b in zip(ids, ids[1:])) >= dropped[-1] - dropped[0]
    assert camera.GetNumImagesInUse() == 0


def test_grab(both):
    import PyTav
    camera = both[0]
    image = run(lambda: camera.grab(int(STEP * 1000)))
    assert isinstance(image, PyTav.ImagePtr) and image.GetWidth() == 64
    assert camera.GetNumImagesInUse() == 1 and not camera.IsStreaming()
    image.Release()

    # Waiting for a trigger that never comes: a time-out, and nothing left running or held.
    camera.TriggerSelector.SetValue(PyTav.TriggerSelector_FrameStart)
    camera.TriggerSource.SetValue(PyTav.TriggerSource_Software)
    camera.TriggerMode.SetValue(PyTav.TriggerMode_On)
    with pytest.raises(asyncio.TimeoutError):
        run(lambda: camera.grab(200))
    assert camera.GetNumImagesInUse() == 0 and not camera.IsStreaming()


def test_grab_while_streaming_leaves_acquisition_running(both):
    camera = both[0]
    camera.BeginAcquisition()
    image = run(lambda: camera.grab(int(STEP * 1000)))
    assert camera.IsStreaming()
    image.Release()
    assert camera.GetNumImagesInUse() == 0


def test_stream_argument_checked(both):
    with pytest.raises(ValueError, match='max_queue'):
        both[0].stream(max_queue=0)


def test_example_records_two_cameras(tmp_path):
    """examples/asyncio_stream.py: both cameras streamed at once, each into a video of its own."""
    example = os.path.join(ROOT, 'examples', 'asyncio_stream.py')
    run = subprocess.run([sys.executable, example, '--frames', '8', '--out', str(tmp_path)], capture_output=True,
                         text=True, timeout=120, env=dict(os.environ, PYTHONPATH=PYTHON_DIR))
    assert run.returncode == 0, run.stderr
    for index in (0, 1):
        video = tmp_path / f'camera-{index}.avi'
        assert f'{video}: 8 frames' in run.stdout
        probe = subprocess.run([shutil.which('ffprobe'), '-v', 'error', '-count_frames', '-select_streams', 'v:0',
                                '-show_entries', 'stream=nb_read_frames,width,height', '-of', 'csv=p=0', str(video)],
                               capture_output=True, text=True, timeout=60)
        assert probe.stdout.split() == ['640,480,8'], probe.stdout + probe.stderr
