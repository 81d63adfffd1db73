"""A camera's settings to and from a file (feature bags), and firmware updates."""
import ctypes
import os

import PyTav

from .errors import CommandError
from .progress import Progress
from .session import describe_device, with_camera


def bag_text_functions():
    """How this build turns a feature bag into text and back: (to_text, from_text), or None."""
    bag = getattr(PyTav, 'CFeatureBag', None)
    if bag is None:
        return None
    if hasattr(bag, 'ToText') and hasattr(bag, 'FromText'):
        return (lambda b: b.ToText()), (lambda b, text: b.FromText(text))
    return None


def settings(options):
    functions = bag_text_functions()
    if functions is None:
        raise CommandError('camera settings files are not available in this build (no PyTav.CFeatureBag text form)')
    to_text, from_text = functions
    if options.action == 'load':
        with open(options.file, encoding='utf-8') as stream:
            text = stream.read()
    else:
        folder = os.path.dirname(os.path.abspath(options.file))
        if not os.access(folder, os.W_OK | os.X_OK):
            raise CommandError(f'cannot write to the folder {folder}')

    def run(camera):
        bag = PyTav.CFeatureBag()
        if options.action == 'save':
            count = bag.StoreToBag(camera.GetNodeMap())
            with open(options.file, 'w', encoding='utf-8') as stream:
                stream.write(to_text(bag))
            print(f'saved {count} features to {options.file}')
        else:
            from_text(bag, text)
            bag.LoadFromBag(camera.GetNodeMap(), True)
            print(f'loaded the settings of {options.file}')
    return with_camera(options, run)


MESSAGE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p)
PROGRESS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_char_p, ctypes.c_uint, ctypes.c_int, ctypes.c_int)


def update(options):
    if not hasattr(PyTav, 'UpdateFirmwareConsole'):
        raise CommandError('firmware update is not available in this build (no PyTav.UpdateFirmwareConsole)')
    if not os.path.isfile(options.firmware):
        raise CommandError(f'{options.firmware}: no such file')

    def run(camera):
        return describe_device(camera)['serial']
    serial = with_camera(options, run)  # the updater opens the camera itself: no handle held meanwhile

    progress = None
    messages = []

    def on_progress(stage, percent, done, total):
        nonlocal progress
        if progress is None:
            progress = Progress(100, '%')
        progress.show(min(int(percent), 100), (stage or b'').decode(errors='replace'))
        return 0

    def on_message(text):
        messages.append((text or b'').decode(errors='replace'))
        return 0
    callbacks = PROGRESS(on_progress), MESSAGE(on_message)  # kept alive while the library may call them
    PyTav.TavUpdate_SetProgCallback(ctypes.cast(callbacks[0], ctypes.c_void_p).value)
    PyTav.TavUpdate_SetMsgCallback(ctypes.cast(callbacks[1], ctypes.c_void_p).value)
    try:
        result = PyTav.UpdateFirmwareConsole(['pytav', '-s', serial, '-f', options.firmware])
    finally:
        PyTav.TavUpdate_SetProgCallback(0)
        PyTav.TavUpdate_SetMsgCallback(0)
        if progress is not None:
            progress.close()
    if result != 0:
        raise CommandError(f'firmware update failed: {PyTav.GetErrorMessage() or messages[-1:] or result}')
    print(f'updated the firmware of camera {serial} from {options.firmware}')
