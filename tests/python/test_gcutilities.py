"""The GenICam utility functions: environment, URL escaping, tokens, file lists, the GenICam
runtime's folders, and their argument conversions."""
import os
import subprocess
import sys

import pytest

import _PyTav
import PyTav

from conftest import PYTHON_DIR


@pytest.fixture
def variable(monkeypatch):
    monkeypatch.setenv('PYTAV_TEST_VARIABLE', 'a value')
    monkeypatch.delenv('PYTAV_NO_SUCH_VARIABLE', raising=False)
    return 'PYTAV_TEST_VARIABLE'


def test_environment_variables(variable):
    assert PyTav.GetValueOfEnvironmentVariable(variable) == 'a value'
    assert PyTav.GetValueOfEnvironmentVariable('PYTAV_NO_SUCH_VARIABLE') == ''
    content = PyTav.gcstring('untouched')
    assert PyTav.GetValueOfEnvironmentVariable(variable, content) is True and str(content) == 'a value'
    content = PyTav.gcstring('untouched')
    assert PyTav.GetValueOfEnvironmentVariable('PYTAV_NO_SUCH_VARIABLE', content) is False
    assert str(content) == 'untouched'
    assert PyTav.DoesEnvironmentVariableExist(variable) is True
    assert PyTav.DoesEnvironmentVariableExist(variable.encode()) is True
    assert PyTav.DoesEnvironmentVariableExist('PYTAV_NO_SUCH_VARIABLE') is False


def test_replacing_environment_variables_in_place(variable):
    buffer = PyTav.gcstring('$(PYTAV_TEST_VARIABLE)/x $(PYTAV_NO_SUCH_VARIABLE)y')
    assert PyTav.ReplaceEnvironmentVariables(buffer) is None
    assert str(buffer) == 'a value/x y'
    buffer = PyTav.gcstring('$(PYTAV_TEST_VARIABLE) z')
    PyTav.ReplaceEnvironmentVariables(buffer, True)
    assert str(buffer) == 'a%20value%20z'
    with pytest.raises(NotImplementedError):
        PyTav.ReplaceEnvironmentVariables(buffer, 1)
    with pytest.raises(NotImplementedError, match=r'ReplaceEnvironmentVariables\(Tavrin::GenICam::gcstring &,bool\)'):
        PyTav.ReplaceEnvironmentVariables('a str is not a gcstring')


@pytest.mark.parametrize('plain, encoded', [
    ('abc', 'abc'), ('a b', 'a%20b'), ('C:\\dir\\file.xml', 'C:/dir/file.xml'), ('', ''),
])
def test_url_encode_and_decode(plain, encoded):
    assert PyTav.UrlEncode(plain) == encoded
    assert PyTav.UrlDecode(encoded) == plain.replace('\\', '/')
    assert PyTav.UrlEncode(plain.encode()) == encoded


def test_url_decode_leaves_broken_escapes():
    assert PyTav.UrlDecode('100%') == '100%' and PyTav.UrlDecode('%zz') == '%zz' and PyTav.UrlDecode('%41') == 'A'


@pytest.mark.parametrize('args, tokens', [
    (('a b  c',), ['a', 'b', 'c']),
    (('a,b;;c', ',;'), ['a', 'b', 'c']),
    (('',), []),
    (('   ',), []),
    (('one',), ['one']),
    (('a\tb c', '\t'), ['a', 'b c']),
])
def test_tokenize(args, tokens):
    result = PyTav.Tokenize(*args)
    assert type(result) is list and result == tokens


def test_get_files(tmp_path):
    for name in ('b.xml', 'a.xml', 'c.txt'):
        (tmp_path / name).write_text('x')
    (tmp_path / 'sub.xml').mkdir()
    assert PyTav.GetFiles(f'{tmp_path}/*.xml') == ['a.xml', 'b.xml']
    assert PyTav.GetFiles(f'{tmp_path}/?.txt', False) == ['c.txt']
    assert PyTav.GetFiles(f'{tmp_path}/*.xml', True) == ['sub.xml']
    assert PyTav.GetFiles(f'{tmp_path}/*.none') == []
    assert PyTav.GetFiles(f'{tmp_path}/no/such/folder/*') == []


