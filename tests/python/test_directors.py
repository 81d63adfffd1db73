"""Python subclasses of subclassable C++ classes: forwarding, up-calls, errors, threads."""
import gc
import weakref

import pytest

import PyTav  # registers the gcstring class that forwarded strings arrive as
import PyTavProbe as probe


class Recorder(probe.Handler):
    def __init__(self):
        super().__init__()
        self.seen = []

    def OnValue(self, value):
        self.seen.append(value)

    def OnText(self, text):
        self.seen.append(text)


@pytest.fixture
def emitter():
    return probe.Emitter()


def test_calls_reach_the_python_override_on_any_thread(emitter):
    handler = Recorder()
    emitter.Register(handler)
    emitter.Emit(5)
    assert emitter.EmitFromThread(2**40) is False
    assert handler.seen == [5, 2**40]


def test_by_value_arguments_arrive_as_owned_wrapped_objects(emitter):
    handler = Recorder()
    emitter.Register(handler)
    emitter.SendText('hello')
    text = handler.seen[-1]
    assert isinstance(text, PyTav.gcstring) and text.c_str() == 'hello' and text.this.own() is True


def test_methods_not_overridden_run_the_cpp_defaults(emitter):
    handler = Recorder()
    emitter.Register(handler)
    assert emitter.AskId() == 77
    assert emitter.AskName() == 'default'


def test_overrides_with_results(emitter):
    class Named(Recorder):
        def GetId(self):
            return 2**64 - 1

        def GetName(self):
            return PyTav.gcstring('custom')

    handler = Named()
    emitter.Register(handler)
    assert emitter.AskId() == 2**64 - 1
    assert emitter.AskName() == 'custom'


def test_the_abstract_class_itself_cannot_be_made():
    with pytest.raises(RuntimeError, match='^accessing abstract class or protected constructor$'):
        probe.Handler()


def test_exception_in_the_override_becomes_the_director_method_error(emitter):
    class Failing(Recorder):
        def OnValue(self, value):
            raise ValueError('bad value %d' % value)

    handler = Failing()
    emitter.Register(handler)
    with pytest.raises(RuntimeError) as info:
        emitter.Emit(3)
    assert str(info.value) == "SWIG director method error. In method 'OnValue': ValueError: bad value 3"
    # delivered on a thread of the SDK's, the failure stays there
    assert emitter.EmitFromThread(3) is True


@pytest.mark.parametrize('result, error, ctype', [
    ('x', TypeError, 'uint64_t'), (-1, OverflowError, 'uint64_t'), (None, TypeError, 'uint64_t'),
])
def test_results_that_do_not_convert_are_type_mismatches(emitter, result, error, ctype):
    class Wrong(Recorder):
        def GetId(self):
            return result

    handler = Wrong()
    emitter.Register(handler)
    with pytest.raises(error) as info:
        emitter.AskId()
    assert str(info.value) == f"SWIG director type mismatch in output value of type '{ctype}'"


@pytest.mark.parametrize('result', ['a str', None])
def test_a_string_result_must_be_a_wrapped_gcstring(emitter, result):
    class Wrong(Recorder):
        def GetName(self):
            return result

    handler = Wrong()
    emitter.Register(handler)
    with pytest.raises(TypeError, match=r"^SWIG director type mismatch in output value of type 'Tavrin::GenICam::gcstring'$"):
        emitter.AskName()


def test_calling_the_pure_base_method_from_the_subclass(emitter):
    class Lazy(Recorder):
        def OnValue(self, value):
            super(Recorder, self).OnValue(value)

    handler = Lazy()
    emitter.Register(handler)
    with pytest.raises(RuntimeError) as info:
        emitter.Emit(1)
    assert str(info.value) == ("SWIG director method error. In method 'OnValue': RuntimeError: "
                               "SWIG director pure virtual method called Probe::Handler::OnValue")
    with pytest.raises(RuntimeError, match='^SWIG director pure virtual method called Probe::Handler::OnValue$'):
        probe.Handler.OnValue(handler, 1)


def test_base_method_with_a_default_runs_it_as_an_up_call():
    handler = Recorder()
    assert probe.Handler.GetId(handler) == 77


def test_wrapped_argument_refuses_none():
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'Handler_OnText', argument 2 of type "
                                         r"'Tavrin::GenICam::gcstring'$"):
        probe.Handler.OnText(Recorder(), None)


def test_disown_hands_the_python_object_to_the_cpp_object(emitter):
    handler = Recorder()
    proxy = handler.__disown__()
    assert handler.this.own() is False
    watch = weakref.ref(handler)
    emitter.Register(handler)
    del handler
    gc.collect()
    assert watch() is not None  # the C++ side keeps it alive now
    emitter.Emit(9)
    assert proxy.seen == [9]
