"""The video recorder: option records, recordings read back by FFmpeg's own ffprobe, splitting by
size, bad input, and the codec library loaded only by the first recording."""
import gc
import glob
import json
import os
import shutil
import subprocess
import weakref

import numpy
import pytest

import _PyTav
import PyTav

from conftest import BUILD, run_python

ffprobe = shutil.which('ffprobe')
needs_ffprobe = pytest.mark.skipif(ffprobe is None, reason='ffprobe (Debian package ffmpeg) is not installed')
OPTIONS = {'avi': PyTav.AVIOption, 'mjpg': PyTav.MJPGOption, 'h264': PyTav.H264Option}
EXTENSION = {'avi': '.avi', 'mjpg': '.avi', 'h264': '.mp4'}
CODEC = {'avi': 'rawvideo', 'mjpg': 'mjpeg', 'h264': 'h264'}


def frames(count, width=96, height=64, rgb=False):
    """Distinct images made from arrays: a moving ramp, grey or colour."""
    out = []
    for i in range(count):
        ramp = (numpy.add.outer(numpy.arange(height), numpy.arange(width)) * 2 + i * 8).astype(numpy.uint8)
        if rgb:
            pixels = numpy.dstack([ramp, ramp[::-1], 255 - ramp])
            out.append(PyTav.Image.Create(width, height, 0, 0, _PyTav.PixelFormat_RGB8, numpy.ascontiguousarray(pixels)))
        else:
            out.append(PyTav.Image.Create(width, height, 0, 0, _PyTav.PixelFormat_Mono8, ramp))
    return out


def probe(path):
    run = subprocess.run([ffprobe, '-v', 'error', '-count_frames', '-select_streams', 'v:0', '-show_entries',
                          'stream=codec_name,width,height,r_frame_rate,nb_read_frames', '-of', 'json', path],
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    stream = json.loads(run.stdout)['streams'][0]
    return stream['codec_name'], stream['width'], stream['height'], stream['r_frame_rate'], int(stream['nb_read_frames'])


@pytest.mark.parametrize('kind', sorted(OPTIONS))
def test_an_array_member_keeps_its_record_alive(kind):
    """`OPTIONS[kind]().reserved` points into a temporary record: the record lives as long as it."""
    record = OPTIONS[kind]()
    alive = weakref.ref(record)
    reserved = record.reserved
    del record
    gc.collect()
    assert alive() is not None
    del reserved
    gc.collect()
    assert alive() is None


@pytest.mark.parametrize('kind, fields', [
    ('avi', {'frameRate': 15.0}),
    ('mjpg', {'frameRate': 15.0, 'quality': 75}),
    ('h264', {'frameRate': 15.0, 'width': 0, 'height': 0, 'bitrate': 1000000}),
])
def test_option_records_start_from_their_defaults(kind, fields):
    option = OPTIONS[kind]()
    assert {name: getattr(option, name) for name in fields} == fields
    assert type(option.frameRate) is float
    assert 'unsigned int *' in repr(option.reserved)
    with pytest.raises(ValueError, match=r"invalid null reference in variable 'reserved' of type 'unsigned int \[256\]'"):
        option.reserved = None
    option.reserved = OPTIONS[kind]().reserved  # copies 256 words from another record
    option.frameRate = 30
    assert option.frameRate == 30.0
    with pytest.raises(OverflowError):
        option.frameRate = 1e39


@needs_ffprobe
@pytest.mark.parametrize('kind', ['avi', 'mjpg', 'h264'])
@pytest.mark.parametrize('rgb', [False, True], ids=['mono8', 'rgb8'])
def test_a_recording_reads_back_with_its_frame_count_size_and_rate(tmp_path, kind, rgb):
    option = OPTIONS[kind]()
    option.frameRate = 25.0
    video = PyTav.TavVideo()
    name = str(tmp_path / 'clip')
    video.Open(name, option)
    images = frames(12, rgb=rgb)
    for image in images:
        video.Append(image)
    video.Close()
    path = name + EXTENSION[kind]
    assert os.listdir(tmp_path) == [os.path.basename(path)]
    assert probe(path) == (CODEC[kind], 96, 64, '25/1', 12)


@needs_ffprobe
def test_h264_scales_to_the_options_size(tmp_path):
    option = PyTav.H264Option()
    option.width, option.height, option.bitrate = 48, 32, 200000
    video = PyTav.TavVideo()
    video.Open(str(tmp_path / 'small.mp4'), option)
    for image in frames(5):
        video.Append(image)
    video.Close()
    assert probe(str(tmp_path / 'small.mp4'))[1:] == (48, 32, '15/1', 5)


@needs_ffprobe
@pytest.mark.parametrize('kind', ['avi', 'mjpg', 'h264'])
def test_splitting_by_size_gives_files_each_playable_on_its_own(tmp_path, kind):
    option = OPTIONS[kind]()
    if kind == 'mjpg':
        option.quality = 100
    if kind == 'h264':
        option.bitrate = 50000000
    rng = numpy.random.default_rng(8)
    video = PyTav.TavVideo()
    video.SetMaximumFileSize(1)  # megabytes
    video.Open(str(tmp_path / 'split'), option)
    count = 40
    for _ in range(count):
        # Noise does not compress: every format needs several files.
        noise = rng.integers(0, 256, (256, 320), dtype=numpy.uint8)
        video.Append(PyTav.Image.Create(320, 256, 0, 0, _PyTav.PixelFormat_Mono8, noise))
    video.Close()
    files = sorted(glob.glob(str(tmp_path / ('split-*' + EXTENSION[kind]))))
    assert len(files) >= 2 and len(files) == len(os.listdir(tmp_path))
    total = 0
    for path in files:
        assert os.path.getsize(path) <= 1024 * 1024
        codec, width, height, _, read = probe(path)
        assert (codec, width, height) == (CODEC[kind], 320, 256) and read > 0
        total += read
    assert total == count


def test_open_picks_the_overload_by_the_options_type(tmp_path):
    video = PyTav.TavVideo()
    with pytest.raises(NotImplementedError) as refused:
        _PyTav.TavVideo_Open(video, str(tmp_path / 'x'), PyTav.PNGOption())
    assert ("Tavrin::Video::TavVideo::Open(char const *,Tavrin::Video::AVIOption &)\n"
            "    Tavrin::Video::TavVideo::Open(char const *,Tavrin::Video::MJPGOption &)\n"
            "    Tavrin::Video::TavVideo::Open(char const *,Tavrin::Video::H264Option &)") in str(refused.value)
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'TavVideo_Open', argument 3 of type "
                                         r"'Tavrin::Video::AVIOption &'$"):
        video.Open(str(tmp_path / 'x'), None)
    with pytest.raises(OverflowError, match=r"in method 'TavVideo_SetMaximumFileSize', argument 2 of type 'unsigned int'"):
        video.SetMaximumFileSize(-1)
    assert os.listdir(tmp_path) == []


