"""The viewer's web server: the page's static files, the picture as Motion JPEG
(multipart/x-mixed-replace) and small JSON endpoints, on the standard library's threading server.

Requests are checked before anything else: with an access token (a server listening beyond the
loopback default), every request carries it, in the query (`?token=`) or in the cookie the page
receives with it; without one, the Host header must name this loopback server, so that a web
page elsewhere cannot reach it by a rebound DNS name. Writing requests must be JSON from the
page's own origin, which a form on another site cannot send.
"""
import hmac
import http.server
import json
import os
import threading
import time
import urllib.parse

import PyTav

from ..cli.session import describe_device
from . import features
from .live import LiveCamera, ViewerError
from .preview import PreviewEncoder

STATIC = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'static')
CONTENT_TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                 '.css': 'text/css; charset=utf-8'}
PAGE_FILES = {'/': 'index.html', '/index.html': 'index.html', '/viewer.js': 'viewer.js', '/viewer.css': 'viewer.css'}
MAX_BODY = 64 * 1024
IDLE_AFTER_PAGE_CLOSED = 3.0  # seconds without the page before the viewer ends (a reload comes back sooner)
IDLE_WITHOUT_PAGE = 15.0  # seconds without any request from a page that was open


class Viewer:
    """The cameras of one system, the one shown, and the web server showing it."""

    def __init__(self, cameras, index=0, folder='.', host='127.0.0.1', port=0, token=None):
        self.cameras = cameras
        self.folder = os.path.abspath(folder)
        self.token = token
        self.preview = PreviewEncoder()
        self.lock = threading.RLock()  # camera switches and actions, one at a time
        self.live = None
        self.ended = threading.Event()
        self._last_seen = None
        self._page_closed = False
        try:
            self.open_camera(index)
            self.httpd = http.server.ThreadingHTTPServer((host, port), Handler)
        except BaseException:
            self._close_camera()
            self.preview.stop()
            raise
        self.httpd.daemon_threads = True
        self.httpd.viewer = self
        self.host, self.port = self.httpd.server_address[:2]
        self._serving = None

    @property
    def url(self):
        host = f'[{self.host}]' if ':' in self.host else self.host
        return f'http://{host}:{self.port}/' + (f'?token={self.token}' if self.token else '')

    def allowed_hosts(self):
        return {f'127.0.0.1:{self.port}', f'localhost:{self.port}', f'[::1]:{self.port}'}

    # Cameras

    def open_camera(self, index):
        """Shows camera `index` (acquiring), closing the one shown before; when the new one cannot
        be opened, the one before is opened again."""
        with self.lock:
            if not 0 <= index < len(self.cameras):
                raise ViewerError(f'no camera {index}')
            previous = getattr(self, 'index', None)
            self._close_camera()
            try:
                self.live = LiveCamera(self.cameras.GetByIndex(index), self.preview, self.folder)
                self.index = index
                self.live.start()
            except PyTav.TavrinException:
                self._close_camera()
                if previous is not None and previous != index:
                    self.open_camera(previous)
                raise

    def _close_camera(self):
        live, self.live = self.live, None
        if live is not None:
            live.close()

    def camera_list(self):
        return [dict(describe_device(camera), index=index, current=index == self.index)
                for index, camera in enumerate(self.cameras)]

    # Running

    def start(self):
        """Serves on a thread of its own; returns at once."""
        self._serving = threading.Thread(target=self.httpd.serve_forever, name='pytav-view-http', daemon=True)
        self._serving.start()

    def seen(self, closing=False):
        self._last_seen = time.monotonic()
        self._page_closed = closing

    def idle(self):
        """True once the page that was open has gone (closed, not reloaded) and no picture is streamed."""
        if self._last_seen is None or self.preview.viewers:
            return False
        quiet = time.monotonic() - self._last_seen
        return quiet > (IDLE_AFTER_PAGE_CLOSED if self._page_closed else IDLE_WITHOUT_PAGE)

    def wait(self):
        """Until the page is closed or `close` is called (Ctrl-C ends it from the main thread)."""
        while not self.ended.wait(0.5):
            if self.idle():
                break

    def close(self):
        """Stops serving, ends acquisition and de-initialises the camera."""
        self.ended.set()
        if self._serving is not None:
            self.httpd.shutdown()
        self.httpd.server_close()
        self.preview.stop()  # wakes the picture streams, which then end
        with self.lock:
            self._close_camera()


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = 'pytav-view'
    protocol_version = 'HTTP/1.1'

    @property
    def viewer(self):
        return self.server.viewer

    def log_message(self, format, *args):  # a quiet server: errors reach the page instead
        pass

    # Checks

    def _allowed(self):
        viewer = self.viewer
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        if viewer.token is not None:
            given = query.get('token', [None])[0] or self._cookie(self._cookie_name())
            if given is None or not hmac.compare_digest(given.encode(), viewer.token.encode()):
                self._send_text(403, 'This viewer needs the access token of its URL.')
                return False
        elif self.headers.get('Host', '') not in viewer.allowed_hosts():
            self._send_text(403, 'Unknown host.')
            return False
        return True

    def _cookie_name(self):
        return f'pytav_token_{self.viewer.port}'

    def _cookie(self, name):
        for part in self.headers.get('Cookie', '').split(';'):
            key, _, value = part.strip().partition('=')
            if key == name:
                return value
        return None

    def _same_origin(self):
        origin = self.headers.get('Origin')
        return origin is None or origin == f'http://{self.headers.get("Host", "")}'

    # Responses

    def _send(self, status, body, content_type, extra=()):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-store')
        self.send_header('X-Content-Type-Options', 'nosniff')
        for header in extra:
            self.send_header(*header)
        self.end_headers()
        self.wfile.write(body)

    def _send_text(self, status, text):
        self._send(status, text.encode(), 'text/plain; charset=utf-8')

    def _send_json(self, value, status=200):
        self._send(status, json.dumps(value).encode(), 'application/json')

    # Routing

    def do_GET(self):
        if not self._allowed():
            return
        path = urllib.parse.urlsplit(self.path).path
        if path in PAGE_FILES:
            return self._page_file(PAGE_FILES[path])
        if path == '/stream.mjpg':
            return self._stream()
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        viewer = self.viewer
        try:
            with viewer.lock:
                live = viewer.live
                if path == '/api/status':
                    viewer.seen()
                    return self._send_json(self._status(live))
                if path == '/api/features':
                    return self._send_json({'version': live.watcher.version, 'tree': features.tree(live.node_map)})
                if path == '/api/changes':
                    version, names = live.watcher.changed_since(int(query.get('since', ['0'])[0]))
                    changed = [features.describe(node) for node in map(live.node_map.GetNode, names) if node is not None]
                    return self._send_json({'version': version, 'features': changed})
                if path == '/api/cameras':
                    return self._send_json(viewer.camera_list())
                if path == '/api/settings':
                    return self._send_json(live.settings_files())
        except (PyTav.TavrinException, ValueError) as error:
            return self._send_json({'error': _text(error)}, 400)
        self._send_text(404, 'Not found.')

    def do_POST(self):
        if not self._allowed():
            return
        if not self._same_origin() or self.headers.get('Content-Type', '').split(';')[0] != 'application/json':
            return self._send_text(403, 'Requests that change the camera come from the viewer page, as JSON.')
        length = int(self.headers.get('Content-Length') or 0)
        if length > MAX_BODY:
            return self._send_text(413, 'Request too large.')
        try:
            request = json.loads(self.rfile.read(length) or b'{}')
            if not isinstance(request, dict):
                raise ValueError('a JSON object was expected')
        except ValueError as error:
            return self._send_json({'error': f'bad request: {error}'}, 400)
        action = ACTIONS.get(urllib.parse.urlsplit(self.path).path)
        if action is None:
            return self._send_text(404, 'Not found.')
        viewer = self.viewer
        try:
            with viewer.lock:
                result = action(viewer, request)
        except (PyTav.TavrinException, ViewerError, ValueError, OSError) as error:
            return self._send_json({'error': _text(error)}, 400)
        self._send_json(result if result is not None else {})

    def _page_file(self, name):
        with open(os.path.join(STATIC, name), 'rb') as stream:
            body = stream.read()
        extra = []
        if self.viewer.token is not None:
            extra.append(('Set-Cookie', f'{self._cookie_name()}={self.viewer.token}; Path=/; HttpOnly; SameSite=Strict'))
        if name.endswith('.html'):
            extra.append(('Content-Security-Policy', "default-src 'self'; img-src 'self' blob:; connect-src 'self'"))
        self._send(200, body, CONTENT_TYPES[os.path.splitext(name)[1]], extra)

    def _status(self, live):
        preview = self.viewer.preview.latest
        return {
            'camera': self.viewer.index, 'model': live.device['model'], 'serial': live.device['serial'],
            'acquiring': live.acquiring, 'frame_rate': round(live.frame_rate(), 2), 'frames': live.frames,
            'incomplete': live.incomplete, 'dropped': live.dropped(), 'frame_id': preview.frame_id,
            'last_frame_id': live.last_frame_id, 'width': preview.width, 'height': preview.height,
            'pixel_format': preview.pixel_format, 'histogram': preview.histogram,
            'feature_version': live.watcher.version, 'recording': live.recording(),
            'message': live.message or self.viewer.preview.error or '',
        }

    def _stream(self):
        """Motion JPEG: each new picture as one part, until the page goes or the viewer ends."""
        viewer = self.viewer
        self.send_response(200)
        self.send_header('Content-Type', 'multipart/x-mixed-replace; boundary=frame')
        self.send_header('Cache-Control', 'no-store')
        self.send_header('Connection', 'close')
        self.end_headers()
        self.close_connection = True
        encoder = viewer.preview
        encoder.add_viewer(1)
        try:
            seq = 0
            while not viewer.ended.is_set():
                preview = encoder.wait_newer(seq, timeout=1.0)
                if preview is None:
                    continue
                seq = preview.seq
                self.wfile.write(b'--frame\r\nContent-Type: image/jpeg\r\nContent-Length: %d\r\n\r\n' % len(preview.jpeg))
                self.wfile.write(preview.jpeg + b'\r\n')
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page went away
        finally:
            left = encoder.add_viewer(-1)
            viewer.seen(closing=left == 0)  # the page closed, unless it polls again soon (a reload)


