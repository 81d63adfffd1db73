"""Frames into numpy: a zero-copy view (numpy.asarray(image)) against GetNDArray's copy.

A view costs the same whatever the frame size (targets: 20 MP within 1.5x of 0.3 MP) and at
least 100 times less than the copy at 5 MP. Figures are ratios of medians measured in this run.
"""
import statistics
import timeit

import numpy as np

import PyTav

SIZES = {'0.3 MP': (640, 480), '5 MP': (2448, 2048), '20 MP': (5472, 3648)}
FLAT_TARGET, COPY_TARGET = 1.5, 100.0


def median_seconds(call, number, repeat=30):
    return statistics.median(timeit.repeat(call, number=number, repeat=repeat)) / number


def views():
    print('numpy.asarray(image), a view, against image.GetNDArray(), a copy (Mono8):')
    view, copy = {}, {}
    for name, (width, height) in SIZES.items():
        pixels = np.random.default_rng(1).integers(0, 256, width * height, dtype=np.uint8)
        image = PyTav.Image.Create(width, height, 0, 0, PyTav.PixelFormat_Mono8, pixels)
        assert np.shares_memory(np.asarray(image), np.asarray(image))
        view[name] = median_seconds(lambda: np.asarray(image), 2000)
        copy[name] = median_seconds(image.GetNDArray, 20 if width * height < 10**7 else 5)
        print(f'  {name:>6} {width}x{height}: view {view[name] * 1e6:7.2f} us   copy {copy[name] * 1e3:7.3f} ms   '
              f'copy/view {copy[name] / view[name]:8.0f}')
    flat = view['20 MP'] / view['0.3 MP']
    cheaper = copy['5 MP'] / view['5 MP']
    print(f'  view 20 MP / view 0.3 MP: {flat:.2f} (target <= {FLAT_TARGET}: {"met" if flat <= FLAT_TARGET else "MISSED"})')
    print(f'  copy / view at 5 MP: {cheaper:.0f} (target >= {COPY_TARGET:.0f}: '
          f'{"met" if cheaper >= COPY_TARGET else "MISSED"})')


def main():
    views()


if __name__ == '__main__':
    main()
