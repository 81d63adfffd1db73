"""`import _PyTav; import PyTav` after numpy, against `import importpeer`, the SWIG 4 module of the
same size over the same libtavrin (bench/import/make_peer.py): instructions (callgrind, the
interpreter and numpy's share taken away) and wall time (median of fresh interpreters, the two
imports taken in turn), printed as ratios; and the libraries the import maps, which must not
include the heavy ones loaded on first use (FFmpeg, OpenCV, libzip).
"""
import os
import re
import shutil
import statistics
import subprocess
import sys

RUNS = 15
HEAVY = re.compile(r'lib(avcodec|avformat|avutil|swscale|opencv_\w+|zip)\b')
IMPORTS = {
    'module': 'import _PyTav',
    'module + class layer': 'import _PyTav; import PyTav',
    'SWIG 4 peer': 'import importpeer',
}
TIMED = '''
import time, numpy
start = time.perf_counter()
{imports}
print((time.perf_counter() - start) * 1e3)
'''


def instructions(code):
    r = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=/dev/null', sys.executable, '-c', code],
                       capture_output=True, text=True, check=True)
    return int(re.search(r'refs:\s*([\d,]+)', r.stderr).group(1).replace(',', ''))


def milliseconds(imports):
    out = subprocess.run([sys.executable, '-c', TIMED.format(imports=imports)], capture_output=True, text=True,
                         check=True).stdout
    return float(out)


def heavy_libraries():
    code = ('import numpy, _PyTav, PyTav\n'
            'print("\\n".join(sorted({l.split()[-1] for l in open("/proc/self/maps") if ".so" in l})))')
    mapped = subprocess.run([sys.executable, '-c', code], capture_output=True, text=True, check=True).stdout.split()
    return [path for path in mapped if HEAVY.search(os.path.basename(path))], len(mapped)


def main():
    heavy, count = heavy_libraries()
    print(f'import: {count} shared objects mapped after `import numpy, _PyTav, PyTav`; heavy ones: '
          f'{", ".join(heavy) if heavy else "none"}')
    assert not heavy, heavy

    wall = {name: [] for name in IMPORTS}
    for _ in range(RUNS):  # in turn, so that a busy moment falls on all alike
        for name, imports in IMPORTS.items():
            wall[name].append(milliseconds(imports))
    wall = {name: statistics.median(times) for name, times in wall.items()}

    counts = {}
    if shutil.which('valgrind'):
        base = instructions('import numpy')
        counts = {name: instructions('import numpy; ' + imports) - base for name, imports in IMPORTS.items()}

    ours, peer = wall['module + class layer'], wall['SWIG 4 peer']
    print(f'{"import after numpy":<28}{"wall ms (median of " + str(RUNS) + ")":>26}{"M instructions":>18}')
    for name in IMPORTS:
        millions = f'{counts[name] / 1e6:.1f}' if counts else 'n/a'
        print(f'{name:<28}{wall[name]:>26.1f}{millions:>18}')
    print(f'ours / SWIG 4 peer: wall {ours / peer:.2f}', end='')
    if counts:
        print(f', instructions {counts["module + class layer"] / counts["SWIG 4 peer"]:.2f}', end='')
        print(f'; class layer {(counts["module + class layer"] - counts["module"]) / 1e6:.1f} M of '
              f'{counts["module + class layer"] / 1e6:.1f} M')
    else:
        print()


if __name__ == '__main__':
    main()
