"""The picture the page shows: frames made into JPEG on a thread of their own, one at a time, with
the histogram of each. Frames that arrive while one is being encoded are not waited for."""
import os
import shutil
import tempfile
import threading
import time

import numpy

import PyTav

COLOUR_PREFIXES = ('Bayer', 'RGB', 'BGR', 'YUV', 'YCbCr', 'BiColor')
QUALITY = 85
HISTOGRAM_STEP = 4  # every 4th pixel of every 4th row makes the histogram


class Preview:
    """The latest encoded frame (`jpeg`, `frame_id`, `histogram`...) and `seq`, its number."""

    def __init__(self, seq=0, jpeg=b'', frame_id=None, width=0, height=0, pixel_format='', histogram=()):
        self.seq, self.jpeg, self.frame_id = seq, jpeg, frame_id
        self.width, self.height, self.pixel_format, self.histogram = width, height, pixel_format, histogram


class PreviewEncoder:
    def __init__(self, max_rate=25.0):
        self._min_interval = 1.0 / max_rate
        self._cond = threading.Condition()
        self._pending = None
        self._busy = False
        self._last_offer = 0.0
        self._stopping = False
        self.latest = Preview()
        self.error = None
        self.viewers = 0  # open picture streams: nothing is encoded without one
        self._folder = tempfile.mkdtemp(prefix='pytav-view-', dir='/dev/shm' if os.access('/dev/shm', os.W_OK) else None)
        self._path = os.path.join(self._folder, 'preview.jpg')
        self._option = PyTav.JPEGOption()
        self._option.quality = QUALITY
        self._thread = threading.Thread(target=self._run, name='pytav-view-preview', daemon=True)
        self._thread.start()

    def offer(self, image):
        """Takes the image (and then releases it) when a viewer is watching and the encoder is free;
        False when the caller keeps it."""
        now = time.monotonic()
        with self._cond:
            if self._stopping or not self.viewers or self._busy or now - self._last_offer < self._min_interval:
                return False
            self._pending, self._busy, self._last_offer = image, True, now
            self._cond.notify_all()
        return True

    def add_viewer(self, count):
        """A picture stream opens (1) or closes (-1); returns how many are open."""
        with self._cond:
            self.viewers += count
            return self.viewers

    def wait_newer(self, seq, timeout):
        """The latest preview once its seq is above `seq`; None after `timeout` seconds or on stop."""
        with self._cond:
            self._cond.wait_for(lambda: self.latest.seq > seq or self._stopping, timeout)
            return self.latest if self.latest.seq > seq else None

    def stop(self):
        with self._cond:
            self._stopping = True
            pending, self._pending = self._pending, None
            self._cond.notify_all()
        if pending is not None:
            pending.Release()
        self._thread.join(timeout=5)
        shutil.rmtree(self._folder, ignore_errors=True)

    def _run(self):
        while True:
            with self._cond:
                self._cond.wait_for(lambda: self._pending is not None or self._stopping)
                if self._stopping:
                    return
                image, self._pending = self._pending, None
            try:
                preview = self._encode(image)
                error = None
            except (PyTav.TavrinException, OSError) as failure:
                preview, error = None, f'cannot show the frame: {getattr(failure, "message", None) or failure}'
            with self._cond:
                self._busy = False
                self.error = error
                if preview is not None:
                    preview.seq = self.latest.seq + 1
                    self.latest = preview
                self._cond.notify_all()

    def _encode(self, image):
        try:
            frame_id, pixel_format = image.GetFrameID(), image.GetPixelFormatName()
            if pixel_format.startswith(COLOUR_PREFIXES):
                shown = image.Convert(PyTav.PixelFormat_RGB8)
            elif pixel_format != 'Mono8':
                shown = image.Convert(PyTav.PixelFormat_Mono8)
            else:
                shown = image
            pixels = shown.GetNDArray()
            shown.Save(self._path, self._option)
        finally:
            image.Release()
        with open(self._path, 'rb') as encoded:
            jpeg = encoded.read()
        return Preview(jpeg=jpeg, frame_id=frame_id, width=pixels.shape[1], height=pixels.shape[0],
                       pixel_format=pixel_format, histogram=histogram(pixels))


def histogram(pixels):
    """256 counts per channel (one channel for grey frames) of a sample of the pixels."""
    sample = pixels[::HISTOGRAM_STEP, ::HISTOGRAM_STEP]
    channels = [sample] if sample.ndim == 2 else [sample[..., c] for c in range(sample.shape[2])]
    return [numpy.bincount(channel.ravel(), minlength=256)[:256].tolist() for channel in channels]
