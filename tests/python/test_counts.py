"""The module holds its functions, descriptors, cast entries and constants and nothing else, counted
from what the module itself shows: its dictionary, and the shared type registry as a SWIG-built
module reads it."""
import ctypes
import sys
import types

import _PyTav

FUNCTIONS = {name: value for name, value in vars(_PyTav).items() if isinstance(value, types.BuiltinFunctionType)}


class RegistryRecord(ctypes.Structure):
    _fields_ = [('types', ctypes.c_void_p), ('count', ctypes.c_size_t), ('next', ctypes.c_void_p),
                ('initial_types', ctypes.c_void_p), ('initial_casts', ctypes.c_void_p), ('client_data', ctypes.c_void_p)]


class CastEntry(ctypes.Structure):
    _fields_ = [('source', ctypes.c_void_p), ('converter', ctypes.c_void_p), ('next', ctypes.c_void_p),
                ('prev', ctypes.c_void_p)]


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


def mangled(descriptor):
    return ctypes.c_char_p.from_address(descriptor).value.decode()


def own_record():
    """This module's record: the one whose own descriptors name the SDK's camera list."""
    for record in registry_records():
        initial = (ctypes.c_void_p * record.count).from_address(record.initial_types)
        if '_p_Tavrin__CameraList' in (mangled(d) for d in initial):
            return record, initial
    raise AssertionError('no registry record of _PyTav')


def own_casts():
    """Each own descriptor's mangled name -> its initial cast entries (source name, converter)."""
    record, initial = own_record()
    lists = (ctypes.c_void_p * record.count).from_address(record.initial_casts)
    casts = {}
    for i in range(record.count):
        entries, address = [], lists[i]
        while True:
            entry = CastEntry.from_address(address)
            if not entry.source:
                break
            entries.append((mangled(entry.source), entry.converter))
            address += ctypes.sizeof(CastEntry)
        casts[mangled(initial[i])] = entries
    return casts


def overloads(function):
    """The prototypes a dispatcher lists when none of its forms matches, NotImplemented for a
    comparison dispatcher (which answers so instead of raising), None for a plain wrapper."""
    try:
        result = function(*[object()] * 12)
    except NotImplementedError as error:
        return str(error).split('Possible C/C++ prototypes are:\n')[1].splitlines()
    except (TypeError, ValueError, OverflowError):
        return None
    assert result is NotImplemented, function.__name__
    return NotImplemented


def test_functions_by_kind():
    names = list(FUNCTIONS)
    assert len(names) == 6129
    assert 'SWIG_PyInstanceMethod_New' in names
    assert sum(n.endswith('_swigregister') for n in names) == 334
    assert sum(n.startswith('new_') for n in names) == 84
    assert sum(n.startswith('delete_') for n in names) == 102
    assert sum(n.startswith('disown_') for n in names) == 9


def test_dispatchers_and_their_forms():
    found = {name: overloads(function) for name, function in FUNCTIONS.items()}
    raising = [prototypes for prototypes in found.values() if isinstance(prototypes, list)]
    assert len(raising) == 1016 and sum(map(len, raising)) == 2589
    # Besides them, the comparison operators of the node pointers, handles and gcstring, which
    # answer NotImplemented as the plain comparisons do, but have a form per C++ operator.
    forms = {name: FUNCTIONS[name].__doc__.count('\nParameters\n') for name, p in found.items() if p is NotImplemented}
    comparisons = {name: n for name, n in forms.items() if n > 1}
    assert len(comparisons) == 39 and sum(comparisons.values()) == 136
    assert all(name.endswith(('___eq__', '___ne__')) for name in comparisons)


def test_constants():
    module_attributes = set(vars(types.ModuleType('module'))) | {'__file__'}
    constants = [v for n, v in vars(_PyTav).items() if isinstance(v, (int, float, str)) and n not in module_attributes]
    assert len(constants) == 2002


