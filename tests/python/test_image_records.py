"""The records of the image family: file options, channel statistics, colour-correction settings,
and the image handle's own operations."""
import sys

import numpy as np
import pytest

import _PyTav
import PyTav


@pytest.mark.parametrize('record, defaults', [
    (PyTav.PNGOption, {'interlaced': False, 'compressionLevel': 6}),
    (PyTav.PPMOption, {'binaryFile': True}),
    (PyTav.PGMOption, {'binaryFile': True}),
    (PyTav.TIFFOption, {'compression': PyTav.TIFFOption_LZW}),
    (PyTav.JPEGOption, {'progressive': False, 'quality': 75}),
    (PyTav.JPG2Option, {'quality': 16}),
    (PyTav.BMPOption, {'indexedColor_8bit': False}),
])
def test_option_records_start_from_their_defaults_and_keep_what_is_set(record, defaults):
    option = record()
    assert option.this.own()
    for name, value in defaults.items():
        assert getattr(option, name) == value and type(getattr(option, name)) is type(value)
        setattr(option, name, (not value) if isinstance(value, bool) else value + 1)
        assert getattr(option, name) == ((not value) if isinstance(value, bool) else value + 1)


def test_option_field_conversions():
    option = PyTav.JPEGOption()
    for bad in (-1, 2**32):
        with pytest.raises(OverflowError, match=r"'JPEGOption_quality_set', argument 2 of type 'unsigned int'"):
            option.quality = bad
    option.quality = 2**32 - 1
    assert option.quality == 2**32 - 1
    with pytest.raises(TypeError, match=r"'PNGOption_interlaced_set', argument 2 of type 'bool'"):
        PyTav.PNGOption().interlaced = 1
    with pytest.raises(OverflowError, match="Tavrin::TIFFOption::CompressionMethod"):
        PyTav.TIFFOption().compression = 2**31


def test_reserved_words_are_copied_from_another_record():
    source, target = PyTav.PNGOption(), PyTav.PNGOption()
    words = source.reserved
    assert 'unsigned int *' in repr(words)
    target.reserved = words
    assert _PyTav.PNGOption_reserved_get(target) != words  # a pointer into target's own array
    with pytest.raises(ValueError, match=r"^invalid null reference in variable 'reserved' of type "
                                         r"'unsigned int \[16\]'$"):
        target.reserved = None
    with pytest.raises(TypeError, match=r"'PNGOption_reserved_set', argument 2 of type 'unsigned int \[16\]'"):
        target.reserved = [0] * 16


@pytest.fixture
def ramp():
    """A 16 x 16 Mono8 image holding each value 0 ... 255 once."""
    return PyTav.Image.Create(16, 16, 0, 0, PyTav.PixelFormat_Mono8, np.arange(256, dtype=np.uint8))


def test_channel_statistics_of_a_known_image(ramp):
    stats = ramp.CalculateChannelStatistics(PyTav.GREY)
    assert type(stats) is PyTav.ChannelStatistics and stats.this.own()
    assert (stats.channel, stats.range_min, stats.range_max) == (0, 0, 255)
    assert (stats.pixel_value_min, stats.pixel_value_max, stats.num_pixel_values) == (0, 255, 256)
    assert stats.pixel_value_mean == pytest.approx(127.5)
    histogram = stats.histogram
    assert histogram.dtype == np.int32 and histogram.shape == (256,) and (histogram == 1).all()
    count = sys.getrefcount(histogram)
    again = stats.histogram
    assert again is histogram and sys.getrefcount(histogram) == count + 1
    del histogram, again
    assert stats.histogram.sum() == 256
    replacement = object()
    stats.histogram = replacement
    assert stats.histogram is replacement
    with pytest.raises(OverflowError, match="'ChannelStatistics_range_min_set', argument 2 of type 'unsigned int'"):
        stats.range_min = -1


def test_channel_statistics_from_the_constructor_and_the_interface(ramp):
    direct = PyTav.ChannelStatistics(ramp, PyTav.GREY)
    assert direct.num_pixel_values == 256 and direct.histogram.sum() == 256
    via_interface = _PyTav.IImage_CalculateChannelStatistics(ramp.get(), PyTav.RED)
    assert via_interface.channel == PyTav.RED
    with pytest.raises(PyTav.TavrinException):
        PyTav.Image.Create().CalculateChannelStatistics(PyTav.GREY)
    assert not hasattr(_PyTav, 'Image_CalculateChannelStatistics')


def test_ccm_settings_defaults():
    settings = PyTav.CCMSettings()
    assert (settings.ColorTemperature, settings.Type, settings.Sensor) == (PyTav.TUNGSTEN_2800K,
                                                                          PyTav.POLYNOMIAL_9X3, PyTav.IMX250)
    assert 'std::string *' in repr(settings.CustomCCMCode)
    settings.CustomCCMCode = 'matrix'
    settings.Type = PyTav.LINEAR_3X3
    assert settings.Type == 0
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'CCMSettings_CustomCCMCode_set', "
                                         r"argument 2 of type 'std::string const &'$"):
        settings.CustomCCMCode = None
    with pytest.raises(TypeError, match=r"argument 2 of type 'std::string const &'"):
        settings.CustomCCMCode = 5


def test_image_handle_operations(ramp):
    assert ramp.IsValid() and bool(ramp) and not PyTav.ImagePtr()
    assert PyTav.ImagePtr(0) == PyTav.ImagePtr() and PyTav.ImagePtr(0) == 0
    with pytest.raises(ValueError, match=r"^invalid null reference in method '_SWIG_ImgPtr___eq__', argument 2 of "
                                         r"type 'Tavrin::BasePtr< Tavrin::IImage > const &'$"):
        _PyTav._SWIG_ImgPtr___eq__(ramp, None)
    with pytest.raises(ValueError, match=r"'new_ImagePtr', argument 1 of type 'std::nullptr_t const'"):
        PyTav.ImagePtr(None)
    with pytest.raises(NotImplementedError) as info:
        PyTav._SWIG_ImgPtr(1)
    assert str(info.value).endswith("    Tavrin::BasePtr< IImage >::BasePtr()\n"
                                    "    Tavrin::BasePtr< IImage >::BasePtr(Tavrin::BasePtr< Tavrin::IImage > const &)\n")
    assert ramp.__deref__().GetWidth() == 16 and type(ramp.get()) is PyTav.IImage
    assert ramp.GetPixelFormatName() == 'Mono8'
    assert ramp.GetPrivateData() is None or 'void *' in repr(ramp.GetPrivateData())
    assert PyTav.Image.GetImageStatusDescription(PyTav.IMAGE_NO_ERROR).startswith('Image')
    before = PyTav.Image.GetDefaultColorProcessing()
    try:
        ramp.SetDefaultColorProcessing(PyTav.BILINEAR)
        assert _PyTav._SWIG_ImgPtr_GetDefaultColorProcessing(PyTav.ImagePtr()) == PyTav.BILINEAR
        assert _PyTav.IImage_GetDefaultColorProcessing() == PyTav.BILINEAR
    finally:
        PyTav.Image.SetDefaultColorProcessing(before)
    copy = PyTav.Image.Create()
    copy.DeepCopy(ramp)
    assert copy.GetNDArray().tolist() == ramp.GetNDArray().tolist()
    with pytest.raises(ValueError, match=r"'_SWIG_ImgPtr_DeepCopy', argument 2 of type 'Tavrin::ImagePtr const'"):
        copy.DeepCopy(None)
