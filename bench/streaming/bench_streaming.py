"""Streaming, measured against anchors taken in the same run.

1. Frames into numpy: a zero-copy view (numpy.asarray(image)) against GetNDArray's copy. A view
   costs the same whatever the frame size (target: 20 MP within 1.5x of 0.3 MP) and at least 100
   times less than the copy at 5 MP.
2. GigE Vision: Aravis's fake camera on loopback, inside a private network namespace, at its
   highest rate and sizes from 640x480 to its full 2048x2048, streamed by PyTav's Python grab loop and by Aravis's own arv-camera-test-0.8 with
   the same settings (rate, size, packet size, socket buffer), in interleaved rounds. Targets:
   PyTav >= 0.95 of Aravis's frames/s and MB/s, <= 1.1x its CPU time per frame.
3. Three fake cameras at once against one at a time (target: aggregate >= 0.9), with Aravis's own
   tool on the same cameras as the anchor; then the camera-loss timings.
"""
import json
import os
import re
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import time
import timeit

import numpy as np

import PyTav

SIZES = {'0.3 MP': (640, 480), '5 MP': (2448, 2048), '20 MP': (5472, 3648)}
FLAT_TARGET, COPY_TARGET = 1.5, 100.0


def median_seconds(call, number, repeat=30):
    return statistics.median(timeit.repeat(call, number=number, repeat=repeat)) / number


def views():
    print('numpy.asarray(image), a view, against image.GetNDArray(), a copy (Mono8):')
    view, copy = {}, {}
    for name, (width, height) in SIZES.items():
        pixels = np.random.default_rng(1).integers(0, 256, width * height, dtype=np.uint8)
        image = PyTav.Image.Create(width, height, 0, 0, PyTav.PixelFormat_Mono8, pixels)
        assert np.shares_memory(np.asarray(image), np.asarray(image))
        view[name] = median_seconds(lambda: np.asarray(image), 2000)
        copy[name] = median_seconds(image.GetNDArray, 20 if width * height < 10**7 else 5)
        print(f'  {name:>6} {width}x{height}: view {view[name] * 1e6:7.2f} us   copy {copy[name] * 1e3:7.3f} ms   '
              f'copy/view {copy[name] / view[name]:8.0f}')
    flat = view['20 MP'] / view['0.3 MP']
    cheaper = copy['5 MP'] / view['5 MP']
    print(f'  view 20 MP / view 0.3 MP: {flat:.2f} (target <= {FLAT_TARGET}: {"met" if flat <= FLAT_TARGET else "MISSED"})')
    print(f'  copy / view at 5 MP: {cheaper:.0f} (target >= {COPY_TARGET:.0f}: '
          f'{"met" if cheaper >= COPY_TARGET else "MISSED"})')


GIGE_SIZES = [(640, 480), (1280, 1024), (2048, 2048)]  # the fake camera's sensor is 2048 wide
GIGE_SECONDS = 5.0
ROUNDS = 3
PACKET_SIZE = 8000   # jumbo packets on loopback; Aravis's tool gets the same
FPS_TARGET, CPU_TARGET = 0.95, 1.1

GRAB_LOOP = """
import json, sys, time
import numpy as np
import PyTav
width, height, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
cameras.Clear()
camera.Init()
nodes = camera.GetNodeMap()
PyTav.CIntegerPtr(nodes.GetNode('Width')).SetValue(width)
PyTav.CIntegerPtr(nodes.GetNode('Height')).SetValue(height)
# The stream channel's packet size (GevSCPSPacketSize; the fake camera has no feature for it). Its
# registers are big-endian and WritePort writes the value's bytes in the machine's order.
camera.WritePort(0x0d04, int.from_bytes(int(sys.argv[4]).to_bytes(4, 'big'), 'little'))
rate = PyTav.CFloatPtr(nodes.GetNode('AcquisitionFrameRate'))
rate.SetValue(rate.GetMax())
camera.BeginAcquisition()
camera.GetNextImage(5000).Release()  # the stream runs
frames = nbytes = 0
cpu, start = time.process_time(), time.monotonic()
while time.monotonic() - start < seconds:
    image = camera.GetNextImage(5000)
    if not image.IsIncomplete():
        pixels = np.asarray(image)
        frames += 1
        nbytes += pixels.nbytes
    image.Release()
elapsed, cpu = time.monotonic() - start, time.process_time() - cpu
lost = camera.TLStream.StreamLostFrameCount.GetValue() + camera.TLStream.StreamFailedBufferCount.GetValue()
rate = rate.GetValue()
camera.EndAcquisition()
camera.DeInit()
print(json.dumps({'fps': frames / elapsed, 'mbps': nbytes / elapsed / 1e6, 'cpu': cpu / max(frames, 1), 'lost': lost,
                  'rate': rate}))
"""


