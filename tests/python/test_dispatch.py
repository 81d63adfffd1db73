"""Overload dispatch: candidate order, defaults, failure texts and NotImplemented."""
import pytest

import _PyTavProbe as probe
import PyTav
import PyTavProbe


@pytest.mark.parametrize('args, expected', [
    ((1,), 1), (('x',), 2), ((None,), 3), ((True,), 1),
])
def test_objects_before_numbers_before_text(args, expected):
    assert probe.Pick(PyTavProbe.Leaf() if args == ('leaf',) else args[0]) == expected


def test_wrapped_object_picks_the_object_candidate():
    assert probe.Pick(PyTavProbe.Leaf()) == 3


@pytest.mark.parametrize('args, expected', [((1,), 12), ((1, False), 10), ((1, True, True), 13)])
def test_defaults_pass_the_declared_values(args, expected):
    assert probe.Flags(*args) == expected


def test_no_fit_raises_not_implemented_with_the_prototypes():
    expected = ("Wrong number or type of arguments for overloaded function 'Flags'.\n"
                "  Possible C/C++ prototypes are:\n"
                "    Probe::Flags(int,bool,bool)\n"
                "    Probe::Flags(int,bool)\n"
                "    Probe::Flags(int)\n")
    for args in [(1, 1), (1, True, True, True), (), ('x',)]:
        with pytest.raises(NotImplementedError) as info:
            probe.Flags(*args)
        assert str(info.value) == expected


def test_overloaded_gcstring_parameter_takes_str_but_not_bytes():
    assert probe.Describe('abc') == 3
    with pytest.raises(NotImplementedError):
        probe.Describe(b'abc')
    # the same parameter kind outside an overload set accepts bytes
    assert probe.GcstringSize(b'abc') == 3


def test_none_passes_the_text_test_and_is_refused_by_the_variant():
    with pytest.raises(ValueError, match='^Input not of type str.$'):
        probe.Describe(None)


def test_lone_surrogate_fails_the_text_test_cleanly():
    with pytest.raises(NotImplementedError):
        probe.Describe('\udcff')


def test_chosen_variant_errors_stand():
    s = PyTav.gcstring('abc')
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'gcstring___eq__', argument 2"):
        s == None  # noqa: E711


def test_comparison_dispatchers_return_not_implemented():
    s = PyTav.gcstring('abc')
    assert s.__eq__(3) is NotImplemented and s.__ne__([]) is NotImplemented
    assert (s == 3) is False and (s != 3) is True
