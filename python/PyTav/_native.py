"""What makes the generated classes feel like Python: repr that says what an object is, zero-copy
pixel views on images (the buffer protocol), context managers for the system, camera lists,
cameras and acquisition, iteration over camera and interface lists, and the text form of feature
bags (the last two through the companion module PyTav._extras).

Imported when the first class it adds to is made (PyTav/__init__.py's _ATTACHERS); the module
functions underneath keep their behaviour. The annotations of what `attach` adds are the package's stubs of it.
"""
from __future__ import annotations

import _PyTav
import PyTav
from PyTav._attach import attach

from . import _errors, _extras

TYPE_CHECKING = False  # typing's own, without importing typing at run time
if TYPE_CHECKING:
    from types import TracebackType
    from typing import Any, Iterator, Optional, Type

    import numpy
    from typing import Self


def _exporting_image_class(generated: type) -> type:
    # memoryview(image) and numpy.asarray(image) read the pixels in place: the buffer protocol
    # needs a C base class on Python 3.11. Instances the module makes take the new class.
    cls = type(generated.__name__, (_extras.FrameExporter, generated),
               {'__module__': generated.__module__, '__qualname__': generated.__qualname__,
                '__doc__': generated.__doc__})
    _PyTav.ImagePtr_swigregister(cls)
    return cls


# Before anything is attached to it, so every addition lands on the class images have.
PyTav.ImagePtr = _exporting_image_class(PyTav.ImagePtr)


@attach(PyTav.ImagePtr, '__array__')
def _image_array(image: Self, dtype: Any = None, copy: Optional[bool] = None) -> numpy.ndarray[Any, Any]:
    """numpy's way in when the image cannot lend its buffer (packed or compressed pixels, no
    pixels at all): GetNDArray's copy, or its error. Otherwise numpy.asarray(image) reads the
    image's buffer in place, through the buffer protocol."""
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


def _keep_codes(error):
    """Fixes a TavrinException's codes on the exception itself: the module keeps them on the class,
    where an error raised while a block unwinds would replace them."""
    if isinstance(error, PyTav.TavrinException):
        error.errorcode, error.message, error.fullmessage = error.errorcode, error.message, error.fullmessage


@attach(PyTav.CameraList, '__exit__')
@attach(PyTav.InterfaceList, '__exit__')
def _clear_list(items: Self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                traceback: Optional[TracebackType]) -> None:
    """Clears the list on leaving its `with` block, letting go of its handles."""
    _keep_codes(exc)
    items.Clear()


@attach(PyTav.SystemPtr, '__exit__')
def _release_system(system: Self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                    traceback: Optional[TracebackType]) -> None:
    """Releases the system (ReleaseInstance) on leaving `with System.GetInstance() as system:`."""
    _keep_codes(exc)
    try:
        system.ReleaseInstance()
    except PyTav.TavrinException:
        if exc_type is None:
            raise
        # The body's exception is the one to see; its traceback may still hold camera handles.


@attach(PyTav.CameraPtr, '__enter__')
def _camera_enter(camera: Self) -> Self:
    """`with camera:` initialises the camera (unless it is) and gives it to the block."""
    if not camera.IsInitialized():
        camera.Init()
    return camera


@attach(PyTav.CameraPtr, '__exit__')
def _camera_exit(camera: Self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                 traceback: Optional[TracebackType]) -> None:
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


@attach(PyTav.CameraPtr, 'node')
def _camera_node(camera: Self, name: str) -> PyTav.INode:
    """The camera's feature `name` (a node of its node map); FeatureNotFoundError, a KeyError
    naming the closest feature names, when the camera has none of that name."""
    return _errors.node_by_name(camera.GetNodeMap(), name)


@attach(PyTav.INodeMap, '__getitem__')
def _node_by_name(node_map: Self, name: str) -> PyTav.INode:
    """`node_map[name]`: the named node; FeatureNotFoundError (a KeyError) naming the closest."""
    return _errors.node_by_name(node_map, name)


@attach(PyTav.INodeMap, '__contains__')
def _has_node(node_map: Self, name: object) -> bool:
    """`name in node_map`: whether the map has a node of that name."""
    return isinstance(name, str) and node_map.GetNode(name) is not None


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


@attach(PyTav.CameraPtr, 'acquisition')
def _acquisition(camera: Self, timeout: int = 1000) -> Acquisition:
    """`with camera.acquisition() as images:` begins acquisition and ends it on leaving the
    block; `images.next()` (or iterating) gives the next image, waiting up to `timeout` ms."""
    return Acquisition(camera, timeout)


@attach(PyTav.CFeatureBag, 'ToText')
def _bag_to_text(bag: Self) -> str:
    """The bag as text: an optional "# info" line, then one "feature<TAB>value" line per entry."""
    text: str = _extras.CFeatureBag_ToText(bag)
    return text


@attach(PyTav.CFeatureBag, 'FromText')
def _bag_from_text(bag: Self, Text: str) -> None:
    """Replaces the bag's contents by those of a text that ToText (or a C++ stream) wrote."""
    _extras.CFeatureBag_FromText(bag, Text)
