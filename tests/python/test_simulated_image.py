"""The simulated camera's image follows the standard features set through quick properties,
checked on the pixels. Its scene is a ramp: at the default exposure and gain a Mono8 pixel is
(sensor x + sensor y + 4 * frame number) mod 256, so a row of 256 pixels holds every value."""
import numpy
import pytest

import PyTav


def grab(camera):
    camera.BeginAcquisition()
    try:
        image = camera.GetNextImage(2000)
        pixels = image.GetNDArray()
        image.Release()
    finally:
        camera.EndAcquisition()
    return pixels


@pytest.fixture
def ramp(camera):
    """The camera at 256 x 16 Mono8: each row one full period of the ramp."""
    camera.PixelFormat.SetValue(PyTav.PixelFormat_Mono8)
    camera.Width.SetValue(256)
    camera.Height.SetValue(16)
    return camera


def test_the_reference_image_is_the_ramp(ramp):
    pixels = grab(ramp).astype(int)
    assert pixels.shape == (16, 256)
    assert numpy.all((pixels[:, 1:] - pixels[:, :-1]) % 256 == 1)
    assert numpy.all((pixels[1:] - pixels[:-1]) % 256 == 1)
    assert abs(pixels.mean() - 127.5) < 1


@pytest.mark.parametrize('feature, value, brighter', [
    ('ExposureTime', 10000.0, True), ('ExposureTime', 2500.0, False),
    ('Gain', 6.0, True), ('BlackLevel', 20.0, True), ('Gamma', 0.5, True), ('Gamma', 2.0, False),
])
def test_tone_features_change_the_brightness(ramp, feature, value, brighter):
    reference = grab(ramp).mean()
    getattr(ramp, feature).SetValue(value)
    changed = grab(ramp).mean()
    assert (changed > reference + 5) if brighter else (changed < reference - 5), (reference, changed)


def test_exposure_saturates_at_full_scale(ramp):
    ramp.ExposureTime.SetValue(50000.0)
    pixels = grab(ramp)
    assert pixels.max() == 255 and (pixels == 255).mean() > 0.85  # all but the darkest tenth


def test_roi_selects_the_part_of_the_sensor(ramp):
    ramp.Width.SetValue(32)
    ramp.Height.SetValue(24)
    full = grab(ramp).astype(int)
    ramp.OffsetX.SetValue(8)
    ramp.OffsetY.SetValue(2)
    shifted = grab(ramp).astype(int)
    assert full.shape == shifted.shape == (24, 32)
    # Frames also differ by the drift, a multiple of 4: the offset of 8 + 2 shows as 2 more.
    assert (shifted[0, 0] - full[0, 0]) % 4 == 2


@pytest.mark.parametrize('feature, axis', [('ReverseX', 1), ('ReverseY', 0)])
def test_reverse_mirrors_the_image(ramp, feature, axis):
    getattr(ramp, feature).SetValue(True)
    pixels = grab(ramp).astype(int)
    assert numpy.all(numpy.diff(pixels, axis=axis) % 256 == 255)  # the ramp runs the other way


@pytest.mark.parametrize('feature, axis', [('BinningHorizontal', 1), ('DecimationHorizontal', 1),
                                           ('BinningVertical', 0), ('DecimationVertical', 0)])
def test_binning_and_decimation_reduce_the_sensor(camera, feature, axis):
    maximum = camera.WidthMax if axis == 1 else camera.HeightMax
    full = maximum.GetValue()
    getattr(camera, feature).SetValue(2)
    assert maximum.GetValue() == full // 2
    camera.PixelFormat.SetValue(PyTav.PixelFormat_Mono8)
    pixels = grab(camera).astype(int)
    steps = numpy.diff(pixels, axis=axis) % 256
    assert numpy.median(steps) == 2  # every other sensor pixel's worth per step


@pytest.mark.parametrize('format_, dtype, shape_tail, maximum', [
    ('Mono8', numpy.uint8, (), 255), ('Mono12', numpy.uint16, (), 4095), ('Mono16', numpy.uint16, (), 65535),
    ('BayerRG8', numpy.uint8, (), 255), ('RGB8', numpy.uint8, (3,), 255), ('BGR8', numpy.uint8, (3,), 255),
])
def test_pixel_formats_shape_the_image(ramp, format_, dtype, shape_tail, maximum):
    ramp.PixelFormat.SetValue(getattr(PyTav, 'PixelFormat_' + format_))
    assert ramp.PixelFormat.ToString() == format_
    pixels = grab(ramp)
    assert pixels.dtype == dtype and pixels.shape == (16, 256) + shape_tail
    assert pixels.max() <= maximum and pixels.max() > maximum // 2
