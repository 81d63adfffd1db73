"""Node-change callbacks: Python subclasses of NodeCallback called on whichever thread changed a
node (or a node it depends on), registration and deregistration with their errors, callbacks
that raise, callbacks kept alive while registered, and no deadlock under load."""
import gc
import os
import subprocess
import sys
import textwrap
import threading
import weakref

import pytest

import _PyTav
import PyTav

from conftest import PYTHON_DIR


class Recorder(PyTav.NodeCallback):
    """Records (node name, thread) for every call."""

    def __init__(self, calls=None):
        super().__init__()
        self.calls = [] if calls is None else calls
        self.arrived = threading.Semaphore(0)

    def CallbackFunction(self, node):
        self.calls.append((node.GetName(), threading.get_ident()))
        self.arrived.release()


def names(recorder):
    return sorted(name for name, _ in recorder.calls)


def integer(node_map, name):
    return PyTav.CIntegerPtr(node_map.GetNode(name))


def test_a_write_notifies_the_node_and_the_nodes_depending_on_it_once_each(test_map):
    recorder = Recorder()
    for name in ('ExposureTime', 'ExposureTimeRaw', 'FrameTime', 'Unrelated'):
        PyTav.RegisterNodeCallback(test_map.GetNode(name), recorder)
    PyTav.CFloatPtr(test_map.GetNode('ExposureTime')).SetValue(200.0)
    assert names(recorder) == ['ExposureTime', 'ExposureTimeRaw', 'FrameTime']
    assert {thread for _, thread in recorder.calls} == {threading.get_ident()}
    recorder.calls.clear()
    integer(test_map, 'Unrelated').SetValue(3)
    assert names(recorder) == ['Unrelated']
    for _ in range(4):
        PyTav.DeregisterNodeCallback(recorder)


def test_writes_from_another_python_thread_call_back_on_that_thread(test_map):
    recorder = Recorder()
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), recorder)
    PyTav.RegisterNodeCallback(test_map.GetNode('OffsetXMax'), recorder)
    writer = threading.Thread(target=lambda: integer(test_map, 'Width').SetValue(64))
    writer.start()
    writer.join()
    assert names(recorder) == ['OffsetXMax', 'Width']
    assert {thread for _, thread in recorder.calls} == {writer.ident}
    PyTav.DeregisterNodeCallback(recorder)
    PyTav.DeregisterNodeCallback(recorder)


def enable_exposure_end_events(node_map):
    PyTav.CEnumerationPtr(node_map.GetNode('EventSelector')).FromString('ExposureEnd')
    PyTav.CEnumerationPtr(node_map.GetNode('EventNotification')).FromString('On')


class EventCounter(PyTav.DeviceEventHandler):
    def __init__(self):
        super().__init__()
        self.count = 0

    def OnDeviceEvent(self, eventName):
        self.count += 1


def test_the_cameras_own_thread_calls_back_once_per_event(camera):
    node_map = camera.GetNodeMap()
    enable_exposure_end_events(node_map)
    recorder, events = Recorder(), EventCounter()
    PyTav.RegisterNodeCallback(node_map.GetNode('EventExposureEndTimestamp'), recorder)
    camera.RegisterEventHandler(events, 'EventExposureEnd')
    camera.BeginAcquisition()
    for _ in range(3):
        assert recorder.arrived.acquire(timeout=5)
    camera.EndAcquisition()
    camera.UnregisterEventHandler(events)
    PyTav.DeregisterNodeCallback(recorder)
    assert len(recorder.calls) == events.count >= 3
    assert set(names(recorder)) == {'EventExposureEndTimestamp'}
    assert threading.get_ident() not in {thread for _, thread in recorder.calls}


def test_deregistration_removes_the_most_recent_registration_first(test_map):
    recorder = Recorder()
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), recorder)
    PyTav.RegisterNodeCallback(test_map.GetNode('Unrelated'), recorder)
    PyTav.DeregisterNodeCallback(recorder)
    integer(test_map, 'Unrelated').SetValue(5)
    integer(test_map, 'Width').SetValue(72)
    assert names(recorder) == ['Width']
    PyTav.DeregisterNodeCallback(recorder)
    integer(test_map, 'Width').SetValue(80)
    assert names(recorder) == ['Width']
    with pytest.raises(PyTav.TavrinException) as error:
        PyTav.DeregisterNodeCallback(recorder)
    assert PyTav.TavrinException.errorcode == -1002 == PyTav.TAVRIN_ERR_NOT_INITIALIZED
    assert 'Callback function already deregistered.' in str(error.value)
    assert 'NodeCallback::GetCallbackAddr' in PyTav.TavrinException.fullmessage


