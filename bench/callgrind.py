"""Instructions per call, counted by callgrind over two loop lengths: their difference cancels the
interpreter's start-up and every fixed cost, leaving the calls (and the loop's few instructions)."""
import os
import re
import shutil
import subprocess
import sys


# String hashes decide where dictionary lookups probe, and so move a per-call count by a hundred
# instructions from one interpreter to the next; one seed for every run makes the counts repeatable.
FIXED_HASHES = dict(os.environ, PYTHONHASHSEED='0')


def instructions_per_call(code_for, short=10_000, long=20_000):
    """`code_for(n)`: a Python program that makes the call n times. NaN without valgrind."""
    if not shutil.which('valgrind'):
        return float('nan')
    counts = []
    for n in (short, long):
        r = subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=/dev/null', sys.executable, '-c',
                            code_for(n)], capture_output=True, text=True, env=FIXED_HASHES)
        if r.returncode != 0:
            raise RuntimeError(r.stderr[-2000:])
        counts.append(int(re.search(r'refs:\s*([\d,]+)', r.stderr).group(1).replace(',', '')))
    return (counts[1] - counts[0]) / (long - short)
