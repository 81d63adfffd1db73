"""What makes the generated classes feel like Python: repr that says what an object is, the numpy
array protocol on images, context managers for the system, camera lists, cameras and acquisition,
and iteration over camera and interface lists.

Imported by the generated package at the end of its __init__; the module functions underneath
keep their behaviour. Type stubs of these members: python/PyTav-additions.pyi.
"""
import PyTav
from . import _enums, _errors, _handlers, _updates, _waits

_ACCESS = {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'}


def _node_repr(node):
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


def _image_array(image, dtype=None, copy=None):
    """numpy.asarray(image): the pixels as GetNDArray gives them (a read-only copy)."""
    pixels = image.GetNDArray()
    return pixels if dtype is None else pixels.astype(dtype, copy=False)


def _list_iter(items):
    # Through the SDK list's own indexing, as iterating by __getitem__ did: a subclass overriding
    # GetByIndex (a director method for the SDK's calls) does not change what iteration yields.
    for index in range(len(items)):
        yield items[index]


def _return_self(self):
    return self


def _clear_list(items, exc_type, exc, traceback):
    """Clears the list on leaving its `with` block, letting go of its handles."""
    _keep_codes(exc)
    items.Clear()


def _keep_codes(error):
    """Fixes a TavrinException's codes on the exception itself: the module keeps them on the class,
    where an error raised while a block unwinds would replace them."""
    if isinstance(error, PyTav.TavrinException):
        error.errorcode, error.message, error.fullmessage = error.errorcode, error.message, error.fullmessage


def _release_system(system, exc_type, exc, traceback):
    """Releases the system (ReleaseInstance) on leaving `with System.GetInstance() as system:`."""
    _keep_codes(exc)
    try:
        system.ReleaseInstance()
    except PyTav.TavrinException:
        if exc_type is None:
            raise
        # The body's exception is the one to see; its traceback may still hold camera handles.


def _camera_enter(camera):
    """`with camera:` initialises the camera (unless it is) and gives it to the block."""
    if not camera.IsInitialized():
        camera.Init()
    return camera


def _camera_exit(camera, exc_type, exc, traceback):
    """Ends acquisition, de-initialises the camera and leaves this handle empty (IsValid() is then
    false), so the system can be released without `del camera`."""
    _keep_codes(exc)
    try:
        if camera.IsStreaming():
            camera.EndAcquisition()
        if camera.IsInitialized():
            camera.DeInit()
    except PyTav.TavrinException:
        if exc_type is None:
            raise
    finally:
        _empty(camera)


def _empty(handle):
    """Lets go of the object behind a handle, as closing a file does: the name stays bound to an
    empty handle, so the system's own block can end without `del camera`."""
    handle.this = type(handle)().this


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


class Acquisition:
    """`with camera.acquisition() as images:` begins acquisition and ends it on leaving the block.
    Images taken through it (`images.next()`, or iterating over it) that are still held when
    the block raises are released before acquisition ends; on a normal exit they stay the
    caller's to use and release."""

    def __init__(self, camera, timeout=1000):
        self.camera = camera
        self.timeout = timeout
        self._held = []

    def __enter__(self):
        self.camera.BeginAcquisition()
        return self

    def next(self, timeout=None):
        """The next image (milliseconds to wait: the acquisition's default when None)."""
        image = self.camera.GetNextImage(self.timeout if timeout is None else timeout)
        self._held = [held for held in self._held if held.IsInUse()]
        self._held.append(image)
        return image

    def __iter__(self):
        while True:
            yield self.next()

    def __exit__(self, exc_type, exc, traceback):
        _keep_codes(exc)
        held, self._held = self._held, []
        camera, self.camera = self.camera, None  # an acquisition object kept afterwards holds no camera
        try:
            if exc_type is not None:
                for image in held:
                    if image.IsInUse():
                        image.Release()
            if camera.IsStreaming():
                camera.EndAcquisition()
        except PyTav.TavrinException:
            if exc_type is None:
                raise


def _has_node(node_map, name):
    """`name in node_map`: whether the map has a node of that name."""
    return isinstance(name, str) and node_map.GetNode(name) is not None


def _camera_node(camera, name):
    """The camera's feature `name` (a node of its node map); FeatureNotFoundError, a KeyError
    naming the closest feature names, when the camera has none of that name."""
    return _errors.node_by_name(camera.GetNodeMap(), name)


def _acquisition(camera, timeout=1000):
    """`with camera.acquisition() as images:` begins acquisition and ends it on leaving the
    block; `images.next()` (or iterating) gives the next image, waiting up to `timeout` ms."""
    return Acquisition(camera, timeout)


def _named(cls, name, function):
    """Puts `function` on `cls` as `name`, under that name in tracebacks and help()."""
    function.__name__, function.__qualname__ = name, f'{cls.__name__}.{name}'
    setattr(cls, name, function)


def _attach():
    for cls in vars(PyTav).values():
        if isinstance(cls, type) and issubclass(cls, PyTav.INode):
            cls.__repr__ = _node_repr
    camera, image, system = PyTav.CameraPtr, PyTav.ImagePtr, PyTav.SystemPtr
    camera.__repr__, camera.__enter__, camera.__exit__ = _camera_repr, _camera_enter, _camera_exit
    camera.acquisition = _acquisition
    image.__repr__, image.__array__ = _image_repr, _image_array
    for items in (PyTav.CameraList, PyTav.InterfaceList):
        items.__iter__, items.__enter__, items.__exit__ = _list_iter, _return_self, _clear_list
    system.__enter__, system.__exit__ = _return_self, _release_system
    PyTav.Acquisition = Acquisition
    _named(camera, 'GetNextImage', _waits.get_next_image)
    for cls in vars(PyTav).values():
        if isinstance(cls, type) and 'GetData' in cls.__dict__ and 'GetNDArray' in vars(cls):
            cls.GetData = _flat_data_of(cls.GetData)
    for node_map in (PyTav.INodeMap, PyTav.NodeMap):
        node_map.__getitem__ = _errors.node_by_name
        node_map.__contains__ = _has_node
    _named(camera, 'node', _camera_node)
    camera.__doc__ = (
        'A camera handle: Init, BeginAcquisition, GetNextImage, EndAcquisition, DeInit, the node maps; '
        '`with camera:` and `camera.acquisition()`. Its features are also properties of the same name '
        '(camera.ExposureTime, camera.PixelFormat, ...), listed after the methods.')
    for error in (_errors.TavrinTimeoutError, _errors.TavrinValueError, _errors.TavrinAccessError,
                  _errors.TavrinBusyError, _errors.TavrinNotInitializedError, _errors.FeatureNotFoundError,
                  _errors.NoMatchingOverload):
        setattr(PyTav, error.__name__, error)
    _handlers.attach()
    _enums.attach()
    if hasattr(PyTav, 'UpdateFirmwareConsole'):
        _updates.attach()


_attach()
