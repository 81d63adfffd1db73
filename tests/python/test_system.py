"""The system singleton through its handle, the concrete and the interface families."""
import pytest

import _PyTav
import PyTav


def test_every_instance_is_a_new_owned_handle_of_the_one_system(system):
    again = PyTav.System.GetInstance()
    assert type(system) is PyTav.SystemPtr and system.this is not again.this
    assert system.this.own() is True and system == again and system.IsValid()


def test_library_version_is_an_owned_record(system):
    version = system.GetLibraryVersion()
    assert (version.major, version.minor, version.type, version.build) == (2, 4, 0, 144)
    assert version.this.own() is True


def test_get_cameras_defaults_and_bool_strictness(system):
    assert system.GetCameras().GetSize() == 2
    assert system.GetCameras(False).GetSize() == 2
    assert system.GetCameras(True, False).GetSize() == 2
    with pytest.raises(NotImplementedError, match=r"^Wrong number or type of arguments for overloaded function "
                                                  r"'_SWIG_SysPtr_GetCameras'"):
        system.GetCameras(1)


def test_release_is_refused_while_cameras_are_held(system):
    cameras = system.GetCameras()
    with pytest.raises(PyTav.TavrinException) as info:
        system.ReleaseInstance()
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_RESOURCE_IN_USE
    assert str(info.value)
    cameras.Clear()
    del cameras
    system.ReleaseInstance()


def test_action_command_forms(system):
    assert system.SendActionCommand(1, 2, 3) is None
    assert system.SendActionCommand(1, 2, 3, 0) is None
    with pytest.raises(NotImplementedError) as info:
        system.SendActionCommand(1, 2, 3, 0, None, [])
    assert str(info.value).count('\n    Tavrin::ISystem::SendActionCommand(') == 4
    # A dispatched function checks types before converting: a negative count matches no form.
    with pytest.raises(NotImplementedError, match=r"^Wrong number or type of arguments for overloaded function "
                                                  r"'ISystem_SendActionCommand'"):
        _PyTav.ISystem_SendActionCommand(system.get(), -1, 0, 0)


def test_comparisons_with_other_kinds(system):
    assert (system == 'system') is False
    with pytest.raises(ValueError, match=r"^invalid null reference in method '_SWIG_SysPtr___eq__', argument 2 of type "
                                         r"'Tavrin::BasePtr< Tavrin::ISystem > const &'$"):
        system == None  # noqa: E711
    with pytest.raises(ValueError, match=r"'new_SystemPtr', argument 1 of type 'std::nullptr_t const'"):
        PyTav.SystemPtr(None)


def owns(wrapper):
    return getattr(wrapper, 'this', wrapper).own()


def test_borrowed_members(system):
    assert not owns(system.GetTLNodeMap()) and not owns(system.TLSystem)
    raw = system.get()
    assert type(raw) is PyTav.ISystem and raw.this.own() is False and raw.IsInUse() in (True, False)


def test_logging_threshold(system):
    system.SetLoggingEventPriorityLevel(_PyTav.LOG_LEVEL_WARN)
    assert system.GetLoggingEventPriorityLevel() == _PyTav.LOG_LEVEL_WARN
    with pytest.raises(OverflowError, match=r"of type 'Tavrin::TavrinLogLevel'"):
        system.SetLoggingEventPriorityLevel(2**31)


def test_handler_arguments_refuse_none(system):
    with pytest.raises(ValueError, match=r"^invalid null reference in method '_SWIG_SysPtr_RegisterEventHandler', "
                                         r"argument 2 of type 'Tavrin::EventHandler &'$"):
        system.RegisterEventHandler(None)


# Each case keeps `raw`, the object behind a handle, and then lets every handle go.
RAW_PAST_HANDLES = {
    'camera': '''
cameras = system.GetCameras(); camera = cameras[0]; camera.Init(); raw = camera.get()
camera.DeInit(); del camera; cameras.Clear(); system.ReleaseInstance()
use = raw.IsInitialized''',
    'image': '''
image = PyTav.Image.Create(4, 4, 0, 0, PyTav.PixelFormat_Mono8, numpy.zeros(16, numpy.uint8)); raw = image.get()
del image
use = raw.GetWidth''',
    'interface': '''
interfaces = system.GetInterfaces(); interface = interfaces[0]; raw = interface.get()
del interface; interfaces.Clear(); system.ReleaseInstance()
use = raw.GetTLNodeMap''',
    'system': '''
raw = system.get(); system.ReleaseInstance()
use = raw.GetCameras''',
}


@pytest.mark.parametrize('case', sorted(RAW_PAST_HANDLES))
def test_an_object_kept_past_its_handles_raises_instead_of_reading_freed_memory(python, case):
    result = python('''
import gc, numpy, PyTav
system = PyTav.System.GetInstance()
%s
del system; gc.collect()
try:
    use()
except PyTav.TavrinException as error:
    assert 'no longer exists' in str(error), error
    print('refused')
''' % RAW_PAST_HANDLES[case])
    assert result.returncode == 0, result.stdout + result.stderr
    assert result.stdout.split() == ['refused']
