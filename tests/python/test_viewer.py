"""`pytav view`: the page in a headless Chromium, the server's checks, and ending cleanly."""
import http.client
import io
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse

import pytest

from conftest import PYTHON_DIR, ROOT

CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--disable-dev-shm-usage', '--window-size=1280,800']
# Set to a path to keep the browser's screenshot (the README's picture is made this way).
SCREENSHOT = os.environ.get('PYTAV_VIEWER_SCREENSHOT')


@pytest.fixture
def viewer(cameras, tmp_path):
    """A viewer of the first simulated camera (640 x 480 Bayer RG8) serving on 127.0.0.1."""
    import PyTav
    from PyTav.viewer import Viewer

    def factory_settings(index):
        camera = cameras.GetByIndex(index)
        camera.Init()
        camera.UserSetSelector.SetValue(PyTav.UserSetSelector_Default)
        camera.UserSetLoad.Execute()
        return camera

    camera = factory_settings(0)
    camera.Width.SetValue(640)
    camera.Height.SetValue(480)
    camera.PixelFormat.SetValue(PyTav.PixelFormat_BayerRG8)
    camera.DeInit()
    del camera
    viewer = Viewer(cameras, 0, str(tmp_path))
    viewer.start()
    yield viewer
    viewer.close()
    for index in (0, 1):  # what the page changed stays out of other tests
        factory_settings(index).DeInit()


def request(viewer, method, path, body=None, headers=None):
    connection = http.client.HTTPConnection('127.0.0.1', viewer.port, timeout=10)
    sent = {'Host': f'127.0.0.1:{viewer.port}'}
    if body is not None:
        sent['Content-Type'] = 'application/json'
    sent.update(headers or {})
    connection.request(method, path, None if body is None else json.dumps(body), sent)
    response = connection.getresponse()
    data = response.read()
    connection.close()
    return response.status, data


def test_page_in_headless_chromium(viewer, tmp_path):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
    import PIL.Image
    import PIL.ImageStat
    import PyTav

    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in CHROMIUM_FLAGS + [f'--user-data-dir={tmp_path / "profile"}']:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    try:
        wait = WebDriverWait(driver, 15, poll_frequency=0.1)
        driver.get(viewer.url)

        def frame_id():
            text = driver.find_element(By.ID, 'frame-id').text
            return int(text) if text.isdigit() else None
        first = wait.until(lambda _: frame_id())
        wait.until(lambda _: (frame_id() or 0) > first)

        node_map = viewer.live.node_map
        exposure = PyTav.CFloatPtr(node_map.GetNode('ExposureTime'))
        def type_exposure(text):
            field = wait.until(lambda d: d.find_element(By.CSS_SELECTOR, 'input[data-feature="ExposureTime"]'))
            field.send_keys(Keys.CONTROL, 'a')  # typing replaces the value, as a user does
            field.send_keys(text, Keys.ENTER)

        wanted = 12345.0 if exposure.GetValue() != 12345.0 else 23456.0
        type_exposure(f'{wanted:g}')
        wait.until(lambda _: exposure.GetValue() == wanted)

        # A refused value: the page shows the SDK's own text, and the camera keeps its value.
        with pytest.raises(PyTav.TavrinException) as refused:
            exposure.SetValue(1e12)
        type_exposure('1e12')
        wait.until(lambda d: d.find_element(By.ID, 'error-ExposureTime').text == refused.value.message)
        assert exposure.GetValue() == wanted

        # The camera's own change reaches the page through the node callbacks.
        PyTav.CFloatPtr(node_map.GetNode('Gain')).SetValue(6.0)
        wait.until(lambda d: float(d.find_element(By.CSS_SELECTOR, 'input[data-feature="Gain"]').get_attribute('value')) == 6.0)

        wait.until(lambda d: d.execute_script('const i = document.getElementById("live"); return i.naturalWidth;') == 640)
        png = driver.get_screenshot_as_png()
        screenshot = PIL.Image.open(io.BytesIO(png)).convert('RGB')
        box = driver.find_element(By.ID, 'picture').rect
        picture = screenshot.crop((box['x'], box['y'], box['x'] + box['width'], box['y'] + box['height']))
        assert max(PIL.ImageStat.Stat(picture).stddev) > 10  # the camera's ramp, not a blank area
        assert max(PIL.ImageStat.Stat(screenshot).stddev) > 10
        if SCREENSHOT:
            screenshot.quantize(colors=128).save(SCREENSHOT, optimize=True)
    finally:
        driver.quit()

    # The page is gone: the viewer sees it and ends; acquisition stops and the camera is released.
    started = time.monotonic()
    viewer.wait()
    assert time.monotonic() - started < 10
    camera = viewer.live.camera
    viewer.close()
    assert not camera.IsStreaming() and not camera.IsInitialized()


@pytest.mark.parametrize('headers, body, status', [
    ({'Host': 'attacker.example:80'}, None, 403),  # a rebound DNS name
    ({'Origin': 'http://attacker.example'}, {'name': 'Gain', 'value': 1}, 403),
    ({'Content-Type': 'text/plain'}, {'name': 'Gain', 'value': 1}, 403),  # what a foreign form can send
    ({}, {'name': 'Gain', 'value': 'loud'}, 400),
    ({}, {'name': 'NoSuchFeature', 'value': 1}, 400),
    ({}, {'name': 'Gain', 'value': 3}, 200),
])
def test_feature_requests_are_checked(viewer, headers, body, status):
    import PyTav
    gain = PyTav.CFloatPtr(viewer.live.node_map.GetNode('Gain'))
    gain.SetValue(0.0)
    got, data = request(viewer, 'POST', '/api/feature', body, headers)
    assert got == status, data
    assert gain.GetValue() == (3.0 if status == 200 else 0.0)
    if status == 400:
        assert json.loads(data)['error']


