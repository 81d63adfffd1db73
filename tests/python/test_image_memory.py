"""Images made from and reset over numpy arrays: what is refused, what is copied, and how long
an array whose memory an image uses stays alive."""
import gc
import sys

import numpy as np
import pytest

import _PyTav
import PyTav

MONO8 = PyTav.PixelFormat_Mono8
# The handle that keeps alive the raw image the interface family's functions are given.
IMAGE = PyTav.Image.Create()


def sdk_error(call, *args):
    with pytest.raises(PyTav.TavrinException):
        call(*args)
    return PyTav.TavrinException.errorcode, PyTav.TavrinException.message


@pytest.mark.parametrize('call, function', [
    (lambda data: _PyTav.Image_Create(4, 2, 0, 0, MONO8, data), '_wrap_Image_Create__SWIG_2'),
    (lambda data: _PyTav.Image_Create(4, 2, 0, 0, MONO8, data, PyTav.PAYLOAD_TYPE_IMAGE, 8),
     '_wrap_Image_Create__SWIG_3'),
    (lambda data: PyTav.Image.Create().ResetImage(4, 2, 0, 0, MONO8, data), '_wrap__SWIG_ImgPtr_ResetImage__SWIG_1'),
    (lambda data: _PyTav.IImage_ResetImage(IMAGE.get(), 4, 2, 0, 0, MONO8, data,
                                           PyTav.PAYLOAD_TYPE_IMAGE, 8), '_wrap_IImage_ResetImage__SWIG_2'),
])
def test_pdata_must_be_a_numpy_array(call, function):
    data = bytearray(8)
    before = sys.getrefcount(data)
    assert sdk_error(call, data) == (_PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'Last argument is not a NumPy array.')
    assert function in PyTav.TavrinException.fullmessage
    assert sys.getrefcount(data) == before


@pytest.mark.parametrize('data, code', [
    (np.zeros(7, np.uint8), _PyTav.TAVRIN_ERR_BUFFER_TOO_SMALL),            # one byte short
    (np.zeros((4, 4), np.uint8)[:, ::2], _PyTav.TAVRIN_ERR_INVALID_PARAMETER),  # not contiguous
    (np.zeros(16, np.uint8)[::-2], _PyTav.TAVRIN_ERR_INVALID_PARAMETER),    # runs backwards
])
def test_arrays_the_sdk_would_read_past_or_wrongly_are_refused(data, code):
    assert sdk_error(PyTav.Image.Create, 4, 2, 0, 0, MONO8, data)[0] == code
    image = PyTav.Image.Create()
    before = sys.getrefcount(data)
    assert sdk_error(image.ResetImage, 4, 2, 0, 0, MONO8, data)[0] == code
    assert sys.getrefcount(data) == before


def test_dispatch_only_counts_arguments():
    assert _PyTav.Image_Create.__doc__.endswith(
        'a NumPy array containing 8-bit unsigned ints representing the image data\n(replaces the void* pData argument).\n')
    with pytest.raises(NotImplementedError) as info:
        _PyTav.Image_Create(4, 2, 0)
    assert str(info.value).endswith(
        "    Tavrin::Image::Create()\n    Tavrin::Image::Create(Tavrin::ImagePtr const)\n"
        "    Tavrin::Image::Create(size_t,size_t,size_t,size_t,Tavrin::PixelFormatEnums,void *)\n"
        "    Tavrin::Image::Create(size_t,size_t,size_t,size_t,Tavrin::PixelFormatEnums,void *,"
        "Tavrin::PayloadTypeInfoIDs,size_t)\n")
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'Image_Create', argument 1 of type "
                                         r"'Tavrin::ImagePtr const'$"):
        PyTav.Image.Create(None)


def test_create_copies_the_array_and_keeps_no_reference():
    data = np.arange(8, dtype=np.uint8)
    before = sys.getrefcount(data)
    image = PyTav.Image.Create(4, 2, 1, 3, MONO8, data)
    data[0] = 99
    assert sys.getrefcount(data) == before
    assert image.GetNDArray().tolist() == [[0, 1, 2, 3], [4, 5, 6, 7]]
    assert (image.GetXOffset(), image.GetYOffset(), image.GetWidth(), image.GetHeight()) == (1, 3, 4, 2)
    copy = PyTav.Image.Create(image)
    assert copy != image and copy.GetNDArray().tolist() == image.GetNDArray().tolist()


@pytest.mark.parametrize('end', [
    lambda image: image.Release(),
    lambda image: image.ResetImage(2, 2, 0, 0, MONO8),
    lambda image: image.ResetImage(8, 1, 0, 0, MONO8, np.zeros(8, np.uint8)),
    lambda image: PyTav.Image.Create(1, 1, 0, 0, MONO8, np.zeros(1, np.uint8)).Convert(image, MONO8),
    lambda image: None,  # the image is dropped below
])
def test_reset_uses_the_array_in_place_for_as_long_as_the_image_does(end):
    data = np.arange(8, dtype=np.uint8)
    before = sys.getrefcount(data)
    image = PyTav.Image.Create()
    image.ResetImage(4, 2, 0, 0, MONO8, data)
    assert sys.getrefcount(data) == before + 1
    assert not image.IsInUse()
    data[0] = 42  # the image reads the array's own memory
    assert image.GetNDArray()[0, 0] == 42
    end(image)
    del image
    gc.collect()
    assert sys.getrefcount(data) == before


def test_reset_with_payload_type_and_size():
    data = np.arange(12, dtype=np.uint8)
    image = PyTav.Image.Create()
    image.ResetImage(4, 2, 0, 0, MONO8, data, PyTav.PAYLOAD_TYPE_IMAGE, 12)
    assert image.GetBufferSize() == 12 and image.GetNDArray().tolist() == [[0, 1, 2, 3], [4, 5, 6, 7]]
    assert sdk_error(image.ResetImage, 4, 2, 0, 0, MONO8, data, PyTav.PAYLOAD_TYPE_IMAGE, 13)[0] == \
        _PyTav.TAVRIN_ERR_BUFFER_TOO_SMALL
