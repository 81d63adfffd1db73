"""Waits a program can interrupt: GetNextImage waits in short slices, so Ctrl-C (or any signal
with a Python handler) ends it within a slice, and the camera is untouched by the interruption.

Python runs signal handlers only between byte codes of the main thread, never while an extension
call holds the thread. The SDK's wait knows nothing of Python, so the class layer cuts a long wait
into slices of at most _SLICE_MS and lets the interpreter look at its signals in between; a frame
that is already waiting is returned by the first slice, as the plain call would.
"""
from __future__ import annotations

import time

import PyTav
from PyTav._attach import attach

from . import _errors

TYPE_CHECKING = False  # typing's own, without importing typing at run time
if TYPE_CHECKING:
    from typing import Self

_SLICE_MS = 100  # a signal reaches the program within this, well inside half a second
_TIMEOUT = PyTav.TAVRIN_ERR_TIMEOUT
_INFINITE = PyTav.cvar.EVENT_TIMEOUT_INFINITE
_next_image = PyTav.CameraPtr.GetNextImage


@attach(PyTav.CameraPtr)
def GetNextImage(self: Self, grabTimeout: int = _INFINITE, streamID: int = 0) -> PyTav.ImagePtr:
    """The camera's next image, waiting up to `grabTimeout` milliseconds for it (forever by
    default). A time-out raises TavrinTimeoutError (a TavrinException and a TimeoutError); a
    signal such as Ctrl-C interrupts the wait.

    C++: ImagePtr GetNextImage(uint64_t grabTimeout = EVENT_TIMEOUT_INFINITE, uint64_t streamID = 0)"""
    if type(grabTimeout) is not int or type(streamID) is not int or grabTimeout < 0:
        converted = _errors.python_numbers(grabTimeout, streamID)
        if converted is None:  # the module's own conversion errors for what it refuses
            return _next_image(self, grabTimeout, streamID)
        grabTimeout, streamID = converted
    if grabTimeout <= _SLICE_MS:
        try:
            return _next_image(self, grabTimeout, streamID)
        except PyTav.TavrinException as error:
            raise _errors.timeout_explained(error, self) from None
    deadline = None if grabTimeout == _INFINITE else time.monotonic() + grabTimeout / 1000
    wait = _SLICE_MS
    while True:
        try:
            return _next_image(self, wait, streamID)
        except PyTav.TavrinException as error:
            if error.errorcode != _TIMEOUT:
                raise _errors.specific(error) from None
            if deadline is not None:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise _errors.timeout_explained(error, self, grabTimeout) from None
                wait = min(_SLICE_MS, int(left * 1000) + 1)
