"""Per-call cost of the access predicates from Python, IsReadable(node) and IsWritable(pointer),
bound by _PyTav and by SWIG 4 over the same libtavrin nodes (callgrind instructions and ns); and
the latency from a feature write to its Python node callback running (median and 99th percentile)."""
import os
import statistics
import sys
import time
import timeit

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import callgrind  # noqa: E402

SETUP = {
    'PyTav': '''
import PyTav, swigpredicates
node_map = PyTav.NodeMap()
node_map.LoadXMLFromString(swigpredicates.BenchDescription())
node = node_map.GetNode('Width')
pointer = PyTav.CFloatPtr(node_map.GetNode('ExposureTime'))
IsReadable, IsWritable = PyTav.IsReadable, PyTav.IsWritable
''',
    'SWIG 4': '''
import swigpredicates
bench_map = swigpredicates.Map()
node = bench_map.Integer()
pointer = swigpredicates.CFloatPtr(bench_map.FloatBase())
IsReadable, IsWritable = swigpredicates.IsReadable, swigpredicates.IsWritable
''',
}
CASES = [('IsReadable(node)', 'IsReadable(node)'), ('IsWritable(pointer)', 'IsWritable(pointer)')]
# The same predicates in a C++ loop, for the SDK's own share of each call.
BARE = {CASES[0][0]: 'BareIsReadable', CASES[1][0]: 'BareIsWritable'}
TARGET = 0.8  # of SWIG's instructions


def per_call_ns(binding, statement, number=200_000, repeat=7):
    namespace = {}
    exec(SETUP[binding], namespace)
    assert eval(statement, namespace) is True
    times = timeit.repeat(statement, globals=namespace, number=number, repeat=repeat)
    return statistics.median(times) / number * 1e9


def instructions_per_call(binding, statement):
    """`binding` None counts the bare C++ loop `statement` names."""
    def code_for(n):
        if binding is None:
            return f'import swigpredicates\nswigpredicates.{statement}({n})\n'
        return SETUP[binding] + f'for _ in range({n}): {statement}\n'
    return callgrind.instructions_per_call(code_for)


def callback_latency_us(writes=20_000):
    """Microseconds from the start of a write to the callback's first line, on the writing thread."""
    import PyTav
    import swigpredicates
    node_map = PyTav.NodeMap()
    node_map.LoadXMLFromString(swigpredicates.BenchDescription())
    width = PyTav.CIntegerPtr(node_map.GetNode('Width'))
    clock = time.perf_counter_ns
    arrived = []

    class Stamp(PyTav.NodeCallback):
        def CallbackFunction(self, node):
            arrived.append(clock())

    def timed_writes():
        starts = []
        for i in range(writes):
            starts.append(clock())
            width.SetValue(16 + i % 1000)
        return starts

    bare_start = clock()
    timed_writes()
    bare = (clock() - bare_start) / writes / 1000
    stamp = Stamp()
    PyTav.RegisterNodeCallback(width.__deref__(), stamp)
    starts = timed_writes()
    PyTav.DeregisterNodeCallback(stamp)
    latencies = sorted((a - s) / 1000 for s, a in zip(starts, arrived))
    return bare, statistics.median(latencies), latencies[int(0.99 * len(latencies))]


def main():
    bindings = list(SETUP)
    print('Access predicates from Python.')
    print('instructions per call (callgrind):')
    print(f'  {"case":22s}' + ''.join(f'{b:>10s}' for b in bindings) +
          f'  bare C++  PyTav/SWIG  binding only: PyTav/SWIG  (target <= {TARGET})')
    for label, statement in CASES:
        row = [instructions_per_call(b, statement) for b in bindings]
        bare = instructions_per_call(None, BARE[label])
        print(f'  {label:22s}' + ''.join(f'{v:10.0f}' for v in row) + f'{bare:10.0f}  {row[0] / row[1]:10.2f}'
              f'  {(row[0] - bare) / (row[1] - bare):24.2f}')
    print('ns per call (median of 7 x 200,000):')
    for label, statement in CASES:
        row = [per_call_ns(b, statement) for b in bindings]
        print(f'  {label:22s}' + ''.join(f'{v:10.1f}' for v in row))
    bare, median, p99 = callback_latency_us()
    print('Node callbacks: a write of Width (IInteger.SetValue) on the main thread.')
    print(f'  write without a callback: {bare:.2f} us per call')
    print(f'  write to callback running: median {median:.2f} us, 99th percentile {p99:.2f} us')


if __name__ == '__main__':
    main()
