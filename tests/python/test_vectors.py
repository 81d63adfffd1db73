"""GenApi's node and value lists and the valid-value lists of numeric features."""
import pytest

import PyTav


def test_node_vector_grows_and_shrinks(test_map):
    nodes = PyTav.node_vector()
    assert nodes.size() == 0 and nodes.empty()
    nodes.push_back(test_map.GetNode('Width'))
    nodes.push_back(None)  # a null element
    assert nodes.size() == 2 and not nodes.empty()
    nodes.pop_back()
    nodes.pop_back()
    assert nodes.size() == 0
    nodes.assign(3, test_map.GetNode('OffsetX'))
    assert nodes.size() == 3
    nodes.erase(0)
    nodes.insert(0, test_map.GetNode('Width'))
    assert nodes.size() == 3
    nodes.reserve(64)
    assert nodes.capacity() >= 64 and nodes.max_size() >= 64
    nodes.clear()
    assert nodes.empty()


def test_node_vector_constructors(test_map):
    assert PyTav.node_vector(4).size() == 4
    filled = PyTav.node_vector()
    PyTav.INode.GetChildren(test_map.GetNode('Width'), filled)
    copy = PyTav.node_vector(filled)
    assert copy.size() == filled.size() > 0
    copy.clear()
    assert filled.size() > 0  # the copy is its own list
    with pytest.raises(NotImplementedError, match="overloaded function 'new_node_vector'"):
        PyTav.node_vector(-1)
    with pytest.raises(NotImplementedError, match="overloaded function 'new_node_vector'"):
        PyTav.node_vector(PyTav.value_vector())


def test_a_filled_list_is_passed_on(test_map):
    # A list the SDK filled goes back into another operation that fills node lists.
    nodes = PyTav.node_vector()
    PyTav.INode.GetChildren(test_map.GetNode('Width'), nodes)
    assert nodes.size() == 3
    PyTav.INode.GetParents(test_map.GetNode('WidthReg'), nodes)
    assert nodes.size() == 1  # refilled with the one parent, Width


def test_iterators_go_back_into_the_list(test_map):
    nodes = PyTav.node_vector()
    nodes.push_back(test_map.GetNode('Width'))
    position = nodes.insert(nodes.begin(), test_map.GetNode('OffsetX'))
    assert nodes.size() == 2
    nodes.erase(position)
    nodes.erase(nodes.begin())
    assert nodes.empty()


def test_element_slots_are_returned_not_elements(test_map):
    nodes = PyTav.node_vector()
    nodes.push_back(test_map.GetNode('Width'))
    for slot in (nodes.at(0), nodes.front(), nodes.back()):
        assert slot is not None and not isinstance(slot, PyTav.INode)
    with pytest.raises(NotImplementedError) as error:
        nodes.front(1)
    assert str(error.value) == (
        "Wrong number or type of arguments for overloaded function 'node_vector_front'.\n"
        "  Possible C/C++ prototypes are:\n"
        "    Tavrin::GenApi::node_vector::front()\n"
        "    Tavrin::GenApi::node_vector::front() const\n")


@pytest.mark.parametrize('call, error', [
    (lambda v, m: v.push_back(42), TypeError),
    (lambda v, m: v.push_back('Width'), TypeError),
    (lambda v, m: v.push_back(m), TypeError),
    (lambda v, m: v.reserve(-1), OverflowError),
    (lambda v, m: v.reserve(1.5), TypeError),
    (lambda v, m: v.at(-1), NotImplementedError),
    (lambda v, m: v.erase(-1), NotImplementedError),
    (lambda v, m: PyTav.node_vector.size(PyTav.value_vector()), TypeError),
])
def test_node_vector_refuses_wrong_input(test_map, call, error):
    with pytest.raises(error):
        call(PyTav.node_vector(), test_map)


