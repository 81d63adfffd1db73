"""Argument and result conversions, lock release and exception translation, on the probe module."""
import math
import threading

import pytest

import _PyTav
import _PyTavProbe as probe
import PyTavProbe

ACCEPTED = [
    (probe.EchoBool, True, True), (probe.EchoBool, False, False),
    (probe.EchoInt, True, 1), (probe.EchoInt, -2**31, -2**31), (probe.EchoInt, 2**31 - 1, 2**31 - 1),
    (probe.EchoLong, -2**31, -2**31), (probe.EchoShort, -32768, -32768), (probe.EchoShort, 32767, 32767),
    (probe.EchoUInt, 0, 0), (probe.EchoUInt, 2**32 - 1, 2**32 - 1), (probe.EchoUInt16, 65535, 65535),
    (probe.EchoInt64, -2**63, -2**63), (probe.EchoInt64, 2**63 - 1, 2**63 - 1),
    (probe.EchoUInt64, 2**64 - 1, 2**64 - 1), (probe.EchoSize, 2**64 - 1, 2**64 - 1),
    (probe.EchoLevel, _PyTav.LOG_LEVEL_OFF, -1), (probe.EchoLevel, 12345, 12345),
    (probe.EchoDouble, 1.5, 1.5), (probe.EchoDouble, 3, 3.0), (probe.EchoDouble, 2**70, float(2**70)),
    (probe.EchoFloat, 0.5, 0.5), (probe.EchoFloat, float('inf'), float('inf')), (probe.EchoFloat, -3.4e38, pytest.approx(-3.4e38)),
    (probe.EchoChar, 'a', 97), (probe.EchoChar, '', 0), (probe.EchoChar, None, 0), (probe.EchoChar, -1, 255),
    (probe.EchoChar, 127, 127), (probe.EchoText, 'héllo', 'héllo'), (probe.EchoStdString, 'std', 'std'),
    (probe.EchoGcstring, 'gc', 'gc'), (probe.EchoGcstring, b'bytes', 'bytes'),
]


@pytest.mark.parametrize('function, value, expected', ACCEPTED)
def test_accepted_values(function, value, expected):
    assert function(value) == expected


REFUSED = [
    (probe.EchoBool, 1, TypeError, 'bool'), (probe.EchoBool, None, TypeError, 'bool'),
    (probe.EchoInt, 1.5, TypeError, 'int'), (probe.EchoInt, '1', TypeError, 'int'),
    (probe.EchoInt, 2**31, OverflowError, 'int'), (probe.EchoLong, -2**31 - 1, OverflowError, 'long'),
    (probe.EchoShort, 32768, OverflowError, 'short'), (probe.EchoUInt, -1, OverflowError, 'unsigned int'),
    (probe.EchoUInt, 2**32, OverflowError, 'unsigned int'), (probe.EchoUInt16, 65536, OverflowError, 'uint16_t'),
    (probe.EchoInt64, 2**63, OverflowError, 'int64_t'), (probe.EchoUInt64, 2**64, OverflowError, 'uint64_t'),
    (probe.EchoSize, -1, OverflowError, 'size_t'), (probe.EchoLevel, 2**31, OverflowError, 'Tavrin::TavrinLogLevel'),
    (probe.EchoDouble, 10**400, TypeError, 'double'), (probe.EchoDouble, '1.0', TypeError, 'double'),
    (probe.EchoFloat, 1e39, OverflowError, 'float'), (probe.EchoFloat, -1e39, OverflowError, 'float'),
    (probe.EchoChar, 'ab', TypeError, 'char'), (probe.EchoChar, 'é', TypeError, 'char'),
    (probe.EchoChar, 128, OverflowError, 'char'), (probe.EchoChar, 1.0, TypeError, 'char'),
    (probe.EchoText, 5, TypeError, 'char const *'), (probe.EchoText, b'raw', TypeError, 'char const *'),
    (probe.EchoText, '\udcff', TypeError, 'char const *'), (probe.EchoStdString, None, TypeError, 'std::string const &'),
    (probe.EchoStdString, '\ud800', TypeError, 'std::string const &'),
]


