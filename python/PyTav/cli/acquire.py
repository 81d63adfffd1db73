"""Acquiring: images into files (`grab`) and a video file (`record`)."""
import os
import tempfile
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
        # A free-running camera outruns a program that saves each image: the frames that found no
        # free buffer meanwhile are the stream's lost ones.
        lost = counts.get('lost', 0)
        if lost:
            print(f'  {lost} frames the camera made while earlier images were being saved found no free '
                  f'buffer and were not kept; --trigger software takes one frame per image, and --format raw '
                  f'or bmp saves faster')
    return with_camera(options, run)


EXTENSION_OF_CODEC = {'mjpg': '.avi', 'avi': '.avi', 'h264': '.mp4'}


def video_name(output, codec):
    """The file the recorder writes for `output`: its own extension added when it has none; an
    error for an extension the codec cannot write."""
    wanted = EXTENSION_OF_CODEC[codec]
    base, extension = os.path.splitext(output)
    if not extension:
        return output + wanted
    if extension != wanted:
        raise CommandError(f'{output}: the {codec} codec writes {wanted} files; name the file {base}{wanted}'
                           + ('' if codec == 'h264' else ' or choose --codec h264 for .mp4'))
    return output


def split_files(name):
    """The files of a recording split by --max-size: NAME-0000.ext, NAME-0001.ext, ..."""
    base, extension = os.path.splitext(name)
    files = []
    while os.path.exists(f'{base}-{len(files):04d}{extension}'):
        files.append(f'{base}-{len(files):04d}{extension}')
    return files


def encoding_rate(make_option, image):
    """Frames per second the encoder takes of frames like `image`, timed on a scratch recording."""
    with tempfile.TemporaryDirectory(prefix='pytav-record-') as folder:
        video = PyTav.TavVideo()
        option = make_option()
        option.frameRate = 30.0
        video.Open(os.path.join(folder, 'probe'), option)
        try:
            video.Append(image)  # the first frame also starts the encoder: not timed
            started = time.perf_counter()
            for _ in range(3):
                video.Append(image)
            spent = time.perf_counter() - started
        finally:
            video.Close()
    return 3 / max(spent, 1e-6)


def record(options):
    if not hasattr(PyTav, 'TavVideo'):
        raise CommandError('video recording is not available in this build (no PyTav.TavVideo)')
    if options.time <= 0:
        raise CommandError('-t must be more than 0 seconds')
    name = video_name(options.output, options.codec)
    folder = os.path.dirname(os.path.abspath(name))
    if not os.path.isdir(folder) or not os.access(folder, os.W_OK | os.X_OK):
        raise CommandError(f'cannot write to the folder {folder}')

    def run(camera):
        camera_rate = camera_frame_rate(camera)
        make_option = {'mjpg': PyTav.MJPGOption, 'h264': PyTav.H264Option, 'avi': PyTav.AVIOption}[options.codec]
        video = PyTav.TavVideo()
        if options.max_size:
            video.SetMaximumFileSize(options.max_size)
        frames = 0
        with camera.acquisition(max(1000, int(3000 / camera_rate))) as images:
            first = images.next()
            try:
                # The file plays at the rate frames are kept: the camera's, or what the encoder
                # keeps up with when that is less; frames in between are left out evenly.
                rate = min(camera_rate, 0.9 * encoding_rate(make_option, first))
            finally:
                first.Release()
            option = make_option()
            option.frameRate = rate
            expected = max(1, round(options.time * rate))
            progress = Progress(expected, 'frames')
            video.Open(name, option)
            try:
                started = time.perf_counter()
                while frames < expected:
                    image = images.next()
                    try:
                        due = time.perf_counter() - started >= frames / rate
                        if due and not image.IsIncomplete():
                            video.Append(image)
                            frames += 1
                    finally:
                        image.Release()
                    progress.show(frames)
                elapsed = time.perf_counter() - started
            finally:
                progress.close()
                video.Close()
        slower = f'; the camera makes {camera_rate:g} fps, the encoder keeps {rate:.1f}' if rate < camera_rate else ''
        print(f'recorded {frames} frames in {elapsed:.2f} s ({frames / max(elapsed, 1e-9):.1f} fps{slower}), '
              f'playing at {rate:.1f} fps')
        files = split_files(name) if options.max_size else [name]
        for file in files:
            print(f'  {file} ({os.path.getsize(file) / 1e6:.1f} MB)')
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