@pytest.mark.parametrize('kind', ['node_vector', 'value_vector'])
@pytest.mark.parametrize('call', [
    lambda v, other: v.pop_back(),
    lambda v, other: v.front(),
    lambda v, other: v.back(),
    lambda v, other: v.at(0),
    lambda v, other: v.erase(0),
    lambda v, other: v.insert(1, None),
    lambda v, other: v.erase(v.end()),
    lambda v, other: v.erase(other.begin()),
    lambda v, other: v.insert(other.end(), None),
], ids=['pop_back', 'front', 'back', 'at', 'erase', 'insert', 'erase end', 'erase elsewhere', 'insert elsewhere'])
def test_an_operation_on_an_element_that_is_not_there_is_refused(kind, call):
    """An empty list stays empty and usable: nothing wraps its size round or writes past it."""
    empty = getattr(PyTav, kind)()
    other = getattr(PyTav, kind)(3)
    with pytest.raises(PyTav.TavrinException, match='out of range'):
        call(empty, other)
    assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_OUT_OF_RANGE
    assert empty.size() == 0 and other.size() == 3
    empty.push_back(None)
    empty.insert(empty.begin(), None)
    assert empty.size() == 2


def test_value_vector_holds_values_only(test_map):
    values = PyTav.value_vector()
    with pytest.raises(TypeError):
        values.push_back(test_map.GetNode('Width'))  # an INode is no IValue without a checked cast
    values.push_back(PyTav.CCategoryPtr(test_map.GetNode('Root')).GetFeatures()[0])
    assert values.size() == 1
    values.resize(3, None)
    assert values.size() == 3
    with pytest.raises(TypeError) as error:
        PyTav.value_vector.size(PyTav.node_vector())
    assert str(error.value) == ("in method 'value_vector_size', argument 1 of type "
                                "'Tavrin::GenApi::value_vector const *'")


VALID_VALUES = '''<?xml version="1.0"?>
<RegisterDescription ModelName="Lists" VendorName="PyTav" StandardNameSpace="None"
    SchemaMajorVersion="1" SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0"
    SubMinorVersion="0" ProductGuid="0" VersionGuid="0" xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Integer Name="Binning"><Value>2</Value><Min>1</Min><Max>4</Max><ValidValueSet>1;2;4;8</ValidValueSet></Integer>
  <Float Name="Ratio"><Value>0.5</Value><Min>0</Min><Max>1</Max><ValidValueSet>0.25;0.5;1;2</ValidValueSet></Float>
</RegisterDescription>'''


@pytest.fixture
def lists_map():
    node_map = PyTav.NodeMap()
    node_map.LoadXMLFromString(VALID_VALUES)
    return node_map


def test_integer_valid_values(lists_map):
    binning = PyTav.CIntegerPtr(lists_map.GetNode('Binning'))
    values = binning.GetListOfValidValues()
    assert isinstance(values, PyTav.int64_autovector_t)
    assert len(values) == values.size() == 3
    assert [values[i] for i in range(len(values))] == list(values) == [1, 2, 4]  # bounded by the limits
    assert list(binning.GetListOfValidValues(False)) == [1, 2, 4, 8]
    with pytest.raises(IndexError) as error:
        values[len(values)]
    assert str(error.value) == 'Index out of bounds'
    with pytest.raises(OverflowError):
        values[-1]
    with pytest.raises(TypeError):
        values[1.0]
    assert list(PyTav.int64_autovector_t(values)) == [1, 2, 4]
    assert len(PyTav.int64_autovector_t()) == 0 and list(PyTav.int64_autovector_t(3)) == [0, 0, 0]


def test_float_valid_values(lists_map, test_map):
    ratio = PyTav.CFloatPtr(lists_map.GetNode('Ratio'))
    values = ratio.GetListOfValidValues(True)
    assert isinstance(values, PyTav.double_autovector_t)
    assert len(values) == values.size() == 3
    assert list(values) == [0.25, 0.5, 1.0] and type(values[0]) is float
    assert list(ratio.GetListOfValidValues(False)) == [0.25, 0.5, 1.0, 2.0]
    with pytest.raises(IndexError, match='^Index out of bounds$'):
        values[3]
    assert len(PyTav.CFloatPtr(test_map.GetNode('BlackLevel')).GetListOfValidValues()) == 0
    with pytest.raises(NotImplementedError, match="GetListOfValidValues"):
        ratio.GetListOfValidValues(1)
