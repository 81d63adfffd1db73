"""The typed node pointers: construction by checked cast, validity, comparisons, the checked
dereference with its error, and the interface operations forwarded through it."""
import pytest

import PyTav

NULL_DEREFERENCE = 'LogicalErrorException NULL pointer dereferenced'


def null_dereference(call):
    with pytest.raises(PyTav.TavrinException) as error:
        call()
    assert error.value.errorcode == -2005 and NULL_DEREFERENCE in str(error.value.message)


# Which pointer classes a node of each kind makes valid.
POINTERS = [PyTav.CBasePtr, PyTav.CSelectorPtr, PyTav.CNodePtr, PyTav.CValuePtr, PyTav.CIntegerPtr, PyTav.CFloatPtr,
            PyTav.CBooleanPtr, PyTav.CCommandPtr, PyTav.CStringPtr, PyTav.CEnumerationPtr, PyTav.CEnumEntryPtr,
            PyTav.CCategoryPtr, PyTav.CRegisterPtr]
GENERAL = {PyTav.CBasePtr, PyTav.CSelectorPtr, PyTav.CNodePtr, PyTav.CValuePtr}
VALID_FOR = {
    'Width': GENERAL | {PyTav.CIntegerPtr},
    'BlackLevel': GENERAL | {PyTav.CFloatPtr},
    'ReverseX': GENERAL | {PyTav.CBooleanPtr},
    'TriggerSoftware': GENERAL | {PyTav.CCommandPtr},
    'DeviceModelName': GENERAL | {PyTav.CStringPtr},
    'GainSelector': GENERAL | {PyTav.CEnumerationPtr},
    'Root': GENERAL | {PyTav.CCategoryPtr},
    'LUTValueAll': GENERAL | {PyTav.CRegisterPtr},
    'WidthReg': GENERAL | {PyTav.CIntegerPtr, PyTav.CRegisterPtr},
    'BlackLevelReg': GENERAL | {PyTav.CFloatPtr, PyTav.CRegisterPtr},
    'DeviceUserID': GENERAL | {PyTav.CStringPtr, PyTav.CRegisterPtr},
}


@pytest.mark.parametrize('name', sorted(VALID_FOR))
def test_construction_is_a_checked_cast(test_map, name):
    node = test_map.GetNode(name)
    valid = {cls for cls in POINTERS if cls(node).IsValid()}
    assert valid == VALID_FOR[name]
    for cls in POINTERS:
        assert bool(cls(node)) == (cls in valid) == cls(node).__nonzero__()


@pytest.mark.parametrize('cls', POINTERS)
def test_an_empty_pointer_is_invalid_and_refuses_dereference(cls):
    for pointer in (cls(), cls(None)):
        assert not pointer.IsValid() and not pointer
        null_dereference(pointer.GetAccessMode)
        null_dereference(pointer.__deref__)
        null_dereference(pointer.__call__)
        null_dereference(pointer.__ref__)


def test_the_null_dereference_error_names_the_pointer():
    with pytest.raises(PyTav.TavrinException) as error:
        PyTav.CIntegerPtr().GetValue()
    text = str(error.value.fullmessage)
    assert 'CPointer<struct Tavrin::GenApi::IInteger,struct Tavrin::GenApi::IBase>::operator ->' in text
    assert 'Pointer' in text


def test_operations_forward_to_the_node(test_map):
    width = PyTav.CIntegerPtr(test_map.GetNode('Width'))
    width.SetValue(800)
    assert (width.GetValue(), width.GetValue(True), width.GetMin(), width.GetInc()) == (800, 800, 16, 8)
    assert width.GetName() == 'Width' and width.GetDisplayName() == 'Image Width'
    assert len(width.GetListOfValidValues()) == 0  # no value set: the increment rules
    with pytest.raises(NotImplementedError, match="IInteger_GetValue|CIntegerPtr_GetValue"):
        width.GetValue(1)
    black = PyTav.CFloatPtr(test_map.GetNode('BlackLevel'))
    black.SetValue(3)
    assert black.GetValue() == 3.0 and black.GetDisplayPrecision() == 2
    assert PyTav.CStringPtr(test_map.GetNode('DeviceModelName')).GetValue() == 'TestCamera'
    selector = PyTav.CEnumerationPtr(test_map.GetNode('GainSelector'))
    selector.SetIntValue(1)
    assert PyTav.CEnumEntryPtr(selector.GetCurrentEntry()).GetSymbolic() == 'Red'
    assert len(selector.GetEntries()) == 3
    assert [PyTav.CNodePtr(f).GetName() for f in PyTav.CCategoryPtr(test_map.GetNode('Root')).GetFeatures()] == [
        'ImageFormatControl', 'AcquisitionControl', 'DeviceControl']
    lut = PyTav.CRegisterPtr(test_map.GetNode('LUTValueAll'))
    lut.Set([8, 7, 6, 5, 4, 3, 2, 1])
    assert lut.Get(8).tolist() == [8, 7, 6, 5, 4, 3, 2, 1]
    flag = PyTav.CBooleanPtr(test_map.GetNode('ReverseX'))
    flag.SetValue(True)
    assert flag.GetValue() is True


