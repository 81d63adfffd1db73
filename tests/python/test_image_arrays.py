"""Image pixels as numpy arrays: shapes, element types, strides, read-only copies."""
import threading

import numpy as np
import pytest

import _PyTav
import PyTav


def make(fmt, width, height, data):
    return PyTav.Image.Create(width, height, 0, 0, fmt, np.ascontiguousarray(data))


def sdk_error(call):
    with pytest.raises(PyTav.TavrinException):
        call()
    return PyTav.TavrinException.errorcode, PyTav.TavrinException.message


RAMP = np.arange(480 * 640 * 3, dtype=np.uint32)


@pytest.mark.parametrize('fmt, channels, dtype', [
    (PyTav.PixelFormat_Mono8, 1, np.uint8),
    (PyTav.PixelFormat_Mono16, 1, np.uint16),
    (PyTav.PixelFormat_RGB8, 3, np.uint8),
    (PyTav.PixelFormat_Mono10, 1, np.uint16),
])
def test_shaped_array_describes_the_pixels_by_shape_and_strides(fmt, channels, dtype):
    pixels = (RAMP[:480 * 640 * channels] % 251).astype(dtype).reshape((480, 640, channels))
    image = make(fmt, 640, 480, pixels)
    array = image.GetNDArray()
    e = np.dtype(dtype).itemsize
    assert array.dtype == dtype
    assert array.shape == ((480, 640) if channels == 1 else (480, 640, channels))
    assert array.strides == ((image.GetStride(), e) if channels == 1 else (image.GetStride(), channels * e, e))
    assert not array.flags.writeable and array.flags.owndata
    assert np.array_equal(array.reshape(pixels.shape), pixels)
    with pytest.raises(ValueError, match='read-only'):
        array[0, 0] = 1


def test_every_call_returns_a_new_copy_that_later_changes_do_not_reach():
    image = make(PyTav.PixelFormat_Mono8, 4, 2, np.arange(8, dtype=np.uint8))
    first, flat = image.GetNDArray(), image.GetData()
    second = image.GetNDArray()
    assert first is not second and first.ctypes.data != second.ctypes.data
    image.ResetImage(4, 2, 0, 0, PyTav.PixelFormat_Mono8, np.full(8, 9, np.uint8))
    assert image.GetNDArray().tolist() == [[9] * 4] * 2
    image.Release()
    assert first.tolist() == [[0, 1, 2, 3], [4, 5, 6, 7]] and flat.tolist() == list(range(8))


def test_a_packed_format_is_refused_by_the_shaped_array_and_given_raw_by_the_flat_one():
    raw = np.arange(15, dtype=np.uint8)  # 10 pixels of 12 bits
    image = make(PyTav.PixelFormat_Mono12p, 10, 1, raw)
    assert sdk_error(image.GetNDArray) == (
        _PyTav.TAVRIN_ERR_NOT_IMPLEMENTED,
        'The current pixel format is not supported. Please convert the image to a supported format.')
    flat = image.GetData()
    assert flat.dtype == np.uint8 and flat.shape == (image.GetImageSize(),) and flat.tolist() == raw.tolist()
    assert not flat.flags.writeable


def test_flat_array_of_float_pixels_has_a_quarter_as_many_elements_as_bytes():
    values = np.array([[0.5, -1.25, 3.0]], dtype=np.float32)
    image = make(PyTav.PixelFormat_Mono32f, 3, 1, values)
    assert image.GetPixelFormatIntType() == PyTav.IntType_FLOAT32
    flat = image.GetData()
    assert flat.dtype == np.float32 and flat.tolist() == [0.5, -1.25, 3.0]


def test_released_or_empty_images_raise_instead_of_reading_missing_memory():
    image = make(PyTav.PixelFormat_Mono8, 4, 2, np.zeros(8, np.uint8))
    image.Release()
    code, _ = sdk_error(image.GetNDArray)
    assert code == _PyTav.TAVRIN_ERR_INVALID_BUFFER
    assert sdk_error(image.GetData)[0] == _PyTav.TAVRIN_ERR_INVALID_BUFFER  # the class layer's, as GetNDArray
    empty = PyTav.Image.Create()
    assert sdk_error(empty.GetNDArray)[0] == _PyTav.TAVRIN_ERR_NOT_IMPLEMENTED


def test_the_interface_family_builds_the_same_arrays():
    image = make(PyTav.PixelFormat_Mono8, 2, 2, np.arange(4, dtype=np.uint8))
    interface = image.get()
    assert type(interface) is PyTav.IImage
    assert _PyTav.IImage_GetNDArray(interface).tolist() == [[0, 1], [2, 3]]
    assert _PyTav.IImage_GetData(interface).tolist() == [0, 1, 2, 3]
    with pytest.raises(NotImplementedError) as info:
        _PyTav.IImage_GetData(5)
    assert str(info.value).endswith("Tavrin::IImage::GetData() const\n    Tavrin::IImage::GetData()\n")


def test_threads_building_arrays_at_once_neither_deadlock_nor_mix_up_copies():
    image = make(PyTav.PixelFormat_Mono16, 64, 32, np.arange(64 * 32, dtype=np.uint16))
    expected = int(np.arange(64 * 32).sum())
    sums = []

    def work():
        for _ in range(200):
            sums.append(int(image.GetNDArray().sum()) + int(image.GetData().sum()))

    threads = [threading.Thread(target=work) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(timeout=60)
    assert not any(t.is_alive() for t in threads)
    assert sums == [2 * expected] * 800
