"""Failures inside handlers are seen: an exception escaping a Python event handler, or a node
callback the SDK called on one of its own threads, goes to sys.unraisablehook with its traceback
(the SDK then logs its own record of the failed call, as before); one that a Python writer's call
set off (a node callback run by SetValue) travels back to the writer as the cause of its error.
Node callbacks may also be any callable, not only a NodeCallback subclass.
"""
import sys
import threading
import types

import _PyTav
import PyTav

# The methods the SDK calls on each handler class; what a subclass defines of them is wrapped.
_CALLED_BY_SDK = {
    'ImageEventHandler': ('OnImageEvent',),
    'DeviceEventHandler': ('OnDeviceEvent',),
    'InterfaceEventHandler': ('OnDeviceArrival', 'OnDeviceRemoval'),
    'DeviceArrivalEventHandler': ('OnDeviceArrival',),
    'DeviceRemovalEventHandler': ('OnDeviceRemoval',),
    'LoggingEventHandler': ('OnLogEvent',),
    'NodeCallback': ('CallbackFunction',),
}

_failures = threading.local()  # the callback failure a Python writer's call is about to see


def report_unraisable(error, handler):
    """Shows `error` through sys.unraisablehook, as Python shows an exception in __del__."""
    hook = sys.unraisablehook
    message = f'Exception ignored in {type(handler).__name__} called by the camera SDK'
    if hook is sys.__unraisablehook__:
        # The default hook takes only the interpreter's own argument record: print as it does.
        import traceback
        stream = sys.stderr
        if stream is None:
            return
        stream.write(f'{message}: {handler!r}\n')
        traceback.print_exception(type(error), error, error.__traceback__, file=stream)
        stream.flush()
        return
    record = types.SimpleNamespace(exc_type=type(error), exc_value=error, exc_traceback=error.__traceback__,
                                   err_msg=message, object=handler)
    try:
        hook(record)
    except BaseException:  # a failing hook must not end the SDK's thread either
        pass


def _python_caller():
    try:
        sys._getframe(2)
        return True
    except ValueError:  # no Python frame below the handler: the SDK called from its own thread
        return False


def _seen(method, to_writer):
    def call(self, *args):
        try:
            return method(self, *args)
        except BaseException as error:
            if to_writer and _python_caller():
                _failures.error = error  # the writer whose call ran this callback sees it as the cause
            else:
                report_unraisable(error, self)
            raise
    call.__name__, call.__qualname__, call.__doc__ = method.__name__, method.__qualname__, method.__doc__
    call._reported = True
    return call


def _wrap_overrides(cls, names):
    # A node callback's failure reaches the writer whose call ran it, when that is a Python call.
    # An event handler's never reaches anyone: the SDK logs it and goes on, also when the event
    # comes on a Python thread (a camera list update telling of arrivals).
    to_writer = issubclass(cls, PyTav.NodeCallback)
    for name in names:
        method = cls.__dict__.get(name)
        if callable(method) and not getattr(method, '_reported', False):
            setattr(cls, name, _seen(method, to_writer))


# The calls through which a Python program changes a node, and so runs its callbacks.
_WRITERS = ('SetValue', 'FromString', 'Execute', 'Set', 'SetIntValue', 'WritePort')


def _chained(method):
    def call(self, *args):
        _failures.error = None
        try:
            return method(self, *args)
        except BaseException as error:
            cause = getattr(_failures, 'error', None)
            _failures.error = None
            if cause is not None and cause is not error:
                error.__cause__ = cause
            raise
    call.__name__ = getattr(method, '__name__', 'writer')
    call.__doc__ = getattr(method, '__doc__', None)
    call._chained = True
    return call


def _chain_writers():
    """Makes the node writers hand a callback's failure on as their error's cause. Done once,
    when the first Python node callback is made: programs without one keep the plain calls; the
    classes made afterwards get chained writers as they are made."""
    if _chain_writers.done:
        return
    _chain_writers.done = True
    for cls in list(vars(PyTav).values()):
        if isinstance(cls, type):
            _chain_writers_of(cls)


def _chain_writers_of(cls):
    for name in _WRITERS:
        method = cls.__dict__.get(name)
        if callable(method) and not isinstance(method, (staticmethod, classmethod)) \
                and not getattr(method, '_chained', False):
            setattr(cls, name, _chained(method))


_chain_writers.done = False


def _callable_callback():
    """The NodeCallback subclass calling a plain function or any callable with the node (made on
    first use, as PyTav's classes are)."""
    global _CallableCallback
    if _CallableCallback is None:
        class CallableCallback(PyTav.NodeCallback):
            """A NodeCallback calling a plain function or any callable with the node."""

            def __init__(self, function):
                super().__init__()
                self.function = function

            def CallbackFunction(self, node):
                self.function(node)

            def __repr__(self):
                return f'<NodeCallback calling {self.function!r}>'
        _wrap_overrides(CallableCallback, _CALLED_BY_SDK['NodeCallback'])
        _CallableCallback = CallableCallback
    return _CallableCallback


_CallableCallback = None


_register, _deregister = _PyTav.RegisterNodeCallback, _PyTav.DeregisterNodeCallback
_adapters = {}  # id(callable) -> [the callable, its NodeCallback, registrations]


def register_node_callback(pNode, f):
    """Calls `f` whenever the node `pNode` changes, until DeregisterNodeCallback(f): a NodeCallback
    subclass's CallbackFunction(node), or any callable with the node.

    C++: void RegisterNodeCallback(INode *pNode, NodeCallback &f)"""
    if isinstance(f, PyTav.NodeCallback) or not callable(f):
        return _register(pNode, f)
    entry = _adapters.get(id(f))
    if entry is None or entry[0] is not f:
        _chain_writers()
        entry = [f, _callable_callback()(f), 0]
    _register(pNode, entry[1])
    entry[2] += 1
    _adapters[id(f)] = entry


def deregister_node_callback(f):
    """Ends the last registration of `f`, a NodeCallback or a callable registered as one.

    C++: void DeregisterNodeCallback(NodeCallback &f)"""
    entry = _adapters.get(id(f))
    if isinstance(f, PyTav.NodeCallback) or entry is None or entry[0] is not f:
        return _deregister(f)
    _deregister(entry[1])
    entry[2] -= 1
    if entry[2] == 0:
        del _adapters[id(f)]


def on_made(cls):
    """Gives a class PyTav just made what this module adds: a handler class wraps what its
    subclasses define of the methods the SDK calls; node writers chain callback failures once a
    Python node callback exists."""
    names = _CALLED_BY_SDK.get(cls.__name__)
    if names is not None:
        def init_subclass(subclass, base=cls, names=names, **kwargs):
            super(base, subclass).__init_subclass__(**kwargs)
            _wrap_overrides(subclass, names)
            if base.__name__ == 'NodeCallback':
                _chain_writers()
        cls.__init_subclass__ = classmethod(init_subclass)
    if _chain_writers.done:
        _chain_writers_of(cls)