def test_a_callback_may_deregister_itself_while_it_is_called(test_map):
    class Once(Recorder):
        def CallbackFunction(self, node):
            super().CallbackFunction(node)
            PyTav.DeregisterNodeCallback(self)

    once = Once()
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), once)
    integer(test_map, 'Width').SetValue(64)
    integer(test_map, 'Width').SetValue(72)
    assert names(once) == ['Width']
    with pytest.raises(PyTav.TavrinException):
        PyTav.DeregisterNodeCallback(once)


def test_a_registered_callback_is_kept_alive_until_it_is_deregistered(test_map):
    calls = []
    recorder = Recorder(calls)
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), recorder)
    watch = weakref.ref(recorder)
    del recorder
    gc.collect()
    assert watch() is not None
    integer(test_map, 'Width').SetValue(64)
    assert [name for name, _ in calls] == ['Width']
    PyTav.DeregisterNodeCallback(watch())
    gc.collect()
    assert watch() is None
    integer(test_map, 'Width').SetValue(72)
    assert len(calls) == 1


def test_a_callback_kept_only_by_its_registration_may_end_it_from_inside(test_map):
    calls = []

    class Once(PyTav.NodeCallback):
        def CallbackFunction(self, node):
            calls.append(node.GetName())
            PyTav.DeregisterNodeCallback(self)  # drops the last reference once this returns

    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), Once())
    gc.collect()
    integer(test_map, 'Width').SetValue(64)
    gc.collect()
    integer(test_map, 'Width').SetValue(72)
    assert calls == ['Width']


def test_a_destroyed_callback_leaves_no_registration_behind(test_map):
    calls = []
    recorder = Recorder(calls)
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), recorder)
    _PyTav.delete_NodeCallback(recorder)  # the C++ object goes while registered
    integer(test_map, 'Width').SetValue(64)
    assert calls == []


def test_a_callback_that_raises_gives_the_director_error_and_leaves_the_map_usable(test_map):
    class Failing(PyTav.NodeCallback):
        def CallbackFunction(self, node):
            raise ValueError('no thanks')

    failing = Failing()
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), failing)
    with pytest.raises(RuntimeError, match=r"^SWIG director method error\. In method 'CallbackFunction': "
                                           r"ValueError: no thanks$"):
        integer(test_map, 'Width').SetValue(64)
    assert integer(test_map, 'Width').GetValue() == 64, 'the write itself happened'
    PyTav.DeregisterNodeCallback(failing)
    integer(test_map, 'Width').SetValue(72)
    assert integer(test_map, 'Width').GetValue() == 72


def test_a_callback_that_raises_on_the_cameras_thread_leaves_it_streaming(camera):
    class Failing(Recorder):
        def CallbackFunction(self, node):
            super().CallbackFunction(node)
            raise ValueError('no thanks')

    node_map = camera.GetNodeMap()
    enable_exposure_end_events(node_map)
    failing = Failing()
    PyTav.RegisterNodeCallback(node_map.GetNode('EventExposureEndTimestamp'), failing)
    camera.BeginAcquisition()
    for _ in range(3):
        assert failing.arrived.acquire(timeout=5)
        camera.GetNextImage(5000).Release()
    camera.EndAcquisition()
    PyTav.DeregisterNodeCallback(failing)


def test_node_callback_itself_is_abstract_and_its_method_pure(test_map):
    with pytest.raises(RuntimeError, match='^accessing abstract class or protected constructor$'):
        PyTav.NodeCallback()

    class CallsBase(PyTav.NodeCallback):
        def CallbackFunction(self, node):
            super().CallbackFunction(node)

    with pytest.raises(RuntimeError, match=r'^SWIG director pure virtual method called NodeCallback::CallbackFunction$'):
        CallsBase().CallbackFunction(test_map.GetNode('Width'))


