"""`pip install .` and `pip wheel .`: builds _PyTav and the PyTav package with the project's CMake
and installs its `python` component (_PyTav, PyTav with its companion module PyTav._extras, PyTav.libs/libtavrin).

The CMake build goes to build-pip/temp.*/cmake, or to $PYTAV_BUILD_DIR when that names an
already configured build folder (scripts/build's), which is then only brought up to date.
Offline, with Debian's python3-pip, python3-setuptools and python3-wheel:
    pip install --no-build-isolation --no-index .
"""
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def version():
    text = open(os.path.join(ROOT, 'CMakeLists.txt')).read()
    return re.search(r'project\(PyTav VERSION ([\d.]+)', text).group(1)


class CMakeBuild(build_ext):
    def run(self):
        build_dir = os.environ.get('PYTAV_BUILD_DIR')
        if not (build_dir and os.path.isfile(os.path.join(build_dir, 'CMakeCache.txt'))):
            build_dir = os.path.join(os.path.abspath(self.build_temp), 'cmake')
            if not os.path.isfile(os.path.join(build_dir, 'CMakeCache.txt')):
                self.cmake('-S', ROOT, '-B', build_dir, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release',
                           f'-DPython3_EXECUTABLE={sys.executable}', '-DPYTAV_BUILD_TESTS=OFF')
        jobs = os.environ.get('CMAKE_BUILD_PARALLEL_LEVEL') or str(os.cpu_count() or 1)
        self.cmake('--build', build_dir, '--target', '_PyTav', '-j', jobs)
        # A fresh copy: files left by an earlier build of the package must not reach the wheel.
        target = os.path.abspath(self.build_lib)
        for name in os.listdir(target) if os.path.isdir(target) else []:
            if name == 'PyTav' or name == 'PyTav.libs' or name.startswith('_PyTav.'):
                path = os.path.join(target, name)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        self.cmake('--install', build_dir, '--component', 'python', '--prefix', target)

    def cmake(self, *args):
        self.announce('cmake ' + ' '.join(args), level=2)
        subprocess.run(['cmake', *args], check=True)


# setuptools' own folders (build_ext's, the wheel's staging, the egg-info) stay out of the CMake
# build folder build/ and out of the source tree.
PIP_BUILD = os.path.join(ROOT, 'build-pip')
os.makedirs(PIP_BUILD, exist_ok=True)
setup(version=version(), ext_modules=[Extension('_PyTav', sources=[])], cmdclass={'build_ext': CMakeBuild},
      options={'build': {'build_base': PIP_BUILD}, 'egg_info': {'egg_base': PIP_BUILD}})