# What the node and feature-bag families must offer, by name, besides what other tests use.
SELECTOR_AND_STREAM_FUNCTIONS = [
    'ISelectorDigit_swigregister', 'ISelectorDigit_SetFirst', 'ISelectorDigit_SetNext', 'ISelectorDigit_Restore',
    'ISelectorDigit_ToString', 'ISelectorDigit_GetSelectorList', 'Node_GetParents', 'Node_GetChildren',
    'Node_GetSelectingFeatures', 'Node_GetSelectedFeatures', 'Node_SetNodeMap', 'Node_GetNodeHandle',
    'Node_SetNodeHandle', 'IntegerNode_GetFloatAlias', 'FloatNode_GetIntAlias', 'FloatNode_GetEnumAlias',
    'CategoryNode_GetFeatures', 'EnumNode_GetEntries', 'EnumNode_GetSymbolics', 'IReference_SetReference',
    'IEnumReference_SetNumEnums', 'IEnumReference_SetEnumReference', 'IDestroy_Destroy',
    'CSelectorSet_IsEmpty', 'CSelectorSet_SetFirst', 'CSelectorSet_SetNext', 'CSelectorSet_Restore',
    'CSelectorSet_ToString', 'CSelectorSet_GetSelectorList', 'IPersistScript_PersistFeature', 'IPersistScript_SetInfo',
    'CFeatureBag_StoreToBag', 'CFeatureBag_LoadFromBag', 'CFeatureBag_PersistFeature', 'CFeatureBag_SetInfo',
    'CFeatureBag___eq__', 'CFeatureBag_GetFeatureBagHandle', '__lshift__', '__rshift__', 'EatComments']


def test_the_node_and_bag_families_are_whole_and_hold_nothing_more():
    assert [n for n in SELECTOR_AND_STREAM_FUNCTIONS if n not in FUNCTIONS] == []
    # Interfaces the SDK destroys itself, and what the class layer adds through its companion module.
    absent = ['delete_IBase', 'delete_IDestroy', 'delete_IDeviceInfo', 'delete_IEnumReference', 'delete_INodeMap',
              'delete_IReference', 'CFeatureBag_ToText', 'CFeatureBag_FromText']
    assert [n for n in absent if n in FUNCTIONS] == []


def test_descriptors_in_the_shared_registry():
    record, initial = own_record()
    assert record.count == 617
    table = (ctypes.c_void_p * (record.count + 1)).from_address(record.types)
    assert table[record.count] is None and all(table[i] for i in range(record.count))
    # sorted by mangled name, as other modules binary-search them
    names = [mangled(d) for d in initial]
    assert names == sorted(names, key=str.encode)
    typed = [n for n in names if n.startswith('_p_Tavrin__GenApi__IEnumerationTT_')]
    genapi = [n for n in names if n.startswith('_p_Tavrin__GenApi__') and n not in typed]
    sdk = [n for n in names if n.startswith('_p_Tavrin__') and not n.startswith('_p_Tavrin__GenApi__')]
    twice = [n for n in names if n.startswith('_p_p_')]
    standard = [n for n in names if n.startswith('_p_std__')]
    assert [len(typed), len(genapi), len(sdk), len(twice), len(standard)] == [195, 100, 67, 223, 6]
    assert len(names) - 195 - 100 - 67 - 223 - 6 == 26
    assert {'_p_std__istream', '_p_std__ostream', '_p_p_Tavrin__GenApi__INode', '_p_p_Tavrin__GenApi__IValue',
            '_p_int', '_p_double', '_p_INode', '_p_IImage'} <= set(names)


def test_cast_lists():
    casts = own_casts()
    assert sum(map(len, casts.values())) == 2632
    # Each list starts with its own descriptor, without converter; every other entry converts.
    assert all(entries[0] == (name, None) for name, entries in casts.items())
    assert all(converter for entries in casts.values() for _, converter in entries[1:])
    sources = {name: len(entries) - 1 for name, entries in casts.items()}
    assert sum(sources.values()) == 2015 and sum(n > 0 for n in sources.values()) == 46
    assert {name[len('_p_'):]: n for name, n in sources.items() if n > 4} == {
        'Tavrin__GenApi__IBase': 222, 'Tavrin__GenApi__IReference': 221, 'Tavrin__GenApi__ISelector': 221,
        'Tavrin__GenApi__INode': 220, 'p_Tavrin__GenApi__INode': 220, 'Tavrin__GenApi__IValue': 217,
        'p_Tavrin__GenApi__IValue': 217, 'Tavrin__GenApi__IEnumeration': 196, 'Tavrin__GenApi__IEnumReference': 195,
        'Tavrin__GenApi__Node': 14, 'Tavrin__EventHandler': 12, 'Tavrin__GenApi__ValueNode': 12}
    assert sorted(s for s, _ in casts['_p_Tavrin__ICameraBase'][1:]) == ['_p_Tavrin__Camera', '_p_Tavrin__CameraBase']
    # A pointer to a pointer to a derived node converts to one to its base.
    assert '_p_p_Tavrin__GenApi__IntegerNode' in (s for s, _ in casts['_p_p_Tavrin__GenApi__INode'])
