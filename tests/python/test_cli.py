"""The `pytav` command, run as a user runs it (python3 -m PyTav, a child process) on the
simulated cameras."""
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

import pytest

from conftest import PYTHON_DIR


def pytav(*args, cameras=2, cwd=None):
    env = dict(os.environ, PYTHONPATH=PYTHON_DIR, TAVRIN_TRANSPORTS='sim', TAVRIN_SIMULATED_CAMERAS=str(cameras))
    env.pop('TAVRIN_GEV_ADDRESSES', None)
    return subprocess.run([sys.executable, '-m', 'PyTav', *args], env=env, cwd=cwd, capture_output=True,
                          text=True, timeout=120)


def succeeds(*args, **kwargs):
    result = pytav(*args, **kwargs)
    assert result.returncode == 0, result.stderr
    return result.stdout


def test_list_shows_each_camera():
    lines = succeeds('list').splitlines()
    assert lines[0].split() == ['index', 'model', 'serial', 'transport', 'address']
    assert [line.split()[0] for line in lines[1:]] == ['0', '1']
    assert '24000001' in lines[1] and 'Tavrin-Sim-24000002' in lines[2]


def test_info_shows_device_format_region_rate_and_stream():
    out = succeeds('info', '24000002')
    assert out.startswith('Tavrin Simulated Camera serial 24000002')
    for title in ('Device:', 'Format:', 'Region:', 'Acquisition:', 'Stream:'):
        assert title in out
    values = dict(line.split(None, 1) for line in out.splitlines() if line.startswith('  ') and len(line.split()) > 1)
    assert values['Width'] == '2448' and values['PixelFormat'] == 'Mono8'
    assert values['AcquisitionFrameRate'].endswith('Hz') and values['StreamBufferHandlingMode'] == 'OldestFirst'


def test_features_tree_filters_by_category_and_visibility():
    out = succeeds('features', '--category', 'ImageFormatControl')
    width = next(line for line in out.splitlines() if line.split()[0] == 'Width')
    assert width.split()[1:4] == ['IInteger', 'RW', '2448'] and '[16 .. 2448, step 8]' in width
    pixel_format = next(line for line in out.splitlines() if line.split()[0] == 'PixelFormat')
    assert '{Mono8, Mono10' in pixel_format
    everything = succeeds('features').splitlines()
    assert 'ImageFormatControl' in [line.strip() for line in everything]
    assert 'ExposureTime' not in out and 'ExposureTime' in '\n'.join(everything)  # another category's
    # As on real cameras, the tuning and maintenance features are an expert's or a guru's.
    names = [line.split()[0] for line in everything]
    beginner, expert = ([line.split()[0] for line in succeeds('features', '--visibility', level).splitlines()]
                        for level in ('beginner', 'expert'))
    assert 'Width' in beginner and 'Gamma' not in beginner and 'FileAccessBuffer' not in beginner
    assert 'Gamma' in expert and 'FileAccessBuffer' not in expert and 'FileAccessBuffer' in names
    assert set(beginner) < set(expert) < set(names)
    assert pytav('features', '--visibility', 'wizard').returncode == 2


def test_get_and_set_parse_by_kind():
    assert succeeds('get', 'Width').strip() == '2448'
    assert succeeds('get', '1', 'ExposureTime').strip() == '5000 us'
    assert succeeds('set', 'ExposureTime', '2000.5').strip() == 'ExposureTime = 2000.5'
    assert succeeds('set', '24000002', 'Width', '0x100').strip() == 'Width = 256'
    assert succeeds('set', 'PixelFormat', 'BayerRG8').strip() == 'PixelFormat = BayerRG8'
    assert succeeds('set', 'ReverseX', 'true').strip() == 'ReverseX = 1'
    assert succeeds('set', 'TriggerSoftware', 'execute').strip() == 'TriggerSoftware: done'