def test_files_go_to_the_chosen_folder_under_names_the_viewer_makes(viewer, tmp_path):
    status, data = request(viewer, 'POST', '/api/snapshot', {'name': '../escaped.png'})
    assert status == 200, data
    png, raw = json.loads(data)['files']
    assert re.fullmatch(r'snapshot-24000001-\d{8}-\d{6}\.png', png) and raw == png[:-4] + '.raw'
    assert os.path.getsize(tmp_path / png) > 0 and os.path.getsize(tmp_path / raw) == 640 * 480

    status, data = request(viewer, 'POST', '/api/settings/save', {})
    saved = json.loads(data)['file']
    assert status == 200 and os.path.isfile(tmp_path / saved)
    assert request(viewer, 'POST', '/api/acquisition', {'run': False})[0] == 200
    for name in ('../' + saved, '/etc/passwd', saved + '/..', f'{tmp_path}/{saved}'):
        status, data = request(viewer, 'POST', '/api/settings/load', {'file': name})
        assert status == 400 and 'no settings file' in json.loads(data)['error']
    status, data = request(viewer, 'POST', '/api/settings/load', {'file': saved})
    assert status == 200, data

    assert request(viewer, 'POST', '/api/acquisition', {'run': True})[0] == 200
    status, data = request(viewer, 'POST', '/api/record', {'seconds': 0.5})
    assert status == 200, data
    video = json.loads(data)['file']
    assert re.fullmatch(r'video-24000001-\d{8}-\d{6}\.avi', video)
    for _ in range(50):
        if json.loads(request(viewer, 'GET', '/api/status')[1])['recording'] is None:
            break
        time.sleep(0.1)
    assert os.path.getsize(tmp_path / video) > 0
    assert sorted(os.listdir(tmp_path)) == sorted([png, raw, saved, video])


def test_view_command_with_host_needs_the_token_and_ends_on_ctrl_c():
    environment = dict(os.environ, PYTHONPATH=PYTHON_DIR)
    with tempfile.TemporaryDirectory() as folder:
        process = subprocess.Popen([sys.executable, '-m', 'PyTav', 'view', '--host', '127.0.0.1', '--no-browser',
                                    '-o', folder], env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True, cwd=ROOT)
        try:
            url = process.stdout.readline().strip()
            match = re.fullmatch(r'http://127\.0\.0\.1:(\d+)/\?token=([\w-]{20,})', url)
            assert match, url
            port, token = match.groups()

            def get(path, cookie=None):
                connection = http.client.HTTPConnection('127.0.0.1', int(port), timeout=10)
                connection.request('GET', path, headers={'Cookie': cookie} if cookie else {})
                response = connection.getresponse()
                response.read()
                connection.close()
                return response.status, response.getheader('Set-Cookie')
            assert get('/')[0] == 403
            assert get('/api/status')[0] == 403
            wrong = token[:-1] + ('y' if token.endswith('x') else 'x')
            assert get('/api/status?token=' + urllib.parse.quote(wrong))[0] == 403
            assert get('/viewer.js', f'pytav_token_{port}={wrong}')[0] == 403
            status, cookie = get('/?token=' + token)
            assert status == 200
            # The page's own files and requests carry the token in the cookie the page came with.
            assert get('/viewer.js', cookie.split(';')[0])[0] == 200
            assert get('/api/status?token=' + token)[0] == 200
        finally:
            process.send_signal(signal.SIGINT)
            out, err = process.communicate(timeout=15)
    assert process.returncode == 0, err
    assert 'camera released' in err


def test_camera_picker_and_software_trigger(viewer, cameras):
    def status():
        return json.loads(request(viewer, 'GET', '/api/status')[1])

    assert [c['serial'] for c in json.loads(request(viewer, 'GET', '/api/cameras')[1])] == ['24000001', '24000002']
    assert request(viewer, 'POST', '/api/camera', {'index': 1})[0] == 200
    assert status()['serial'] == '24000002' and status()['acquiring']
    assert not cameras.GetByIndex(0).IsInitialized()  # the camera shown before is released
    assert request(viewer, 'POST', '/api/camera', {'index': 5})[0] == 400
    assert status()['serial'] == '24000002'

    # Waiting for software triggers: one frame for each.
    assert request(viewer, 'POST', '/api/acquisition', {'run': False})[0] == 200
    for name, value in (('TriggerSelector', 'FrameStart'), ('TriggerSource', 'Software'), ('TriggerMode', 'On')):
        assert request(viewer, 'POST', '/api/feature', {'name': name, 'value': value})[0] == 200
    assert request(viewer, 'POST', '/api/acquisition', {'run': True})[0] == 200
    time.sleep(0.3)
    before = status()['frames']
    for _ in range(3):
        assert request(viewer, 'POST', '/api/trigger', {})[0] == 200
        time.sleep(0.1)
    for _ in range(50):
        if status()['frames'] == before + 3:
            break
        time.sleep(0.05)
    assert status()['frames'] == before + 3
