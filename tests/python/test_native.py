"""The class layer's additions: repr, the numpy array protocol, context managers, iteration."""
import numpy
import pytest

import PyTav


def test_repr_says_what_an_object_is(cameras, camera):
    assert repr(camera) == (f'<CameraPtr Tavrin Simulated Camera serial {camera.DeviceSerialNumber.GetValue()} '
                            f'({camera.GetUniqueID()})>')
    assert repr(PyTav.CameraPtr()) == '<CameraPtr (null)>'
    assert repr(camera.Width) == '<IInteger Width = 64 (RW)>'
    assert repr(camera.PixelFormat) == '<IEnumerationT_PixelFormatEnums PixelFormat = Mono8 (RW)>'
    assert repr(camera.TriggerSoftware) == '<ICommand TriggerSoftware (WO)>'
    assert repr(camera.GetNodeMap().GetNode('Height')) == '<INode Height = 48 (RW)>'
    camera.BeginAcquisition()
    image = camera.GetNextImage(2000)
    assert repr(image) == f'<ImagePtr 64x48 Mono8, frame {image.GetFrameID()}>'
    image.Release()
    camera.EndAcquisition()


def test_repr_of_a_node_whose_map_is_gone_does_not_read_it(camera):
    width = camera.Width
    camera.DeInit()
    assert repr(width).startswith('<IInteger (') and 'Width' not in repr(width)
    camera.Init()


def test_images_follow_the_array_protocol(camera):
    camera.BeginAcquisition()
    image = camera.GetNextImage(2000)
    pixels = numpy.asarray(image)
    assert pixels.shape == (48, 64) and pixels.dtype == numpy.uint8
    assert numpy.array_equal(pixels, image.GetNDArray())
    as_float = numpy.asarray(image, dtype=numpy.float32)
    assert as_float.dtype == numpy.float32 and numpy.array_equal(as_float, pixels)
    image.Release()
    camera.EndAcquisition()


def test_camera_lists_iterate_to_cameras(cameras):
    listed = list(cameras)
    assert len(listed) == len(cameras) == 2
    assert [c.GetUniqueID() for c in listed] == [cameras.GetByIndex(i).GetUniqueID() for i in range(2)]
    assert all(isinstance(c, PyTav.CameraPtr) for c in listed)


def test_acquisition_block_releases_its_images_and_ends_when_the_body_raises(camera):
    with pytest.raises(RuntimeError):
        with camera.acquisition(2000) as images:
            kept = [images.next(), images.next()]
            assert camera.GetNumImagesInUse() == 2 and camera.IsStreaming()
            raise RuntimeError('in the body')
    assert camera.GetNumImagesInUse() == 0 and not camera.IsStreaming()
    assert not any(image.IsInUse() for image in kept)
    assert images.camera is None  # the finished acquisition holds no camera handle


def test_acquisition_block_leaves_images_to_the_caller_on_a_normal_exit(camera):
    with camera.acquisition(2000) as images:
        for image in images:
            break
    assert not camera.IsStreaming() and image.IsInUse()
    assert numpy.asarray(image).shape == (48, 64)
    image.Release()
    assert camera.GetNumImagesInUse() == 0


def test_camera_block_initialises_and_releases_on_error(cameras):
    camera = cameras.GetByIndex(1)
    with pytest.raises(RuntimeError):
        with camera as entered:
            assert entered is camera and camera.IsInitialized()
            camera.BeginAcquisition()
            raise RuntimeError('in the body')
    assert not camera.IsValid(), 'the block leaves the handle empty, as a closed file'
    again = cameras.GetByIndex(1)
    assert not again.IsStreaming() and not again.IsInitialized()


def test_blocks_end_cleanly_without_deleting_the_camera(python):
    result = python('''
import numpy
import PyTav
with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
    with cameras[0] as camera, camera.acquisition() as images:
        pixels = numpy.asarray(images.next())
        width = camera.Width
print(pixels.shape, camera.IsValid())
with PyTav.System.GetInstance() as system:  # released above: a new instance, no camera in use
    print(system.IsInUse())
''')
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['(2048,', '2448)', 'False', 'False']


def test_image_data_after_release_raises_as_the_array_does(camera):
    camera.BeginAcquisition()
    image = camera.GetNextImage(2000)
    assert image.GetData().shape == (64 * 48,)
    image.Release()
    camera.EndAcquisition()
    for read in (image.GetNDArray, image.GetData):
        with pytest.raises(PyTav.TavrinException, match='no pixel data') as error:
            read()
        assert error.value.errorcode == PyTav.TAVRIN_ERR_INVALID_BUFFER


def test_system_block_releases_the_system_after_an_error(python):
    result = python('''
import PyTav
def body():
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        camera = cameras[0]
        with camera, camera.acquisition(2000) as images:
            images.next()
            raise RuntimeError('in the body')
try:
    body()
except RuntimeError:
    pass
system = PyTav.System.GetInstance()
assert not system.IsInUse()
system.ReleaseInstance()
try:  # a handle still held at the end of a normal exit: the system says so
    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        held = cameras[0]
except PyTav.TavrinException as error:
    print('refused', error.errorcode)
del held
PyTav.System.GetInstance().ReleaseInstance()
print('released')
''')
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['refused', '-1004', 'released']
