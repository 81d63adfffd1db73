"""Per-call cost of the same C++ operations bound by _PyTav's generator, SWIG 4 and pybind11,
and the import time of _PyTav."""
import os
import statistics
import subprocess
import sys
import timeit

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import callgrind  # noqa: E402
import _PyTavBench
import PyTavBench
import _pybench
import _swigbench
import swigbench

CASES = [
    ('no-argument getter', 'd.GetValue()'),
    ('three converted arguments', 'd.Configure(5, 1.5, True)'),
    ('overloaded call', 'd.Pick(3)'),
]
BINDINGS = [('PyTav', PyTavBench.Device), ('SWIG 4', swigbench.Device), ('pybind11', _pybench.Device)]
CLASS_NAMES = ['PyTavBench.Device', 'swigbench.Device', '_pybench.Device']
MODULE_FUNCTIONS = [('PyTav', _PyTavBench, PyTavBench.Device), ('SWIG 4', _swigbench, swigbench.Device)]


def per_call_ns(statement, namespace, number=200_000, repeat=7):
    times = timeit.repeat(statement, globals=namespace, number=number, repeat=repeat)
    return statistics.median(times) / number * 1e9


def instructions_per_call(binding, statement):
    return callgrind.instructions_per_call(
        lambda n: f'import PyTavBench, swigbench, _pybench\nd = {binding}()\nfor _ in range({n}): {statement}\n')


def import_ms(module, runs=5):
    code = f'import time; t = time.perf_counter(); import {module}; print(time.perf_counter() - t)'
    samples = [float(subprocess.run([sys.executable, '-c', code], capture_output=True, text=True, check=True,
                                    env=os.environ).stdout) for _ in range(runs)]
    return statistics.median(samples) * 1000


def main():
    print('ns per call (median), through each binding\'s Python class:')
    print(f'  {"case":28s}' + ''.join(f'{name:>10s}' for name, _ in BINDINGS) + '   PyTav/SWIG  PyTav/pybind11')
    for label, statement in CASES:
        row = [per_call_ns(statement, {'d': cls()}) for _, cls in BINDINGS]
        print(f'  {label:28s}' + ''.join(f'{t:10.1f}' for t in row) + f'   {row[0] / row[1]:10.2f}  {row[0] / row[2]:14.2f}')
    print('instructions per call (callgrind; the loop around the call included):')
    for label, statement in CASES:
        row = [instructions_per_call(name, statement) for name in CLASS_NAMES]
        print(f'  {label:28s}' + ''.join(f'{t:10.0f}' for t in row) + f'   {row[0] / row[1]:10.2f}  {row[0] / row[2]:14.2f}')
    print('ns per call (median), module function with the class instance as self:')
    for label, statement in CASES:
        call = statement.replace('d.', 'm.Device_', 1).replace('()', '(d)').replace('(5', '(d, 5').replace('(3)', '(d, 3)')
        row = [per_call_ns(call, {'m': module, 'd': cls()}) for _, module, cls in MODULE_FUNCTIONS]
        print(f'  {label:28s}' + ''.join(f'{t:10.1f}' for t in row) + f'   {row[0] / row[1]:10.2f}')
    print(f'import numpy alone: {import_ms("numpy"):.1f} ms (the module imports numpy\'s C API at start-up); '
          f'import _PyTav: {import_ms("_PyTav"):.1f} ms; import PyTav (module and class layer): '
          f'{import_ms("PyTav"):.1f} ms')


if __name__ == '__main__':
    main()