CAMERA_LOSS = """
import json, os, signal, subprocess, sys, threading, time
import PyTav
fake = subprocess.Popen(['arv-fake-gv-camera-0.8', '-i', '127.0.0.2', '-s', 'LOSS'],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(0.5)

class Removal(PyTav.DeviceRemovalEventHandler):
    def __init__(self):
        super().__init__()
        self.event, self.at = threading.Event(), None
    def OnDeviceRemoval(self, serial):
        self.at = time.monotonic()
        self.event.set()

class Arrival(PyTav.DeviceArrivalEventHandler):
    def __init__(self):
        super().__init__()
        self.event, self.at = threading.Event(), None
    def OnDeviceArrival(self, serial):
        self.at = time.monotonic()
        self.event.set()

system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
cameras.Clear()
camera.Init()
camera.BeginAcquisition()
for _ in range(5):
    camera.GetNextImage(3000).Release()
removal, arrival = Removal(), Arrival()
system.RegisterEventHandler(removal)
system.RegisterEventHandler(arrival)
killed = time.monotonic()
fake.send_signal(signal.SIGKILL)
fake.wait()
removal.event.wait(30)
start = time.monotonic()
try:
    camera.GetNextImage(5000)
except PyTav.TavrinException:
    pass
next_image = time.monotonic() - start
start = time.monotonic(); camera.EndAcquisition(); end_acquisition = time.monotonic() - start
start = time.monotonic(); camera.DeInit(); deinit = time.monotonic() - start
del camera
back = time.monotonic()
fake = subprocess.Popen(['arv-fake-gv-camera-0.8', '-i', '127.0.0.2', '-s', 'LOSS'],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
arrival.event.wait(30)
cameras = system.GetCameras()
camera = cameras[0]
cameras.Clear()
camera.Init()
camera.DeInit()
del camera
system.UnregisterEventHandler(removal)
system.UnregisterEventHandler(arrival)
fake.kill()
print(json.dumps({'removal': removal.at - killed, 'next_image': next_image, 'end_acquisition': end_acquisition,
                  'deinit': deinit, 'arrival': arrival.at - back}))
"""


def camera_loss():
    environment = dict(os.environ, TAVRIN_SIMULATED_CAMERAS='0', TAVRIN_TRANSPORTS='', TAVRIN_GEV_ADDRESSES='127.0.0.2')
    result = subprocess.run([sys.executable, '-c', CAMERA_LOSS], env=environment, capture_output=True, text=True)
    if result.returncode:
        raise SystemExit(result.stderr)
    times = json.loads(result.stdout.splitlines()[-1])
    print(f'Camera loss (fake camera killed mid-stream): removal event after {times["removal"]:.2f} s, '
          f'GetNextImage raised after {times["next_image"] * 1e3:.0f} ms, EndAcquisition {times["end_acquisition"] * 1e3:.0f} ms, '
          f'DeInit {times["deinit"] * 1e3:.0f} ms; restarted, its arrival after {times["arrival"]:.2f} s and it opens again')


SEVERAL = """
import json, sys, threading, time
import PyTav
seconds = float(sys.argv[1])
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
group = [cameras[i] for i in range(len(cameras))]
cameras.Clear()
for camera in group:
    camera.Init()
    nodes = camera.GetNodeMap()
    PyTav.CIntegerPtr(nodes.GetNode('Width')).SetValue(640)
    PyTav.CIntegerPtr(nodes.GetNode('Height')).SetValue(480)
    camera.WritePort(0x0d04, int.from_bytes((8000).to_bytes(4, 'big'), 'little'))  # big-endian register
    rate = PyTav.CFloatPtr(nodes.GetNode('AcquisitionFrameRate'))
    rate.SetValue(rate.GetMax())

def grab(camera, counts, index):
    camera.BeginAcquisition()
    camera.GetNextImage(5000).Release()
    frames, start = 0, time.monotonic()
    while time.monotonic() - start < seconds:
        image = camera.GetNextImage(5000)
        frames += not image.IsIncomplete()
        image.Release()
    counts[index] = frames / (time.monotonic() - start)
    camera.EndAcquisition()

alone = [0.0] * len(group)
for index, camera in enumerate(group):
    grab(camera, alone, index)
together = [0.0] * len(group)
threads = [threading.Thread(target=grab, args=(camera, together, index)) for index, camera in enumerate(group)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
for camera in group:
    camera.DeInit()
print(json.dumps({'alone': alone, 'together': together}))
"""


