"""Aravis's fake GigE Vision camera over a loopback link that loses packets, and behind a consumer
slower than the camera: every frame the camera sends is delivered (complete and right, or flagged
incomplete) or counted as lost. Runs in a private network namespace, where nftables drops a share
of the UDP packets sent on lo; nothing leaves the machine."""
import json
import shutil
import subprocess
import sys
import textwrap

import pytest

from conftest import PYTHON_DIR

FAKE_CAMERA = shutil.which('arv-fake-gv-camera-0.8')
NFT = shutil.which('nft')


def namespaces_work():
    if not (FAKE_CAMERA and NFT and shutil.which('unshare') and shutil.which('ip')):
        return False
    return subprocess.run(['unshare', '-n', 'true'], capture_output=True).returncode == 0


pytestmark = pytest.mark.skipif(not namespaces_work(),
                                reason='needs arv-fake-gv-camera-0.8, nft, ip and unshare -n (root)')

SCRIPT = textwrap.dedent('''
    import json, os, subprocess, sys, time
    import numpy as np
    import PyTav

    LOSS, SLOW, SECONDS = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])

    def retried(call):
        # Feature writes over a lossy link: Aravis retries each message, rarely not enough.
        for attempt in range(5):
            try:
                return call()
            except PyTav.TavrinException:
                if attempt == 4:
                    raise

    subprocess.run(['ip', 'link', 'set', 'lo', 'up'], check=True)
    # Dropped on the way out: Aravis receives the stream on a packet socket, which sees a packet on
    # lo before the input hook could drop it.
    subprocess.run(['nft', 'add table inet lossy; add chain inet lossy output { type filter hook output priority 0; }; '
                    f'add rule inet lossy output oif lo meta l4proto udp numgen random mod 1000 < {LOSS} drop'],
                   check=True)
    fake = subprocess.Popen([os.environ['FAKE_CAMERA'], '-i', '127.0.0.1', '-s', 'GVLOSSY'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        system = PyTav.System.GetInstance()
        deadline = time.monotonic() + 20
        while True:
            cameras = system.GetCameras()
            if len(cameras) == 1 or time.monotonic() > deadline:
                break
            cameras.Clear()
            time.sleep(0.2)
        camera = cameras[0]
        cameras.Clear()
        camera.Init()
        nodes = camera.GetNodeMap()
        retried(lambda: PyTav.CIntegerPtr(nodes.GetNode('Width')).SetValue(512))
        retried(lambda: PyTav.CIntegerPtr(nodes.GetNode('Height')).SetValue(128))
        retried(lambda: PyTav.CEnumerationPtr(nodes.GetNode('PixelFormat')).FromString('Mono8'))
        retried(lambda: PyTav.CFloatPtr(nodes.GetNode('AcquisitionFrameRate')).SetValue(100.0))
        camera.TLStream.StreamBufferCountManual.SetValue(4)
        camera.BeginAcquisition()
        frames, wrong, lut = [], 0, None
        diagonal = np.add.outer(np.arange(128), np.arange(512))

        def take(timeout):
            global wrong, lut
            image = camera.GetNextImage(timeout)
            incomplete = image.IsIncomplete()
            assert incomplete == (image.GetImageStatus() != PyTav.IMAGE_NO_ERROR)
            frames.append((image.GetFrameID(), incomplete))
            if not incomplete:
                # The fake camera draws a diagonal ramp that the frame id shifts.
                pixels, frame_id = image.GetNDArray(), image.GetFrameID()
                if lut is None:
                    lut = np.empty(255, np.uint8)
                    lut[(np.arange(255) + frame_id) % 255] = pixels[0, :255]
                wrong += int(not np.array_equal(pixels, lut[(diagonal + frame_id) % 255]))
            image.Release()

        end = time.monotonic() + SECONDS
        while time.monotonic() < end:
            take(3000)
            time.sleep(SLOW)
        retried(lambda: PyTav.CCommandPtr(nodes.GetNode('AcquisitionStop')).Execute())
        while True:  # what the camera sent before it stopped
            try:
                take(1500)
            except PyTav.TavrinException:
                break
        stream = camera.TLStream
        counts = {name: getattr(stream, name).GetValue() for name in (
            'StreamDeliveredFrameCount', 'StreamLostFrameCount', 'StreamDroppedFrameCount', 'StreamFailedBufferCount',
            'GevTotalPacketCount', 'GevFailedPacketCount', 'GevResendPacketCount', 'GevResendRequestCount')}
        camera.EndAcquisition()
        camera.DeInit()
        del camera
        print(json.dumps({'frames': frames, 'wrong': wrong, 'counts': counts}))
    finally:
        fake.kill()
        fake.wait()
''')


