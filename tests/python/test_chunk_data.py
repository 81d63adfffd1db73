"""Chunk data of acquired images, inference results decoded from raw bytes, and the inference and
device-event records."""
import sys
import textwrap

import pytest

import _PyTav
import PyTav

RECT, CIRCLE, ROTATED = (_PyTav.INFERENCE_BOX_TYPE_RECTANGLE, _PyTav.INFERENCE_BOX_TYPE_CIRCLE,
                         _PyTav.INFERENCE_BOX_TYPE_ROTATED_RECTANGLE)
INT64_GETTERS = ['GetCRC', 'GetCompressionMode', 'GetCounterValue', 'GetEncoderValue', 'GetExposureEndLineStatusAll',
                 'GetFrameID', 'GetHeight', 'GetImage', 'GetInferenceFrameId', 'GetInferenceResult', 'GetLinePitch',
                 'GetLineStatusAll', 'GetOffsetX', 'GetOffsetY', 'GetPartSelector', 'GetPixelDynamicRangeMax',
                 'GetPixelDynamicRangeMin', 'GetScanLineSelector', 'GetSequencerSetActive', 'GetSerialDataLength',
                 'GetStreamChannelID', 'GetTimestamp', 'GetTimestampLatchValue', 'GetTransferBlockID',
                 'GetTransferQueueCurrentBlockCount', 'GetWidth']
FLOAT64_GETTERS = ['GetBlackLevel', 'GetCompressionRatio', 'GetExposureTime', 'GetGain', 'GetInferenceConfidence',
                   'GetScan3dAxisMax', 'GetScan3dAxisMin', 'GetScan3dCoordinateOffset',
                   'GetScan3dCoordinateReferenceValue', 'GetScan3dCoordinateScale', 'GetScan3dInvalidDataValue',
                   'GetScan3dTransformValue', 'GetTimerValue']


def set_node(node_map, name, value):
    node = node_map.GetNode(name)
    if isinstance(value, str):
        PyTav.CValuePtr(node).FromString(value)
    else:
        pointer = {bool: PyTav.CBooleanPtr, float: PyTav.CFloatPtr, int: PyTav.CIntegerPtr}[type(value)]
        pointer(node).SetValue(value)


@pytest.fixture
def chunk_camera(camera):
    node_map = camera.GetNodeMap()
    set_node(node_map, 'ChunkModeActive', True)
    yield camera, node_map
    set_node(node_map, 'ChunkModeActive', False)


