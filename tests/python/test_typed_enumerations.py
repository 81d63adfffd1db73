"""Typed enumerations: a feature read and written with the enumerators of its SDK type, which
stand for the device's entries by name (not by the entries' own values)."""
import re

import pytest

import _PyTav
import PyTav

TYPES = sorted(n[len('IEnumerationT_'):-len('_swigregister')] for n in dir(_PyTav)
               if n.startswith('IEnumerationT_') and n.endswith('_swigregister'))


def prototypes(operation, *forms, name='AcquisitionModeEnums'):
    return (f"Wrong number or type of arguments for overloaded function 'IEnumerationT_{name}_{operation}'.\n"
            "  Possible C/C++ prototypes are:\n" +
            ''.join(f'    Tavrin::GenApi::IEnumerationT< {name} >::{operation}({f})\n' for f in forms))


SET_VALUE = prototypes('SetValue', 'Tavrin::AcquisitionModeEnums,bool', 'Tavrin::AcquisitionModeEnums')
GET_VALUE = prototypes('GetValue', 'bool,bool', 'bool', '')


def test_one_class_per_enumeration_type_with_its_operations_and_bases():
    assert len(TYPES) == 195
    for name in TYPES:
        cls = getattr(PyTav, 'IEnumerationT_' + name)
        assert cls.__bases__ == (PyTav.IEnumeration, PyTav.IEnumReference)
        for operation in ('SetValue', 'GetValue', '__call__', 'GetEntry', 'GetCurrentEntry'):
            assert callable(getattr(_PyTav, f'IEnumerationT_{name}_{operation}'))
        assert not hasattr(_PyTav, f'new_IEnumerationT_{name}') and not hasattr(_PyTav, f'delete_IEnumerationT_{name}')


def test_set_and_read_with_the_enumerators(camera):
    mode = camera.AcquisitionMode
    for value, symbolic in [(PyTav.AcquisitionMode_SingleFrame, 'SingleFrame'),
                            (PyTav.AcquisitionMode_MultiFrame, 'MultiFrame'),
                            (PyTav.AcquisitionMode_Continuous, 'Continuous')]:
        mode.SetValue(value)
        assert mode.GetValue() == mode() == value
        assert mode.GetCurrentEntry().GetSymbolic() == symbolic == mode.ToString()
    mode.SetValue(PyTav.AcquisitionMode_SingleFrame, False)
    assert mode.GetValue(True, True) == PyTav.AcquisitionMode_SingleFrame
    mode.SetValue(True)  # a bool is an int: SingleFrame
    assert mode.GetValue() == 1


SET = _PyTav.IEnumerationT_AcquisitionModeEnums_SetValue
GET = _PyTav.IEnumerationT_AcquisitionModeEnums_GetValue


@pytest.mark.parametrize('call, message', [
    (lambda m: SET(m, 1.0), SET_VALUE),
    (lambda m: SET(m, 'SingleFrame'), SET_VALUE),
    (lambda m: SET(m, 2**31), SET_VALUE),
    (lambda m: SET(m, None), SET_VALUE),
    (lambda m: SET(m, 1, 1), SET_VALUE),
    (lambda m: GET(m, 1), GET_VALUE),
    (lambda m: GET(m, False, None), GET_VALUE),
    (lambda m: m.GetEntry(1.0), prototypes('GetEntry', 'int64_t const', 'Tavrin::AcquisitionModeEnums const')),
    (lambda m: m.GetCurrentEntry(0), prototypes('GetCurrentEntry', 'bool,bool', 'bool', '')),
])
def test_wrong_arguments_give_the_dispatcher_texts(camera, call, message):
    with pytest.raises(NotImplementedError) as raised:
        call(camera.AcquisitionMode)
    assert str(raised.value) == message


@pytest.mark.parametrize('call, got', [
    (lambda m: m.SetValue(1.0), 'SetValue(Value: AcquisitionMode | int | str, Verify: bool = True) got (float)'),
    (lambda m: m.SetValue(None), 'SetValue(Value: AcquisitionMode | int | str, Verify: bool = True) got (NoneType)'),
    (lambda m: m.SetValue(1, 1), 'SetValue(Value: AcquisitionMode | int | str, Verify: bool = True) got (int, int)'),
    (lambda m: m.GetValue(False, None), 'GetValue(Verify: bool = False, IgnoreCache: bool = False) got (bool, NoneType)'),
])
def test_the_class_layer_says_what_a_method_takes_and_got_in_one_line(camera, call, got):
    with pytest.raises(TypeError) as raised:
        call(camera.AcquisitionMode)
    assert isinstance(raised.value, NotImplementedError) and isinstance(raised.value, PyTav.NoMatchingOverload)
    assert str(raised.value) == f'IEnumerationT_AcquisitionModeEnums.{got}'


def test_values_the_device_does_not_offer_raise_from_the_sdk(camera):
    before = camera.AcquisitionMode.GetValue()
    with pytest.raises(PyTav.TavrinException):
        camera.AcquisitionMode.SetValue(PyTav.NUM_ACQUISITIONMODE + 5)
    with pytest.raises(PyTav.TavrinException):
        camera.AcquisitionMode.SetValue(-1)
    with pytest.raises(PyTav.TavrinException):  # an enumerator the simulated camera has no entry for
        camera.PixelFormat.SetValue(PyTav.PixelFormat_YCbCr411_8_CbYYCrYY)
    assert camera.AcquisitionMode.GetValue() == before


def test_get_entry_looks_up_enumerators_then_wider_integers(camera):
    entry = camera.AcquisitionMode.GetEntry(PyTav.AcquisitionMode_MultiFrame)
    assert entry.GetSymbolic() == 'MultiFrame'
    assert camera.AcquisitionMode.GetEntry(PyTav.NUM_ACQUISITIONMODE + 1) is None
    # Beyond 32 bits the untyped lookup runs: by the entry's own value.
    assert camera.AcquisitionMode.GetEntry(2**40) is None
    assert camera.PixelFormat.GetEntry(PyTav.PixelFormat_Mono16).GetSymbolic() == 'Mono16'


def test_typed_objects_pass_where_their_bases_are_expected(camera):
    pixel_format = camera.PixelFormat
    assert _PyTav.IEnumeration_GetIntValue(pixel_format) == 0x01080001  # Mono8's PFNC value
    pointer = PyTav.CEnumerationPtr(pixel_format)
    assert pointer.IsValid() and pointer.GetIntValue() == 0x01080001
    assert _PyTav.INode_GetName(pixel_format) == 'PixelFormat'


def test_self_must_be_that_typed_enumeration(camera):
    with pytest.raises(TypeError, match=re.escape(
            "in method 'IEnumerationT_AcquisitionModeEnums___call__', argument 1 of type "
            "'Tavrin::GenApi::IEnumerationT< AcquisitionModeEnums > *'")):
        _PyTav.IEnumerationT_AcquisitionModeEnums___call__(camera.TriggerMode)
    with pytest.raises(NotImplementedError):  # an overloaded operation: no form fits
        _PyTav.IEnumerationT_AcquisitionModeEnums_GetValue(camera.TriggerMode)
