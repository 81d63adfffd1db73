"""Quick properties: every standard feature as a borrowed node interface of the camera (through
its handle and its raw object) and of the four transport-layer classes."""
import pytest

import _PyTav
import PyTav

# One feature of each kind the simulated camera has: (feature, Python class, C++ reference type).
KINDS = [
    ('ExposureTime', 'IFloat', 'Tavrin::GenApi::IFloat &'),
    ('Width', 'IInteger', 'Tavrin::GenApi::IInteger &'),
    ('ReverseX', 'IBoolean', 'Tavrin::GenApi::IBoolean &'),
    ('TriggerSoftware', 'ICommand', 'Tavrin::GenApi::ICommand &'),
    ('DeviceModelName', 'IString', 'Tavrin::GenApi::IString &'),
    ('FileAccessBuffer', 'IRegister', 'Tavrin::GenApi::IRegister &'),
    ('PixelFormat', 'IEnumerationT_PixelFormatEnums', 'Tavrin::GenApi::IEnumerationT< Tavrin::PixelFormatEnums > &'),
]
FAMILIES = {'handle': ('_SWIG_CamPtr_', lambda camera: camera), 'object': ('Camera_', lambda camera: camera.get())}


@pytest.mark.parametrize('family', sorted(FAMILIES))
@pytest.mark.parametrize('feature, cls, _', KINDS)
def test_each_kind_is_the_node_of_the_cameras_map(camera, family, feature, cls, _):
    prefix, owner = FAMILIES[family]
    node = getattr(owner(camera), feature)
    assert type(node).__name__ == cls
    assert type(getattr(_PyTav, prefix + feature + '_get')(owner(camera))).__name__ == cls
    assert node.GetName() == feature
    assert not node.thisown
    assert node.GetAccessMode() == camera.GetNodeMap().GetNode(feature).GetAccessMode()


def test_values_written_through_one_road_read_through_the_others(camera):
    camera.ExposureTime.SetValue(2500.0)
    assert camera.get().ExposureTime.GetValue() == 2500.0
    assert PyTav.CFloatPtr(camera.GetNodeMap().GetNode('ExposureTime')).GetValue() == 2500.0
    camera.get().Width.SetValue(32)
    assert camera.Width.GetValue() == 32


def test_two_reads_are_two_wrappers_of_one_node(camera):
    first, second = camera.Gain, camera.Gain
    assert first is not second
    first.SetValue(6.0)
    assert second.GetValue() == 6.0
    del first
    assert camera.Gain.GetValue() == 6.0


def test_a_quick_property_cannot_be_bound_round_to_itself(camera):
    gain, exposure = camera.Gain, camera.ExposureTime
    exposure.SetReference(gain)  # ExposureTime now reads Gain, as references may
    try:
        for node, target in ((gain, gain), (gain, exposure)):
            with pytest.raises(PyTav.TavrinException, match='cannot refer to itself'):
                node.SetReference(target)
        gain.SetValue(3.0)
        assert camera.ExposureTime.GetValue() == 3.0
    finally:
        exposure.SetReference(camera.GetNodeMap().GetNode('ExposureTime'))


@pytest.mark.parametrize('family', sorted(FAMILIES))
def test_a_setter_checks_its_node_and_changes_nothing(camera, family):
    prefix, owner = FAMILIES[family]
    setter = getattr(_PyTav, prefix + 'Gain_set')
    camera.Gain.SetValue(3.0)
    assert setter(owner(camera), camera.Gain) is None
    assert camera.Gain.GetValue() == 3.0
    name = prefix + 'Gain_set'
    with pytest.raises(TypeError, match=rf"^in method '{name}', argument 2 of type 'Tavrin::GenApi::IFloat &'$"):
        setter(owner(camera), camera.Width)
    with pytest.raises(ValueError, match=rf"^invalid null reference in method '{name}', argument 2 of type "
                                         r"'Tavrin::GenApi::IFloat &'$"):
        setter(owner(camera), None)
    self_type = 'Tavrin::BasePtr< Camera,ICameraBase > \\*' if family == 'handle' else 'Tavrin::Camera \\*'
    with pytest.raises(TypeError, match=rf"^in method '{name}', argument 1 of type '{self_type}'$"):
        setter(camera.Gain, camera.Gain)


@pytest.mark.parametrize('feature, _, ref', KINDS)
def test_setters_refuse_nodes_of_another_kind(camera, feature, _, ref):
    other = camera.TriggerMode if feature != 'TriggerMode' else camera.Width  # a typed enumeration of another type
    with pytest.raises(TypeError, match=rf"argument 2 of type '{ref.replace('*', '[*]')}'"):
        getattr(_PyTav, f'_SWIG_CamPtr_{feature}_set')(camera, other)
    setattr(camera, feature, getattr(camera, feature))  # the class layer's assignment: accepted, no effect


@pytest.mark.parametrize('bad', [0, 2**40, 1.5, 'Gain', b'Gain', PyTav.gcstring('x')])
def test_getters_refuse_what_is_not_a_camera(bad):
    with pytest.raises(TypeError, match=r"^in method '_SWIG_CamPtr_Gain_get', argument 1 of type "
                                        r"'Tavrin::BasePtr< Camera,ICameraBase > \*'$"):
        _PyTav._SWIG_CamPtr_Gain_get(bad)
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'Camera_Gain_get', argument 1"):
        _PyTav.Camera_Gain_get(None)


