"""Converting images and saving them in every file format Save offers."""
import os
import shutil
import subprocess
import sys

import numpy as np
import pytest

import _PyTav
import PyTav
from conftest import BUILD, PYTHON_DIR


@pytest.fixture
def grey():
    return PyTav.Image.Create(8, 6, 0, 0, PyTav.PixelFormat_Mono8, (np.arange(48, dtype=np.uint8) * 5))


def bayer_rg(height=8, width=8, red=200, green=100, blue=50):
    """A BayerRG8 mosaic of one flat colour: R G / G B cells."""
    mosaic = np.full((height, width), green, np.uint8)
    mosaic[0::2, 0::2] = red
    mosaic[1::2, 1::2] = blue
    return mosaic


@pytest.mark.parametrize('algorithm', [PyTav.NEAREST_NEIGHBOR, PyTav.BILINEAR, PyTav.HQ_LINEAR, PyTav.DEFAULT])
def test_bayer_to_rgb_restores_a_flat_colour(algorithm):
    image = PyTav.Image.Create(8, 8, 0, 0, PyTav.PixelFormat_BayerRG8, bayer_rg())
    rgb = image.Convert(PyTav.PixelFormat_RGB8, algorithm)
    assert type(rgb) is PyTav.ImagePtr and rgb.this.own()
    assert rgb.GetPixelFormat() == PyTav.PixelFormat_RGB8 and rgb.GetNumChannels() == 3
    inner = rgb.GetNDArray()[2:6, 2:6].reshape(-1, 3)
    assert (inner == [200, 100, 50]).all()


def test_convert_forms(grey):
    assert grey.Convert(PyTav.PixelFormat_Mono16).GetPixelFormat() == PyTav.PixelFormat_Mono16
    destination = PyTav.Image.Create()
    assert grey.Convert(destination, PyTav.PixelFormat_RGB8) is None
    assert destination.GetPixelFormat() == PyTav.PixelFormat_RGB8
    assert (destination.GetNDArray()[:, :, 1] == grey.GetNDArray()).all()
    assert grey.Convert(destination, PyTav.PixelFormat_Mono8, PyTav.NEAREST_NEIGHBOR) is None
    assert destination.GetPixelFormat() == PyTav.PixelFormat_Mono8
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'IImage_Convert', argument 2 of type "
                                         r"'Tavrin::ImagePtr'$"):
        _PyTav.IImage_Convert(grey.get(), None, PyTav.PixelFormat_Mono8)
    with pytest.raises(NotImplementedError):
        grey.Convert(PyTav._SWIG_ImgPtr(destination), PyTav.PixelFormat_Mono8)  # a bare handle is no ImagePtr
    with pytest.raises(PyTav.TavrinException):
        grey.Convert(PyTav.PixelFormat_BayerRG8)


def read_netpbm(path):
    """(magic, width, height, maxval, pixels) of a binary PGM or PPM file."""
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    return fields[0], int(fields[1]), int(fields[2]), int(fields[3]), data[pos + 1:]


MAGIC = {
    'png': b'\x89PNG\r\n\x1a\n', 'jpg': b'\xff\xd8\xff', 'bmp': b'BM', 'tif': (b'II*\x00', b'MM\x00*'),
    'jp2': b'\x00\x00\x00\x0cjP  \r\n\x87\n', 'pgm': b'P5', 'ppm': b'P6',
}


@pytest.mark.parametrize('option, kind', [
    (PyTav.PNGOption, 'png'), (PyTav.PPMOption, 'ppm'), (PyTav.PGMOption, 'pgm'), (PyTav.TIFFOption, 'tif'),
    (PyTav.JPEGOption, 'jpg'), (PyTav.JPG2Option, 'jp2'), (PyTav.BMPOption, 'bmp'),
    (PyTav.PNG, 'png'), (PyTav.PPM, 'ppm'), (PyTav.PGM, 'pgm'), (PyTav.TIFF, 'tif'), (PyTav.JPEG, 'jpg'),
    (PyTav.JPEG2000, 'jp2'), (PyTav.BMP, 'bmp'),
])
def test_save_writes_the_format_its_argument_chooses_whatever_the_name(grey, tmp_path, option, kind):
    path = str(tmp_path / 'image.dat')
    grey.Save(path, option() if isinstance(option, type) else option)
    assert open(path, 'rb').read(16).startswith(MAGIC[kind])


@pytest.mark.parametrize('kind', ['png', 'jpg', 'bmp', 'tif', 'pgm'])
def test_save_by_extension(grey, tmp_path, kind):
    path = str(tmp_path / f'image.{kind}')
    grey.Save(path)
    assert open(path, 'rb').read(16).startswith(MAGIC[kind])


