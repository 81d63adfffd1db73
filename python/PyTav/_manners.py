"""What the package gives each class as it is made (PyTav's classes are made when first touched):
reprs that say what an object is, images that refuse to read what they do not hold, typed
enumerations that speak IntEnum, handlers whose failures are seen; and, once, the error families
and the interruptible firmware updates. Imported with the first class made, or the first name of PROVIDES looked up.
"""
import _PyTav
import PyTav

from . import _errors, _handlers

# The package's names this module sets (the generated package imports it when one is first named).
PROVIDES = ('TavrinTimeoutError', 'TavrinValueError', 'TavrinAccessError', 'TavrinBusyError',
            'TavrinNotInitializedError', 'FeatureNotFoundError', 'NoMatchingOverload',
            'RegisterNodeCallback', 'DeregisterNodeCallback',
            'TavUpdate_SetProgCallback', 'UpdateFirmware', 'UpdateFirmwareConsole')

_ACCESS = None  # access mode -> its name, on the first repr


def _node_repr(node):
    global _ACCESS
    if _ACCESS is None:
        _ACCESS = {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'}
    kind = type(node).__name__
    try:
        name = node.GetName()
        mode = node.GetAccessMode()
        value = ''
        if mode in (PyTav.RO, PyTav.RW) and PyTav.GetInterfaceName(node) not in ('ICommand', 'ICategory', 'IPort'):
            readable = PyTav.CValuePtr(node)
            value = ' = ' + readable.ToString() if readable.IsValid() else ''
        return f'<{kind} {name}{value} ({_ACCESS.get(mode, mode)})>'
    except PyTav.TavrinException as error:  # the node's map is gone, or the value unreadable
        return f'<{kind} ({error.message})>'


def _camera_repr(camera):
    kind = type(camera).__name__
    try:
        if not camera.IsValid():
            return f'<{kind} (null)>'
        device = camera.TLDevice
        return (f'<{kind} {device.DeviceModelName.GetValue()} serial {device.DeviceSerialNumber.GetValue()} '
                f'({camera.GetUniqueID()})>')
    except PyTav.TavrinException as error:
        return f'<{kind} ({error.message})>'


def _image_repr(image):
    kind = type(image).__name__
    try:
        if not image.IsValid():
            return f'<{kind} (null)>'
        text = f'<{kind} {image.GetWidth()}x{image.GetHeight()} {image.GetPixelFormatName()}, frame {image.GetFrameID()}'
        return text + (', incomplete>' if image.IsIncomplete() else '>')
    except PyTav.TavrinException as error:
        return f'<{kind} ({error.message})>'


def _flat_data_of(raw):
    def GetData(image):
        """The image's pixel bytes as a flat read-only numpy array (a copy). Raises
        TavrinException, as GetNDArray does, when the image holds no pixel data (released, or
        never given any).

        C++: void const *GetData() const"""
        pixels = raw(image)
        if not pixels.size:
            raise _errors.specific_error(PyTav.TAVRIN_ERR_INVALID_BUFFER,
                                         'The image holds no pixel data for its geometry (empty or released).')
        return pixels
    return GetData


_CAMERA_DOC = (
    'A camera handle: Init, BeginAcquisition, GetNextImage, EndAcquisition, DeInit, the node maps; '
    '`with camera:` and `camera.acquisition()`. Its features are also properties of the same name '
    '(camera.ExposureTime, camera.PixelFormat, ...), listed after the methods.')


def on_made(cls):
    """Gives a class just made (before the hand-written modules add to it) what every class of its
    kind has."""
    name = cls.__name__
    if any(base.__name__ == 'INode' for base in cls.__mro__):  # by name: INode itself need not exist yet
        cls.__repr__ = _node_repr
    elif name == 'CameraPtr':
        cls.__repr__ = _camera_repr
        cls.__doc__ = _CAMERA_DOC
    elif name == 'ImagePtr':
        cls.__repr__ = _image_repr
    if 'GetData' in cls.__dict__ and 'GetNDArray' in cls.__dict__:
        cls.GetData = _flat_data_of(cls.GetData)
    if name.startswith('IEnumerationT_') and name[len('IEnumerationT_'):-len('Enums')] in PyTav._ENUMERATIONS:
        from . import _enums
        _enums.typed(cls, name[len('IEnumerationT_'):-len('Enums')])
    _handlers.on_made(cls)


def _install():
    for error in (_errors.TavrinTimeoutError, _errors.TavrinValueError, _errors.TavrinAccessError,
                  _errors.TavrinBusyError, _errors.TavrinNotInitializedError, _errors.FeatureNotFoundError,
                  _errors.NoMatchingOverload):
        setattr(PyTav, error.__name__, error)
    PyTav.RegisterNodeCallback = _handlers.register_node_callback
    PyTav.DeregisterNodeCallback = _handlers.deregister_node_callback
    if hasattr(_PyTav, 'UpdateFirmwareConsole'):
        from . import _updates
        _updates.attach()
    PyTav._on_made = on_made


_install()
