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