def test_saved_netpbm_files_read_back(grey, tmp_path):
    grey.Save(str(tmp_path / 'grey.pgm'), PyTav.PGMOption())
    magic, width, height, maxval, pixels = read_netpbm(tmp_path / 'grey.pgm')
    assert (magic, width, height, maxval) == (b'P5', 8, 6, 255)
    assert np.array_equal(np.frombuffer(pixels, np.uint8).reshape(6, 8), grey.GetNDArray())
    rgb = PyTav.Image.Create(8, 8, 0, 0, PyTav.PixelFormat_BayerRG8, bayer_rg()).Convert(PyTav.PixelFormat_RGB8)
    rgb.Save(str(tmp_path / 'colour.ppm'), PyTav.PPM)
    magic, width, height, maxval, pixels = read_netpbm(tmp_path / 'colour.ppm')
    assert (magic, width, height, maxval) == (b'P6', 8, 8, 255)
    assert np.array_equal(np.frombuffer(pixels, np.uint8).reshape(8, 8, 3), rgb.GetNDArray())


def test_raw_format_writes_the_bytes(grey, tmp_path):
    path = tmp_path / 'image.raw'
    grey.Save(str(path), PyTav.RAW)
    assert path.read_bytes() == grey.GetData().tobytes()


def test_save_refuses_none_as_option_and_reports_file_errors(grey, tmp_path):
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'IImage_Save', argument 3 of type "
                                         r"'Tavrin::PNGOption &'$"):
        _PyTav.IImage_Save(grey.get(), str(tmp_path / 'x.png'), None)
    with pytest.raises(ValueError, match=r"'_SWIG_ImgPtr_Save', argument 3 of type 'Tavrin::PNGOption &'"):
        grey.Save(str(tmp_path / 'x.png'), None)
    with pytest.raises(PyTav.TavrinException):
        grey.Save(str(tmp_path / 'missing' / 'x.png'))
    with pytest.raises(NotImplementedError) as info:
        grey.Save(str(tmp_path / 'x.png'), 'png')
    prototypes = str(info.value).split('\n')[2:-1]
    assert prototypes[:3] == ['    Tavrin::IImage::Save(char const *,Tavrin::ImageFileFormat) const',
                              '    Tavrin::IImage::Save(char const *) const',
                              '    Tavrin::IImage::Save(char const *,Tavrin::PNGOption &) const']
    assert len(prototypes) == 9


def test_opencv_is_loaded_by_the_first_conversion_only(python):
    result = python('''
import numpy, PyTav
def mapped():
    return any('libopencv' in line or 'libtavimaging' in line for line in open('/proc/self/maps'))
loaded = [mapped()]
image = PyTav.Image.Create(8, 8, 0, 0, PyTav.PixelFormat_BayerRG8, numpy.arange(64, dtype=numpy.uint8))
loaded.append(mapped())
loaded.append(image.Convert(PyTav.PixelFormat_RGB8).GetPixelFormatName() == 'RGB8')
loaded.append(mapped())
print(loaded)
''')
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['[False,', 'False,', 'True,', 'True]']


def test_a_missing_imaging_library_is_a_clear_error_and_images_still_work(python, tmp_path):
    # A copy of the module whose libtavrin has no imaging library beside it.
    for name in os.listdir(PYTHON_DIR):
        if name.startswith('_PyTav') or name == 'PyTav':
            (shutil.copytree if name == 'PyTav' else shutil.copy)(os.path.join(PYTHON_DIR, name), tmp_path / name)
    sdk = os.path.join(BUILD, 'sdk')
    libs = tmp_path / 'libs'
    libs.mkdir()
    for name in os.listdir(sdk):
        if name.startswith('libtavrin.so'):
            shutil.copy(os.path.join(sdk, name), libs / name)
    result = subprocess.run([sys.executable, '-c', '''
import numpy, PyTav
image = PyTav.Image.Create(8, 8, 0, 0, PyTav.PixelFormat_Mono8, numpy.zeros(64, numpy.uint8))
print(image.GetWidth())
try:
    image.Convert(PyTav.PixelFormat_RGB8)
except PyTav.TavrinException as error:
    print(error.errorcode == PyTav.TAVRIN_ERR_NOT_AVAILABLE, 'libtavimaging.so' in error.message)
'''], env=dict(os.environ, PYTHONPATH=str(tmp_path), LD_LIBRARY_PATH=str(libs)), capture_output=True, text=True,
        timeout=90)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ['8', 'True', 'True']
