"""The acquisition road on the simulated cameras: lists, cameras, images, time-outs, threads."""
import threading

import pytest

import _PyTav
import PyTav

from conftest import PIXEL_FORMAT, TRIGGER_MODE, WIDTH


def test_lists_iterate_once_and_stop_at_the_end(cameras):
    serials = [cam.GetUniqueID() for cam in cameras]
    assert len(cameras) == len(serials) == 2 and len(set(serials)) == 2
    with pytest.raises(IndexError, match='^Index out of bounds$'):
        cameras[2]
    with pytest.raises(OverflowError, match=r"in method 'ICameraList___getitem__', argument 2 of type 'size_t'"):
        _PyTav.ICameraList___getitem__(cameras, -1)
    again = cameras.GetByDeviceID(serials[1])
    assert type(again) is PyTav.CameraPtr and again == cameras[1] and again.this.own()
    with pytest.raises(PyTav.TavrinException):
        cameras.GetBySerial('no such camera')


def test_list_operations_and_copies(system, cameras):
    copy = PyTav.CameraList(cameras)
    copy.RemoveByIndex(0)
    assert (copy.GetSize(), cameras.GetSize()) == (1, 2)
    copy.Append(cameras)
    assert copy.GetSize() == 2, 'appending keeps one reference per camera'
    copy.Clear()
    with pytest.raises(ValueError, match=r"invalid null reference in method 'CameraList_Append', argument 2 of type "
                                         r"'Tavrin::CameraList const &'"):
        copy.Append(None)
    interfaces = system.GetInterfaces()
    assert len(interfaces) >= 1
    assert sum(len(iface.GetCameras()) for iface in interfaces) == 2
    interfaces.Append(None)  # a null list is the SDK's to refuse or ignore
    interfaces.Clear()


def test_release_is_refused_while_a_camera_handle_lives(system, cameras):
    held = cameras[0]
    cameras.Clear()
    with pytest.raises(PyTav.TavrinException):
        system.ReleaseInstance()
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_RESOURCE_IN_USE
    del held


def test_acquires_increasing_frames_and_counts_images_in_use(camera):
    assert camera.IsInitialized() and not camera.IsStreaming()
    camera.BeginAcquisition()
    last = -1
    for _ in range(5):
        image = camera.GetNextImage(1000)
        assert (image.GetWidth(), image.GetHeight(), image.GetPixelFormat()) == (64, 48, _PyTav.PixelFormat_Mono8)
        assert image.GetFrameID() > last and not image.IsIncomplete()
        last = image.GetFrameID()
        assert camera.GetNumImagesInUse() == 1
        image.Release()
        assert camera.GetNumImagesInUse() == 0
    forever = camera.GetNextImage()  # the infinite time-out: a free-running camera always answers
    assert forever.GetFrameID() > last
    camera.EndAcquisition()


def test_get_next_image_forms_and_time_out(camera):
    camera.WritePort(TRIGGER_MODE, 1)  # no trigger ever comes: every wait times out
    camera.BeginAcquisition()
    with pytest.raises(PyTav.TavrinException):
        camera.GetNextImage(10)
    assert PyTav.TavrinException.errorcode == _PyTav.TAVRIN_ERR_TIMEOUT
    with pytest.raises(PyTav.TavrinException):
        camera.GetNextImage(10, 0)
    with pytest.raises(NotImplementedError) as info:
        camera.GetNextImage(-1)
    assert 'Tavrin::CameraBase::GetNextImage(uint64_t,uint64_t)' in str(info.value)
    assert 'Tavrin::CameraBase::GetNextImage()' in str(info.value)


def test_the_interpreter_runs_while_a_thread_waits_for_an_image(camera):
    camera.WritePort(TRIGGER_MODE, 1)
    camera.BeginAcquisition()
    count = [0]
    stop = threading.Event()

    def counter():
        while not stop.is_set():
            count[0] += 1

    thread = threading.Thread(target=counter)
    thread.start()
    try:
        with pytest.raises(PyTav.TavrinException):
            camera.GetNextImage(300)
        during = count[0]
    finally:
        stop.set()
        thread.join()
    assert during > 1000, 'the counting thread ran while GetNextImage waited'


def test_port_access_and_its_argument_checks(camera):
    assert camera.ReadPort(WIDTH) == 64
    with pytest.raises(OverflowError, match=r"in method '_SWIG_CamPtr_WritePort', argument 3 of type 'uint32_t'"):
        camera.WritePort(WIDTH, 2**32)
    with pytest.raises(PyTav.TavrinException):
        camera.ReadPort(0xFFFFFF)


def test_event_name_argument_of_register_event_handler(camera):
    class Handler(PyTav.DeviceEventHandler):
        def OnDeviceEvent(self, name):
            pass

    handler = Handler()
    for bad in (5, b'EventExposureEnd'):
        with pytest.raises(NotImplementedError, match=r"Tavrin::CameraBase::RegisterEventHandler\(Tavrin::EventHandler "
                                                      r"&,Tavrin::GenICam::gcstring const &\)"):
            camera.RegisterEventHandler(handler, bad)
    with pytest.raises(ValueError, match=r'^Input not of type str\.$'):
        camera.RegisterEventHandler(handler, None)


def owns(wrapper):
    return getattr(wrapper, 'this', wrapper).own()


def test_members_and_node_maps_are_borrowed(camera):
    assert not owns(camera.TLDevice) and not owns(camera.TLStream) and not owns(camera.GetNodeMap())
    assert camera.get().this.own() is False and type(camera.get()) is PyTav.Camera
    assert camera.GetGuiXml() == '' or camera.GetGuiXml().startswith('<')


@pytest.mark.parametrize('pfnc, order', [(0x01080009, 'RGGB'), (0x0108000B, 'BGGR'),
                                         (0x01080008, 'GRBG'), (0x0108000A, 'GBRG')])
def test_bayer_frames_demosaic_into_the_colour_ramp(camera, pfnc, order):
    numpy = pytest.importorskip('numpy')
    camera.WritePort(PIXEL_FORMAT, pfnc)
    camera.BeginAcquisition()
    image = camera.GetNextImage(1000)
    rgb = image.Convert(_PyTav.PixelFormat_RGB8, _PyTav.BILINEAR).GetNDArray().astype(int)
    frame = image.GetFrameID()
    image.Release()
    # The simulator's picture: channel c of pixel (x, y) is (x + y + 4 frame + 85 c) mod 256.
    y, x = numpy.mgrid[0:48, 0:64]
    expected = numpy.stack([(x + y + 4 * frame + 85 * c) % 256 for c in range(3)], axis=-1)
    error = numpy.abs(rgb - expected)[2:-2, 2:-2]
    assert numpy.median(error) <= 2, f'{order}: channels out of place'