def _text(error):
    if isinstance(error, PyTav.TavrinException):
        return error.message or str(error)
    return str(error)


def _feature(viewer, request):
    if 'name' not in request:
        raise ValueError('no feature named')
    return features.write(viewer.live.node_map, request['name'], request.get('value'))


def _acquisition(viewer, request):
    (viewer.live.start if request.get('run') else viewer.live.stop)()
    return {'acquiring': viewer.live.acquiring}


def _camera(viewer, request):
    index = request.get('index')
    if not isinstance(index, int) or isinstance(index, bool):
        raise ValueError('a camera index was expected')
    viewer.open_camera(index)
    return {'camera': index}


def _record(viewer, request):
    try:
        seconds = float(request.get('seconds', 5))
    except (TypeError, ValueError):
        raise ValueError('seconds must be a number') from None
    return {'file': viewer.live.record(seconds)}


def _load_settings(viewer, request):
    viewer.live.load_settings(str(request.get('file', '')))
    return {'loaded': request['file']}


def _bye(viewer, request):
    viewer.seen(closing=True)


ACTIONS = {
    '/api/feature': _feature,
    '/api/acquisition': _acquisition,
    '/api/trigger': lambda viewer, request: viewer.live.trigger(),
    '/api/snapshot': lambda viewer, request: {'files': viewer.live.snapshot()},
    '/api/record': _record,
    '/api/settings/save': lambda viewer, request: {'file': viewer.live.save_settings()},
    '/api/settings/load': _load_settings,
    '/api/camera': _camera,
    '/api/bye': _bye,
}
