"""Class-layer methods are descriptors that call the module function with the instance first: they
take keywords by parameter name, retry refused numpy numbers on every form, and describe
themselves to inspect and help() as Python methods do."""
import inspect

import numpy
import pytest

import _PyTav
import PyTav


def test_keywords_name_the_parameters():
    text = PyTav.gcstring('abcdef')
    text.resize(n=3)
    assert text.c_str() == 'abc'
    assert text.compare(str=PyTav.gcstring('abc')) == 0


@pytest.mark.parametrize('call, error', [
    (lambda s: s.resize(3, n=2), "resize() got multiple values for argument 'n'"),
    (lambda s: s.resize(count=2), "resize() got an unexpected keyword argument 'count'"),
    (lambda s: s.size(n=1), "size() got an unexpected keyword argument 'n'"),
    (lambda s: PyTav.gcstring.resize(n=1), "resize() missing argument 'self'"),
    (lambda s: s.resize(1, 2, n=3), "resize() takes 2 arguments (3 given)"),
])
def test_keyword_mistakes_are_refused_by_name(call, error):
    with pytest.raises(TypeError) as refused:
        call(PyTav.gcstring('abc'))
    assert str(refused.value) == error


def test_a_refused_numpy_number_is_converted_on_one_form_and_overloaded_methods(camera):
    text = PyTav.gcstring('abcdef')
    text.resize(numpy.int64(2))
    assert text.size() == 2
    width = camera.Width.GetValue()
    increment = camera.Width.GetInc()
    camera.Width.SetValue(numpy.int64(width - increment))  # IInteger.SetValue has two forms
    assert camera.Width.GetValue() == width - increment
    with pytest.raises(NotImplementedError):
        camera.Width.SetValue('wide')  # nothing to convert: the dispatcher's own error


def test_methods_describe_themselves_and_stay_overridable():
    resize = PyTav.gcstring.resize
    assert (resize.__name__, resize.__qualname__) == ('resize', 'gcstring.resize')
    assert str(inspect.signature(resize)) == '(self, /, n)'
    assert resize.__doc__ == _PyTav.gcstring_resize.__doc__
    assert repr(resize) == "<method 'gcstring.resize'>"

    class Longer(PyTav.gcstring):
        def size(self):
            return super().size() + 100

    assert Longer('ab').size() == 102 and PyTav.gcstring.size(Longer('ab')) == 2


def test_a_method_made_by_hand_refuses_calls_until_initialised():
    method = PyTav._extras.method.__new__(PyTav._extras.method)
    with pytest.raises(TypeError, match='not initialised'):
        method(PyTav.gcstring('a'))
