"""What makes the generated classes feel like Python: repr that says what an object is, the numpy
array protocol on images, context managers for the system, camera lists, cameras and acquisition,
and iteration over camera and interface lists.

Imported by the generated package at the end of its __init__; the module functions underneath
keep their behaviour. The annotations of what `attach` adds are the package's stubs of it.
"""
from __future__ import annotations

from types import TracebackType
from typing import TYPE_CHECKING, Any, Iterator, Optional, Type

import PyTav
from PyTav._attach import attach

if TYPE_CHECKING:
    import numpy
    from typing import Self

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


@attach(PyTav.ImagePtr, '__array__')
def _image_array(image: Self, dtype: Any = None, copy: Optional[bool] = None) -> numpy.ndarray[Any, Any]:
    """numpy.asarray(image): the pixels as GetNDArray gives them (a read-only copy)."""
    pixels = image.GetNDArray()
    return pixels if dtype is None else pixels.astype(dtype, copy=False)


def _list_items(items):
    # Through the SDK list's own indexing, as iterating by __getitem__ did: a subclass overriding
    # GetByIndex (a director method for the SDK's calls) does not change what iteration yields.
    for index in range(len(items)):
        yield items[index]


@attach(PyTav.CameraList, '__iter__')
def _cameras(items: Self) -> Iterator[PyTav.CameraPtr]:
    return _list_items(items)


@attach(PyTav.InterfaceList, '__iter__')
def _interfaces(items: Self) -> Iterator[PyTav.InterfacePtr]:
    return _list_items(items)


@attach(PyTav.CameraList, '__enter__')
@attach(PyTav.InterfaceList, '__enter__')
@attach(PyTav.SystemPtr, '__enter__')
def _return_self(self: Self) -> Self:
    return self


@attach(PyTav.CameraList, '__exit__')
@attach(PyTav.InterfaceList, '__exit__')
def _clear_list(items: Self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                traceback: Optional[TracebackType]) -> None:
    items.Clear()


@attach(PyTav.SystemPtr, '__exit__')
def _release_system(system: Self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                    traceback: Optional[TracebackType]) -> None:
    try:
        system.ReleaseInstance()
    except PyTav.TavrinException:
        if exc_type is None:
            raise
        # The body's exception is the one to see; its traceback may still hold camera handles.


@attach(PyTav.CameraPtr, '__enter__')
def _camera_enter(camera: Self) -> Self:
    if not camera.IsInitialized():
        camera.Init()
    return camera


@attach(PyTav.CameraPtr, '__exit__')
def _camera_exit(camera: Self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                 traceback: Optional[TracebackType]) -> None:
    try:
        if camera.IsStreaming():
            camera.EndAcquisition()
        if camera.IsInitialized():
            camera.DeInit()
    except PyTav.TavrinException:
        if exc_type is None:
            raise


@attach(PyTav)
class Acquisition:
    """`with camera.acquisition() as images:` begins acquisition and ends it on leaving the block.
    Images taken through it (`images.next()`, or iterating over it) that are still held when
    the block raises are released before acquisition ends; on a normal exit they stay the
    caller's to use and release."""

    camera: PyTav.CameraPtr
    timeout: int

    def __init__(self, camera: PyTav.CameraPtr, timeout: int = 1000) -> None:
        self.camera = camera
        self.timeout = timeout
        self._held = []

    def __enter__(self) -> Self:
        self.camera.BeginAcquisition()
        return self

    def next(self, timeout: Optional[int] = None) -> PyTav.ImagePtr:
        """The next image (milliseconds to wait: the acquisition's default when None)."""
        image = self.camera.GetNextImage(self.timeout if timeout is None else timeout)
        self._held = [held for held in self._held if held.IsInUse()]
        self._held.append(image)
        return image

    def __iter__(self) -> Iterator[PyTav.ImagePtr]:
        while True:
            yield self.next()

    def __exit__(self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                 traceback: Optional[TracebackType]) -> None:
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


@attach(PyTav.CameraPtr, 'acquisition')
def _acquisition(camera: Self, timeout: int = 1000) -> Acquisition:
    return Acquisition(camera, timeout)


def _attach_reprs():
    # Every object says what it is (object's own __repr__ types these for the stubs).
    for cls in vars(PyTav).values():
        if isinstance(cls, type) and issubclass(cls, PyTav.INode):
            cls.__repr__ = _node_repr
    PyTav.CameraPtr.__repr__ = _camera_repr
    PyTav.ImagePtr.__repr__ = _image_repr


_attach_reprs()
