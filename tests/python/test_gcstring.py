"""The GenICam string class through the PyTav layer."""
import pytest

import _PyTav
from PyTav import gcstring, cvar


def test_empty_string():
    s = gcstring()
    assert s.empty() is True and s.size() == 0 and s.length() == 0 and s.c_str() == ''


def test_find_family_chooses_char_text_or_object_form():
    s = gcstring('abc')
    assert s.find('b') == 1                       # char form
    assert s.find('bc') == 1                      # text form
    assert s.find(gcstring('c')) == 2             # object form
    assert s.find('zz') == cvar.gcstring_npos == gcstring._npos()
    assert s.find('b', 2) == cvar.gcstring_npos
    assert s.find(gcstring('abc'), 0, 2) == 0 and s.find('bcx', 0, 2) == 1
    assert s.find(ord('c')) == 2                  # a small int is a char
    assert s.find_first_of(gcstring('cb')) == 1 and s.find_first_not_of(gcstring('ab'), 1) == 2


def test_assign_returns_a_second_wrapper_of_the_same_string():
    s = gcstring('old')
    same = s.assign('new')
    assert s.c_str() == 'new' and same.c_str() == 'new'
    assert same.this.own() is False and int(same.this) == int(s.this)
    assert s == 'new' and s == gcstring('new') and not (s != 'new')
    assert s.assign(3, 'x').c_str() == 'xxx' and s.assign('abcdef', 2).c_str() == 'ab'
    assert s.append(gcstring('!')).c_str() == 'ab!' and s.append(2, '?').c_str() == 'ab!??'


def test_substr_returns_an_independent_copy():
    s = gcstring('hello')
    copy = s.substr()
    copy.assign('changed')
    assert s.c_str() == 'hello' and copy.this.own() is True
    assert s.substr(1).c_str() == 'ello' and s.substr(1, 2).c_str() == 'el'


def test_ordering_and_swap():
    a, b = gcstring('a'), gcstring('b')
    assert a < b and b > a and a.compare(b) < 0 and b.compare(a) > 0 and a.compare(gcstring('a')) == 0
    a.swap(b)
    assert (a.c_str(), b.c_str()) == ('b', 'a')


def test_ordering_against_str_and_none_equality_are_refused():
    s = gcstring('a')
    with pytest.raises(TypeError, match=r"^in method 'gcstring___lt__', argument 2 of type 'Tavrin::GenICam::gcstring const &'$"):
        s < 'b'
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'gcstring___ne__', argument 2"):
        s != None  # noqa: E711


def test_constructor_forms_and_failure():
    assert gcstring(gcstring('copy')).c_str() == 'copy'
    assert gcstring(2, 'z').c_str() == 'zz' and gcstring('abcdef', 3).c_str() == 'abc'
    with pytest.raises(NotImplementedError, match=r"^Wrong number or type of arguments for overloaded function 'new_gcstring'"):
        gcstring(1.5)


def test_sizes_and_resize():
    s = gcstring('abc')
    s.resize(1)
    assert s.c_str() == 'a' and s.max_size() >= 2**31
    with pytest.raises(OverflowError, match=r"^in method 'gcstring_resize', argument 2 of type 'size_t'$"):
        s.resize(-1)
    assert repr(s) == 'a'


def test_utf8_round_trip():
    s = gcstring('grüße')
    assert s.c_str() == 'grüße' and s.size() == len('grüße'.encode())
