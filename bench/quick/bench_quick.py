"""A camera's quick property from Python: camera.ExposureTime.GetValue() through our class layer
and through a SWIG 4 class layer over the same simulated camera, and the quick-property getter
alone (camera.ExposureTime)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import callgrind  # noqa: E402

# Each setup leaves `camera` (a handle whose class layer presents the quick properties).
SETUP = {
    'PyTav': '''
import PyTav
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
camera.Init()
''',
    'SWIG 4': '''
import PyTav
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
ours = cameras[0]
ours.Init()
import swigcamera  # after ours is made: the last module to register a class wraps new objects
camera = swigcamera.CameraPtr.__new__(swigcamera.CameraPtr)
camera.this = ours.this  # the same SDK handle, seen through SWIG's class layer
''',
}
CASES = [('camera.ExposureTime.GetValue()', 'camera.ExposureTime.GetValue()'),
         ('camera.ExposureTime', 'camera.ExposureTime')]


def per_call_ns(binding, statement, number=100_000, repeat=7):
    """Median time per call, each binding in an interpreter of its own (a module that registers
    the same classes later takes over wrapping them)."""
    code = SETUP[binding] + (f'import statistics, timeit\n'
                             f'times = timeit.repeat({statement!r}, globals=globals(), number={number}, repeat={repeat})\n'
                             f'print(statistics.median(times) / {number} * 1e9)\n')
    return float(subprocess.run([sys.executable, '-c', code], capture_output=True, text=True, env=os.environ,
                                check=True).stdout)


def instructions_per_call(binding, statement):
    return callgrind.instructions_per_call(lambda n: SETUP[binding] + f'for _ in range({n}): {statement}\n', 5_000, 10_000)


def main():
    os.environ.setdefault('TAVRIN_SIMULATED_CAMERAS', '1')
    os.environ.setdefault('TAVRIN_TRANSPORTS', 'sim')
    bindings = list(SETUP)
    print('A quick property of the simulated camera, read from Python.')
    print(f'  {"case":34s}' + ''.join(f'{b:>12s}' for b in bindings) + '   PyTav/SWIG')
    for label, statement in CASES:
        row = [instructions_per_call(b, statement) for b in bindings]
        print(f'  {label + " (instr.)":34s}' + ''.join(f'{v:12.0f}' for v in row) + f'   {row[0] / row[1]:10.2f}')
        row = [per_call_ns(b, statement) for b in bindings]
        print(f'  {label + " (ns)":34s}' + ''.join(f'{v:12.1f}' for v in row) + f'   {row[0] / row[1]:10.2f}')


if __name__ == '__main__':
    main()
