"""What makes the generated classes feel like Python: repr that says what an object is, the numpy
array protocol on images, context managers for the system, camera lists, cameras and acquisition,
and iteration over camera and interface lists.

Imported by the generated package at the end of its __init__; the module functions underneath
keep their behaviour. Type stubs of these members: python/PyTav-additions.pyi.
"""
import PyTav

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


def _clear_list(items, *exc_info):
    items.Clear()


def _release_system(system, exc_type, exc, traceback):
    try:
        system.ReleaseInstance()
    except PyTav.TavrinException:
        if exc_type is None:
            raise
        # The body's exception is the one to see; its traceback may still hold camera handles.


def _camera_enter(camera):
    if not camera.IsInitialized():
        camera.Init()
    return camera


def _camera_exit(camera, exc_type, exc, traceback):
    try:
        if camera.IsStreaming():
            camera.EndAcquisition()
        if camera.IsInitialized():
            camera.DeInit()
    except PyTav.TavrinException:
        if exc_type is None:
            raise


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


def _acquisition(camera, timeout=1000):
    return Acquisition(camera, timeout)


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
    from PyTav import streams  # camera.stream, camera.grab and image.keep for asyncio programs
    streams.attach()


_attach()
