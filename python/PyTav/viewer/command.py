"""The `pytav view` command: its arguments, and running the viewer until the page closes."""
import os
import secrets
import sys

from ..cli.errors import CommandError


def add_command(commands):
    """Adds `view` to the `pytav` command's subcommands."""
    text = 'show the live picture and the features in the web browser'
    sub = commands.add_parser('view', help=text, description=text)
    sub.set_defaults(run=view)
    sub.add_argument('camera', nargs='?', metavar='CAM', help='index or serial number (default: the first camera)')
    sub.add_argument('--port', type=int, default=0, metavar='N', help='port to listen on (default: a free one)')
    sub.add_argument('--host', help='listen on this address instead of 127.0.0.1; the URL then carries an access token')
    sub.add_argument('--no-browser', action='store_true', help='print the URL only')
    sub.add_argument('-o', '--output', default='.', metavar='DIR',
                     help='folder for snapshots, recordings and settings files (default: the current folder)')


def view(options):
    from ..cli.session import choose, system_cameras
    from .live import ViewerError
    from .server import Viewer
    folder = os.path.abspath(options.output)
    if not os.path.isdir(folder) or not os.access(folder, os.W_OK | os.X_OK):
        raise CommandError(f'cannot write to the folder {options.output}')
    host = options.host or '127.0.0.1'
    token = secrets.token_urlsafe(24) if options.host else None
    with system_cameras(options.address) as (system, cameras):
        index = _index_of(cameras, choose(cameras, options.camera, options.address))
        try:
            viewer = Viewer(cameras, index, folder, host, options.port, token)
        except ViewerError as error:
            raise CommandError(str(error)) from None
        try:
            viewer.start()
            print(viewer.url, flush=True)
            print('Close the page or press Ctrl-C to stop.', file=sys.stderr, flush=True)
            if not options.no_browser:
                import webbrowser
                webbrowser.open(viewer.url)
            viewer.wait()
        except KeyboardInterrupt:
            pass
        finally:
            viewer.close()
        del viewer
    print('pytav view: acquisition ended and the camera released', file=sys.stderr)
    return 0


def _index_of(cameras, camera):
    serial = camera.GetUniqueID()
    for index, other in enumerate(cameras):
        if other.GetUniqueID() == serial:
            return index
    return 0
