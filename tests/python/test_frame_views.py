"""Zero-copy views of image pixels (numpy.asarray(image), memoryview(image)): they read the
image's own buffer, and that buffer stays theirs until the last view goes, whatever happens to
the image, the acquisition or the camera meanwhile."""
import gc
import sys

import numpy as np
import pytest

import PyTav

BUFFERS = 3


def base_of(array):
    while isinstance(array, np.ndarray) or isinstance(array, memoryview):
        array = array.base if isinstance(array, np.ndarray) else array.obj
    return array


@pytest.fixture
def streaming(camera):
    """The camera acquiring into three buffers, OldestFirst, with a changing picture."""
    camera.TLStream.StreamBufferCountMode.SetValue(PyTav.StreamBufferCountMode_Manual)
    camera.TLStream.StreamBufferCountManual.SetValue(BUFFERS)
    camera.BeginAcquisition()
    return camera


def grab_and_release(camera, count):
    for _ in range(count):
        camera.GetNextImage(2000).Release()


def test_a_view_reads_the_frame_buffer_in_place(streaming):
    image = streaming.GetNextImage(2000)
    pixels = np.asarray(image)
    assert pixels.shape == (48, 64) and pixels.dtype == np.uint8
    assert not pixels.flags.writeable and not pixels.flags.owndata
    assert type(base_of(pixels)).__name__ == 'FrameView'
    # Two views share the buffer; GetNDArray keeps its copy.
    assert np.shares_memory(pixels, np.asarray(image))
    assert not np.shares_memory(pixels, image.GetNDArray())
    assert (pixels == image.GetNDArray()).all()
    view = memoryview(image)
    assert (view.readonly, view.shape, view.strides, view.format) == (True, (48, 64), (64, 1), 'B')
    with pytest.raises(ValueError, match='read-only'):
        pixels[0, 0] = 1
    image.Release()


@pytest.mark.parametrize('end', [
    pytest.param(lambda camera, image: image.Release(), id='release'),
    pytest.param(lambda camera, image: (camera.EndAcquisition(), camera.BeginAcquisition()), id='end-acquisition'),
    pytest.param(lambda camera, image: (camera.EndAcquisition(), camera.DeInit(), camera.Init(),
                                        camera.BeginAcquisition()), id='deinit'),
])
def test_a_view_outliving_its_image_keeps_the_right_pixels(streaming, end):
    image = streaming.GetNextImage(2000)
    expected = image.GetNDArray()
    pixels = np.asarray(image)
    end(streaming, image)
    del image
    gc.collect()
    # More frames than there are buffers: any buffer handed back under the view is overwritten.
    frames = [streaming.GetNextImage(2000) for _ in range(BUFFERS)]
    assert not any(np.shares_memory(pixels, np.asarray(frame)) for frame in frames)
    for frame in frames:
        frame.Release()
    grab_and_release(streaming, 2 * BUFFERS)
    assert (pixels == expected).all()


def test_a_view_outlives_the_camera(cameras):
    camera = cameras.GetByIndex(0)
    camera.Init()
    camera.BeginAcquisition()
    image = camera.GetNextImage(2000)
    expected, pixels = image.GetNDArray(), np.asarray(image)
    del image
    camera.EndAcquisition()
    camera.DeInit()
    del camera
    cameras.Clear()
    gc.collect()
    assert (pixels == expected).all()


def test_pinned_buffers_are_counted_and_the_pool_refills(streaming):
    stream = streaming.TLStream
    image = streaming.GetNextImage(2000)
    pixels = np.asarray(image)
    assert streaming.GetNumImagesInUse() == 1
    image.Release()
    assert not image.IsInUse()
    assert streaming.GetNumImagesInUse() == 1  # pinned by the view
    assert stream.StreamAnnouncedBufferCount.GetValue() == BUFFERS + 1  # a replacement keeps the pool full
    grab_and_release(streaming, 2 * BUFFERS)
    del pixels
    assert streaming.GetNumImagesInUse() == 0
    assert stream.StreamAnnouncedBufferCount.GetValue() == BUFFERS  # the surplus buffer is set aside
    grab_and_release(streaming, 2 * BUFFERS)


def test_a_loop_keeping_each_array_past_release_never_sees_it_rewritten(streaming):
    # The usual grab loop: the array of frame N lives until frame N+1 replaces it, so every frame
    # is pinned at its Release. The buffer the previous array lets go of becomes the next
    # replacement; no held array is ever written again.
    stream, held = streaming.TLStream, []
    for _ in range(6 * BUFFERS):
        image = streaming.GetNextImage(2000)
        pixels = np.asarray(image)
        held.append((pixels, pixels.copy()))
        image.Release()
        if len(held) > 2:
            held.pop(0)
        assert stream.StreamAnnouncedBufferCount.GetValue() == BUFFERS + len(held)
        assert all((array == snapshot).all() for array, snapshot in held)
    addresses = {array.__array_interface__['data'][0] for array, _ in held}
    assert len(addresses) == len(held)
    del pixels
    held.clear()
    assert streaming.GetNumImagesInUse() == 0
    assert stream.StreamAnnouncedBufferCount.GetValue() == BUFFERS


MONO8 = PyTav.PixelFormat_Mono8
PIXELS = [[0, 1, 2, 3], [4, 5, 6, 7]]


@pytest.mark.parametrize('reuse', [
    pytest.param(lambda image, other: image.DeepCopy(other), id='deep-copy-into'),
    pytest.param(lambda image, other: other.Convert(image, MONO8), id='convert-into'),
    pytest.param(lambda image, other: image.ResetImage(4, 2, 0, 0, MONO8, np.full(8, 9, np.uint8)), id='reset-over'),
    pytest.param(lambda image, other: image.Release(), id='release'),
])
def test_a_view_of_an_images_own_memory_survives_its_reuse(reuse):
    image = PyTav.Image.Create(4, 2, 0, 0, MONO8, np.arange(8, dtype=np.uint8))
    other = PyTav.Image.Create(4, 2, 0, 0, MONO8, np.full(8, 200, np.uint8))
    pixels = np.asarray(image)
    reuse(image, other)
    del image
    gc.collect()
    assert pixels.tolist() == PIXELS


def test_a_view_keeps_the_callers_array_until_it_goes():
    data = np.arange(8, dtype=np.uint8)
    image = PyTav.Image.Create()
    image.ResetImage(4, 2, 0, 0, MONO8, data)
    held = sys.getrefcount(data)
    view = memoryview(image)
    image.Release()
    assert sys.getrefcount(data) == held  # the image let go; the view still reads the array
    assert view.tolist() == PIXELS
    del view
    assert sys.getrefcount(data) == held - 1


@pytest.mark.parametrize('make, error', [
    (lambda: PyTav.Image.Create(4, 2, 0, 0, PyTav.PixelFormat_Mono12p, np.zeros(12, np.uint8)), 'packed'),
    (lambda: PyTav.Image.Create(), 'no pixels'),
])
def test_images_a_view_cannot_describe_are_refused(make, error):
    image = make()
    with pytest.raises(BufferError, match=error):
        memoryview(image)
    with pytest.raises(PyTav.TavrinException):  # numpy falls back to GetNDArray, which says why
        np.asarray(image)
