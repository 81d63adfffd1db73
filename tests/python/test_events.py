"""Python event handlers: images on the stream thread, director errors, log records."""
import threading

import pytest

import _PyTav
import PyTav

class Collector(PyTav.ImageEventHandler):
    def __init__(self):
        super().__init__()
        self.frames = []
        self.threads = set()
        self.arrived = threading.Semaphore(0)

    def OnImageEvent(self, image):
        self.frames.append(image.GetFrameID())
        self.threads.add(threading.get_ident())
        self.kept = image
        self.arrived.release()


def test_image_events_reach_a_python_subclass_on_the_stream_thread(camera):
    handler = Collector()
    camera.RegisterEventHandler(handler)
    camera.BeginAcquisition()
    busy = 0
    for _ in range(5):
        assert handler.arrived.acquire(timeout=5)
        busy += camera.IsStreaming() + camera.GetNumDataStreams()  # the main thread calls in meanwhile
    camera.EndAcquisition()
    camera.UnregisterEventHandler(handler)
    assert busy >= 5 and len(handler.frames) >= 5
    assert handler.frames == sorted(handler.frames)
    assert threading.get_ident() not in handler.threads
    assert handler.kept.GetWidth() == 64, 'an image kept from the event stays readable'


def test_handler_classes_are_abstract_and_their_base_methods_pure():
    with pytest.raises(RuntimeError, match='^accessing abstract class or protected constructor$'):
        PyTav.ImageEventHandler()

    class CallsBase(PyTav.ImageEventHandler):
        def OnImageEvent(self, image):
            super().OnImageEvent(image)

    with pytest.raises(RuntimeError, match=r'^SWIG director pure virtual method called '
                                           r'Tavrin::ImageEventHandler::OnImageEvent$'):
        CallsBase().OnImageEvent(PyTav.ImagePtr())


def test_an_error_in_a_handler_becomes_the_director_method_error():
    class Failing(PyTav.ImageEventHandler):
        def OnImageEvent(self, image):
            raise ValueError('bad frame')

    with pytest.raises(RuntimeError, match=r"^SWIG director method error\. In method 'OnImageEvent': "
                                           r"ValueError: bad frame$"):
        _PyTav.IImageEventHandler_OnImageEvent(Failing(), PyTav.ImagePtr())


def test_device_event_handler_defaults_and_result_checks():
    class Named(PyTav.DeviceEventHandler):
        def OnDeviceEvent(self, name):
            self.name = name

        def GetDeviceEventName(self):
            return 'not a gcstring'

    handler = Named()
    assert _PyTav.IDeviceEventHandler_GetDeviceEventId(handler) == 0, 'the SDK default answers'
    with pytest.raises(TypeError, match=r"^SWIG director type mismatch in output value of type "
                                        r"'Tavrin::GenICam::gcstring'"):
        _PyTav.IDeviceEventHandler_GetDeviceEventName(handler)
    _PyTav.IDeviceEventHandler_OnDeviceEvent(handler, PyTav.gcstring('EventExposureEnd'))
    assert type(handler.name) is PyTav.gcstring and str(handler.name) == 'EventExposureEnd'
    with pytest.raises(TypeError):
        _PyTav.IDeviceEventHandler_OnDeviceEvent(handler, 'a str is not a gcstring')


def test_log_records_above_the_threshold_reach_the_handler(camera):
    class Log(PyTav.LoggingEventHandler):
        def __init__(self):
            super().__init__()
            self.records = []

        def OnLogEvent(self, record):
            self.records.append(record)

    system = PyTav.System.GetInstance()
    log = Log()
    system.RegisterLoggingEventHandler(log)
    system.SetLoggingEventPriorityLevel(_PyTav.LOG_LEVEL_INFO)
    camera.DeInit()
    camera.Init()
    system.SetLoggingEventPriorityLevel(_PyTav.LOG_LEVEL_OFF)
    assert system.GetLoggingEventPriorityLevel() == _PyTav.LOG_LEVEL_OFF
    count = len(log.records)
    camera.DeInit()
    camera.Init()
    system.UnregisterLoggingEventHandler(log)
    assert count >= 1 and len(log.records) == count
    record = log.records[0]
    assert type(record) is PyTav.LoggingEventDataPtr and record.this.own()
    assert record.GetPriority() >= _PyTav.LOG_LEVEL_FATAL and record.GetPriority() <= _PyTav.LOG_LEVEL_INFO
    assert record.GetPriorityName() and isinstance(record.GetLogMessage(), str)
    assert isinstance(record.GetNDC(), str) and record.GetCategoryName().startswith('Tavrin')


class Fewer(PyTav.CameraList):
    def GetSize(self):
        return 1


class Wrong(PyTav.CameraList):
    def GetSize(self):
        return 'one'


