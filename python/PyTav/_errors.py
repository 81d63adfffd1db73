"""Errors that say what to do: TavrinException subclasses per error family (each also the Python
exception a program would catch for it), time-outs that say when the program holds every buffer,
unknown feature names with the closest known ones, and numpy scalars taken as Python numbers.

The module raises TavrinException itself; the class layer raises these subclasses where it
wraps a call, so `except TavrinException` keeps catching everything.
"""
import sys

import PyTav


class TavrinTimeoutError(PyTav.TavrinException, TimeoutError):
    """Nothing came within the time-out."""


class TavrinValueError(PyTav.TavrinException, ValueError):
    """A parameter or value the SDK refuses: out of range, of the wrong kind, or unknown."""


class TavrinAccessError(PyTav.TavrinException):
    """A feature or device that cannot be used now: not available, not writable, not readable."""


class TavrinBusyError(PyTav.TavrinException):
    """A resource still in use (a camera handle held, acquisition running)."""


class TavrinNotInitializedError(PyTav.TavrinException):
    """The camera or object is not initialised (call Init first)."""


class NoMatchingOverload(TypeError, NotImplementedError):
    """A call none of a method's forms takes: the method, what it takes and what it got. Both a
    TypeError and the NotImplementedError the module raises for it."""


def no_matching_overload(takes, args):
    got = ', '.join(type(a).__name__ for a in args)
    return NoMatchingOverload(f'{takes} got ({got})')


class FeatureNotFoundError(KeyError):
    """A feature name the node map lacks; `.name` is the name, `.closest` the names most like it."""

    def __init__(self, name, closest):
        super().__init__(name)
        self.name, self.closest = name, closest

    def __str__(self):
        hint = f'; closest: {", ".join(self.closest)}' if self.closest else ''
        return f'no feature named {self.name!r}{hint}'


def _stamped(error, code, message, full):
    """`error` with its codes, on itself and, as the module keeps them, on TavrinException."""
    error.errorcode, error.message, error.fullmessage = code, message, full
    base = PyTav.TavrinException
    base.errorcode, base.message, base.fullmessage = code, message, full
    return error


_FAMILIES = {}
for _family, _codes in ((TavrinTimeoutError, ('TAVRIN_ERR_TIMEOUT', 'GENICAM_ERR_TIMEOUT')),
                        (TavrinValueError, ('TAVRIN_ERR_INVALID_PARAMETER', 'TAVRIN_ERR_INVALID_VALUE',
                                            'TAVRIN_ERR_INVALID_INDEX', 'GENICAM_ERR_INVALID_ARGUMENT',
                                            'GENICAM_ERR_OUT_OF_RANGE')),
                        (TavrinAccessError, ('TAVRIN_ERR_ACCESS_DENIED', 'TAVRIN_ERR_NOT_AVAILABLE',
                                             'GENICAM_ERR_ACCESS')),
                        (TavrinBusyError, ('TAVRIN_ERR_RESOURCE_IN_USE', 'TAVRIN_ERR_BUSY')),
                        (TavrinNotInitializedError, ('TAVRIN_ERR_NOT_INITIALIZED',))):
    _FAMILIES.update((getattr(PyTav, code), _family) for code in _codes)


def specific(error):
    """The family's subclass of a TavrinException just raised (its codes are read now: the module
    keeps them on the class), or the error itself when no family has its code."""
    family = _FAMILIES.get(error.errorcode)
    if family is None:
        return error
    return _stamped(family(str(error)), error.errorcode, error.message, error.fullmessage)


def specific_error(code, text):
    """A new error of the family of `code` (TavrinException for codes of no family)."""
    return _stamped(_FAMILIES.get(code, PyTav.TavrinException)(text), code, text, text)


def held_buffers(camera):
    """(images the program holds, buffers of the camera's stream)."""
    return camera.GetNumImagesInUse(), camera.TLStream.StreamAnnouncedBufferCount.GetValue()


def timeout_explained(error, camera, waited=None):
    """A time-out of GetNextImage, telling the whole wait (`waited` ms, when it was made in slices)
    and saying so when the program holds every buffer: then no frame can come."""
    if error.errorcode != PyTav.TAVRIN_ERR_TIMEOUT:
        return specific(error)
    code, message, full, text = error.errorcode, error.message, error.fullmessage, str(error)
    if waited is not None:
        import re
        message, full, text = (re.sub(r'within \d+ ms', f'within {waited} ms', t) for t in (message, full, text))
    try:
        held, announced = held_buffers(camera)
    except PyTav.TavrinException:
        held = announced = 0
    if announced and held >= announced:
        held_text = (f'{held} of {announced} buffers are held by the program; release images or raise the '
                     f'buffer count')
        return _stamped(TavrinTimeoutError(f'{text} ({held_text})'), code, held_text, f'{full} ({held_text})')
    return _stamped(TavrinTimeoutError(text), code, message, full)


def python_numbers(*values):
    """`values` with numpy integer, float and bool scalars made Python numbers, or None when none
    is one: the module takes only Python's own numbers."""
    converted = tuple(_number(v) for v in values)
    return converted if any(c is not v for c, v in zip(converted, values)) else None


def _number(value):
    if type(value) in (int, float, bool):
        return value
    numpy = sys.modules.get('numpy')  # no numpy loaded: no numpy scalar either
    if numpy is None or not isinstance(value, numpy.generic):
        return value
    if isinstance(value, numpy.bool_):
        return bool(value)
    if isinstance(value, numpy.integer):
        return int(value)
    if isinstance(value, numpy.floating):
        return float(value)
    return value


def closest_names(node_map, name, count=3):
    import difflib
    names = [node.GetName() for node in node_map.GetNodes()]
    near = difflib.get_close_matches(name, names, n=count, cutoff=0.6)
    lowered = name.lower()
    return near or [n for n in names if lowered in n.lower()][:count]


def node_by_name(node_map, name):
    """`node_map[name]`: the named node, FeatureNotFoundError naming the closest names otherwise."""
    node = node_map.GetNode(name)
    if node is None:
        raise FeatureNotFoundError(name, closest_names(node_map, name))
    return node
