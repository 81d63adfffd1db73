"""SwigPyObject: ownership, chains, representation, comparison, destruction."""
import re

import pytest

import _PyTav
import PyTav
import PyTavProbe


def test_ownership_flags():
    s = PyTav.gcstring('x')
    assert s.this.own() is True
    assert s.this.own(0) is True and s.this.own() is False
    s.this.acquire()
    assert s.this.own() is True
    s.this.disown()
    assert s.this.own() is False
    s.this.acquire()
    borrowed = s.assign('y')
    assert borrowed.this.own() is False


def test_identity_int_equality_and_no_hash():
    s = PyTav.gcstring('x')
    again = s.assign('y')
    assert s.this is not again.this
    assert int(s.this) == int(again.this) and s.this == again.this and not (s.this != again.this)
    other = PyTav.gcstring('x')
    assert s.this != other.this
    assert s.this.__eq__('not wrapped') is NotImplemented
    assert s.this.__lt__(other.this) is NotImplemented
    with pytest.raises(TypeError):
        hash(s.this)


def test_repr_uses_display_name_and_own_address():
    bare = _PyTav.new_gcstring('x')
    assert re.fullmatch(r"<Swig Object of type 'Tavrin::GenICam::gcstring \*' at 0x[0-9a-f]+>", repr(bare))
    assert hex(id(bare)) in repr(bare)
    assert int(bare) != id(bare)
    _PyTav.delete_gcstring(bare)


def test_append_and_next_chain():
    a, b = _PyTav.new_gcstring('a'), _PyTav.new_gcstring('b')
    assert a.next() is None
    a.append(b)
    assert a.next() is b
    assert repr(a) == repr(a).split('>')[0] + '>' + repr(b)
    with pytest.raises(TypeError, match='^Attempt to append a non SwigPyObject$'):
        a.append('b')
    # conversion walks the chain to a successor of the wanted type
    leaf = _PyTav.new_gcstring('z')
    holder = PyTavProbe.Other()
    holder.this.append(leaf)
    assert _PyTav.gcstring_size(holder) == 1


def test_explicit_delete_then_drop_does_not_free_twice():
    s = PyTav.gcstring('abc')
    _PyTav.delete_gcstring(s)
    assert s.this.own() is False
    del s
    assert _PyTav.delete_gcstring(None) is None


def test_delete_refuses_other_types():
    with pytest.raises(TypeError, match=r"^in method 'delete_gcstring', argument 1 of type 'Tavrin::GenICam::gcstring \*'$"):
        _PyTav.delete_gcstring(PyTav.LibraryVersion())


def test_owned_object_without_destructor_reports_a_leak(python):
    r = python('import PyTav\nv = PyTav.Version_t()\ndel v\nprint("after")')
    assert r.stdout == ("swig/python detected a memory leak of type 'Tavrin::GenICam::Version_t *', "
                        "no destructor found.\nafter\n")


def test_object_whose_this_is_itself_is_refused_without_hanging():
    class SelfReferencing:
        @property
        def this(self):
            return self

    with pytest.raises(TypeError):
        _PyTav.gcstring_size(SelfReferencing())

    class Loop:
        pass

    a, b = Loop(), Loop()
    a.this, b.this = b, a
    with pytest.raises(TypeError):
        _PyTav.gcstring_size(a)


def test_this_is_found_through_attribute_hooks():
    class Hooked:
        def __init__(self, target):
            self._target = target

        def __getattr__(self, name):
            return getattr(self._target, name)

    assert _PyTav.gcstring_size(Hooked(PyTav.gcstring('abcd'))) == 4


def test_this_given_to_a_class_after_its_instances_converted_is_followed():
    class Holder:
        pass

    holder = Holder()
    holder.this = PyTav.gcstring('ab').this
    assert _PyTav.gcstring_size(holder) == 2
    assert _PyTav.gcstring_size(holder) == 2  # the class is known by now
    longer = PyTav.gcstring('abcde')
    Holder.this = property(lambda self: longer.this)
    assert _PyTav.gcstring_size(holder) == 5
    del Holder.this
    assert _PyTav.gcstring_size(holder) == 2


def test_failing_destroy_callable_is_reported_and_the_pending_error_kept(python):
    r = python('import PyTav, _PyTav\n'
               'class G(PyTav.gcstring):\n    __swig_destroy__ = staticmethod(lambda o: 1/0)\n'
               '_PyTav.gcstring_swigregister(G)\n'
               's = _PyTav.gcstring_substr(PyTav.gcstring("abc"))\n'
               'del s\nprint("survived")')
    assert 'survived' in r.stdout and 'ZeroDivisionError' in r.stderr
