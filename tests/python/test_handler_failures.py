"""Failures inside handlers are seen: an exception raised by a handler the SDK calls on its own
thread reaches sys.unraisablehook with its traceback; one raised by a node callback that a Python
write ran becomes the cause of the writer's error. Node callbacks may be plain callables."""
import contextlib
import sys
import threading

import pytest

import PyTav

from conftest import PYTHON_DIR, run_python  # noqa: F401


@contextlib.contextmanager
def unraisable():
    """The records sys.unraisablehook receives within the block (set in the test's body: pytest
    installs a hook of its own for each test's call)."""
    seen, arrived = [], threading.Event()

    def hook(record):
        seen.append(record)
        arrived.set()
    before, sys.unraisablehook = sys.unraisablehook, hook
    try:
        yield seen, arrived
    finally:
        sys.unraisablehook = before


def test_an_image_handler_failure_on_the_stream_thread_reaches_the_unraisable_hook(camera):
    class Failing(PyTav.ImageEventHandler):
        def OnImageEvent(self, image):
            raise ValueError(f'bad frame {image.GetFrameID()}')

    handler = Failing()
    camera.RegisterEventHandler(handler)
    with unraisable() as (seen, arrived):
        camera.BeginAcquisition()
        try:
            assert arrived.wait(5)
            while len(seen) < 2:  # the stream goes on after a failure
                assert arrived.wait(5)
                arrived.clear()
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
        with camera.acquisition():
            assert called.wait(5)
        camera.UnregisterEventHandler(handler)
print('done')
''')
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['done']
    assert 'Exception ignored in Failing called by the camera SDK' in result.stderr
    assert 'Traceback (most recent call last):' in result.stderr
    assert 'in check_frame' in result.stderr and 'ValueError: bad frame' in result.stderr


def test_a_callback_failure_is_the_cause_of_the_writers_error(test_map):
    def refuse(node):
        raise ValueError('no thanks')

    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), refuse)
    try:
        with unraisable() as (seen, _), pytest.raises(RuntimeError, match="CallbackFunction': ValueError: no thanks") as error:
            PyTav.CIntegerPtr(test_map.GetNode('Width')).SetValue(64)
    finally:
        PyTav.DeregisterNodeCallback(refuse)
    cause = error.value.__cause__
    assert isinstance(cause, ValueError) and str(cause) == 'no thanks'
    assert not seen, 'the writer sees it: nothing goes to the unraisable hook'
    PyTav.CIntegerPtr(test_map.GetNode('Width')).SetValue(72)  # no stale cause left behind


def test_a_plain_function_is_a_node_callback_until_deregistered(test_map):
    changed = []
    width = PyTav.CIntegerPtr(test_map.GetNode('Width'))
    offset = PyTav.CIntegerPtr(test_map.GetNode('OffsetX'))
    note = lambda node: changed.append(node.GetName())  # noqa: E731 - a lambda is what is shown
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), note)
    width.SetValue(64)
    assert changed == ['Width']
    PyTav.DeregisterNodeCallback(note)

    def record(node):
        changed.append(('function', node.GetName()))
    PyTav.RegisterNodeCallback(test_map.GetNode('Width'), record)
    PyTav.RegisterNodeCallback(test_map.GetNode('OffsetX'), record)
    PyTav.DeregisterNodeCallback(record)  # the most recent registration: OffsetX
    changed.clear()
    width.SetValue(72)
    offset.SetValue(8)  # Width's range depends on OffsetX: its callback is told again
    assert set(changed) == {('function', 'Width')}
    PyTav.DeregisterNodeCallback(record)
    with pytest.raises(TypeError):
        PyTav.DeregisterNodeCallback(record)  # no longer registered: the module's own refusal
    changed.clear()
    width.SetValue(64)
    assert changed == []
