"""Frames as an asyncio stream: `async for image in camera.stream()` and `await camera.grab()`.

The camera's stream thread hands each image to a small image event handler, which queues it and
wakes the event loop (`call_soon_threadsafe`) only when a consumer is waiting: no thread per frame,
no polling. The queue is bounded; when the consumer falls behind, the oldest queued image is
released at once and counted in `ImageStream.dropped`, so the camera never runs out of buffers
because of a slow loop body.

Each image the stream yields is released when the loop asks for the next one. To use an image
beyond that, call `image.keep()` in the loop body: the image is then the caller's, to `Release()`
when done. Ending the stream (leaving `async with`, `aclose()`, cancelling the task waiting in
it, or dropping the iterator after `break` or an exception) releases every image it still holds
and ends the acquisition it began.
"""
from __future__ import annotations

import asyncio
import collections
import threading
import weakref
from types import TracebackType
from typing import TYPE_CHECKING, Deque, Optional, Type

import PyTav
from PyTav._attach import attach

if TYPE_CHECKING:
    from typing import Self

# Streams that are open, so that `image.keep()` can find the one that handed the image out.
_open_streams: 'weakref.WeakSet[ImageStream]' = weakref.WeakSet()


class _Feeder(PyTav.ImageEventHandler):
    """Runs on the camera's stream thread: passes each image on to its stream."""

    def __init__(self, stream: 'ImageStream') -> None:
        super().__init__()
        self._stream = weakref.ref(stream)

    def OnImageEvent(self, image: PyTav.ImagePtr) -> None:
        stream = self._stream()
        if stream is None or not stream._offer(image):
            image.Release()


@attach(PyTav)
class ImageStream:
    """The images of a camera as an asynchronous iterator (see the module's description).

    `dropped` counts the images released unseen because `max_queue` images were already waiting.
    """

    camera: PyTav.CameraPtr
    max_queue: int
    dropped: int

    def __init__(self, camera: PyTav.CameraPtr, max_queue: int = 8) -> None:
        if max_queue < 1:
            raise ValueError(f'max_queue must be at least 1, not {max_queue}')
        self.camera = camera
        self.max_queue = max_queue
        self.dropped = 0
        self._lock = threading.Lock()  # the queue is filled on the stream thread
        self._queue: Deque[PyTav.ImagePtr] = collections.deque()
        self._current: Optional[PyTav.ImagePtr] = None
        self._waiter: Optional[asyncio.Future[None]] = None
        self._loop: Optional[asyncio.AbstractEventLoop] = None
        self._feeder: Optional[_Feeder] = None
        self._began_acquisition = False
        self._closed = False

    # Opening and closing

    def _open(self) -> None:
        if self._closed:
            raise RuntimeError('this image stream has ended')
        self._loop = asyncio.get_running_loop()
        feeder = _Feeder(self)
        self.camera.RegisterEventHandler(feeder)
        self._feeder = feeder  # kept to the end: the SDK holds no reference to it
        _open_streams.add(self)
        try:
            if not self.camera.IsStreaming():
                self.camera.BeginAcquisition()
                self._began_acquisition = True
        except BaseException:
            self.close()
            raise

    def close(self) -> None:
        """Ends the stream: releases the images it holds (not those kept), ends the acquisition it
        began and unregisters its handler. Safe to call more than once."""
        with self._lock:
            if self._closed:
                return
            self._closed = True
            held, self._queue = list(self._queue), collections.deque()
            waiter, self._waiter = self._waiter, None
        _open_streams.discard(self)
        if self._current is not None:
            held.append(self._current)
            self._current = None
        for image in held:
            if image.IsInUse():
                image.Release()
        if waiter is not None and not waiter.done():
            waiter.cancel()
        feeder = self._feeder
        if feeder is None:
            return
        try:
            if self._began_acquisition and self.camera.IsStreaming():
                self.camera.EndAcquisition()
        finally:
            self.camera.UnregisterEventHandler(feeder)

    async def aclose(self) -> None:
        self.close()

    async def __aenter__(self) -> 'ImageStream':
        if self._feeder is None:
            self._open()
        return self

    async def __aexit__(self, exc_type: Optional[Type[BaseException]], exc: Optional[BaseException],
                        traceback: Optional[TracebackType]) -> None:
        self.close()

    def __del__(self) -> None:
        # `break` out of `async for image in camera.stream()` drops the last reference here.
        if not getattr(self, '_closed', True):
            try:
                self.close()
            except PyTav.TavrinException:
                pass  # the camera is gone already

    # Iterating

    def __aiter__(self) -> 'ImageStream':
        return self

    async def __anext__(self) -> PyTav.ImagePtr:
        if self._feeder is None:
            self._open()
        self._release_current()
        while True:
            with self._lock:
                if self._queue:
                    self._current = self._queue.popleft()
                    return self._current
                if self._closed:
                    raise StopAsyncIteration
                assert self._loop is not None
                waiter = self._waiter = self._loop.create_future()
            try:
                await waiter
            except asyncio.CancelledError:
                if not self._closed:  # the waiting task was cancelled, not the stream closed
                    self.close()
                    raise
                raise StopAsyncIteration from None
            finally:
                self._waiter = None

    def _release_current(self) -> None:
        image, self._current = self._current, None
        if image is not None and image.IsInUse():
            image.Release()

    def _offer(self, image: PyTav.ImagePtr) -> bool:
        """On the stream thread: queues the image; False when the stream has ended."""
        with self._lock:
            if self._closed:
                return False
            if len(self._queue) >= self.max_queue:
                oldest = self._queue.popleft()
                oldest.Release()
                self.dropped += 1
            self._queue.append(image)
            waiter = self._waiter
        if waiter is not None and self._loop is not None:
            self._loop.call_soon_threadsafe(_wake, waiter)
        return True

    def _give_up(self, image: PyTav.ImagePtr) -> bool:
        if self._current is image:
            self._current = None
            return True
        return False


def _wake(waiter: 'asyncio.Future[None]') -> None:
    if not waiter.done():
        waiter.set_result(None)


@attach(PyTav.CameraPtr)
def stream(camera: Self, max_queue: int = 8) -> ImageStream:
    """`async for image in camera.stream(max_queue=8)`: the camera's images as they arrive.

    Begins acquisition unless the camera already streams (and then ends it with the stream). Each
    image is released when the loop advances, unless the body calls `image.keep()`. At most
    `max_queue` images wait; beyond that the oldest is released unseen and counted in `dropped`.
    `async with camera.stream() as images:` ends the stream exactly when the block ends."""
    return ImageStream(camera, max_queue)


@attach(PyTav.CameraPtr)
async def grab(camera: Self, timeout: int = 1000) -> PyTav.ImagePtr:
    """The camera's next image, awaited without blocking the event loop; the caller releases it.

    Begins and ends acquisition around the wait unless the camera already streams. `timeout` is
    in milliseconds, as for `GetNextImage`; `asyncio.TimeoutError` when no image came in time."""
    async with ImageStream(camera, max_queue=1) as images:
        image = await asyncio.wait_for(images.__anext__(), timeout / 1000)
        return keep(image)


@attach(PyTav.ImagePtr)
def keep(image: Self) -> Self:
    """`image.keep()`: the stream that yielded this image no longer releases it; the caller
    releases it when done. Returns the image."""
    for open_stream in list(_open_streams):
        if open_stream._give_up(image):
            break
    return image

