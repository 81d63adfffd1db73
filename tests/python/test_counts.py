"""What the generator reports having made is what the module holds."""
import ctypes
import os
import sys
import types

import _PyTav
from conftest import BUILD


def generated_counts():
    path = os.path.join(BUILD, 'generated', '_PyTav', 'counts.txt')
    return {k: int(v) for k, v in (item.split('=') for item in open(path).read().split())}


class RegistryRecord(ctypes.Structure):
    _fields_ = [('types', ctypes.c_void_p), ('count', ctypes.c_size_t), ('next', ctypes.c_void_p),
                ('initial_types', ctypes.c_void_p), ('initial_casts', ctypes.c_void_p), ('client_data', ctypes.c_void_p)]


def registry_records():
    capsule = sys.modules['swig_runtime_data4'].type_pointer_capsule
    get_pointer = ctypes.pythonapi.PyCapsule_GetPointer
    get_pointer.restype, get_pointer.argtypes = ctypes.c_void_p, [ctypes.py_object, ctypes.c_char_p]
    first = get_pointer(capsule, b'swig_runtime_data4.type_pointer_capsule')
    address, records = first, []
    while True:
        record = RegistryRecord.from_address(address)
        records.append(record)
        address = record.next
        if address == first:
            return records


def test_functions_and_constants():
    counts = generated_counts()
    functions = [v for v in vars(_PyTav).values() if isinstance(v, types.BuiltinFunctionType)]
    assert len(functions) == counts['functions']
    assert counts['constants'] == 2002


def test_descriptors_in_the_shared_registry():
    counts = generated_counts()
    assert counts['descriptors'] in [r.count for r in registry_records()]
    for record in registry_records():
        table = (ctypes.c_void_p * (record.count + 1)).from_address(record.types)
        assert table[record.count] is None and all(table[i] for i in range(record.count))
        # descriptors are sorted by mangled name, as other modules binary-search them
        names = [ctypes.c_char_p.from_address(table[i]).value for i in range(record.count)]
        assert names == sorted(names)
