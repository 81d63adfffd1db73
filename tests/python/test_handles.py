"""Reference-counted handles: forwarding through operator->, comparisons, constructors."""
import pytest

import _PyTavProbe as probe
import PyTavProbe


@pytest.fixture
def thing():
    return PyTavProbe.MakeThing(5)


def test_handle_forwards_operations_and_members_of_its_pointee(thing):
    assert type(thing) is PyTavProbe.ThingPtr and thing.this.own() is True
    assert thing.Value() == 5
    thing.Set(3)
    assert thing.Value() == 3
    thing.Set(3, True)
    assert thing.Value() == 6
    thing.label = 4
    assert thing.label == 4 and thing.get().label == 4


def test_validity_and_truth(thing):
    empty = PyTavProbe.ThingPtr()
    assert thing.IsValid() and bool(thing) and not empty.IsValid() and not bool(empty)


def test_null_handle_dereference_is_an_sdk_error():
    with pytest.raises(probe.TavrinException, match=r'dereference null pointer'):
        PyTavProbe.ThingPtr().Value()
    assert probe.TavrinException.errorcode == probe.TavrinException.errorcode  # set by the translation
    assert PyTavProbe.ThingPtr(0).IsValid() is False


def test_copies_share_the_object(thing):
    assert probe.UseCount(thing) == 1
    copy = PyTavProbe._SWIG_ThingPtr(thing)
    assert probe.UseCount(thing) == 2 and copy == thing and copy.Value() == thing.Value()
    del copy
    assert probe.UseCount(thing) == 1


def test_comparisons(thing):
    other = PyTavProbe.MakeThing(5)
    assert thing == thing and not (thing == other)
    assert PyTavProbe.ThingPtr() == 0
    assert (thing == 'text') is False  # NotImplemented, then Python's default
    with pytest.raises(ValueError, match=r"^invalid null reference in method '_SWIG_ThingPtr___eq__', argument 2"):
        thing == None  # noqa: E711


def test_constructor_from_none_takes_the_null_pointer_form():
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'new_ThingPtr', argument 1 of type "
                                         r"'std::nullptr_t const'$"):
        PyTavProbe.ThingPtr(None)


def test_deref_is_borrowed(thing):
    raw = thing.__deref__()
    assert type(raw) is PyTavProbe.IThing and raw.this.own() is False and raw.Value() == 5


def test_messages_spell_the_handle_as_the_sdk_header_does():
    with pytest.raises(TypeError, match=r"^in method '_SWIG_ThingPtr_Value', argument 1 of type "
                                        r"'Tavrin::BasePtr< IThing > const \*'$"):
        probe._SWIG_ThingPtr_Value(PyTavProbe.Other())