def stream_over(loss_per_mille, slow_seconds, seconds=3.0):
    environment = {'PYTHONPATH': PYTHON_DIR, 'FAKE_CAMERA': FAKE_CAMERA, 'TAVRIN_SIMULATED_CAMERAS': '0',
                   'TAVRIN_TRANSPORTS': '', 'TAVRIN_GEV_ADDRESSES': '127.0.0.1', 'PATH': '/usr/sbin:/usr/bin:/sbin:/bin'}
    result = subprocess.run(['unshare', '-n', sys.executable, '-c', SCRIPT, str(loss_per_mille), str(slow_seconds),
                             str(seconds)], env=environment, capture_output=True, text=True, timeout=240)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout.splitlines()[-1])


def unwrapped(ids):
    """GigE Vision 1 block ids count 1 to 65535 and wrap to 1 (the fake camera starts near the end).
    A frame closed late (incomplete) may come after later ones, across the wrap too."""
    last, result = None, []
    for frame_id in ids:
        if last is None:
            value = frame_id
        else:
            turns = (last - 1) // 65535
            value = min((frame_id + (turns + d) * 65535 for d in (-1, 0, 1)), key=lambda v: abs(v - last))
        last = value if last is None else max(last, value)
        result.append(value)
    return result


@pytest.mark.parametrize('loss_per_mille, slow_seconds', [
    pytest.param(10, 0.0, id='loss-1pc'),
    pytest.param(200, 0.0, id='loss-20pc'),
    pytest.param(0, 0.04, id='slow-consumer'),
    pytest.param(50, 0.04, id='loss-5pc-slow-consumer'),
])
def test_every_frame_is_delivered_right_or_counted(loss_per_mille, slow_seconds):
    run = stream_over(loss_per_mille, slow_seconds)
    frames, counts = run['frames'], run['counts']
    # A frame whose leader packet was lost has no id (0): Aravis reads the id from the leader.
    # Ids count from the first one known; those without one stand between known ones.
    known = [i for i, (frame_id, _) in enumerate(frames) if frame_id]
    identified = [(frame_id, incomplete) for frame_id, incomplete in frames[known[0]:known[-1] + 1] if frame_id]
    unidentified = [incomplete for frame_id, incomplete in frames[known[0]:known[-1] + 1] if not frame_id]
    assert all(incomplete for frame_id, incomplete in frames if not frame_id)
    ids = unwrapped([frame_id for frame_id, _ in identified])
    # Aravis may deliver what came late of a frame it closed incomplete as a second incomplete frame.
    complete = [frame_id for frame_id, (_, incomplete) in zip(ids, identified) if not incomplete]
    assert len(set(complete)) == len(complete)
    assert run['wrong'] == 0  # no frame reported complete has wrong pixels
    # Every frame out of the stream reached this consumer; the ids it never saw were counted lost.
    assert counts['StreamDeliveredFrameCount'] == len(frames)
    assert counts['StreamDroppedFrameCount'] == 0
    assert counts['StreamFailedBufferCount'] == sum(incomplete for _, incomplete in frames)
    assert counts['StreamLostFrameCount'] == max(ids) - min(ids) + 1 - len(set(ids)) - len(unidentified)
    assert counts['GevTotalPacketCount'] > len(frames)
    if slow_seconds:
        assert counts['StreamLostFrameCount'] > 0  # the camera outran the consumer
    if loss_per_mille >= 50:
        # Aravis's fake camera answers no resend request (its own arv-camera-test shows none
        # either): lost packets stay lost, and their frames come flagged incomplete.
        assert counts['GevFailedPacketCount'] > 0 and counts['StreamFailedBufferCount'] > 0
