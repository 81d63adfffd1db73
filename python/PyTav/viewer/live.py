"""One open camera of the viewer: its acquisition thread, frame counts, snapshots, recordings and
settings files. Files go only into the folder given at start, under names made here."""
import collections
import os
import re
import threading
import time

import PyTav

from ..cli.session import describe_device
from . import features

GRAB_TIMEOUT_MS = 500
SETTINGS_NAME = re.compile(r'settings-[A-Za-z0-9_.-]+\.txt')
RECORD_SECONDS_MAX = 60.0


class ViewerError(Exception):
    """A request the viewer cannot carry out; the text is shown on the page."""


class LiveCamera:
    def __init__(self, camera, preview, folder):
        self.camera = camera
        self.preview = preview
        self.folder = folder
        self.device = describe_device(camera)
        if not camera.IsInitialized():
            camera.Init()
        self.node_map = camera.GetNodeMap()
        self.watcher = features.Watcher()
        self.watcher.watch(features.feature_nodes(self.node_map))
        self._state = threading.Condition()
        self._acquiring = False
        self._ending = False
        self._snapshot = None  # [done event, result or error] for the next complete frame
        self._recording = None  # (video, file name, end time, frame count)
        self.frames = self.incomplete = 0
        self.last_frame_id = None
        self.message = ''
        self._arrivals = collections.deque(maxlen=30)
        self._thread = threading.Thread(target=self._run, name='pytav-view-grab', daemon=True)
        self._thread.start()

    # Acquisition

    @property
    def acquiring(self):
        return self._acquiring

    def start(self):
        with self._state:
            if self._acquiring:
                return
            self.camera.BeginAcquisition()
            self._acquiring = True
            self.message = ''
            self._arrivals.clear()
            self._state.notify_all()

    def stop(self):
        with self._state:
            if not self._acquiring:
                return
            self._acquiring = False
            self._finish_recording()
        if self.camera.IsStreaming():
            self.camera.EndAcquisition()  # wakes the acquisition thread out of GetNextImage

    def trigger(self):
        features.write(self.node_map, 'TriggerSoftware', None)

    def _run(self):
        while True:
            with self._state:
                self._state.wait_for(lambda: self._acquiring or self._ending)
                if self._ending:
                    return
            try:
                image = self.camera.GetNextImage(GRAB_TIMEOUT_MS)
            except PyTav.TavrinException as error:
                if error.errorcode != PyTav.TAVRIN_ERR_TIMEOUT:
                    with self._state:
                        if self._acquiring and not self.camera.IsStreaming():
                            # Stopped behind the viewer's back, or the camera went away.
                            self._acquiring = False
                            self.message = error.message
                        elif self._acquiring:
                            self.message = error.message
                            self._state.wait(0.1)  # not a busy loop while the error lasts
                continue
            with self._state:
                self._frame(image)

    def _frame(self, image):
        """With the state lock held: counts, snapshot, recording, preview; then lets go of the image."""
        offered = False
        try:
            self.frames += 1
            self._arrivals.append(time.monotonic())
            if image.IsIncomplete():
                self.incomplete += 1
                return
            self.last_frame_id = image.GetFrameID()
            if self._snapshot is not None:
                self._take_snapshot(image)
            if self._recording is not None:
                self._record(image)
            offered = self.preview.offer(image)
        finally:
            if not offered and image.IsInUse():
                image.Release()

    def frame_rate(self):
        arrivals = list(self._arrivals)
        if len(arrivals) < 2 or time.monotonic() - arrivals[-1] > 2.0:
            return 0.0
        return (len(arrivals) - 1) / (arrivals[-1] - arrivals[0])

    def dropped(self):
        """Frames the stream lost or dropped (the transport layer's counts)."""
        stream = self.camera.GetTLStreamNodeMap()
        total = 0
        for name in ('StreamDroppedFrameCount', 'StreamLostFrameCount'):
            node = stream.GetNode(name)
            if node is not None and node.GetAccessMode() in features.READABLE:
                total += PyTav.CIntegerPtr(node).GetValue()
        return total

    # Files

    def _name(self, kind, extension):
        stamp = time.strftime('%Y%m%d-%H%M%S')
        serial = re.sub(r'[^A-Za-z0-9_-]', '_', self.device['serial'])
        base = f'{kind}-{serial}-{stamp}'
        name, number = base + extension, 1
        while os.path.exists(os.path.join(self.folder, name)):
            number += 1
            name = f'{base}-{number}{extension}'
        return name

    def snapshot(self, timeout=5.0):
        """Saves the next complete frame as PNG and as raw pixels; returns the two file names."""
        if not self._acquiring:
            raise ViewerError('start acquisition to take a snapshot')
        request = [threading.Event(), None]  # set by the acquisition thread: done, and files or error
        with self._state:
            if self._snapshot is not None:
                raise ViewerError('a snapshot is being taken')
            self._snapshot = request
        if not request[0].wait(timeout):
            with self._state:
                if self._snapshot is request:
                    self._snapshot = None
            raise ViewerError(f'no frame arrived within {timeout:g} s (is the camera waiting for a trigger?)')
        if isinstance(request[1], Exception):
            raise request[1]
        return request[1]

    def _take_snapshot(self, image):
        request, self._snapshot = self._snapshot, None
        try:
            png = self._name('snapshot', '.png')
            image.Save(os.path.join(self.folder, png), PyTav.PNG)
            raw = png[:-4] + '.raw'
            image.Save(os.path.join(self.folder, raw), PyTav.RAW)
            request[1] = [png, raw]
        except (PyTav.TavrinException, OSError) as error:
            request[1] = ViewerError(f'snapshot failed: {getattr(error, "message", None) or error}')
        request[0].set()

    def record(self, seconds):
        """Starts recording the frames of the next `seconds` into a Motion JPEG AVI file."""
        if not hasattr(PyTav, 'TavVideo'):
            raise ViewerError('video recording is not available in this build')
        if not self._acquiring:
            raise ViewerError('start acquisition to record')
        if not 0 < seconds <= RECORD_SECONDS_MAX:
            raise ViewerError(f'a recording lasts from 0 to {RECORD_SECONDS_MAX:g} seconds')
        with self._state:
            if self._recording is not None:
                raise ViewerError('already recording')
            name = self._name('video', '.avi')
            option = PyTav.MJPGOption()
            option.frameRate = max(1.0, self.frame_rate() or 15.0)
            video = PyTav.TavVideo()
            video.Open(os.path.join(self.folder, name), option)
            self._recording = [video, name, time.monotonic() + seconds, 0]
        return name

    def recording(self):
        with self._state:
            return None if self._recording is None else {'file': self._recording[1], 'frames': self._recording[3]}

    def _record(self, image):
        video, name, end, frames = self._recording
        try:
            video.Append(image)
            self._recording[3] = frames + 1
        except PyTav.TavrinException as error:
            self.message = f'recording stopped: {error.message}'
            self._finish_recording()
            return
        if time.monotonic() >= end:
            self.message = f'recorded {frames + 1} frames to {name}'
            self._finish_recording()

    def _finish_recording(self):
        if self._recording is not None:
            video, self._recording = self._recording[0], None
            video.Close()

    def save_settings(self):
        bag = PyTav.CFeatureBag()
        bag.StoreToBag(self.node_map)
        name = self._name('settings', '.txt')
        with open(os.path.join(self.folder, name), 'w', encoding='utf-8') as stream:
            stream.write(bag.ToText())
        return name

    def settings_files(self):
        return sorted(name for name in os.listdir(self.folder)
                      if SETTINGS_NAME.fullmatch(name) and os.path.isfile(os.path.join(self.folder, name)))

    def load_settings(self, name):
        # Only a name the viewer lists: the request never chooses a path.
        if name not in self.settings_files():
            raise ViewerError(f'no settings file {name!r} in the output folder')
        if self._acquiring:
            raise ViewerError('stop acquisition to load settings')
        with open(os.path.join(self.folder, name), encoding='utf-8') as stream:
            text = stream.read()
        bag = PyTav.CFeatureBag()
        bag.FromText(text)
        bag.LoadFromBag(self.node_map, True)

    # Closing

    def close(self):
        """Ends acquisition, recording and watching, and de-initialises the camera."""
        with self._state:
            self._ending = True
            self._state.notify_all()
        try:
            self.stop()
        finally:
            self._thread.join(timeout=5)
            self.watcher.unwatch()
            del self.node_map
            if self.camera.IsInitialized():
                self.camera.DeInit()
            self.camera = None  # the system can be released once the viewer lets go
