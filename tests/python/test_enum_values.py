"""SDK enumeration arguments and fields take any signed 32-bit int. Values that name no enumerator
are refused by the operations that act on them, passed on where the SDK decides what a value means,
and kept as they are in plain records; none of them is undefined behaviour (which the sanitizer run
would report)."""
import numpy as np
import pytest

import _PyTav
import PyTav

OUTSIDE = [-1, 12345, 2**31 - 1, -2**31]


def error_code(call, *args):
    with pytest.raises(PyTav.TavrinException) as caught:
        call(*args)
    return caught.value.errorcode


@pytest.fixture
def image():
    return PyTav.Image.Create(8, 8, 0, 0, PyTav.PixelFormat_BayerRG8, np.arange(64, dtype=np.uint8))


@pytest.mark.parametrize('value', OUTSIDE)
def test_unknown_buffer_ownership_is_refused(camera, value):
    assert error_code(camera.SetBufferOwnership, value) == PyTav.TAVRIN_ERR_INVALID_PARAMETER
    assert camera.GetBufferOwnership() == PyTav.BUFFER_OWNERSHIP_SYSTEM


@pytest.mark.parametrize('set_default', [
    _PyTav.Image_SetDefaultColorProcessing,
    _PyTav.IImage_SetDefaultColorProcessing,
    lambda value: _PyTav._SWIG_ImgPtr_SetDefaultColorProcessing(PyTav.ImagePtr(), value),
], ids=['Image', 'IImage', 'ImagePtr'])
@pytest.mark.parametrize('value', OUTSIDE)
def test_unknown_default_colour_processing_is_refused(set_default, value):
    before = PyTav.Image.GetDefaultColorProcessing()
    assert error_code(set_default, value) == PyTav.TAVRIN_ERR_INVALID_PARAMETER
    assert PyTav.Image.GetDefaultColorProcessing() == before


@pytest.mark.parametrize('value', OUTSIDE)
def test_unknown_colour_processing_is_refused_by_convert(image, value):
    assert error_code(image.Convert, PyTav.PixelFormat_RGB8, value) == PyTav.TAVRIN_ERR_INVALID_PARAMETER


@pytest.mark.parametrize('value', OUTSIDE + [PyTav.NUM_STATISTICS_CHANNELS + 1])
def test_unknown_statistics_channel_is_refused(image, value):
    assert error_code(image.CalculateChannelStatistics, value) == PyTav.TAVRIN_ERR_INVALID_PARAMETER
    assert error_code(PyTav.ChannelStatistics, image, value) == PyTav.TAVRIN_ERR_INVALID_PARAMETER


def test_unknown_image_status_has_a_description_of_its_own():
    known = PyTav.Image.GetImageStatusDescription(PyTav.IMAGE_CRC_CHECK_FAILED)
    assert known == 'Image failed CRC check.'
    for value in OUTSIDE[1:]:
        assert PyTav.Image.GetImageStatusDescription(value) == 'Unknown image status.'


@pytest.mark.parametrize('value', [12345, 2**31 - 1, -2**31, PyTav.LOG_LEVEL_OFF])
def test_any_logging_threshold_is_kept(system, value):
    before = system.GetLoggingEventPriorityLevel()
    try:
        system.SetLoggingEventPriorityLevel(value)
        assert system.GetLoggingEventPriorityLevel() == value
    finally:
        system.SetLoggingEventPriorityLevel(before)


@pytest.mark.parametrize('record, field', [
    (PyTav.ActionCommandResult, 'Status'),
    (PyTav.CCMSettings, 'Type'),
    (PyTav.CCMSettings, 'Sensor'),
    (PyTav.CCMSettings, 'ColorTemperature'),
    (PyTav.TIFFOption, 'compression'),
])
def test_record_fields_keep_any_value(record, field):
    instance = record()
    for value in OUTSIDE:
        setattr(instance, field, value)
        assert getattr(instance, field) == value


@pytest.mark.parametrize('value', [-1, 0, 9, 2**31 - 1])
def test_unknown_tiff_compression_is_refused_by_save(image, tmp_path, value):
    option = PyTav.TIFFOption()
    option.compression = value
    path = str(tmp_path / 'unknown.tif')
    assert error_code(image.Save, path, option) == PyTav.TAVRIN_ERR_INVALID_PARAMETER
    assert not (tmp_path / 'unknown.tif').exists()
