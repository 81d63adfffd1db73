"""Five cameras streaming at once from one program (examples/multi_camera.py): three of Aravis's
fake GigE Vision cameras on 127.0.0.1-3, inside a private network namespace, and two simulated
cameras, triggered together; each handler gets its own camera's frames and no other's."""
import os
import re
import shutil
import subprocess
import sys
import textwrap

import pytest

from conftest import PYTHON_DIR, ROOT

FAKE_CAMERA = shutil.which('arv-fake-gv-camera-0.8')
ADDRESSES = ['127.0.0.1', '127.0.0.2', '127.0.0.3']
FRAMES = 15


def namespaces_work():
    if not (FAKE_CAMERA and shutil.which('unshare') and shutil.which('ip')):
        return False
    return subprocess.run(['unshare', '-n', 'true'], capture_output=True).returncode == 0


# Starts the fake cameras inside the namespace, runs the example, and stops them.
RUN = textwrap.dedent('''
    import os, subprocess, sys, time
    subprocess.run(['ip', 'link', 'set', 'lo', 'up'], check=True)
    for address in sys.argv[2].split(',')[1:]:  # the fake camera serves an address of an interface
        subprocess.run(['ip', 'addr', 'add', address + '/8', 'dev', 'lo'], check=True)
    fakes = [subprocess.Popen([os.environ['FAKE_CAMERA'], '-i', address, '-s', f'GV{index}'],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
             for index, address in enumerate(sys.argv[2].split(','))]
    try:
        time.sleep(0.5)
        result = subprocess.run([sys.executable, sys.argv[1], '--frames', sys.argv[3]])
        sys.exit(result.returncode)
    finally:
        for fake in fakes:
            fake.kill()
            fake.wait()
''')


@pytest.mark.skipif(not namespaces_work(), reason='needs arv-fake-gv-camera-0.8, ip and unshare -n (root)')
def test_five_cameras_stream_at_once_each_into_its_own_handler():
    environment = dict(os.environ, PYTHONPATH=PYTHON_DIR, FAKE_CAMERA=FAKE_CAMERA, TAVRIN_SIMULATED_CAMERAS='2', TAVRIN_TRANSPORTS='sim',
                       TAVRIN_GEV_ADDRESSES=','.join(ADDRESSES))
    result = subprocess.run(['unshare', '-n', sys.executable, '-c', RUN, os.path.join(ROOT, 'examples', 'multi_camera.py'),
                             ','.join(ADDRESSES), str(FRAMES)],
                            env=environment, capture_output=True, text=True, timeout=180)
    assert result.returncode == 0, result.stderr
    cameras = re.findall(r'^(\S+): (\d+) frames at width (\d+), (\d+) incomplete, (\d+) from another camera$',
                         result.stdout, re.M)
    assert len(cameras) == 5, result.stdout
    assert len({width for _, _, width, _, _ in cameras}) == 5
    for name, frames, width, incomplete, foreign in cameras:
        assert (int(frames) + int(incomplete), int(foreign)) == (FRAMES, 0), name
    assert f'{FRAMES} triggers to 5 cameras in ' in result.stdout
