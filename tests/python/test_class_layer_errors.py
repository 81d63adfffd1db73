"""Errors of the class layer that say what to do: time-out families, every buffer held, unknown
feature names with the closest ones, numpy numbers, and enumeration entries by name or IntEnum."""
import numpy
import pytest

import _PyTav
import PyTav

from conftest import HEIGHT, WIDTH


@pytest.fixture
def no_frames(camera):
    camera.TriggerSelector.SetValue(PyTav.TriggerSelector_FrameStart)
    camera.TriggerSource.SetValue(PyTav.TriggerSource_Software)
    camera.TriggerMode.SetValue(PyTav.TriggerMode_On)
    return camera


@pytest.mark.parametrize('timeout', [50, 300])  # within one wait slice, and over several
def test_a_time_out_is_a_timeout_error_and_still_a_tavrin_exception(no_frames, timeout):
    no_frames.BeginAcquisition()
    with pytest.raises(TimeoutError) as error:
        no_frames.GetNextImage(timeout)
    assert isinstance(error.value, PyTav.TavrinException) and isinstance(error.value, PyTav.TavrinTimeoutError)
    assert error.value.errorcode == PyTav.TAVRIN_ERR_TIMEOUT
    assert str(error.value).startswith(f'Tavrin: No image arrived within {timeout} ms.')
    assert 'held by the program' not in str(error.value)


def test_a_time_out_while_the_program_holds_every_buffer_says_so(camera):
    stream = camera.TLStream
    stream.StreamBufferCountMode.SetValue(PyTav.StreamBufferCountMode_Manual)
    stream.StreamBufferCountManual.SetValue(3)
    camera.BeginAcquisition()
    held = [camera.GetNextImage(2000) for _ in range(3)]
    with pytest.raises(PyTav.TavrinTimeoutError) as error:
        camera.GetNextImage(150)
    text = '3 of 3 buffers are held by the program; release images or raise the buffer count'
    assert error.value.message == text and text in str(error.value)
    held.pop().Release()
    camera.GetNextImage(2000).Release()  # a buffer back: frames come again
    for image in held:
        image.Release()
    camera.EndAcquisition()
    stream.StreamBufferCountMode.SetValue(PyTav.StreamBufferCountMode_Auto)


def test_other_errors_of_a_wait_keep_their_family(camera):
    with pytest.raises(PyTav.TavrinException) as error:
        camera.GetNextImage(100)  # not acquiring
    assert not isinstance(error.value, TimeoutError)


@pytest.mark.parametrize('lookup', [lambda camera, name: camera.node(name),
                                    lambda camera, name: camera.GetNodeMap()[name]], ids=['node', 'index'])
def test_an_unknown_feature_name_names_the_closest(camera, lookup):
    assert lookup(camera, 'ExposureTime').GetName() == 'ExposureTime'
    with pytest.raises(KeyError) as error:
        lookup(camera, 'ExposureTim')
    assert isinstance(error.value, PyTav.FeatureNotFoundError)
    assert error.value.name == 'ExposureTim' and 'ExposureTime' in error.value.closest
    assert str(error.value).startswith("no feature named 'ExposureTim'; closest: ExposureTime")
    assert 'Width' in camera.GetNodeMap() and 'Widht' not in camera.GetNodeMap()


def test_numpy_numbers_are_taken_where_the_module_refuses_them(camera):
    camera.BeginAcquisition()
    with pytest.raises((TypeError, NotImplementedError)):
        _PyTav._SWIG_CamPtr_GetNextImage(camera, numpy.int64(2000))  # the module itself keeps refusing
    camera.GetNextImage(numpy.int64(2000)).Release()
    camera.GetNextImage(numpy.uint32(2000), numpy.int8(0)).Release()
    camera.EndAcquisition()
    camera.PixelFormat.SetValue(numpy.int64(PyTav.PixelFormat_Mono16))
    assert camera.PixelFormat.GetValue() == PyTav.PixelFormat_Mono16
    assert camera.ReadPort(numpy.uint32(WIDTH)) == camera.ReadPort(WIDTH)  # a generated method of one form
    with pytest.raises(TypeError, match=r"^in method '_SWIG_CamPtr_ReadPort', argument 2 of type"):
        camera.ReadPort(numpy.array([WIDTH, HEIGHT]))  # an array is no number: the module's own error


def test_typed_enumerations_are_intenums_by_member_int_or_name(camera):
    assert PyTav.PixelFormat.Mono8 == PyTav.PixelFormat_Mono8 and PyTav.TriggerMode.On == PyTav.TriggerMode_On
    assert type(PyTav.PixelFormat_Mono8) is int  # the module's constants stay plain ints
    camera.PixelFormat.SetValue('Mono16')
    assert camera.PixelFormat.GetValue() is PyTav.PixelFormat.Mono16 and camera.PixelFormat() is PyTav.PixelFormat.Mono16
    camera.PixelFormat.SetValue(PyTav.PixelFormat.Mono8)
    assert repr(camera.PixelFormat.GetValue()) == '<PixelFormat.Mono8: %d>' % PyTav.PixelFormat_Mono8
    camera.PixelFormat.SetValue(PyTav.PixelFormat_Mono16)  # an int is still taken
    assert camera.PixelFormat.GetValue() is PyTav.PixelFormat.Mono16
    with pytest.raises(TypeError, match=r'^PixelFormat entry expected, got TriggerMode\.On$'):
        camera.PixelFormat.SetValue(PyTav.TriggerMode.On)
    with pytest.raises(PyTav.TavrinValueError, match=r"^PixelFormat has no entry 'Mono9'; closest: Mono8"):
        camera.PixelFormat.SetValue('Mono9')
    assert camera.PixelFormat.GetValue() is PyTav.PixelFormat.Mono16, 'refused values leave the feature as it was'


def test_every_typed_enumeration_has_an_intenum_named_as_its_stub_says():
    import re
    stubs = open(PyTav.__file__ + 'i').read()
    declared = dict(re.findall(r'^class (\w+)\(IntEnum\):\n((?:    \w+ = \.\.\.\n)+)', stubs, re.M))
    assert len(declared) == len(PyTav._ENUMERATIONS) > 150
    for name, body in declared.items():
        assert list(getattr(PyTav, name).__members__) == re.findall(r'    (\w+) = ', body), name