@pytest.mark.parametrize('args, cameras, message', [
    (['list'], 0, 'no camera found'),
    (['get', 'Width'], 0, 'no camera found'),
    (['get', '7', 'Width'], 2, "no camera '7': the cameras are 0 (24000001), 1 (24000002)"),
    (['info', '99999'], 2, "no camera '99999'"),
    (['get', 'Widht'], 2, "no feature 'Widht'; did you mean: Width"),
    (['set', 'Width', '100000'], 2, 'Width: 100000 is out of range [16 .. 2448, step 8]'),
    (['set', 'Width', '641'], 2, 'Width: 641 is not a valid value: Width goes in steps of 8 from 16 (increment 8); '
                                 'the nearest valid values are 640 or 648'),
    (['set', 'Width', 'wide'], 2, "Width takes an integer, not 'wide'"),
    (['set', 'ExposureTime', '1e9'], 2, 'ExposureTime: 1e9 is out of range [10 .. 1e+07]'),
    (['set', 'PixelFormat', 'Mono9'], 2, "PixelFormat: no entry 'Mono9'; the entries are: Mono8, Mono10"),
    (['set', 'DeviceModelName', 'x'], 2, 'DeviceModelName is not writable now (access RO)'),
    (['get', 'TriggerSoftware'], 2, 'TriggerSoftware is not readable'),
    (['features', '--category', 'Nope'], 2, "no category 'Nope'; the categories are: AcquisitionControl"),
    (['grab', '-n', '1', '-o', os.path.join(os.path.abspath(__file__), 'images')], 2, 'cannot make the folder'),
    (['grab', '-n', '1', '-o', 'out', '--pixel-format', 'Mono9'], 2, "PixelFormat: no entry 'Mono9'"),
    (['--address', 'camera.local', 'list'], 2, '--address camera.local: not an IPv4 address'),
])
def test_errors_are_one_line_and_a_failure_status(args, cameras, message, tmp_path):
    result = pytav(*args, cameras=cameras, cwd=tmp_path)
    assert result.returncode == 1
    assert result.stderr.startswith('pytav: ') and message in result.stderr
    assert 'Traceback' not in result.stderr and len(result.stderr.strip().splitlines()) == 1


def test_debug_shows_the_traceback():
    result = pytav('--debug', 'get', 'Widht')
    assert result.returncode != 0 and 'Traceback' in result.stderr and 'CommandError' in result.stderr


def test_usage_errors_exit_with_status_2():
    result = pytav('grab', '-n', '3')
    assert result.returncode == 2 and 'required: -o/--output' in result.stderr


