"""User buffers: the camera streams into memory the program hands over as bytearrays or numpy
arrays. Each object's own length bounds the size given for it, the memory stays held while the
camera may write into it, and buffers too small for the payload are refused with both sizes."""
import gc

import numpy as np
import pytest

import PyTav

PAYLOAD = 64 * 48  # the camera fixture's Mono8 frames


@pytest.fixture
def user_camera(camera):
    camera.SetBufferOwnership(PyTav.BUFFER_OWNERSHIP_USER)
    yield camera
    if camera.IsStreaming():
        camera.EndAcquisition()
    camera.SetBufferOwnership(PyTav.BUFFER_OWNERSHIP_SYSTEM)


def addresses(objects):
    return {np.frombuffer(o, np.uint8).__array_interface__['data'][0] for o in objects}


def frames_land_in(camera, starts):
    camera.BeginAcquisition()
    try:
        for _ in range(4):
            image = camera.GetNextImage(2000)
            assert np.asarray(image).__array_interface__['data'][0] in starts
            image.Release()
    finally:
        camera.EndAcquisition()


def error_of(call, *args):
    with pytest.raises(PyTav.TavrinException) as caught:
        call(*args)
    return caught.value.errorcode, str(caught.value)


@pytest.mark.parametrize('make', [bytearray, lambda n: np.zeros(n, np.uint8)], ids=['bytearray', 'ndarray'])
def test_frames_land_in_the_programs_buffers_which_stay_held(user_camera, make):
    buffers = [make(PAYLOAD) for _ in range(3)]
    starts = addresses(buffers)
    user_camera.SetUserBuffers(buffers, 3, PAYLOAD)
    assert (user_camera.GetUserBufferCount(), user_camera.GetUserBufferSize()) == (3, PAYLOAD)
    if isinstance(buffers[0], bytearray):
        with pytest.raises(BufferError):  # held: its memory cannot move
            buffers[0].extend(b'x')
    del buffers
    gc.collect()
    frames_land_in(user_camera, starts)


def test_one_block_is_cut_into_payload_sized_buffers(user_camera):
    block = np.zeros(3 * PAYLOAD + 100, np.uint8)
    start = block.__array_interface__['data'][0]
    user_camera.SetUserBuffers(block, block.nbytes)
    assert (user_camera.GetUserBufferCount(), user_camera.GetUserBufferSize()) == (3, PAYLOAD)
    frames_land_in(user_camera, {start, start + PAYLOAD, start + 2 * PAYLOAD})


@pytest.mark.parametrize('args, code, words', [
    ((bytearray(100), 4096), PyTav.TAVRIN_ERR_BUFFER_TOO_SMALL, 'holds 100 bytes, fewer than the 4096'),
    (([bytearray(PAYLOAD), bytearray(10)], 2, PAYLOAD), PyTav.TAVRIN_ERR_BUFFER_TOO_SMALL,
     'ppMemBuffers[1] holds 10 bytes, fewer than the 3072'),
    (([bytearray(PAYLOAD)], 2, PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'bufferCount is 2, but ppMemBuffers holds 1'),
    ((bytes(PAYLOAD), PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'writable bytes-like'),
    ((None, PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'writable bytes-like'),
    ((PyTav.gcstring('x'), PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'writable bytes-like'),
    (([b'x' * PAYLOAD], 1, PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'writable bytes-like'),
    ((None, 1, PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'list of writable'),
    ((bytearray(PAYLOAD), 1, PAYLOAD), PyTav.TAVRIN_ERR_INVALID_PARAMETER, 'ppMemBuffers[0] must be a writable'),
])
def test_memory_smaller_than_its_size_or_not_writable_is_refused(user_camera, args, code, words):
    before = user_camera.GetUserBufferCount()
    found, message = error_of(user_camera.SetUserBuffers, *args)
    assert found == code and words in message
    assert user_camera.GetUserBufferCount() == before


def test_buffers_smaller_than_the_payload_are_refused_at_the_start_naming_both_sizes(user_camera):
    user_camera.SetUserBuffers([bytearray(PAYLOAD // 2) for _ in range(3)], 3, PAYLOAD // 2)
    code, message = error_of(user_camera.BeginAcquisition)
    assert code == PyTav.TAVRIN_ERR_BUFFER_TOO_SMALL
    assert '1536 bytes' in message and '3072 bytes' in message
    assert not user_camera.IsStreaming()
    # A block too small for one payload is refused when it is handed over.
    code, message = error_of(user_camera.SetUserBuffers, bytearray(PAYLOAD - 1), PAYLOAD - 1)
    assert code == PyTav.TAVRIN_ERR_BUFFER_TOO_SMALL and '3071 bytes' in message and '3072 bytes' in message