def test_pointers_return_node_lists(test_map):
    width = PyTav.CNodePtr(test_map.GetNode('Width'))
    children = width.GetChildren()
    assert isinstance(children, list) and all(isinstance(c, PyTav.INode) for c in children)
    assert 'WidthReg' in [PyTav.INode.GetName(c) for c in children]
    assert 'Width' in [PyTav.INode.GetName(p) for p in PyTav.CNodePtr(test_map.GetNode('WidthReg')).GetParents()]
    assert isinstance(width.GetChildren(PyTav.ctDependingNodes), list)


def test_the_dereference_operators_give_the_interface(test_map):
    node = test_map.GetNode('Width')
    pointer = PyTav.CIntegerPtr(node)
    for interface in (pointer.__deref__(), pointer(), pointer.__ref__()):
        assert isinstance(interface, PyTav.IInteger)
        assert PyTav.IInteger.GetValue(interface) == pointer.GetValue()


def test_float_pointer_reaches_its_aliases(test_map):
    exposure = PyTav.CFloatPtr(test_map.GetNode('ExposureTime'))
    alias = exposure.GetIntAlias()
    assert alias is not None and PyTav.INode.GetName(alias) == 'ExposureTimeRaw'
    assert exposure.GetEnumAlias() is None
    assert PyTav.CFloatPtr(test_map.GetNode('BlackLevel')).GetIntAlias() is None
    null_dereference(PyTav.CFloatPtr().GetIntAlias)


def test_comparisons(test_map):
    node = test_map.GetNode('Width')
    valid, other, empty = PyTav.CIntegerPtr(node), PyTav.CIntegerPtr(node), PyTav.CIntegerPtr()
    assert valid == other and not (valid != other)
    assert valid != PyTav.CIntegerPtr(test_map.GetNode('OffsetX'))
    assert (valid == None) is False and (empty == None) is True  # noqa: E711
    assert (valid == 0) is False and (empty == 0) is True
    assert (valid != 0) is True and (empty != 0) is False
    assert valid == PyTav.CIntegerPtr(node).__deref__()
    with pytest.raises(ValueError) as error:
        valid != None  # noqa: E711 (the reference form is tried first)
    assert str(error.value) == (
        "invalid null reference in method 'CIntegerPtr___ne__', argument 2 of type "
        "'Tavrin::GenApi::CPointer< Tavrin::GenApi::IInteger,Tavrin::GenApi::IBase > const &'")
    for must_be_null in (lambda: valid == 1, lambda: valid != 1):
        with pytest.raises(PyTav.TavrinException) as error:
            must_be_null()
        assert error.value.errorcode == -2005 and 'argument must be NULL' in str(error.value.message)
    assert valid.__eq__('Width') is NotImplemented and valid.__ne__('Width') is NotImplemented
    assert (valid == 'Width') is False and (valid != 'Width') is True
    assert valid.__eq__(2 ** 40) is NotImplemented


@pytest.mark.parametrize('args', [(1,), ('Width',), (1.5,), (None, None)])
def test_constructor_refuses_what_is_no_node(args):
    with pytest.raises(NotImplementedError) as error:
        PyTav.CIntegerPtr(*args)
    assert str(error.value) == (
        "Wrong number or type of arguments for overloaded function 'new_CIntegerPtr'.\n"
        "  Possible C/C++ prototypes are:\n"
        "    Tavrin::GenApi::CPointer< IInteger,IBase >::CPointer()\n"
        "    Tavrin::GenApi::CPointer< IInteger,IBase >::CPointer(Tavrin::GenApi::IBase *)\n")


def test_a_pointer_does_not_own_its_node(test_map):
    node = test_map.GetNode('Width')
    for _ in range(3):
        pointer = PyTav.CIntegerPtr(node)
        pointer.SetValue(64)
        del pointer
    assert PyTav.CIntegerPtr(test_map.GetNode('Width')).GetValue() == 64


@pytest.mark.parametrize('name, expected', [
    ('Width', 'IInteger'), ('BlackLevel', 'IFloat'), ('ReverseX', 'IBoolean'), ('TriggerSoftware', 'ICommand'),
    ('DeviceModelName', 'IString'), ('LUTValueAll', 'IRegister'), ('Root', 'ICategory'),
    ('GainSelector', 'IEnumeration'), ('Device', 'IPort'),
])
def test_interface_names(test_map, name, expected):
    assert PyTav.GetInterfaceName(test_map.GetNode(name)) == expected


def test_interface_name_of_an_entry_and_of_nothing(test_map):
    entry = PyTav.CEnumerationPtr(test_map.GetNode('GainSelector')).GetEntryByName('Red')
    assert PyTav.GetInterfaceName(entry) == 'IEnumEntry'
    null_dereference(lambda: PyTav.GetInterfaceName(None))


def test_camera_features_through_typed_pointers(camera):
    node_map = camera.GetNodeMap()
    exposure = PyTav.CFloatPtr(node_map.GetNode('ExposureTime'))
    exposure.SetValue(5000.0)
    assert exposure.GetValue() == 5000.0 and exposure.GetUnit() == 'us'
    pixel_format = PyTav.CEnumerationPtr(node_map.GetNode('PixelFormat'))
    pixel_format.SetIntValue(pixel_format.GetEntryByName('Mono8').GetValue())
    assert PyTav.CEnumEntryPtr(pixel_format.GetCurrentEntry()).GetSymbolic() == 'Mono8'
