"""Module initialisation: cvar, TavrinException, constants, the method table, numpy checks."""
import pytest

import _PyTav


def test_cvar_lists_variables_newest_first_and_reads_them():
    cvar = _PyTav.cvar
    assert str(cvar) == '(gcstring_npos, EVENT_TIMEOUT_INFINITE, EVENT_TIMEOUT_NONE)'
    assert repr(cvar) == '<Swig global variables>'
    assert cvar.EVENT_TIMEOUT_NONE == 0
    assert cvar.EVENT_TIMEOUT_INFINITE == 2**64 - 1
    assert cvar.gcstring_npos == 2**64 - 1
    assert not hasattr(_PyTav, 'EVENT_TIMEOUT_INFINITE')


@pytest.mark.parametrize('name', ['EVENT_TIMEOUT_NONE', 'EVENT_TIMEOUT_INFINITE', 'gcstring_npos'])
def test_cvar_variables_are_read_only(name):
    with pytest.raises(AttributeError, match=f'^Variable {name} is read-only.$'):
        setattr(_PyTav.cvar, name, 1)


@pytest.mark.parametrize('name', ['nothing_here', '__class__', '__dict__'])
def test_cvar_unknown_names(name):
    with pytest.raises(AttributeError, match=f"^Unknown C global variable '{name}'$"):
        getattr(_PyTav.cvar, name)
    with pytest.raises(AttributeError, match=f"^Unknown C global variable '{name}'$"):
        setattr(_PyTav.cvar, name, 1)


def test_tavrin_exception_class(python):
    # A fresh interpreter: no error has been translated yet.
    r = python('import _PyTav as m; e = m.TavrinException\n'
               'print(e.errorcode, repr(e.message), repr(e.fullmessage), e.__module__, e.__name__,'
               ' e.__bases__ == (Exception,), e.__doc__)')
    assert r.stdout.strip() == ("0 '' '' _PyTav TavrinException True Exception class for the PyTav module. "
                                "This class has these attributes: message, errorcode, fullmessage")


@pytest.mark.parametrize('name, value', [
    ('TAVRIN_ERR_SUCCESS', 0), ('TAVRIN_ERR_TIMEOUT', -1011), ('TAVRIN_ERR_CUSTOM_ID', -10000),
    ('GENICAM_ERR_BAD_ALLOCATION', -2010), ('TAVRIN_ERR_IM_DECOMPRESSION', -3009),
    ('NUM_PIXELFORMAT', 252), ('UNKNOWN_PIXELFORMAT', 251), ('PixelFormat_B12_Jpeg', 250),
    ('DeviceType_Transmitter', 0), ('DeviceType_GigEVision', 0), ('NUM_DEVICETYPE', 4), ('NUMDEVICETYPE', 6),
    ('xvAll', -1), ('_UndefinedEXMLValidation', 134217728), ('IMAGE_FILE_FORMAT_FORCE_32BITS', 2147483647),
    ('AcquisitionMode_MultiFrame', 2), ('NUM_ACQUISITIONMODE', 3), ('TIFFOption_NONE', 1), ('TIFFOption_JPEG', 8),
    ('ACTION_COMMAND_STATUS_ERROR', 0x8FFF), ('LOG_LEVEL_OFF', -1), ('_UndefinedVisibility', 99), ('Yes', 1),
    ('GevCCP_EnumEntry_GevCCP_ControlAccess', 2), ('NUMTLTYPE', 7), ('INFERENCE_BOX_TYPE_ROTATED_RECTANGLE', 2),
    ('ORLEK_TAVRIN_VERSION_BUILD', 144), ('USE_TEMP_CACHE_FILE', 1), ('_CycleDetectAccesMode', 6),
    ('DeviceTapGeometry_Geometry_2X_1Y2Geometry_2XE_1Y', 4), ('NUM_DEVICETAPGEOMETRY', 45),
])
def test_constant_values(name, value):
    assert getattr(_PyTav, name) == value


def test_text_constants():
    assert _PyTav.__LINE_STR__ == '242'
    assert _PyTav.__LOCATION__ == '..\\..\\include\\TavGenApi\\GCUtilities(243)'
    assert _PyTav.__TODO__ == '..\\..\\include\\TavGenApi\\GCUtilities(249) : TBD : '


def test_constants_are_installed_in_order_around_the_exception_class():
    names = list(vars(_PyTav))
    dunders = {'__name__', '__doc__', '__package__', '__file__'}
    constants = [n for n in names if isinstance(vars(_PyTav)[n], (int, str)) and n not in dunders]
    assert len(constants) == 2002
    assert constants[0] == 'TAVRIN_ERR_SUCCESS' and constants[-1] == 'ORLEK_TAVRIN_VERSION_BUILD'
    assert names.index('TavrinException') == names.index('IMX250') + 1
    assert names.index('LUTSelector_LUT1') == names.index('TavrinException') + 1
    assert constants.index('USE_TEMP_CACHE_FILE') == 1917


