"""Finding cameras and choosing one, with everything released afterwards."""
import contextlib
import ipaddress
import os

import PyTav

from .errors import CommandError

NO_CAMERA = 'no camera found (the simulated camera is offered unless TAVRIN_SIMULATED_CAMERAS=0)'


def text(node_map, name):
    """The value of a feature as text; None when the map lacks it or it cannot be read."""
    node = node_map.GetNode(name)
    if node is None or node.GetAccessMode() not in (PyTav.RO, PyTav.RW):
        return None
    return PyTav.CValuePtr(node).ToString()


def describe_device(camera):
    """Model, serial number, transport and address, from the transport layer (no Init needed)."""
    device = camera.GetTLDeviceNodeMap()
    transport = text(device, 'DeviceType') or '?'
    address = text(device, 'GevDeviceIPAddress')
    if address is not None and transport.lower().startswith('gige'):
        address = str(ipaddress.IPv4Address(int(address)))
    else:
        address = text(device, 'DeviceID') or camera.GetUniqueID()
    return {'model': text(device, 'DeviceModelName') or '?', 'serial': text(device, 'DeviceSerialNumber') or '?',
            'transport': transport, 'address': address}


@contextlib.contextmanager
def system_cameras(address=None):
    """The system and its camera list, released on leaving (the list cleared first)."""
    if address is not None:
        try:
            ipaddress.IPv4Address(address)
        except ValueError:
            raise CommandError(f'--address {address}: not an IPv4 address') from None
        known = [a for a in os.environ.get('TAVRIN_GEV_ADDRESSES', '').split(',') if a]
        os.environ['TAVRIN_GEV_ADDRESSES'] = ','.join(known + [address])
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        yield system, cameras


def choose(cameras, which=None, address=None):
    """The camera named by index or serial number, or at the address; the first one by default."""
    count = len(cameras)
    if count == 0:
        raise CommandError(NO_CAMERA)
    if address is not None:
        for camera in cameras:
            if describe_device(camera)['address'] == address:
                return camera
        raise CommandError(f'no camera at {address}')
    if which is None:
        return cameras.GetByIndex(0)
    if which.isdigit() and int(which) < count:
        return cameras.GetByIndex(int(which))
    for camera in cameras:
        if describe_device(camera)['serial'] == which:
            return camera
    known = ', '.join(f'{i} ({describe_device(c)["serial"]})' for i, c in enumerate(cameras))
    raise CommandError(f'no camera {which!r}: the cameras are {known}')


def with_camera(options, action):
    """action(camera) on the chosen camera, initialised; afterwards acquisition is ended, the camera
    de-initialised and, the handle being action's alone, the system released."""
    with system_cameras(options.address) as (system, cameras):
        camera = choose(cameras, getattr(options, 'camera', None), options.address)
        try:
            with camera:
                return action(camera)
        finally:
            del camera


def list_cameras(options):
    with system_cameras(options.address) as (system, cameras):
        if len(cameras) == 0:
            raise CommandError(NO_CAMERA)
        rows = [(str(index), *describe_device(camera).values()) for index, camera in enumerate(cameras)]
    header = ('index', 'model', 'serial', 'transport', 'address')
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print('  '.join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    return 0
