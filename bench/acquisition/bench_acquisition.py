"""Acquisition from Python against C++ on the simulated camera at full sensor size, Mono8:
a loop of GetNextImage + GetNDArray + Release against the same loop (with a copy) in C++, and
the per-call time of two handle operations against SWIG 4's binding of them."""
import os
import statistics
import subprocess
import sys
import time
import timeit

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import callgrind  # noqa: E402
import _PyTav
import PyTav
import _swigacq
import swigacq

FRAMES = 500
WARM_UP = 50  # frames before timing: the allocator settles on reusing the arrays' memory
RUNS = 3
EXPOSURE_US = 10.0


def python_fps(camera):
    swigacq.ConfigureFirstCamera(EXPOSURE_US)  # the same camera object: one libtavrin in the process
    camera.BeginAcquisition()
    for _ in range(WARM_UP):
        image = camera.GetNextImage(2000)
        pixels = image.GetNDArray()
        image.Release()
    rates = []
    for _ in range(RUNS):
        started = time.perf_counter()
        for _ in range(FRAMES):
            image = camera.GetNextImage(2000)
            pixels = image.GetNDArray()
            image.Release()
        rates.append(FRAMES / (time.perf_counter() - started))
    fps = statistics.median(rates)
    camera.EndAcquisition()
    camera.DeInit()
    return fps, pixels.shape


def per_call_ns(statement, namespace, number=200_000, repeat=5):
    return statistics.median(timeit.repeat(statement, globals=namespace, number=number, repeat=repeat)) / number * 1e9


SETUP = """
import _PyTav, PyTav, _swigacq, swigacq
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
cameras.Clear()
swig_camera = swigacq.StreamingCamera()
swig_image = swigacq.NextImage(swig_camera)
image = camera.GetNextImage(2000)
camera.EndAcquisition()  # no stream thread while the calls are counted; the images stay readable
"""


def instructions_per_call(statement):
    return callgrind.instructions_per_call(lambda n: SETUP + f'for _ in range({n}): {statement}\n')


def main(loop_binary):
    system = PyTav.System.GetInstance()
    cameras = system.GetCameras()
    camera = cameras[0]
    cameras.Clear()

    cpp = statistics.median(float(subprocess.run([loop_binary, str(FRAMES), str(EXPOSURE_US), str(WARM_UP)],
                                                 capture_output=True, text=True, check=True).stdout)
                            for _ in range(RUNS))
    ours, shape = python_fps(camera)
    print(f'Acquisition loop, {shape[1]}x{shape[0]} Mono8, median of {RUNS} runs of {FRAMES} frames:')
    print(f'  C++ (GetNextImage + copy + Release)          {cpp:8.1f} fps')
    print(f'  Python (GetNextImage + GetNDArray + Release) {ours:8.1f} fps   ratio {ours / cpp:.2f} (target >= 0.9)')

    del camera
    swig_camera = swigacq.StreamingCamera()
    swig_image = swigacq.NextImage(swig_camera)
    cameras = system.GetCameras()
    camera = cameras[0]
    cameras.Clear()
    image = camera.GetNextImage(2000)  # the SWIG helper initialised and started the same camera
    cases = [
        ('_SWIG_CamPtr_IsStreaming', '_PyTav._SWIG_CamPtr_IsStreaming(camera)', '_swigacq.CameraHandle_IsStreaming(swig_camera)'),
        ('_SWIG_ImgPtr_GetWidth', '_PyTav._SWIG_ImgPtr_GetWidth(image)', '_swigacq.ImageHandle_GetWidth(swig_image)'),
    ]
    names = {'_PyTav': _PyTav, '_swigacq': _swigacq, 'camera': camera, 'image': image, 'swig_camera': swig_camera,
             'swig_image': swig_image}
    print('Per call (module functions; time, then instructions counted by callgrind):')
    for name, ours_call, swig_call in cases:
        assert eval(ours_call, names) == eval(swig_call, names)
        a, b = (per_call_ns(call, names) for call in (ours_call, swig_call))
        ia, ib = instructions_per_call(ours_call), instructions_per_call(swig_call)
        print(f'  {name:26} PyTav {a:6.1f} ns   SWIG 4 {b:6.1f} ns   ratio {a / b:.2f};   '
              f'{ia:6.0f} / {ib:6.0f} instructions   ratio {ia / ib:.2f} (target <= 1.0)')
    image.Release()
    del image, swig_image
    swigacq.StopCamera(swig_camera)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.environ['PYTAV_BUILD_DIR'], 'bench', 'acquisition',
                                                            'bench_acquisition_loop'))