def test_list_subclasses_answer_through_their_overrides():
    system = PyTav.System.GetInstance()
    cameras = system.GetCameras()
    fewer = Fewer(cameras)
    assert len(fewer) == 1 and fewer.GetSize() == 1
    assert len(PyTav.CameraList(cameras)) == 2
    with pytest.raises(TypeError, match=r"^SWIG director type mismatch in output value of type 'unsigned int'"):
        len(Wrong(cameras))
    for lst in (fewer, cameras):
        lst.Clear()


@pytest.mark.parametrize('base, listing', [(PyTav.CameraList, 'GetCameras'), (PyTav.InterfaceList, 'GetInterfaces')])
def test_indexing_a_list_subclass_reads_the_sdk_list_not_its_get_by_index_override(base, listing):
    class Decoy(base):
        def GetByIndex(self, index):
            return 'not a handle'

    original = getattr(PyTav.System.GetInstance(), listing)()
    decoy = Decoy(original)
    assert decoy.GetByIndex(0) == 'not a handle'
    items = list(decoy)
    assert len(items) == len(original) > 0
    assert all(item == original.GetByIndex(i) for i, item in enumerate(items))
    for lst in (decoy, original):
        lst.Clear()


def first_camera_serial(cameras):
    return cameras[0].TLDevice.DeviceSerialNumber.GetValue()


# Each void method of the subclassable lists, called through the module with the subclass's own
# object (as its Python base method does): (list class, listing, method, arguments after self,
# size left of the two-camera listing).
VOID_UP_CALLS = [
    (PyTav.CameraList, 'GetCameras', 'Clear', lambda cameras: [], 0),
    (PyTav.CameraList, 'GetCameras', 'RemoveByIndex', lambda cameras: [0], 1),
    (PyTav.CameraList, 'GetCameras', 'RemoveBySerial', lambda cameras: [first_camera_serial(cameras)], 1),
    (PyTav.CameraList, 'GetCameras', 'RemoveByDeviceID', lambda cameras: [cameras[0].GetUniqueID()], 1),
    (PyTav.CameraList, 'GetCameras', 'Append', lambda cameras: [cameras], 2),
    (PyTav.InterfaceList, 'GetInterfaces', 'Clear', lambda interfaces: [], 0),
    (PyTav.InterfaceList, 'GetInterfaces', 'Append', lambda interfaces: [interfaces], None),
]


@pytest.mark.parametrize('overridden', [False, True], ids=['bare', 'overridden'])
@pytest.mark.parametrize('base, listing, method, arguments, left', VOID_UP_CALLS,
                         ids=[f'{base.__name__}.{method}' for base, _, method, _, _ in VOID_UP_CALLS])
def test_void_up_calls_run_only_the_sdk_implementation(base, listing, method, arguments, left, overridden):
    calls = []
    members = {method: lambda self, *a: calls.append(a)} if overridden else {}
    subclass = type('Sub', (base,), members)
    original = getattr(PyTav.System.GetInstance(), listing)()
    # Append adds what the list lacks: it starts empty, the others from a copy of the listing.
    lst = subclass() if method == 'Append' else subclass(original)
    getattr(_PyTav, f'{base.__name__}_{method}')(lst, *arguments(original))
    assert calls == []
    size = getattr(_PyTav, f'{base.__name__}_GetSize')(lst)
    assert size == (len(original) if left is None else left)
    getattr(_PyTav, f'{base.__name__}_Clear')(lst)
    original.Clear()


def test_payload_outside_an_event_is_an_empty_writeable_byte_array():
    class Quiet(PyTav.LoggingEventHandler):
        def OnLogEvent(self, record):
            pass

    handler = Quiet()
    assert handler.GetEventType() == _PyTav.TAVRIN_EVENT_LOGGING_EVENT
    assert handler.GetEventPayloadDataSize() == 0
    payload = handler.GetEventPayloadData()
    assert payload.dtype.name == 'uint8' and payload.shape == (0,) and payload.flags.writeable


def test_interface_event_handlers_register_on_the_system():
    class Watcher(PyTav.InterfaceEventHandler):
        def OnDeviceArrival(self, serial):
            self.arrived = serial

        def OnDeviceRemoval(self, serial):
            self.removed = serial

    system = PyTav.System.GetInstance()
    watcher = Watcher()
    system.RegisterInterfaceEventHandler(watcher)
    _PyTav.IInterfaceEventHandler_OnDeviceArrival(watcher, 2**40)
    assert watcher.arrived == 2**40
    system.UnregisterInterfaceEventHandler(watcher)


def test_disowned_lists_live_as_long_as_their_cpp_object():
    import gc
    import weakref

    class Counted(PyTav.InterfaceList):
        def GetSize(self):
            return 7

    system = PyTav.System.GetInstance()
    interfaces = Counted(system.GetInterfaces())
    assert len(interfaces) == 7 and interfaces.this.own()
    interfaces.__disown__()
    assert not interfaces.this.own()
    alive = weakref.ref(interfaces)
    interfaces.Clear()
    del interfaces
    gc.collect()
    assert alive() is not None, 'the director holds its Python object once disowned'
    alive().Clear()
