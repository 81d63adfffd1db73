"""Failures inside handlers are seen: an exception raised by a handler the SDK calls on its own
thread reaches sys.unraisablehook with its traceback; one raised by a node callback that a Python
write ran becomes the cause of the writer's error. Node callbacks may be plain callables."""
import threading

import pytest

import PyTav

from conftest import PYTHON_DIR, run_python  # noqa: F401


@pytest.fixture
def unraisable(monkeypatch):
    seen, arrived = [], threading.Event()

    def hook(record):
        seen.append(record)
        arrived.set()
    monkeypatch.setattr('sys.unraisablehook', hook)
    return seen, arrived


def test_an_image_handler_failure_on_the_stream_thread_reaches_the_unraisable_hook(camera, unraisable):
    seen, arrived = unraisable

    class Failing(PyTav.ImageEventHandler):
        def OnImageEvent(self, image):
            raise ValueError(f'bad frame {image.GetFrameID()}')

    handler = Failing()
    camera.RegisterEventHandler(handler)
    camera.BeginAcquisition()
    try:
        assert arrived.wait(5)
        camera.GetNextImage(5000).Release()  # the stream goes on after the failure
    finally:
        camera.EndAcquisition()
        camera.UnregisterEventHandler(handler)
    record = seen[0]
    assert record.exc_type is ValueError and str(record.exc_value).startswith('bad frame')
    assert record.object is handler
    frames = []
    trace = record.exc_traceback
    while trace is not None:
        frames.append(trace.tb_frame.f_code.co_name)
        trace = trace.tb_next
    assert 'OnImageEvent' in frames


def test_the_default_hook_prints_the_handlers_traceback_on_stderr(python):
    result = python('''
import threading
import PyTav
called = threading.Event()

class Failing(PyTav.ImageEventHandler):
    def OnImageEvent(self, image):
        called.set()
        check_frame(image)

def check_frame(image):
    raise ValueError('bad frame')

with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
    with cameras[0] as camera:
        handler = Failing()
        camera.RegisterEventHandler(handler)
        with camera.acquisition(5000) as images:
            assert called.wait(5)
            images.next().Release()
        camera.UnregisterEventHandler(handler)
print('done')
''')
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['done']
    assert 'Exception ignored in Failing called by the camera SDK' in result.stderr
    assert 'Traceback (most recent call last):' in result.stderr
    assert 'in check_frame' in result.stderr and 'ValueError: bad frame' in result.stderr


def test_a_callback_failure_is_the_cause_of_the_writers_error(test_map, unraisable):
    seen, _ = unraisable

    def refuse(node):
        raise ValueError('no thanks')

    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), refuse)
    try:
        with pytest.raises(RuntimeError, match="In method 'CallbackFunction': ValueError: no thanks") as error:
            PyTav.CIntegerPtr(test_map.GetNode('Width')).SetValue(64)
    finally:
        PyTav.DeregisterNodeCallback(refuse)
    cause = error.value.__cause__
    assert isinstance(cause, ValueError) and str(cause) == 'no thanks'
    assert not seen, 'the writer sees it: nothing goes to the unraisable hook'
    PyTav.CIntegerPtr(test_map.GetNode('Width')).SetValue(72)  # no stale cause left behind


def test_a_plain_function_is_a_node_callback_until_deregistered(test_map):
    changed = []
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), lambda node: changed.append(node.GetName()))
    width = PyTav.CIntegerPtr(test_map.GetNode('Width'))
    width.SetValue(64)
    assert 'Width' in changed

    def record(node):
        changed.append(('function', node.GetName()))
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), record)
    PyTav.RegisterNodeCallback(test_map.GetNode('Height'), record)
    PyTav.DeregisterNodeCallback(record)  # the most recent registration: Height
    changed.clear()
    width.SetValue(72)
    PyTav.CIntegerPtr(test_map.GetNode('Height')).SetValue(32)
    assert ('function', 'Width') in changed and ('function', 'Height') not in changed
    PyTav.DeregisterNodeCallback(record)
    with pytest.raises(TypeError):
        PyTav.DeregisterNodeCallback(record)  # no longer registered: the module's own refusal