def camera_boxes(frame_id, width, height):
    """The boxes the simulated camera encodes for a frame (sdk/sim/internal/InferenceBoxes.h)."""
    f = frame_id
    return [(RECT, 1, (50 + f % 50) / 100, (f % 32, f % 16, f % 32 + 16, f % 16 + 8)),
            (CIRCLE, 2, 0.875, (width // 2, height // 2, 4 + f % 8)),
            (ROTATED, 3, 0.75, (1, 2, width - 1, height - 2, (f % 24) * 15 - 180))]


def decoded(box):
    if box.boxType == RECT:
        r = box.rect
        shape = (r.topLeftXCoord, r.topLeftYCoord, r.bottomRightXCoord, r.bottomRightYCoord)
    elif box.boxType == CIRCLE:
        shape = (box.circle.centerXCoord, box.circle.centerYCoord, box.circle.radius)
    else:
        r = box.rotatedRect
        shape = (r.topLeftXCoord, r.topLeftYCoord, r.bottomRightXCoord, r.bottomRightYCoord, r.rotationAngle)
    return box.boxType, box.classId, pytest.approx(box.confidence, abs=1e-6), shape


def test_chunk_values_equal_what_the_camera_sent_with_each_frame(chunk_camera):
    camera, node_map = chunk_camera
    set_node(node_map, 'TriggerMode', 'On')
    set_node(node_map, 'TriggerSource', 'Software')
    set_node(node_map, 'CounterEventSource', 'ExposureEnd')
    PyTav.CCommandPtr(node_map.GetNode('CounterReset')).Execute()
    camera.BeginAcquisition()
    try:
        seen = []
        for exposure, gain in [(1000.0 + 250 * i, 0.5 * i) for i in range(6)]:
            set_node(node_map, 'ExposureTime', exposure)
            set_node(node_map, 'Gain', gain)
            PyTav.CCommandPtr(node_map.GetNode('TriggerSoftware')).Execute()
            image = camera.GetNextImage(1000)
            chunks = image.GetChunkData()
            assert type(chunks) is PyTav.ChunkData
            assert chunks.GetFrameID() == image.GetFrameID() and type(chunks.GetFrameID()) is int
            assert chunks.GetTimestamp() == image.GetTimeStamp()
            assert chunks.GetExposureTime() == exposure and type(chunks.GetExposureTime()) is float
            assert chunks.GetGain() == gain
            assert (chunks.GetWidth(), chunks.GetHeight(), chunks.GetOffsetX()) == (64, 48, 0)
            assert chunks.GetCounterValue() == len(seen) + 1, 'one exposure end per frame'
            boxes = chunks.GetInferenceBoundingBoxResult()
            assert [decoded(boxes.GetBoxAt(i)) for i in range(boxes.GetBoxCount())] == \
                camera_boxes(chunks.GetFrameID(), 64, 48)
            # The interface's functions read the same object.
            assert _PyTav.IChunkData_GetFrameID(chunks) == chunks.GetFrameID()
            seen.append(chunks.GetFrameID())
            image.Release()
        assert seen == sorted(set(seen))
    finally:
        camera.EndAcquisition()
        set_node(node_map, 'TriggerMode', 'Off')
        set_node(node_map, 'CounterEventSource', 'Off')


def test_chunks_the_camera_did_not_send_raise_the_sdk_error(chunk_camera):
    camera, _ = chunk_camera
    camera.BeginAcquisition()
    try:
        image = camera.GetNextImage(1000)
        chunks = image.GetChunkData()
        for getter in ['GetCRC', 'GetEncoderValue', 'GetScan3dAxisMax']:
            with pytest.raises(PyTav.TavrinException):
                getattr(chunks, getter)()
            assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_NOT_AVAILABLE
        image.Release()
    finally:
        camera.EndAcquisition()


def test_an_images_chunk_data_refuses_use_once_the_image_is_gone(chunk_camera):
    camera, _ = chunk_camera
    camera.BeginAcquisition()
    try:
        image = camera.GetNextImage(1000)
        chunks = image.GetChunkData()
        frame = chunks.GetFrameID()
        copy = PyTav.ChunkData(chunks)
        image.Release()
        del image
    finally:
        camera.EndAcquisition()
    with pytest.raises(PyTav.TavrinException, match='chunk data no longer exists'):
        chunks.GetFrameID()
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_INVALID_HANDLE
    assert copy.GetFrameID() == frame, 'a copy is the program\'s own'


@pytest.mark.parametrize('prefix', ['ChunkData', 'IChunkData'])
def test_every_getter_of_an_empty_chunk_data(prefix):
    chunks = PyTav.ChunkData()
    for name in INT64_GETTERS + FLOAT64_GETTERS + ['GetInferenceBoundingBoxResult']:
        function = getattr(_PyTav, f'{prefix}_{name}')
        with pytest.raises(PyTav.TavrinException):
            function(chunks)
        assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_NOT_AVAILABLE
    assert 'GetGain() -> float64_t' in getattr(_PyTav, f'{prefix}_GetGain').__doc__
    with pytest.raises(TypeError, match=f"in method '{prefix}_GetGain', argument 1 of type "
                                        f"'Tavrin::{prefix} const \\*'"):
        getattr(_PyTav, f'{prefix}_GetGain')(PyTav.InferenceBoxRect())


def test_set_chunks_reads_the_chunk_features_of_a_node_map(chunk_camera):
    camera, node_map = chunk_camera
    set_node(node_map, 'Gain', 3.5)
    camera.BeginAcquisition()
    try:
        camera.GetNextImage(1000).Release()
    finally:
        camera.EndAcquisition()
    chunks = PyTav.ChunkData()
    chunks.SetChunks(node_map)  # the chunk registers hold the last frame's values
    assert chunks.GetGain() == 3.5 and chunks.GetWidth() == 64
    with pytest.raises(ValueError, match=r"invalid null reference in method 'ChunkData_SetChunks', argument 2 of "
                                         r"type 'Tavrin::GenApi::INodeMap &'"):
        chunks.SetChunks(None)
    with pytest.raises(NotImplementedError, match=r'Tavrin::ChunkData::ChunkData\(Tavrin::ChunkData const &\)'):
        PyTav.ChunkData(1)


# ---- inference results -------------------------------------------------------------------------
# Raw inference data reaches the module only as a wrapped `unsigned char *`, which the SWIG peer
# makes. The peer runs in a child: once imported, its classes would stand for shared types in
# every later test of this process.
PEER_PRELUDE = textwrap.dedent('''
    import random, struct
    import _PyTav, PyTav, swigpeer
    RECT, CIRCLE, ROTATED = 0, 1, 2

    def encode(boxes, version=1, box_size=18, count=None):
        data = struct.pack('<bhb', version, len(boxes) if count is None else count, box_size)
        for kind, class_id, confidence, shape in boxes:
            data += struct.pack('<hhf5h', kind, class_id, confidence, *(list(shape) + [0] * (5 - len(shape))))
        return data

    def decode(data):
        """The result over an array of exactly len(data) bytes."""
        array = swigpeer.new_bytes_array(max(len(data), 1))
        for i, byte in enumerate(data):
            swigpeer.bytes_array_setitem(array, i, byte)
        try:
            return PyTav.InferenceBoundingBoxResult(array, len(data))
        finally:
            swigpeer.delete_bytes_array(array)
''')


def run_with_peer(python, code):
    result = python(PEER_PRELUDE + textwrap.dedent(code))
    assert result.returncode == 0, result.stderr[-3000:]
    return result.stdout


def test_boxes_of_each_shape_decode_to_the_encoded_values(python):
    assert run_with_peer(python, '''
        result = decode(encode([(RECT, 7, 0.75, (10, 20, -30, 40)), (CIRCLE, 2, 0.5, (100, 200, 15)),
                                (ROTATED, -1, 1.0, (1, 2, 3, 4, -45))]))
        assert (result.GetVersion(), result.GetBoxCount(), result.GetBoxSize()) == (1, 3, 18)
        rect, circle, rotated = (result.GetBoxAt(i) for i in range(3))
        assert (rect.boxType, rect.classId, rect.confidence) == (RECT, 7, 0.75)
        r = rect.rect
        assert (r.topLeftXCoord, r.topLeftYCoord, r.bottomRightXCoord, r.bottomRightYCoord) == (10, 20, -30, 40)
        c = circle.circle
        assert (circle.boxType, c.centerXCoord, c.centerYCoord, c.radius) == (CIRCLE, 100, 200, 15)
        t = rotated.rotatedRect
        assert (rotated.classId, t.bottomRightYCoord, t.rotationAngle) == (-1, 4, -45)
        assert PyTav.InferenceBoundingBoxResult(result).GetBoxAt(1).circle.radius == 15  # a copy
        try:
            result.GetBoxAt(3)
            raise AssertionError('a box past the last')
        except PyTav.TavrinException:
            assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_INVALID_INDEX
        try:
            result.GetBoxAt(65536)
            raise AssertionError('an index beyond uint16_t')
        except OverflowError as e:
            assert "argument 2 of type 'uint16_t const'" in str(e)
        print('decoded')
    ''') == 'decoded\n'


def test_malformed_inference_data_is_refused_or_empty(python):
    assert run_with_peer(python, '''
        good = encode([(RECT, 0, 0.5, (0, 0, 1, 1)), (CIRCLE, 1, 0.25, (5, 5, 2))])
        cases = [good[:n] for n in range(len(good))]                    # every truncation
        cases.append(encode([(RECT, 0, 0.5, (0, 0, 1, 1))], count=2))   # more boxes announced than sent
        cases.append(encode([(RECT, 0, 0.5, (0, 0, 1, 1))], box_size=4))
        cases.append(encode([(9, 0, 0.5, ())]))                         # an unknown shape
        cases.append(encode([], count=-1))
        rng = random.Random(14)
        for _ in range(300):
            fuzzed = bytearray(good)
            for _ in range(rng.randint(1, 4)):
                fuzzed[rng.randrange(len(fuzzed))] = rng.randrange(256)
            cases.append(bytes(fuzzed[:rng.randint(0, len(fuzzed))]))
        refused = decoded = 0
        for data in cases:
            try:
                result = decode(data)
            except PyTav.TavrinException:
                assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_INVALID_PARAMETER
                refused += 1
                continue
            assert 0 <= result.GetBoxCount() <= 2
            for i in range(result.GetBoxCount()):
                assert result.GetBoxAt(i).boxType in (RECT, CIRCLE, ROTATED)
            decoded += 1
        print(refused > 0, decoded > 0)
    ''') == 'True True\n'


def test_raw_inference_data_is_taken_only_as_a_wrapped_byte_pointer():
    empty = PyTav.InferenceBoundingBoxResult()
    assert (empty.GetVersion(), empty.GetBoxCount(), empty.GetBoxSize()) == (0, 0, 0)
    for data in [b'\x01\x00\x00\x12', bytearray(4)]:
        with pytest.raises(NotImplementedError, match=r'InferenceBoundingBoxResult\(uint8_t const \*,int64_t const\)'):
            PyTav.InferenceBoundingBoxResult(data, 4)


# ---- records ------------------------------------------------------------------------------------
def test_a_new_box_is_all_zero_and_its_shapes_are_members_of_it():
    box = PyTav.InferenceBoundingBox()
    assert (box.boxType, box.classId, box.confidence) == (RECT, 0, 0.0)
    assert all(getattr(box.rotatedRect, f) == 0 for f in
               ['topLeftXCoord', 'topLeftYCoord', 'bottomRightXCoord', 'bottomRightYCoord', 'rotationAngle'])
    box.circle.radius = 9  # the member itself, not a copy
    assert box.circle.radius == 9
    rect = PyTav.InferenceBoxRect()
    rect.topLeftXCoord, rect.bottomRightYCoord = -5, 300
    box.rect = rect
    rect.topLeftXCoord = 1
    assert (box.rect.topLeftXCoord, box.rect.bottomRightYCoord) == (-5, 300), 'set copies the record'
    with pytest.raises(ValueError, match=r"invalid null reference in method 'InferenceBoundingBox_rect_set', "
                                         r"argument 2 of type 'Tavrin::InferenceBoxRect \*'"):
        box.rect = None
    with pytest.raises(TypeError, match=r"argument 2 of type 'Tavrin::InferenceBoxCircle \*'"):
        box.circle = rect


def test_a_shape_keeps_its_box_alive():
    box = PyTav.InferenceBoundingBox()
    held = sys.getrefcount(box)
    rotated = box.rotatedRect
    assert sys.getrefcount(box) == held + 1
    del rotated
    assert sys.getrefcount(box) == held
    shape = PyTav.InferenceBoundingBox().circle  # the box's only holder is its shape now
    shape.radius = 12
    assert shape.radius == 12


@pytest.mark.parametrize('record, field, value, refused', [
    (PyTav.InferenceBoxRect, 'topLeftXCoord', -32768, 32768),
    (PyTav.InferenceBoxCircle, 'radius', 32767, -32769),
    (PyTav.InferenceBoxRotatedRect, 'rotationAngle', -1, 1 << 15),
    (PyTav.InferenceBoundingBox, 'classId', 12, 1 << 16),
    (PyTav.InferenceBoundingBox, 'confidence', 0.25, 1e39),
    (PyTav.InferenceBoundingBox, 'boxType', ROTATED, 1 << 31),
    (PyTav.DeviceEventInferenceData, 'result', (1 << 32) - 1, -1),
    (PyTav.DeviceEventInferenceData, 'confidence', 0.5, 'high'),
    (PyTav.DeviceEventInferenceData, 'frameID', (1 << 64) - 1, 1 << 64),
    (PyTav.DeviceEventExposureEndData, 'frameID', 1 << 40, -1),
])
def test_record_fields_start_at_zero_and_convert_by_their_types(record, field, value, refused):
    item = record()
    assert getattr(item, field) == 0
    setattr(item, field, value)
    assert getattr(item, field) == value
    with pytest.raises((OverflowError, TypeError)):
        setattr(item, field, refused)
    assert getattr(item, field) == value