def test_bad_input_raises_and_leaves_no_file(tmp_path):
    video = PyTav.TavVideo()
    image = frames(1)[0]
    with pytest.raises(PyTav.TavrinException):
        video.Append(image)  # before Open
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_NOT_INITIALIZED
    with pytest.raises(PyTav.TavrinException):
        video.Open(str(tmp_path / 'missing' / 'clip'), PyTav.AVIOption())
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_IO
    locked = tmp_path / 'locked.avi'
    locked.write_bytes(b'kept')
    locked.chmod(0o444)
    taken = tmp_path / 'taken.avi'  # a folder under the file's name: refused to root as well
    taken.mkdir()
    for path in [taken] + ([] if os.access(str(locked), os.W_OK) else [locked]):
        with pytest.raises(PyTav.TavrinException):
            video.Open(str(path), PyTav.AVIOption())
        assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_IO
    assert locked.read_bytes() == b'kept'
    bad_rate = PyTav.MJPGOption()
    bad_rate.quality = 0
    with pytest.raises(PyTav.TavrinException):
        video.Open(str(tmp_path / 'clip'), bad_rate)
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_INVALID_PARAMETER
    assert sorted(os.listdir(tmp_path)) == ['locked.avi', 'taken.avi']

    video.Open(str(tmp_path / 'clip'), PyTav.AVIOption())
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'TavVideo_Append', argument 2 of type "
                                         r"'Tavrin::ImagePtr'$"):
        video.Append(None)
    with pytest.raises(TypeError, match=r"argument 2 of type 'Tavrin::ImagePtr'"):
        video.Append(numpy.zeros((64, 96), numpy.uint8))
    with pytest.raises(PyTav.TavrinException):
        video.Append(PyTav.ImagePtr())  # an empty handle
    with pytest.raises(PyTav.TavrinException):
        video.Open(str(tmp_path / 'again'), PyTav.AVIOption())
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_RESOURCE_IN_USE
    video.Append(image)
    with pytest.raises(PyTav.TavrinException):
        video.Append(frames(1, width=32)[0])  # another size
    video.Close()
    video.Close()  # closing a closed recorder does nothing
    assert sorted(os.listdir(tmp_path)) == ['clip.avi', 'locked.avi', 'taken.avi']


def test_appending_a_released_camera_image(camera, tmp_path):
    camera.BeginAcquisition()
    try:
        image = camera.GetNextImage(1000)
        image.Release()
    finally:
        camera.EndAcquisition()
    video = PyTav.TavVideo()
    video.Open(str(tmp_path / 'released'), PyTav.AVIOption())
    with pytest.raises(PyTav.TavrinException, match='without data'):
        video.Append(image)
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_NO_DATA
    video.Close()


FFMPEG_MAPPED = """
import numpy, PyTav
def mapped():
    return any('libavcodec' in line or 'libx264' in line for line in open('/proc/self/maps'))
loaded = [mapped()]
video = PyTav.TavVideo()
loaded.append(mapped())
video.Open(OUT, PyTav.MJPGOption())
loaded.append(mapped())
video.Close()
print(loaded)
"""


def test_ffmpeg_is_loaded_by_the_first_recording_only(tmp_path):
    result = run_python(f'OUT = {str(tmp_path / "lazy")!r}' + FFMPEG_MAPPED)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['[False,', 'False,', 'True]']


def test_a_missing_codec_library_is_reported_clearly(tmp_path):
    # The recorder looks for its codec library beside itself: a copy of it alone has none.
    video_dir = os.path.join(BUILD, 'sdk', 'video')
    for name in os.listdir(video_dir):
        if name.startswith('libtavvideo.so'):
            shutil.copy(os.path.join(video_dir, name), tmp_path / name)
    code = (f'import PyTav\nvideo = PyTav.TavVideo()\ntry:\n    video.Open({str(tmp_path / "x")!r}, PyTav.AVIOption())\n'
            'except PyTav.TavrinException as e:\n    print(PyTav.TavrinException.errorcode, e)\n')
    result = run_python(code, env={'LD_LIBRARY_PATH': str(tmp_path)})
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith(f'{_PyTav.TAVRIN_ERR_NOT_AVAILABLE} ')
    assert 'cannot load its codec library' in result.stdout and 'libtavvideo-codecs.so' in result.stdout
