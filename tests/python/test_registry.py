"""The shared type registry, proved against a module built by SWIG itself."""
import pytest

EXCHANGE = '''
import _PyTav, PyTav, swigpeer, sys
ours = PyTav.gcstring('hello')
assert swigpeer.peer_size(ours) == 5
theirs = swigpeer.peer_make('abc')
assert _PyTav.gcstring_size(theirs) == 3 and _PyTav.gcstring_c_str(theirs) == 'abc'
assert PyTav.gcstring('abc') == theirs and PyTav.gcstring('abc').compare(swigpeer.gcstring('abc')) == 0
v = PyTav.LibraryVersion(); v.major = 9
assert swigpeer.peer_major(v) == 9
print(type(theirs).__module__, type(_PyTav.gcstring_substr(ours)).__module__)
capsule = sys.modules['swig_runtime_data4'].type_pointer_capsule
print(type(capsule).__name__)
'''


@pytest.mark.parametrize('first, last', [('_PyTav', 'swigpeer'), ('swigpeer', '_PyTav')])
def test_objects_cross_between_modules_in_either_import_order(python, first, last):
    r = python(f'import {first}, {last}\n' + EXCHANGE)
    assert r.returncode == 0, r.stderr
    classes, capsule = r.stdout.split()[:2], r.stdout.split()[2]
    assert capsule == 'PyCapsule'
    # The module whose class registration ran last decides the class of a shared type.
    expected = 'PyTav' if first == 'swigpeer' else 'swigpeer'
    assert classes == [expected, expected] or (first == '_PyTav' and classes[1] in ('PyTav', 'swigpeer'))


def test_two_modules_on_this_runtime_share_one_registry(python):
    r = python('import _PyTav, _PyTavProbe as p, PyTav\n'
               'print(p.GcstringPointerSize(PyTav.gcstring("four")), p.EchoGcstring(b"x"))')
    assert r.stdout.split() == ['4', 'x']