def test_method_table_starts_with_the_instance_method_factory():
    functions = [n for n, v in vars(_PyTav).items() if callable(v) and not isinstance(v, type)]
    assert functions[0] == 'SWIG_PyInstanceMethod_New'
    assert _PyTav.SWIG_PyInstanceMethod_New.__doc__ is None
    assert _PyTav.gcstring_swigregister.__doc__ is None
    method = _PyTav.SWIG_PyInstanceMethod_New(len)
    assert type(method).__name__ == 'instancemethod'


@pytest.mark.parametrize('multiarray, reason', [
    ('raise ImportError("no numpy here")', 'numpy.core.multiarray failed to import'),
    ('', 'AttributeError: _ARRAY_API not found'),
    ('_ARRAY_API = 1', 'RuntimeError: _ARRAY_API is not PyCapsule object'),
])
def test_import_fails_cleanly_without_a_usable_numpy(tmp_path, python, multiarray, reason):
    core = tmp_path / 'numpy' / 'core'
    core.mkdir(parents=True)
    (tmp_path / 'numpy' / '__init__.py').write_text('')
    (core / '__init__.py').write_text('')
    (core / 'multiarray.py').write_text(multiarray + '\n')
    r = python('import _PyTav', extra_path=[str(tmp_path)])
    assert r.returncode != 0
    assert 'ImportError: numpy.core.multiarray failed to import' in r.stderr
    assert reason in r.stderr


# A stand-in numpy whose C API table answers the import's version and byte-order queries.
FAKE_NUMPY_TABLE = '''
import ctypes
_query = ctypes.CFUNCTYPE(ctypes.c_int)
_answers = {{0: _query(lambda: {abi}), 210: _query(lambda: {endian}), 211: _query(lambda: {feature})}}
_table = (ctypes.c_void_p * 212)()
for _slot, _function in _answers.items():
    _table[_slot] = ctypes.cast(_function, ctypes.c_void_p)
_new = ctypes.pythonapi.PyCapsule_New
_new.restype, _new.argtypes = ctypes.py_object, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
_ARRAY_API = _new(ctypes.addressof(_table), None, None)
'''

RETRY_WITH_REAL_NUMPY = '''
import sys
try:
    import _PyTav
except ImportError as error:
    print(type(error).__name__, error, '_PyTav' in sys.modules)
for name in [n for n in sys.modules if n == 'numpy' or n.startswith('numpy.')]:
    del sys.modules[name]
sys.path.remove({fake!r})
import _PyTav
print(_PyTav.cvar, _PyTav.TavrinException.errorcode)
'''


@pytest.mark.parametrize('abi, feature, endian, reason', [
    (0x1000008, 12, 1, 'module compiled against ABI version 0x1000009 but this version of numpy is 0x1000008'),
    (0x1000009, 11, 1, 'module compiled against API version 0xc but this version of numpy is 0xb'),
    (0x1000009, 12, 0, 'FATAL: module compiled as unknown endian'),
    (0x1000009, 12, 2, 'FATAL: module compiled as little endian, but detected different endianness at runtime'),
])
def test_a_failed_numpy_check_leaves_no_module_behind_and_a_later_import_succeeds(tmp_path, python, abi, feature,
                                                                                   endian, reason):
    core = tmp_path / 'numpy' / 'core'
    core.mkdir(parents=True)
    (tmp_path / 'numpy' / '__init__.py').write_text('')
    (core / '__init__.py').write_text('')
    (core / 'multiarray.py').write_text(FAKE_NUMPY_TABLE.format(abi=abi, feature=feature, endian=endian))
    r = python(RETRY_WITH_REAL_NUMPY.format(fake=str(tmp_path)), extra_path=[str(tmp_path)])
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == [
        'ImportError numpy.core.multiarray failed to import False',
        '(gcstring_npos, EVENT_TIMEOUT_INFINITE, EVENT_TIMEOUT_NONE) 0',
    ]
    assert f'RuntimeError: {reason}' in r.stderr


@pytest.mark.parametrize('published', [
    'sys.modules["swig_runtime_data4"] = 42',
    'sys.modules["swig_runtime_data4"] = types.ModuleType("swig_runtime_data4")\n'
    'sys.modules["swig_runtime_data4"].type_pointer_capsule = datetime.datetime_CAPI',
])
def test_an_unusable_published_registry_is_replaced_by_this_one(python, published):
    r = python('import datetime, sys, types\n' + published + '\n'
               'import PyTav\n'
               'print(repr(sys.modules["swig_runtime_data4"].type_pointer_capsule).split(" at ")[0])\n'
               'print(PyTav.gcstring("abc").find("c"))')
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ['<capsule object "swig_runtime_data4.type_pointer_capsule"', '2']