@pytest.mark.parametrize('function, value, error, ctype', REFUSED)
def test_refused_values_name_the_method_argument_and_type(function, value, error, ctype):
    with pytest.raises(error) as info:
        function(value)
    assert type(info.value) is error
    assert str(info.value) == f"in method '{function.__name__}', argument 1 of type '{ctype}'"


def test_wrong_argument_count_uses_the_tuple_unpacking_message():
    with pytest.raises(TypeError, match=r'^EchoInt expected 1 argument, got 2$'):
        probe.EchoInt(1, 2)
    with pytest.raises(TypeError, match=r'^Throw expected 2 arguments, got 0$'):
        probe.Throw()


def test_text_arguments():
    assert probe.IsNullText(None) is True
    assert probe.EchoText('x') == 'x'


@pytest.mark.parametrize('value, expected_size', [('abc\x00def', 3), (b'ab\x00cd', 2), ('', 0), ('é', 2)])
def test_gcstring_text_argument_stops_at_nul(value, expected_size):
    assert probe.GcstringSize(value) == expected_size


@pytest.mark.parametrize('value', [None, 3, 1.5, ['a']])
def test_gcstring_text_argument_refuses_other_objects(value):
    with pytest.raises(ValueError) as info:
        probe.GcstringSize(value)
    assert str(info.value) == 'Input not of type str.'


def test_gcstring_text_argument_with_lone_surrogate_fails_cleanly():
    with pytest.raises(UnicodeEncodeError):
        probe.GcstringSize('\udcff')


def test_text_results_decode_with_surrogateescape_but_gcstring_results_strictly():
    assert probe.InvalidUtf8Text() == 'ok\udcff'
    with pytest.raises(UnicodeDecodeError):
        probe.InvalidUtf8Gcstring()


def test_sdk_exception_becomes_tavrin_exception_with_class_attributes():
    with pytest.raises(probe.TavrinException) as info:
        probe.Throw(_PyTav.TAVRIN_ERR_TIMEOUT, 'no image in time')
    e = probe.TavrinException
    assert e.errorcode == _PyTav.TAVRIN_ERR_TIMEOUT
    assert e.message == 'no image in time'
    assert str(info.value) == 'Tavrin: no image in time [-1011]'
    assert e.fullmessage.startswith(str(info.value)) and 'Throw' in e.fullmessage
    assert threading.current_thread() is threading.main_thread()  # the lock came back to this thread
    # the next error overwrites the attributes
    with pytest.raises(probe.TavrinException):
        probe.Throw(_PyTav.GENICAM_ERR_ACCESS, 'denied')
    assert (e.errorcode, e.message) == (_PyTav.GENICAM_ERR_ACCESS, 'denied')


def test_other_cpp_exceptions_become_runtime_error():
    with pytest.raises(RuntimeError, match='standard failure'):
        probe.ThrowStandard()


def test_the_interpreter_lock_is_released_around_the_call():
    assert probe.LockReleased() is True


def test_null_reference_and_null_pointer_arguments():
    with pytest.raises(ValueError) as info:
        probe.BaseValue(None)
    assert str(info.value) == "invalid null reference in method 'BaseValue', argument 1 of type 'Probe::Base &'"
    assert probe.OtherValue(None) == -1


def test_wrong_object_type_is_a_type_error():
    with pytest.raises(TypeError, match=r"^in method 'BaseValue', argument 1 of type 'Probe::Base &'$"):
        probe.BaseValue(PyTavProbe.Other())


def test_up_casts_through_virtual_bases_move_the_pointer():
    leaf = PyTavProbe.Leaf()
    assert probe.BaseValue(leaf) == 7
    assert probe.OtherValue(leaf) == 11
    base = probe.AsBase(leaf)
    assert base.this.own() is False
    assert probe.IsSame(base, leaf)
    # the converted pointer differs from the one the wrapped object holds
    assert int(base.this) != int(leaf.this)


def test_float_results_are_widened():
    assert probe.EchoFloat(0.1) == pytest.approx(0.1, rel=1e-7) and probe.EchoFloat(0.1) != 0.1
    assert math.isnan(probe.EchoDouble(float('nan')))
