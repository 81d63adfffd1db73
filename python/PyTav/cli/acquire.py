"""Acquiring: images into files (`grab`) and a video file (`record`)."""
import os
import time

import PyTav

from .errors import CommandError
from .features import assign, feature
from .progress import Progress
from .session import with_camera

EXTENSIONS = {'png': '.png', 'jpg': '.jpg', 'tiff': '.tiff', 'bmp': '.bmp', 'raw': '.raw'}


def writable_folder(folder):
    """Makes `folder` if needed; an error before any acquisition when it cannot be written."""
    try:
        os.makedirs(folder, exist_ok=True)
    except OSError as error:
        raise CommandError(f'cannot make the folder {folder}: {error.strerror}') from None
    if not os.path.isdir(folder) or not os.access(folder, os.W_OK | os.X_OK):
        raise CommandError(f'cannot write to the folder {folder}')


def prepare(camera, pixel_format=None, software_trigger=False):
    node_map = camera.GetNodeMap()
    if pixel_format:
        assign(feature(node_map, 'PixelFormat'), 'PixelFormat', pixel_format)
    if software_trigger:
        assign(feature(node_map, 'TriggerSelector'), 'TriggerSelector', 'FrameStart')
        assign(feature(node_map, 'TriggerMode'), 'TriggerMode', 'On')
        assign(feature(node_map, 'TriggerSource'), 'TriggerSource', 'Software')
        return PyTav.CCommandPtr(feature(node_map, 'TriggerSoftware'))
    return None


STREAM_COUNTS = (('lost', 'StreamLostFrameCount'), ('dropped', 'StreamDroppedFrameCount'),
                 ('incomplete', 'StreamFailedBufferCount'), ('resent packets', 'GevResendPacketCount'))


def stream_counts(camera):
    """The stream's frame and packet counters that the camera's transport keeps."""
    node_map = camera.GetTLStreamNodeMap()
    counts = {}
    for label, name in STREAM_COUNTS:
        node = PyTav.CIntegerPtr(node_map.GetNode(name))
        if node.IsValid() and PyTav.IsReadable(node):
            counts[label] = node.GetValue()
    return counts


def grab(options):
    if options.count < 1:
        raise CommandError('-n must be at least 1')
    writable_folder(options.output)

    def run(camera):
        trigger = prepare(camera, options.pixel_format, options.trigger == 'software')
        before = stream_counts(camera)
        progress = Progress(options.count, 'images')
        saved, incomplete, ids = 0, 0, []
        try:
            with camera.acquisition(options.timeout) as images:
                for done in range(1, options.count + 1):
                    if trigger is not None:
                        trigger.Execute()
                    image = images.next()
                    try:
                        if image.IsIncomplete():
                            incomplete += 1
                        else:
                            ids.append(image.GetFrameID())
                            path = os.path.join(options.output, f'image-{done:04d}{EXTENSIONS[options.format]}')
                            image.Save(path)
                            saved += 1
                    finally:
                        image.Release()
                    progress.show(done)
        finally:
            progress.close()
            if trigger is not None:
                assign(feature(camera.GetNodeMap(), 'TriggerMode'), 'TriggerMode', 'Off')
        elapsed = progress.elapsed()
        # Frames the stream lost or overwrote (counted by it), and incomplete ones not saved.
        counts = {label: value - before.get(label, 0) for label, value in stream_counts(camera).items()}
        counts['incomplete'] = incomplete
        summary = ', '.join(f'{value} {label}' for label, value in counts.items())
        print(f'saved {saved} images to {options.output} in {elapsed:.2f} s ({saved / max(elapsed, 1e-9):.1f} fps), '
              f'{summary}')
    return with_camera(options, run)


def record(options):
    if not hasattr(PyTav, 'TavVideo'):
        raise CommandError('video recording is not available in this build (no PyTav.TavVideo)')
    if options.time <= 0:
        raise CommandError('-t must be more than 0 seconds')
    folder = os.path.dirname(os.path.abspath(options.output))
    if not os.path.isdir(folder) or not os.access(folder, os.W_OK | os.X_OK):
        raise CommandError(f'cannot write to the folder {folder}')

    def run(camera):
        rate = camera_frame_rate(camera)
        option = {'mjpg': PyTav.MJPGOption, 'h264': PyTav.H264Option, 'avi': PyTav.AVIOption}[options.codec]()
        option.frameRate = rate
        expected = max(1, round(options.time * rate))
        video = PyTav.TavVideo()
        if options.max_size:
            video.SetMaximumFileSize(options.max_size)
        progress = Progress(expected, 'frames')
        frames = 0
        video.Open(options.output, option)
        try:
            with camera.acquisition(max(1000, int(3000 / rate))) as images:
                started = time.perf_counter()
                while time.perf_counter() - started < options.time and frames < expected:
                    image = images.next()
                    try:
                        if not image.IsIncomplete():
                            video.Append(image)
                            frames += 1
                    finally:
                        image.Release()
                    progress.show(frames)
        finally:
            progress.close()
            video.Close()
        print(f'recorded {frames} frames at {rate:g} fps to {options.output}')
    return with_camera(options, run)


def camera_frame_rate(camera):
    """The frame rate the camera delivers at (its resulting rate, else its set rate, else 15)."""
    node_map = camera.GetNodeMap()
    for name in ('AcquisitionResultingFrameRate', 'AcquisitionFrameRate'):
        node = node_map.GetNode(name)
        if node is not None and node.GetAccessMode() in (PyTav.RO, PyTav.RW):
            rate = PyTav.CFloatPtr(node)
            if rate.IsValid() and rate.GetValue() > 0:
                return rate.GetValue()
    return 15.0
