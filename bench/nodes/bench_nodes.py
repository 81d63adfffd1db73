"""Per-call cost of GenApi node reads from Python: IInteger_GetValue on a cached node and
CFloatPtr.GetValue through the class layer, bound by _PyTav, by SWIG 4 and by pybind11 over
the same libtavrin nodes; the Python call against the bare C++ call, and against bare Aravis
reading the same feature in C (its register cache on)."""
import os
import re
import shutil
import statistics
import subprocess
import sys
import timeit

import _pybnodes

# Each binding's setup leaves `call` as the operation to time (a bound function, no arguments
# spelled at the call site beyond the node).
SETUP = {
    'PyTav': '''
import _PyTav, PyTav, _pybnodes
node_map = PyTav.NodeMap()
node_map.LoadXMLFromString(_pybnodes.Description)
PyTav.CIntegerPtr(node_map.GetNode('Width')).SetValue(640)
PyTav.CFloatPtr(node_map.GetNode('ExposureTime')).SetValue(5000.0)
node = PyTav.CIntegerPtr(node_map.GetNode('Width')).__deref__()
get_integer = _PyTav.IInteger_GetValue
pointer = PyTav.CFloatPtr(node_map.GetNode('ExposureTime'))
''',
    'SWIG 4': '''
import _swignodes, swignodes
bench_map = swignodes.Map()
node = bench_map.Integer()
get_integer = _swignodes.IInteger_GetValue
pointer = swignodes.CFloatPtr(bench_map.FloatBase())
''',
    'pybind11': '''
import _pybnodes
bench_map = _pybnodes.Map()
node = bench_map.Integer()
get_integer = type(node).GetValue
pointer = _pybnodes.CFloatPtr(bench_map)
''',
}
CASES = [('IInteger_GetValue(node)', 'get_integer(node)'), ('CFloatPtr.GetValue()', 'pointer.GetValue()')]
# The same reads in a C++ loop, for the SDK's own share of each call.
BARE = {CASES[0][0]: 'BareIntegerNs', CASES[1][0]: 'BareFloatPointerNs'}
# Aravis's own read of the same feature in C.
ARAVIS = {CASES[0][0]: 'AravisIntegerNs', CASES[1][0]: 'AravisFloatNs'}


def per_call_ns(binding, statement, number=200_000, repeat=7):
    namespace = {}
    exec(SETUP[binding], namespace)
    assert eval(statement, namespace) in (640, 5000.0)
    times = timeit.repeat(statement, globals=namespace, number=number, repeat=repeat)
    return statistics.median(times) / number * 1e9


def instructions_per_call(binding, statement):
    """Instructions per call counted by callgrind; the difference of two loop lengths cancels
    start-up and the fixed cost, what remains includes the loop's own few instructions.
    `binding` None counts the bare C++ loop `statement` names."""
    if not shutil.which('valgrind'):
        return float('nan')
    counts = []
    for n in (10_000, 20_000):
        if binding is None:
            code = f'import _pybnodes\n_pybnodes.{statement}({n})\n'
        else:
            code = SETUP[binding] + f'for _ in range({n}): {statement}\n'
        r = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=/dev/null', sys.executable, '-c', code],
                           capture_output=True, text=True, env=os.environ)
        counts.append(int(re.search(r'refs:\s*([\d,]+)', r.stderr).group(1).replace(',', '')))
    return (counts[1] - counts[0]) / 10_000


def main():
    bindings = list(SETUP)
    print('GenApi node reads from Python (cached values).')
    print('instructions per call (callgrind):')
    print(f'  {"case":26s}' + ''.join(f'{b:>10s}' for b in bindings) + '  bare C++  Aravis C   PyTav/SWIG  PyTav/pybind11'
          '  PyTav/Aravis   binding only: PyTav/SWIG  PyTav/pybind11')
    for label, statement in CASES:
        row = [instructions_per_call(b, statement) for b in bindings]
        bare = instructions_per_call(None, BARE[label])
        aravis = instructions_per_call(None, ARAVIS[label])
        own = [v - bare for v in row]
        print(f'  {label:26s}' + ''.join(f'{v:10.0f}' for v in row) + f'{bare:10.0f}{aravis:10.0f}'
              f'   {row[0] / row[1]:10.2f}  {row[0] / row[2]:14.2f}  {row[0] / aravis:12.2f}'
              f'   {own[0] / own[1]:25.2f}  {own[0] / own[2]:14.2f}')
    print('ns per call (median of 7 x 200,000):')
    def median_ns(function):
        return statistics.median(getattr(_pybnodes, function)(2_000_000) for _ in range(7))
    bare = {label: median_ns(BARE[label]) for label, _ in CASES}
    aravis = {label: median_ns(ARAVIS[label]) for label, _ in CASES}
    print(f'  {"case":26s}' + ''.join(f'{b:>10s}' for b in bindings) + '    bare C++   Aravis C   PyTav overhead'
          '  PyTav/Aravis')
    for label, statement in CASES:
        row = [per_call_ns(b, statement) for b in bindings]
        print(f'  {label:26s}' + ''.join(f'{v:10.1f}' for v in row) + f'   {bare[label]:9.1f}  {aravis[label]:9.1f}'
              f'   {row[0] - bare[label]:14.1f}  {row[0] / aravis[label]:12.2f}')


if __name__ == '__main__':
    main()
