"""Chunk getter calls from Python, bound by _PyTav and by SWIG 4, over the same chunk values:
SWIG's over the ChunkData its module makes, ours over a copy of it, so that each binding reads a
wrapper of its own (a foreign wrapper costs either binding a type-name test)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import callgrind  # noqa: E402

# `get(chunks)` is the call timed: a module function over the wrapped object, or (the `.method`
# cases) the class layer's method over a class instance.
SETUP = '''
import _PyTav, _swigchunks
if '{binding}' == 'PyTav':
    import PyTav
    module = _PyTav
    proxy = PyTav.ChunkData(_swigchunks.Filled())
else:
    import swigchunks
    module = _swigchunks
    proxy = swigchunks.Filled()
if '{getter}'.startswith('.'):
    chunks, get = proxy, getattr(type(proxy), '{getter}'[1:])
else:
    chunks, get = proxy.this, getattr(module, 'ChunkData_{getter}')
'''
BINDINGS = ['PyTav', 'SWIG 4']
GETTERS = ['GetFrameID', 'GetExposureTime', '.GetFrameID', '.GetExposureTime']


def setup(binding, getter):
    return SETUP.replace('{binding}', binding).replace('{getter}', getter)


def calls_per_second(binding, getter, number=200_000, repeat=7):
    """In a process of its own: the last module to register a class decides which Python class
    every module gives its objects."""
    code = setup(binding, getter) + (f'import statistics, timeit\nassert get(chunks) in (4242, 5000.0)\n'
                                     f'times = timeit.repeat("get(chunks)", globals=globals(), number={number}, '
                                     f'repeat={repeat})\nprint({number} / statistics.median(times))\n')
    run = subprocess.run([sys.executable, '-c', code], capture_output=True, text=True, env=os.environ, check=True)
    return float(run.stdout)


def instructions_per_call(binding, getter):
    return callgrind.instructions_per_call(lambda n: setup(binding, getter) + f'for _ in range({n}): get(chunks)\n')


def main():
    print('Chunk getters from Python over the same chunk values: module functions, and class-layer methods (.name).')
    print(f'  {"getter":18s}{"PyTav calls/s":>16s}{"SWIG 4 calls/s":>16s}{"PyTav instr":>13s}{"SWIG 4 instr":>14s}'
          f'{"instr PyTav/SWIG":>18s}')
    for getter in GETTERS:
        rates = [calls_per_second(b, getter) for b in BINDINGS]
        instructions = [instructions_per_call(b, getter) for b in BINDINGS]
        print(f'  {getter:18s}{rates[0]:16,.0f}{rates[1]:16,.0f}{instructions[0]:13,.0f}{instructions[1]:14,.0f}'
              f'{instructions[0] / instructions[1]:18.2f}')


if __name__ == '__main__':
    main()