def test_registration_refuses_what_it_cannot_call(test_map):
    recorder = Recorder()
    with pytest.raises(PyTav.TavrinException):
        PyTav.RegisterNodeCallback(None, recorder)
    assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_INVALID_ARGUMENT
    with pytest.raises(PyTav.TavrinException):
        PyTav.DeregisterNodeCallback(recorder)  # the refused registration left nothing
    node = test_map.GetNode('Width')
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'RegisterNodeCallback', "
                                         r"argument 2 of type 'NodeCallback &'$"):
        PyTav.RegisterNodeCallback(node, None)
    for wrong in (5, 'text', node, PyTav.gcstring('x')):
        with pytest.raises(TypeError, match=r"^in method 'RegisterNodeCallback', argument 2 of type 'NodeCallback &'$"):
            PyTav.RegisterNodeCallback(node, wrong)
    with pytest.raises(TypeError, match=r"^in method 'RegisterNodeCallback', argument 1 of type "
                                        r"'Tavrin::GenApi::INode \*'$"):
        PyTav.RegisterNodeCallback(recorder, recorder)
    with pytest.raises(TypeError, match=r"^in method 'DeregisterNodeCallback', argument 1 of type 'NodeCallback &'$"):
        PyTav.DeregisterNodeCallback(node)


def test_a_node_of_a_dropped_map_cannot_be_registered(test_map):
    node = test_map.GetNode('Width')
    test_map.Destroy()
    with pytest.raises(PyTav.TavrinException):
        PyTav.RegisterNodeCallback(node, Recorder())


STRESS = textwrap.dedent('''
    import faulthandler, sys, threading, time
    import PyTav
    SECONDS, STALL = {seconds}, 20

    system = PyTav.System.GetInstance()
    cameras = system.GetCameras()
    camera = cameras.GetByIndex(0)
    camera.Init()
    node_map = camera.GetNodeMap()
    FEATURES = ['ExposureTime', 'Gain', 'BlackLevel', 'Gamma']
    progress = {{name: 0 for name in FEATURES + ['callbacks', 'images']}}

    class Reader(PyTav.NodeCallback):
        def CallbackFunction(self, node):
            PyTav.CValuePtr(node).ToString()  # calls into the SDK from inside the callback
            progress['callbacks'] += 1

    class Images(PyTav.ImageEventHandler):
        def OnImageEvent(self, image):
            for name in FEATURES:
                PyTav.CFloatPtr(node_map.GetNode(name)).GetValue()
            progress['images'] += 1

    reader, images = Reader(), Images()
    for name in FEATURES:
        PyTav.RegisterNodeCallback(node_map.GetNode(name), reader)
    camera.RegisterEventHandler(images)
    PyTav.CFloatPtr(node_map.GetNode('ExposureTime')).SetValue(1000.0)
    camera.BeginAcquisition()
    done = threading.Event()

    def write(name):
        node = PyTav.CFloatPtr(node_map.GetNode(name))
        low, high = node.GetMin(), min(node.GetMax(), node.GetMin() + 10)
        i = 0
        while not done.is_set():
            node.SetValue(low + (i % 10) * (high - low) / 10)
            progress[name] += 1
            i += 1

    writers = [threading.Thread(target=write, args=(name,)) for name in FEATURES]
    for w in writers:
        w.start()
    # The watchdog: a stall of any source (or of this thread) for STALL seconds dumps every
    # thread's stack and ends the process.
    start, last, seen = time.monotonic(), time.monotonic(), dict(progress)
    while time.monotonic() - start < SECONDS:
        faulthandler.dump_traceback_later(STALL + 10, exit=True)
        time.sleep(1)
        now = dict(progress)
        if all(now[k] > seen[k] for k in now):
            last, seen = time.monotonic(), now
        elif time.monotonic() - last > STALL:
            print('stalled:', now, file=sys.stderr)
            faulthandler.dump_traceback(all_threads=True)
            sys.exit(3)
    done.set()
    for w in writers:
        w.join()
    camera.EndAcquisition()
    faulthandler.cancel_dump_traceback_later()
    camera.UnregisterEventHandler(images)
    for name in FEATURES:
        PyTav.DeregisterNodeCallback(reader)
    camera.DeInit()
    del camera
    cameras.Clear()
    print(progress)
''')


def test_no_deadlock_between_writers_callbacks_and_image_events():
    # A minute by default; PYTAV_STRESS_SECONDS shortens it while iterating.
    seconds = float(os.environ.get('PYTAV_STRESS_SECONDS', '60'))
    code = STRESS.format(seconds=seconds)
    environment = dict(os.environ, PYTHONPATH=PYTHON_DIR)
    result = subprocess.run([sys.executable, '-c', code], env=environment, capture_output=True, text=True,
                            timeout=seconds + 120)
    assert result.returncode == 0, result.stderr[-6000:]
    progress = eval(result.stdout.strip().splitlines()[-1])
    assert min(progress.values()) > 0, progress