def png_pixels(data):
    """Width, height and the decompressed scanlines of a PNG file (8-bit grey or colour)."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    position, idat, header = 8, b'', None
    while position < len(data):
        length, kind = struct.unpack('>I4s', data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        assert zlib.crc32(kind + body) == struct.unpack('>I', data[position + 8 + length:position + 12 + length])[0]
        if kind == b'IHDR':
            header = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        position += 12 + length
    width, height, depth, colour = header
    channels = {0: 1, 2: 3}[colour]
    rows = zlib.decompress(idat)
    assert len(rows) == height * (1 + width * channels * depth // 8)
    return width, height, channels


def image_size(path):
    data = open(path, 'rb').read()
    if path.endswith('.png'):
        return png_pixels(data)[:2]
    if path.endswith('.jpg'):
        assert data[:2] == b'\xff\xd8' and data[-2:] == b'\xff\xd9'
        start = data.index(b'\xff\xc0')  # baseline frame header: precision, height, width
        height, width = struct.unpack('>HH', data[start + 5:start + 9])
        return width, height
    if path.endswith('.bmp'):
        assert data[:2] == b'BM' and struct.unpack('<I', data[2:6])[0] == len(data)
        width, height = struct.unpack('<ii', data[18:26])
        return width, abs(height)
    if path.endswith('.tiff'):
        assert data[:4] in (b'II*\x00', b'MM\x00*')
        return None
    return len(data)


@pytest.mark.parametrize('fmt', ['png', 'jpg', 'bmp', 'tiff', 'raw'])
def test_grab_saves_images_that_decode(fmt, tmp_path):
    out = succeeds('grab', '-n', '2', '-o', str(tmp_path / 'images'), '--format', fmt)
    assert out.startswith(f'saved 2 images to {tmp_path / "images"} in ')
    # A free-running camera outpaces the saving: what it loses meanwhile is counted, not hidden
    # (the summary line; an explanation of the lost frames may follow it).
    assert re.search(r' fps\), \d+ lost, \d+ dropped, 0 incomplete$', out.splitlines()[0])
    files = sorted(os.listdir(tmp_path / 'images'))
    assert files == [f'image-0001.{fmt}', f'image-0002.{fmt}']
    expected = {'tiff': None, 'raw': 2448 * 2048}.get(fmt, (2448, 2048))
    assert all(image_size(str(tmp_path / 'images' / name)) == expected for name in files)


def test_grab_explains_the_frames_it_lost(tmp_path):
    # Full-size PNG files take far longer to write than the free-running camera takes per frame.
    out = succeeds('grab', '-n', '15', '-o', str(tmp_path))
    lost = int(re.search(r'(\d+) lost', out.splitlines()[0]).group(1))
    assert lost > 0
    assert out.splitlines()[1].strip() == (
        f'{lost} frames the camera made while earlier images were being saved found no free buffer and were '
        f'not kept; --trigger software takes one frame per image, and --format raw or bmp saves faster')


def test_grab_on_software_trigger_in_a_pixel_format(tmp_path):
    result = pytav('grab', '1', '-n', '3', '-o', str(tmp_path), '--pixel-format', 'RGB8', '--trigger', 'software')
    assert result.returncode == 0, result.stderr
    assert '3/3 images' in result.stderr  # the progress bar's last state
    sizes = [png_pixels(open(tmp_path / name, 'rb').read()) for name in sorted(os.listdir(tmp_path))]
    assert sizes == [(2448, 2048, 3)] * 3


@pytest.mark.parametrize('args, binding', [
    (['record', '-t', '1', '-o', 'video.avi'], 'TavVideo'),
    (['settings', 'save', 'camera.txt'], 'CFeatureBag'),
    (['update', 'firmware.bin'], 'UpdateFirmwareConsole'),
])
def test_commands_of_bindings_missing_from_the_build_say_so(args, binding, tmp_path):
    import PyTav
    if hasattr(PyTav, binding):
        pytest.skip(f'{binding} is in this build')
    (tmp_path / 'firmware.bin').write_bytes(b'TAVRINFW')
    result = pytav(*args, cwd=tmp_path)
    assert result.returncode == 1 and 'not available in this build' in result.stderr


@pytest.mark.skipif(shutil.which('arv-fake-gv-camera-0.8') is None, reason='aravis-tools is not installed')
def test_address_opens_a_gige_vision_camera_by_unicast():
    fake = subprocess.Popen([shutil.which('arv-fake-gv-camera-0.8'), '-i', '127.0.0.1', '-s', 'GV42'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for attempt in range(20):  # until the fake camera answers
            result = pytav('--address', '127.0.0.1', 'info', cameras=1)
            if result.returncode == 0 or 'no camera at' not in result.stderr:
                break
        listed = pytav('--address', '127.0.0.1', 'list', cameras=1)
    finally:
        fake.kill()
        fake.wait()
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith('Fake serial GV42 (GigEVision, 127.0.0.1)')
    assert listed.stdout.splitlines()[2].split() == ['1', 'Fake', 'GV42', 'GigEVision', '127.0.0.1']


@pytest.mark.skipif(shutil.which('ffprobe') is None, reason='ffprobe (ffmpeg) is not installed')
@pytest.mark.parametrize('codec, name', [('mjpg', 'video.avi'), ('h264', 'video.mp4')])
def test_record_writes_the_frames_it_reports(codec, name, tmp_path):
    out = succeeds('record', '-t', '1', '-o', name, '--codec', codec, cwd=tmp_path)
    reported = int(out.split()[1])  # "recorded N frames at R fps to FILE"
    assert reported > 0
    probe = subprocess.run(['ffprobe', '-v', 'error', '-count_frames', '-select_streams', 'v:0', '-show_entries',
                            'stream=nb_read_frames,width,height', '-of', 'csv=p=0', str(tmp_path / name)],
                           capture_output=True, text=True, check=True).stdout.strip()
    assert probe == f'2448,2048,{reported}'


@pytest.mark.skipif(shutil.which('ffprobe') is None, reason='ffprobe (ffmpeg) is not installed')
def test_record_plays_at_the_rate_it_captured_and_names_its_files(tmp_path):
    out = succeeds('record', '-t', '1', '-o', 'clip', '--codec', 'mjpg', cwd=tmp_path)
    assert out.splitlines()[1].split()[0] == 'clip.avi' and os.path.exists(tmp_path / 'clip.avi')
    frames = int(out.split()[1])
    probe = subprocess.run(['ffprobe', '-v', 'error', '-select_streams', 'v:0', '-show_entries',
                            'stream=avg_frame_rate', '-of', 'csv=p=0', str(tmp_path / 'clip.avi')],
                           capture_output=True, text=True, check=True).stdout.strip()
    numerator, denominator = map(int, probe.split('/'))
    played = frames * denominator / numerator
    assert 0.7 <= played <= 1.4, f'{frames} frames tagged {probe} fps play {played:.2f} s of a 1 s recording'

    out = succeeds('record', '-t', '0.3', '-o', 'split.avi', '--codec', 'avi', '--max-size', '10', cwd=tmp_path)
    listed = [line.split()[0] for line in out.splitlines()[1:]]
    assert len(listed) > 1 and listed == [f'split-{i:04d}.avi' for i in range(len(listed))]
    assert sorted(listed) == sorted(name for name in os.listdir(tmp_path) if name.startswith('split'))

    refused = pytav('record', '-t', '1', '-o', 'clip.mkv', cwd=tmp_path)
    assert refused.returncode == 1
    assert refused.stderr.strip() == ('pytav: clip.mkv: the mjpg codec writes .avi files; name the file clip.avi '
                                      'or choose --codec h264 for .mp4')
    assert not os.path.exists(tmp_path / 'clip.mkv') and not os.path.exists(tmp_path / 'clip.mkv.avi')


def test_settings_saved_from_one_camera_load_into_the_other(tmp_path):
    # Each pytav run is a process of its own, with the cameras at their defaults: what shows
    # across runs is that one camera's file loads into the other and that other text is refused.
    assert succeeds('settings', 'save', '0', 'camera.txt', cwd=tmp_path).startswith('saved ')
    text = (tmp_path / 'camera.txt').read_text()
    assert 'ExposureTime' in text
    assert succeeds('settings', 'load', '1', 'camera.txt', cwd=tmp_path).startswith('loaded ')
    (tmp_path / 'broken.txt').write_text('not a feature bag\n')
    result = pytav('settings', 'load', '1', 'broken.txt', cwd=tmp_path)
    assert result.returncode == 1
    assert result.stderr.strip() == 'pytav: The text is not a feature bag. (error -2001)'  # the file's own error


def firmware(path, crc=None):
    """A firmware file in the simulated camera's format (see examples/update_firmware.py)."""
    payload = b'2.5.0.1\0' + bytes(range(256)) * 64
    checksum = zlib.crc32(payload) if crc is None else crc
    path.write_bytes(b'TAVRINFW' + struct.pack('<III', 1, len(payload), checksum) + payload)
    return path.name


def test_update_writes_a_firmware_file_with_progress_and_refuses_a_damaged_one(tmp_path):
    result = pytav('update', '0', firmware(tmp_path / 'fw.bin'), cwd=tmp_path)
    assert result.returncode == 0, result.stderr
    assert '100/100 %' in result.stderr and result.stdout.startswith('updated the firmware of camera ')
    result = pytav('update', '0', firmware(tmp_path / 'bad.bin', crc=1), cwd=tmp_path)
    assert result.returncode == 1
    assert result.stderr.strip().splitlines() == [
        "pytav: firmware update failed: The firmware file 'bad.bin' is not valid: its checksum does not match "
        "(damaged or truncated)."]
