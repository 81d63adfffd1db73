"""Firmware updates a program can interrupt. The updater runs without the interpreter for the
whole transfer and stops when a progress callback answers non-zero, so the class layer installs
a progress callback of its own for the length of each update: it forwards to the program's (a
native address, as the module takes it) and answers "stop" once Ctrl-C has arrived, and the
update call then raises KeyboardInterrupt. The camera is left as after any failed transfer.
"""
import _PyTav
import PyTav

_set_progress = _PyTav.TavUpdate_SetProgCallback
_installed = 0  # the program's own progress callback (its address), 0 for none


def set_progress_callback(progressCallbackFunction):
    """Installs the native progress callback (its address as an int, 0 for none).

    C++: void SetProgressCallback(UpdatorProgressCallback progressCallbackFunction)"""
    global _installed
    _set_progress(progressCallbackFunction)
    _installed = progressCallbackFunction


def _interruptible(update, name):
    def call(args):
        import ctypes
        import signal
        import threading
        if threading.current_thread() is not threading.main_thread():
            return update(args)  # signals reach only the main thread: nothing to stop here
        signature = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p, ctypes.c_uint, ctypes.c_int, ctypes.c_int)
        forward = signature(_installed) if _installed else None
        received = []

        def note(signum, frame):
            # Runs in the progress callback's Python code; an exception there would be lost
            # in ctypes, so the signal is only noted and the transfer told to stop.
            received.append(frame)

        def progress(stage, percent, done, total):
            if received:
                return 1
            return forward(stage, percent, done, total) if forward is not None else 0
        ours = signature(progress)
        previous = signal.signal(signal.SIGINT, note)
        _set_progress(ctypes.cast(ours, ctypes.c_void_p).value)
        try:
            result = update(args)
        finally:
            _set_progress(_installed)
            signal.signal(signal.SIGINT, previous)
        if received:
            if callable(previous):
                previous(signal.SIGINT, received[0])  # Python's own handler raises KeyboardInterrupt
            elif previous != signal.SIG_IGN:
                raise KeyboardInterrupt
        return result
    call.__name__ = name
    call.__doc__ = (f'{update.__doc__ or ""}\n\nCtrl-C stops the transfer at its next block and raises '
                    f'KeyboardInterrupt.').strip()
    return call


def attach():
    PyTav.TavUpdate_SetProgCallback = set_progress_callback
    for name in ('UpdateFirmware', 'UpdateFirmwareConsole'):
        setattr(PyTav, name, _interruptible(getattr(_PyTav, name), name))
