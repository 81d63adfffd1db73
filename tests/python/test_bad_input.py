"""Bad input never crashes or hangs the process: every module function given None, objects of
the wrong kind or too many arguments raises a Python exception (or answers), and images and
cameras used after release fail cleanly."""
import textwrap

import pytest

SWEEP = textwrap.dedent('''
    import _PyTav, PyTav
    system = PyTav.System.GetInstance()
    cameras = system.GetCameras()
    image = PyTav.Image.Create()
    wrong = [None, 0, -1, 'text', b'bytes', 1.5, [], cameras, image, PyTav.gcstring('g')]
    # The callback setters install any int as a native function address, by design: a later
    # update would call the made-up ones.
    skip = {'System_GetInstance', 'SWIG_PyInstanceMethod_New', 'TavUpdate_SetProgCallback',
            'TavUpdate_SetMsgCallback'}
    calls = errors = 0
    for name in sorted(dir(_PyTav)):
        function = getattr(_PyTav, name)
        if not callable(function) or isinstance(function, type) or name in skip or name.startswith('delete_'):
            continue
        for count in range(5):
            for value in wrong:
                calls += 1
                try:
                    function(*([value] * count))
                except (TypeError, ValueError, OverflowError, NotImplementedError, RuntimeError, IndexError,
                        AttributeError, PyTav.TavrinException):
                    errors += 1
    cameras.Clear()
    print(calls, errors)
''')


def test_every_function_refuses_wrong_arguments_without_crashing(python):
    result = python(SWEEP)
    assert result.returncode == 0, result.stderr[-2000:]
    calls, errors = map(int, result.stdout.split())
    assert calls > 20000 and errors > 0.9 * calls


def test_handles_of_the_wrong_kind_are_refused(camera, cameras):
    import PyTav
    for wrong in (PyTav.ImagePtr(), cameras, PyTav.System.GetInstance()):
        with pytest.raises(TypeError, match=r"^in method '_SWIG_CamPtr_IsStreaming', argument 1 of type "
                                            r"'Tavrin::BasePtr< Camera,ICameraBase > \*'$"):
            type(camera).IsStreaming(wrong)


def test_a_released_image_fails_cleanly(camera, tmp_path):
    import PyTav
    camera.BeginAcquisition()
    image = camera.GetNextImage(1000)
    image.Release()
    assert not image.IsInUse()
    for call in (image.GetNDArray, image.GetData, lambda: image.Convert(PyTav.PixelFormat_RGB8),
                 lambda: image.Save(str(tmp_path / 'never.png'))):
        with pytest.raises(PyTav.TavrinException, match=r'\(empty or released\)'):
            call()
    assert not list(tmp_path.iterdir())
    with pytest.raises(PyTav.TavrinException, match='Unable to dereference null pointer'):
        PyTav.ImagePtr().GetWidth()
