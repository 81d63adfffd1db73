"""numpy arrays of image pixels against a bare memcpy of the same bytes: each array call makes
exactly one copy of the image, so its bandwidth should come close to memcpy's (target >= 0.8)."""
import ctypes
import statistics
import timeit

import numpy as np

import PyTav

WIDTH, HEIGHT = 2448, 2048
TARGET = 0.8


def median_seconds(call, repeat=100):
    return statistics.median(timeit.repeat(call, number=1, repeat=repeat))


def main():
    pixels = np.random.default_rng(1).integers(0, 256, WIDTH * HEIGHT, dtype=np.uint8)
    image = PyTav.Image.Create(WIDTH, HEIGHT, 0, 0, PyTav.PixelFormat_Mono8, pixels)
    target = np.empty_like(pixels)
    memcpy = median_seconds(lambda: ctypes.memmove(target.ctypes.data, pixels.ctypes.data, pixels.nbytes))
    print(f'{WIDTH} x {HEIGHT} Mono8 ({pixels.nbytes / 2**20:.1f} MiB): memcpy {memcpy * 1e3:.3f} ms')
    worst = 1.0
    for name, call in (('GetNDArray', image.GetNDArray), ('GetData', image.GetData)):
        seconds = median_seconds(call)
        ratio = memcpy / seconds
        worst = min(worst, ratio)
        print(f'  {name:<10} {seconds * 1e3:.3f} ms  {ratio:.2f} of memcpy bandwidth')
    print(f'target >= {TARGET}: {"met" if worst >= TARGET else "MISSED"}')


if __name__ == '__main__':
    main()