def test_an_empty_handle_raises_as_the_handle_family_does():
    empty = PyTav.CameraPtr()
    with pytest.raises(PyTav.TavrinException):
        empty.Gain
    with pytest.raises(PyTav.TavrinException):
        _PyTav._SWIG_CamPtr_PixelFormat_get(empty)


def test_a_feature_the_camera_lacks_is_not_available_and_raises_on_use(camera):
    absent = camera.Saturation
    assert absent.GetAccessMode() == PyTav.NI
    with pytest.raises(PyTav.TavrinException):
        absent.GetValue()
    assert camera.Sharpening.GetAccessMode() == PyTav.NI


def test_a_quick_property_kept_past_its_camera_raises_instead_of_crashing(python):
    result = python('''
import gc, PyTav
system = PyTav.System.GetInstance()
cameras = system.GetCameras()
camera = cameras[0]
camera.Init()
gain, pixel_format, stream = camera.Gain, camera.get().PixelFormat, camera.TLStream.StreamIsGrabbing
tl_stream = camera.TLStream
camera.DeInit(); del camera; cameras.Clear(); system.ReleaseInstance(); gc.collect()
for use in (gain.GetValue, pixel_format.GetValue, stream.GetValue, lambda: PyTav.CFloatPtr(gain),
            lambda: tl_stream.StreamIsGrabbing):
    try:
        use()
    except PyTav.TavrinException as error:
        assert 'no longer exists' in str(error), error
    else:
        raise AssertionError('used a node whose camera is gone')
print('refused')
''')
    assert result.returncode == 0, result.stdout + result.stderr
    assert result.stdout.split() == ['refused']


# ---- transport layer --------------------------------------------------------------------------

TL_CLASSES = {'TransportLayerSystem': 25, 'TransportLayerInterface': 48, 'TransportLayerDevice': 42,
              'TransportLayerStream': 28}


@pytest.mark.parametrize('name, members', sorted(TL_CLASSES.items()))
def test_transport_layer_classes_have_their_members(name, members):
    getters = [n for n in dir(_PyTav) if n.startswith(name + '_') and n.endswith('_get')]
    setters = [n for n in dir(_PyTav) if n.startswith(name + '_') and n.endswith('_set')]
    assert len(getters) == len(setters) == members
    with pytest.raises(TypeError, match=rf"^in method 'new_{name}', argument 1 of type 'Tavrin::GenApi::INodeMap \*'$"):
        getattr(PyTav, name)(42)


def test_the_systems_transport_layer_reports_the_producer(system):
    tl = system.TLSystem
    assert type(tl).__name__ == 'TransportLayerSystem' and not tl.thisown
    assert tl.TLID.GetValue() == PyTav.CStringPtr(system.GetTLNodeMap().GetNode('TLID')).GetValue()
    assert tl.TLType.GetCurrentEntry().GetSymbolic() == PyTav.CEnumerationPtr(
        system.GetTLNodeMap().GetNode('TLType')).ToString()


def test_a_transport_layer_object_built_from_a_map_owns_itself_not_its_nodes(camera):
    device = PyTav.TransportLayerDevice(camera.GetTLDeviceNodeMap())
    assert device.thisown
    serial = device.DeviceSerialNumber
    assert serial.GetValue() == camera.TLDevice.DeviceSerialNumber.GetValue() != ''
    assert not serial.thisown
    unbound = PyTav.TransportLayerStream(None)
    assert unbound.StreamID.GetAccessMode() == PyTav.NI
    del device, unbound  # runs the SDK destructors
    stream = camera.TLStream
    del stream  # a borrowed member: the camera keeps it
    assert camera.TLStream.StreamBufferCountMode.GetAccessMode() != PyTav.NI


def test_stream_counters_count_and_grabbing_follows_acquisition(camera):
    stream = camera.TLStream
    assert stream.StreamIsGrabbing.GetValue() is False
    camera.BeginAcquisition()
    assert stream.StreamIsGrabbing.GetValue() is True
    for _ in range(3):
        camera.GetNextImage(2000).Release()
    assert stream.StreamDeliveredFrameCount.GetValue() >= 3
    assert stream.StreamStartedFrameCount.GetValue() >= 3
    camera.EndAcquisition()
    assert stream.StreamIsGrabbing.GetValue() is False


def test_newest_only_hands_out_the_latest_frame(camera):
    camera.TLStream.StreamBufferHandlingMode.SetValue(PyTav.StreamBufferHandlingMode_NewestOnly)
    assert camera.TLStream.StreamBufferHandlingMode.GetValue() == PyTav.StreamBufferHandlingMode_NewestOnly
    camera.AcquisitionFrameRateEnable.SetValue(True)
    camera.AcquisitionFrameRate.SetValue(100.0)
    camera.BeginAcquisition()
    first = camera.GetNextImage(2000)
    first_id = first.GetFrameID()
    first.Release()
    import time
    time.sleep(0.2)  # some twenty frames arrive meanwhile; only the newest is kept
    second = camera.GetNextImage(2000)
    assert second.GetFrameID() - first_id > 5
    second.Release()
    camera.EndAcquisition()
