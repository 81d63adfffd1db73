"""The `pytav` command: try a camera from the shell.

    pytav list | info | features | get | set | grab | record | settings | update

Cameras are chosen by index or serial number (`CAM`), or by `--address` (a GigE Vision camera
opened by unicast); without either, the first camera, which is the built-in simulated one when no
other is present. Errors are one line on standard error and a non-zero exit status; `--debug`
shows the traceback instead.
"""
import argparse
import os
import sys

import PyTav

from ..viewer.command import add_command as add_view_command
from . import acquire, features, maintenance, session
from .errors import CommandError

VISIBILITIES = ('beginner', 'expert', 'guru')
FORMATS = ('png', 'jpg', 'tiff', 'bmp', 'raw')
CODECS = ('mjpg', 'h264', 'avi')


def parser():
    top = argparse.ArgumentParser(prog='pytav', description='Camera tool of PyTav (the Tavrin SDK from Python).')
    top.add_argument('--debug', action='store_true', help='show the traceback of an error')
    top.add_argument('--address', help='open the GigE Vision camera at this IPv4 address (unicast)')
    commands = top.add_subparsers(dest='command', metavar='COMMAND', required=True)

    def command(name, function, help_text, camera=True):
        sub = commands.add_parser(name, help=help_text, description=help_text)
        sub.set_defaults(run=function)
        if camera:
            sub.add_argument('camera', nargs='?', metavar='CAM', help='index or serial number (default: the first camera)')
        return sub

    command('list', session.list_cameras, 'list the cameras: index, model, serial, transport, address', camera=False)
    command('info', features.info, 'device information, format, region, frame rate and stream settings')
    sub = command('features', features.tree, 'the feature tree: kind, access mode, value, range or entries')
    sub.add_argument('--category', help='only this category (a name as `pytav features` shows it)')
    sub.add_argument('--visibility', choices=VISIBILITIES, default='guru', help='the widest visibility shown (default guru: all)')
    sub = command('get', features.get, 'print the value of a feature')
    sub.add_argument('feature', metavar='FEATURE')
    sub = command('set', features.set_, 'set a feature (a command feature is executed by the value "execute")')
    sub.add_argument('feature', metavar='FEATURE')
    sub.add_argument('value', metavar='VALUE')
    sub = command('grab', acquire.grab, 'acquire images and save them to a folder')
    sub.add_argument('-n', '--count', type=int, default=10, metavar='N', help='number of images (default 10)')
    sub.add_argument('-o', '--output', required=True, metavar='DIR', help='folder for the image files')
    sub.add_argument('--format', choices=FORMATS, default='png', help='image file format (default png)')
    sub.add_argument('--pixel-format', metavar='NAME', help='set the camera to this pixel format first, e.g. Mono8')
    sub.add_argument('--trigger', choices=('software',), help='trigger each frame by software')
    sub.add_argument('--timeout', type=int, default=5000, metavar='MS', help='wait per image (default 5000 ms)')
    sub = command('record', acquire.record, 'record a video file')
    sub.add_argument('-t', '--time', type=float, required=True, metavar='SECONDS', help='duration of the recording')
    sub.add_argument('-o', '--output', required=True, metavar='FILE', help='the video file')
    sub.add_argument('--codec', choices=CODECS, default='mjpg', help='mjpg (Motion JPEG), h264 (MP4) or avi (default mjpg)')
    sub.add_argument('--max-size', type=int, metavar='MB', help='largest file size in megabytes')
    sub = commands.add_parser('settings', help="save or load a camera's settings (a feature bag file)",
                              description="save or load a camera's settings (a feature bag file)")
    sub.set_defaults(run=maintenance.settings)
    sub.add_argument('action', choices=('save', 'load'))
    sub.add_argument('camera', nargs='?', metavar='CAM', help='index or serial number (default: the first camera)')
    sub.add_argument('file', metavar='FILE')
    sub = command('update', maintenance.update, "write a firmware file to a camera")
    sub.add_argument('firmware', metavar='FIRMWARE')
    add_view_command(commands)
    return top


def main(argv=None):
    """Runs one command; returns the exit status."""
    options = parser().parse_args(argv)
    try:
        return options.run(options) or 0
    except BrokenPipeError:  # the reader went away (`pytav features | head`): nothing more to say
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())  # so the exit's flush fails no more
        return 141
    except KeyboardInterrupt:
        print('pytav: interrupted', file=sys.stderr)
        return 130
    except (CommandError, PyTav.TavrinException, OSError) as error:
        if options.debug:
            raise
        print(f'pytav: {describe(error)}', file=sys.stderr)
        return 1


def describe(error):
    if isinstance(error, PyTav.TavrinException):
        return f'{error.message} (error {error.errorcode})' if error.message else str(error)
    if isinstance(error, OSError) and error.filename is not None:
        return f'{error.filename}: {error.strerror}'
    return str(error)