def several_cameras():
    addresses = ['127.0.0.1', '127.0.0.2', '127.0.0.3']
    for address in addresses[1:]:
        subprocess.run(['ip', 'addr', 'add', address + '/8', 'dev', 'lo'], check=True)
    fakes = [subprocess.Popen(['arv-fake-gv-camera-0.8', '-i', address, '-s', f'MULTI{index}'],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for index, address in enumerate(addresses)]
    try:
        time.sleep(0.5)
        environment = dict(os.environ, TAVRIN_SIMULATED_CAMERAS='0', TAVRIN_TRANSPORTS='',
                           TAVRIN_GEV_ADDRESSES=','.join(addresses))
        result = subprocess.run([sys.executable, '-c', SEVERAL, str(GIGE_SECONDS)], env=environment, capture_output=True,
                                text=True)
        if result.returncode:
            raise SystemExit(result.stderr)
        rates = json.loads(result.stdout.splitlines()[-1])
        ratio = sum(rates['together']) / sum(rates['alone'])
        print(f'Three loopback cameras at 640x480, one Python grab loop each: one at a time '
              f'{" + ".join(f"{r:.0f}" for r in rates["alone"])} frames/s, together '
              f'{" + ".join(f"{r:.0f}" for r in rates["together"])} frames/s: aggregate ratio {ratio:.2f} '
              f'(target >= 0.9: {"met" if ratio >= 0.9 else "MISSED"})')
        # The anchor: Aravis's own tool on the same three cameras. Three fake cameras at their
        # highest rate want more than this machine's cores, whoever receives.
        settings = ['-w', '640', '-h', '480', '-f', '1000', '-a', '-i', str(PACKET_SIZE)]
        alone = [aravis_fps(address, settings) for address in addresses]
        together = aravis_fps_together(addresses, settings)
        anchor = sum(together) / sum(alone)
        print(f'  arv-camera-test-0.8 on the same cameras: one at a time {" + ".join(f"{r:.0f}" for r in alone)}, together '
              f'{" + ".join(f"{r:.0f}" for r in together)} frames/s: aggregate ratio {anchor:.2f}; PyTav / Aravis '
              f'{ratio / anchor:.2f}')
    finally:
        for fake in fakes:
            fake.kill()
            fake.wait()


def aravis_command(address, settings):
    return ['timeout', '-s', 'INT', str(GIGE_SECONDS + 1), 'arv-camera-test-0.8', '-n', address] + settings


def per_second_fps(output):
    seconds = [float(f) for f in re.findall(r'^\s*(\d+) frames/s', output, re.M)][1:]
    return statistics.mean(seconds) if seconds else 0.0


def aravis_fps(address, settings):
    return per_second_fps(subprocess.run(aravis_command(address, settings), capture_output=True, text=True).stdout)


def aravis_fps_together(addresses, settings):
    runs = [subprocess.Popen(aravis_command(address, settings), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            for address in addresses]
    return [per_second_fps(run.communicate()[0]) for run in runs]


def child_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def aravis_run(width, height, rate):
    """arv-camera-test-0.8 streaming for GIGE_SECONDS: its own per-second figures after the first."""
    cpu = child_cpu()
    result = subprocess.run(['timeout', '-s', 'INT', str(GIGE_SECONDS + 1), 'arv-camera-test-0.8', '-n', '127.0.0.1',
                             '-w', str(width), '-h', str(height), '-f', str(rate), '-a', '-i', str(PACKET_SIZE)],
                            capture_output=True, text=True)
    cpu = child_cpu() - cpu
    seconds = [(float(f), float(m) * 2**20 / 1e6) for f, m in re.findall(r'^\s*(\d+) frames/s -\s*([\d.]+) MiB/s',
                                                                         result.stdout, re.M)][1:]
    stats = dict(re.findall(r'^(n_\w+)\s*=\s*(\d+)', result.stdout, re.M))
    completed = int(stats.get('n_completed_buffers', 0))
    lost = sum(int(stats.get(name, 0)) for name in ('n_failures', 'n_underruns', 'n_missing_frames'))
    return {'fps': statistics.mean(f for f, _ in seconds), 'mbps': statistics.mean(m for _, m in seconds),
            'cpu': cpu / max(completed, 1), 'lost': lost}


def pytav_run(width, height):
    environment = dict(os.environ, TAVRIN_SIMULATED_CAMERAS='0', TAVRIN_TRANSPORTS='', TAVRIN_GEV_ADDRESSES='127.0.0.1')
    result = subprocess.run([sys.executable, '-c', GRAB_LOOP, str(width), str(height), str(GIGE_SECONDS),
                             str(PACKET_SIZE)], env=environment, capture_output=True, text=True)
    if result.returncode:
        raise SystemExit(result.stderr)
    return json.loads(result.stdout.splitlines()[-1])


def gige():
    """Runs inside a private network namespace (see main)."""
    subprocess.run(['ip', 'link', 'set', 'lo', 'up'], check=True)
    fake = subprocess.Popen(['arv-fake-gv-camera-0.8', '-i', '127.0.0.1', '-s', 'BENCH'],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        print(f'GigE Vision on loopback, fake camera at its highest rate (both sides set the same), {PACKET_SIZE}-byte packets, '
              f'{GIGE_SECONDS:g} s each; PyTav (Python grab loop, numpy view per frame) against arv-camera-test-0.8:')
        worst_fps = worst_mbps = 10.0
        worst_cpu = 0.0
        for width, height in GIGE_SIZES:
            # Interleaved rounds, the order swapped each time; medians of each side.
            ours, theirs = [], []
            for round_ in range(ROUNDS):
                if round_ % 2:
                    theirs.append(aravis_run(width, height, ours[-1]['rate']))
                    ours.append(pytav_run(width, height))
                else:
                    ours.append(pytav_run(width, height))
                    theirs.append(aravis_run(width, height, ours[-1]['rate']))
            ours = {key: statistics.median(run[key] for run in ours) for key in ours[0]}
            theirs = {key: statistics.median(run[key] for run in theirs) for key in theirs[0]}
            fps, mbps, cpu = ours['fps'] / theirs['fps'], ours['mbps'] / theirs['mbps'], ours['cpu'] / theirs['cpu']
            worst_fps, worst_mbps, worst_cpu = min(worst_fps, fps), min(worst_mbps, mbps), max(worst_cpu, cpu)
            print(f'  {width}x{height} at {ours["rate"]:g} frames/s set, medians of {ROUNDS}: Aravis {theirs["fps"]:6.1f} frames/s '
                  f'{theirs["mbps"]:6.1f} MB/s {theirs["cpu"] * 1e3:6.3f} ms CPU/frame, {theirs["lost"]:g} lost | '
                  f'PyTav {ours["fps"]:6.1f} frames/s {ours["mbps"]:6.1f} MB/s {ours["cpu"] * 1e3:6.3f} ms CPU/frame, '
                  f'{ours["lost"]:g} lost | ratios: frames/s {fps:.2f}, MB/s {mbps:.2f}, CPU/frame {cpu:.2f}')
        met = worst_fps >= FPS_TARGET and worst_mbps >= FPS_TARGET and worst_cpu <= CPU_TARGET
        print(f'  worst: frames/s {worst_fps:.2f}, MB/s {worst_mbps:.2f} (target >= {FPS_TARGET}), CPU/frame '
              f'{worst_cpu:.2f} (target <= {CPU_TARGET}): {"met" if met else "MISSED"}')
    finally:
        fake.send_signal(signal.SIGKILL)
        fake.wait()
    several_cameras()
    camera_loss()


def main():
    if sys.argv[1:] == ['--gige']:
        return gige()
    views()
    if not (shutil.which('arv-fake-gv-camera-0.8') and shutil.which('arv-camera-test-0.8')):
        print('GigE Vision: skipped (aravis-tools is not installed)')
        return
    # GigE Vision stays inside a network namespace of its own: nothing reaches a real network.
    subprocess.run(['unshare', '-n', sys.executable, os.path.abspath(__file__), '--gige'], check=True)


if __name__ == '__main__':
    main()