def test_module_path_of_a_wrapped_object_or_none():
    assert PyTav.GetModulePathFromFunction(None) == ''
    assert isinstance(PyTav.GetModulePathFromFunction(PyTav.gcstring('x')), str)
    assert PyTav.GetModulePathFromFunction(PyTav.CFeatureBag()) == '', 'heap memory is in no module'
    with pytest.raises(TypeError):
        PyTav.GetModulePathFromFunction(5)


@pytest.mark.parametrize('name', ['GenICamCacheFolder', 'GenICamLogConfig', 'GenICamCLProtocolFolder'])
def test_genicam_folders_are_set_and_read_back(name, tmp_path):
    setter, getter = getattr(PyTav, 'Set' + name), getattr(PyTav, 'Get' + name)
    setter(str(tmp_path))
    assert getter() == str(tmp_path)
    setter(str(tmp_path).encode() + b'/bytes')
    assert getter() == str(tmp_path) + '/bytes'


def test_genicam_folder_without_setting_or_variable_raises():
    code = ('import PyTav\n'
            'try:\n'
            '    PyTav.GetGenICamCacheFolder()\n'
            'except PyTav.TavrinException:\n'
            '    print(PyTav.TavrinException.errorcode)\n')
    environment = {k: v for k, v in os.environ.items() if not k.startswith('GENICAM_')}
    environment['PYTHONPATH'] = PYTHON_DIR
    result = subprocess.run([sys.executable, '-c', code], env=environment, capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert int(result.stdout) == PyTav.GENICAM_ERR_RUN_TIME


def test_throw_bad_alloc_raises_the_sdk_error():
    with pytest.raises(PyTav.TavrinException):
        PyTav.ThrowBadAlloc()
    assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_BAD_ALLOCATION


@pytest.mark.parametrize('function, args, error', [
    ('UrlEncode', (None,), ValueError),
    ('UrlEncode', (5,), ValueError),
    ('UrlEncode', ('\ud800',), UnicodeEncodeError),
    ('UrlDecode', ([],), ValueError),
    ('SetGenICamCacheFolder', (None,), ValueError),
    ('DoesEnvironmentVariableExist', (1.5,), ValueError),
    # The overloaded names test their text as str: bytes match no form.
    ('Tokenize', (b'a b',), NotImplementedError),
    ('Tokenize', ('a b', b' '), NotImplementedError),
    ('Tokenize', (None,), ValueError),
    ('Tokenize', (), NotImplementedError),
    ('GetFiles', (b'*',), NotImplementedError),
    ('GetFiles', ('*', 1), NotImplementedError),
    ('GetValueOfEnvironmentVariable', (b'HOME',), NotImplementedError),
    ('GetValueOfEnvironmentVariable', ('HOME', 'a str is not a gcstring'), NotImplementedError),
    ('GetValueOfEnvironmentVariable', ('HOME', None), ValueError),
    ('UrlEncode', ('a', 'b'), TypeError),
    ('GetGenICamCacheFolder', (1,), TypeError),
])
def test_bad_arguments(function, args, error):
    with pytest.raises(error):
        getattr(PyTav, function)(*args)


def test_texts_end_at_an_embedded_nul():
    assert PyTav.UrlEncode('ab\x00cd') == 'ab'
    assert PyTav.Tokenize('a b\x00c d') == ['a', 'b']


def test_a_failed_dispatch_names_the_prototypes():
    with pytest.raises(NotImplementedError) as error:
        _PyTav.Tokenize(1)
    assert str(error.value).startswith("Wrong number or type of arguments for overloaded function 'Tokenize'.\n"
                                       "  Possible C/C++ prototypes are:\n    Tavrin::GenICam::Tokenize(")
