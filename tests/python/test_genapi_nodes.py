"""Node interfaces from Python: every kind of node of a GenICam description read and written
through its interface, the defaulted forms, register bytes through numpy, list results, and
the errors of wrong input."""
import numpy
import pytest

import PyTav


POINTERS = {'IInteger': PyTav.CIntegerPtr, 'IFloat': PyTav.CFloatPtr, 'IBoolean': PyTav.CBooleanPtr,
            'ICommand': PyTav.CCommandPtr, 'IString': PyTav.CStringPtr, 'IEnumeration': PyTav.CEnumerationPtr,
            'IEnumEntry': PyTav.CEnumEntryPtr, 'ICategory': PyTav.CCategoryPtr, 'IRegister': PyTav.CRegisterPtr}


def node(node_map, name, interface=None):
    """The node as its principal interface (or the one named): a lookup gives an INode, and a
    typed pointer's dereference gives the interface, as in a GenApi program."""
    found = node_map.GetNode(name)
    assert found is not None, name
    interface = interface or PyTav.GetInterfaceName(found)
    return POINTERS[interface](found).__deref__() if interface in POINTERS else found


# Each kind of node in the test camera's description and the interface it presents.
KINDS = [
    ('Width', 'IInteger'), ('DeviceTemperature', 'IInteger'), ('WidthMax', 'IInteger'),
    ('BlackLevel', 'IFloat'), ('ExposureTime', 'IFloat'), ('FrameTime', 'IFloat'),
    ('ReverseX', 'IBoolean'), ('TriggerSoftware', 'ICommand'), ('DeviceModelName', 'IString'),
    ('DeviceUserID', 'IString'), ('GainSelector', 'IEnumeration'), ('Root', 'ICategory'),
    ('LUTValueAll', 'IRegister'), ('Device', 'IPort'),
]


@pytest.mark.parametrize('name, interface', KINDS)
def test_each_node_kind_presents_its_interface(test_map, name, interface):
    assert PyTav.GetInterfaceName(node(test_map, name)) == interface


def test_integer_reads_writes_and_limits(test_map):
    width = node(test_map, 'Width')
    PyTav.IInteger.SetValue(width, 640)
    assert [PyTav.IInteger.GetValue(width, *args) for args in ((), (True,), (True, True))] == [640] * 3
    assert (PyTav.IInteger.GetMin(width), PyTav.IInteger.GetMax(width), PyTav.IInteger.GetInc(width)) == (16, 2048, 8)
    assert PyTav.IInteger.GetUnit(width) == 'px'
    PyTav.IInteger.SetValue(node(test_map, 'OffsetX'), 1024)
    assert PyTav.IInteger.GetMax(width) == 1024  # the limit follows the offset through its formula
    assert PyTav.IValue.ToString(width) == '640'
    PyTav.IValue.FromString(width, '320')
    assert PyTav.IInteger.GetValue(width) == 320
    with pytest.raises(PyTav.TavrinException):
        PyTav.IInteger.SetValue(width, 2048)  # beyond the maximum at this offset
    with pytest.raises(PyTav.TavrinException):
        PyTav.IInteger.SetValue(width, 321)  # off the increment
    assert PyTav.IInteger.GetValue(width) == 320


@pytest.mark.parametrize('args', [(1,), (0,), (None,), ('yes',), (True, 1), (True, False, True)])
def test_integer_read_refuses_what_is_not_an_exact_flag(test_map, args):
    with pytest.raises(NotImplementedError) as error:
        PyTav.IInteger.GetValue(node(test_map, 'Width'), *args)
    assert str(error.value) == (
        "Wrong number or type of arguments for overloaded function 'IInteger_GetValue'.\n"
        "  Possible C/C++ prototypes are:\n"
        "    Tavrin::GenApi::IInteger::GetValue(bool,bool)\n"
        "    Tavrin::GenApi::IInteger::GetValue(bool)\n"
        "    Tavrin::GenApi::IInteger::GetValue()\n")


@pytest.mark.parametrize('value', [3.5, 64.0, None, '64', 2 ** 63, -2 ** 63 - 1])
def test_integer_write_refuses_floats_text_and_huge_ints(test_map, value):
    width = node(test_map, 'Width')
    PyTav.IInteger.SetValue(width, 64)
    with pytest.raises(NotImplementedError, match="overloaded function 'IInteger_SetValue'"):
        PyTav.IInteger.SetValue(width, value)
    assert PyTav.IInteger.GetValue(width) == 64


def test_float_takes_ints_and_reports_its_form(test_map):
    black = node(test_map, 'BlackLevel')
    PyTav.IFloat.SetValue(black, 3)
    value = PyTav.IFloat.GetValue(black)
    assert type(value) is float and value == 3.0
    assert (PyTav.IFloat.GetMin(black), PyTav.IFloat.GetMax(black)) == (0.0, 10.0)
    assert PyTav.IFloat.HasInc(black) and PyTav.IFloat.GetInc(black) == 0.25
    assert PyTav.IFloat.GetDisplayNotation(black) == PyTav.fnFixed
    assert PyTav.IFloat.GetDisplayPrecision(black) == 2
    with pytest.raises(PyTav.TavrinException):
        PyTav.IFloat.SetValue(black, 11.0)


def test_converter_and_formula_follow_their_integer(test_map):
    exposure, raw = node(test_map, 'ExposureTime'), node(test_map, 'ExposureTimeRaw')
    PyTav.IFloat.SetValue(exposure, 1500.0)
    assert PyTav.IInteger.GetValue(raw) == 15000
    assert PyTav.IFloat.GetValue(node(test_map, 'FrameTime')) == 3100.0
    assert PyTav.INode.GetName(PyTav.INode.GetAlias(exposure)) == 'ExposureTimeRaw'
    assert PyTav.INode.GetAlias(raw) is None


def test_boolean_takes_exact_flags_only(test_map):
    reverse = node(test_map, 'ReverseX')
    PyTav.IBoolean.SetValue(reverse, True)
    assert PyTav.IBoolean.GetValue(reverse) is True
    assert PyTav.IInteger.GetValue(node(test_map, 'ReverseXReg')) == 1
    for wrong in (1, 0, None, 'True'):
        with pytest.raises(NotImplementedError, match="overloaded function 'IBoolean_SetValue'"):
            PyTav.IBoolean.SetValue(reverse, wrong)
    PyTav.IBoolean.SetValue(reverse, False, False)
    assert PyTav.IBoolean.GetValue(reverse, True, True) is False


def test_command_executes_only_when_available(test_map):
    command = node(test_map, 'TriggerSoftware')
    assert PyTav.IBase.GetAccessMode(command) == PyTav.NA
    with pytest.raises(PyTav.TavrinException):
        PyTav.ICommand.Execute(command)
    PyTav.IEnumeration.SetIntValue(node(test_map, 'TriggerMode'), 1)
    assert PyTav.IBase.GetAccessMode(command) in (PyTav.WO, PyTav.RW)
    PyTav.ICommand.Execute(command)
    assert PyTav.IInteger.GetValue(node(test_map, 'TriggerSoftwareReg')) == 1
    assert PyTav.ICommand.IsDone(command) is False  # the register still holds the command value
    PyTav.IInteger.SetValue(node(test_map, 'TriggerSoftwareReg'), 0)  # as the device clears it
    assert PyTav.ICommand.IsDone(command, False) is True


def test_strings_constant_and_in_registers(test_map):
    model, user = node(test_map, 'DeviceModelName'), node(test_map, 'DeviceUserID')
    assert PyTav.IString.GetValue(model) == 'TestCamera'
    assert PyTav.IBase.GetAccessMode(model) == PyTav.RO
    with pytest.raises(PyTav.TavrinException):
        PyTav.IString.SetValue(model, 'Other')
    PyTav.IString.SetValue(user, 'left camera')
    assert PyTav.IString.GetValue(user) == 'left camera'
    assert PyTav.IString.GetMaxLength(user) == 16
    # Overloaded (defaulted) text parameters take str, not bytes.
    with pytest.raises(NotImplementedError, match="overloaded function 'IString_SetValue'"):
        PyTav.IString.SetValue(user, b'bytes')
    with pytest.raises(PyTav.TavrinException):
        PyTav.IString.SetValue(user, 'x' * 17)
    assert PyTav.IString.GetValue(user) == 'left camera'


def test_enumeration_entries_and_current_value(test_map):
    selector = node(test_map, 'GainSelector')
    entries = PyTav.IEnumeration.GetEntries(selector)
    assert all(isinstance(entry, PyTav.INode) for entry in entries)
    assert [PyTav.CEnumEntryPtr(entry).GetSymbolic() for entry in entries] == ['All', 'Red', 'Blue']
    PyTav.IEnumeration.SetIntValue(selector, 2)
    current = PyTav.IEnumeration.GetCurrentEntry(selector)
    assert PyTav.IEnumEntry.GetSymbolic(current) == 'Blue' and PyTav.IEnumEntry.GetValue(current) == 2
    assert PyTav.IEnumEntry.GetNumericValue(current) == 2.0
    assert PyTav.IValue.ToString(selector) == 'Blue'
    PyTav.IValue.FromString(selector, 'Red')
    assert PyTav.IEnumeration.GetIntValue(selector) == 1
    assert PyTav.IEnumEntry.GetValue(PyTav.IEnumeration.GetEntryByName(selector, 'All')) == 0
    assert PyTav.IEnumeration.GetEntryByName(selector, 'Green') is None
    assert PyTav.IEnumeration.GetEntry(selector, 99) is None
    with pytest.raises(PyTav.TavrinException):
        PyTav.IEnumeration.SetIntValue(selector, 7)
    # A register value without an entry leaves no current entry.
    PyTav.IInteger.SetValue(node(test_map, 'GainSelectorReg'), 7)
    assert PyTav.IEnumeration.GetCurrentEntry(selector) is None
    with pytest.raises(OverflowError):
        PyTav.IEnumeration.GetEntry(selector, 2 ** 64)


def test_selector_selects_its_register(test_map):
    selector, gain = node(test_map, 'GainSelector'), node(test_map, 'Gain')
    for value, level in ((0, 10), (1, 20), (2, 30)):
        PyTav.IEnumeration.SetIntValue(selector, value)
        PyTav.IInteger.SetValue(gain, level)
    PyTav.IEnumeration.SetIntValue(selector, 1)
    assert PyTav.IInteger.GetValue(gain) == 20
    assert PyTav.ISelector.IsSelector(selector) and not PyTav.ISelector.IsSelector(gain)
    selected = PyTav.value_vector()
    PyTav.ISelector.GetSelectedFeatures(selector, selected)
    assert selected.size() == 1


def test_category_lists_its_features(test_map):
    features = PyTav.ICategory.GetFeatures(node(test_map, 'Root'))
    assert all(isinstance(feature, PyTav.IValue) for feature in features)
    assert [PyTav.INode.GetName(feature) for feature in features] == [
        'ImageFormatControl', 'AcquisitionControl', 'DeviceControl']


def test_register_bytes_round_trip_through_numpy(test_map):
    lut = node(test_map, 'LUTValueAll')
    assert (PyTav.IRegister.GetLength(lut), PyTav.IRegister.GetAddress(lut)) == (8, 0x400)
    PyTav.IRegister.Set(lut, [1, 2, 3, 4, 5, 6, 7, 8])
    data = PyTav.IRegister.Get(lut, 8)
    assert data.dtype == numpy.uint8 and data.shape == (8,) and data.tolist() == [1, 2, 3, 4, 5, 6, 7, 8]
    PyTav.IRegister.Set(lut, numpy.arange(200, 208, dtype=numpy.uint8), False)
    assert PyTav.IRegister.Get(lut, 8, True, True).tolist() == list(range(200, 208))


def test_an_integer_register_is_also_a_register(test_map):
    width_reg = node(test_map, 'WidthReg')
    PyTav.IInteger.SetValue(width_reg, 0x01020304)
    data = PyTav.IRegister.Get(node(test_map, 'WidthReg', 'IRegister'), 4)
    assert data.dtype == numpy.uint8 and data.tolist() == [4, 3, 2, 1]
    PyTav.IRegister.Set(node(test_map, 'WidthReg', 'IRegister'), [0x40, 0, 0, 0])
    assert PyTav.IInteger.GetValue(node(test_map, 'Width')) == 0x40


@pytest.mark.parametrize('args, error', [
    ((4.0,), NotImplementedError), (('4',), NotImplementedError), ((None,), NotImplementedError),
    ((4, 1), NotImplementedError), ((-1,), (ValueError, PyTav.TavrinException)),
])
def test_register_read_refuses_bad_lengths(test_map, args, error):
    with pytest.raises(error):
        PyTav.IRegister.Get(node(test_map, 'LUTValueAll'), *args)


@pytest.mark.parametrize('buffer, error', [
    (None, NotImplementedError), (42, NotImplementedError), ({'a': 1}, NotImplementedError),
    (['a', 'b'], (ValueError, TypeError)), ([[1, 2], [3, 4]], (ValueError, TypeError)),
    ([1] * 9, PyTav.TavrinException),
])
def test_register_write_refuses_bad_buffers(test_map, buffer, error):
    lut = node(test_map, 'LUTValueAll')
    PyTav.IRegister.Set(lut, [9] * 8)
    with pytest.raises(error):
        PyTav.IRegister.Set(lut, buffer)
    assert PyTav.IRegister.Get(lut, 8).tolist() == [9] * 8


def test_node_description_and_properties(test_map):
    width = node(test_map, 'Width')
    assert PyTav.INode.GetName(width) == 'Width'
    assert PyTav.INode.GetName(width, True).endswith('Width')
    assert PyTav.INode.GetDisplayName(width) == 'Image Width'
    assert PyTav.INode.GetToolTip(width) == 'Width of the image in pixels.'
    assert PyTav.INode.GetDescription(width) == 'Width of the region of interest.'
    assert PyTav.INode.GetVisibility(width) == PyTav.Beginner
    assert PyTav.INode.GetNameSpace(width) == PyTav.Standard
    assert PyTav.INode.GetPrincipalInterfaceType(width) == PyTav.intfIInteger
    assert PyTav.INode.IsStreamable(width) and PyTav.INode.IsFeature(width)
    assert not PyTav.INode.IsFeature(node(test_map, 'WidthReg'))
    assert PyTav.INode.GetPollingTime(node(test_map, 'DeviceTemperature')) == 100
    assert PyTav.INode.GetDeviceName(width) == 'Device'
    assert PyTav.INodeMap.GetNumNodes(PyTav.INode.GetNodeMap(width)) == test_map.GetNumNodes()
    names = PyTav.INode.GetPropertyNames(width)
    assert 'Name' in names or 'ToolTip' in names
    value, attribute = PyTav.gcstring(), PyTav.gcstring()
    assert PyTav.INode.GetProperty(width, 'ToolTip', value, attribute)
    assert value.c_str() == 'Width of the image in pixels.'
    with pytest.raises(ValueError, match='invalid null reference'):
        PyTav.INode.GetProperty(width, 'ToolTip', None, attribute)
    PyTav.INode.ImposeAccessMode(width, PyTav.RO)
    assert PyTav.IBase.GetAccessMode(width) == PyTav.RO
    with pytest.raises(PyTav.TavrinException):
        PyTav.IInteger.SetValue(width, 64)


def test_children_and_parents_fill_explicit_node_lists(test_map):
    width = node(test_map, 'Width')
    children = PyTav.node_vector()
    PyTav.INode.GetChildren(width, children)
    assert children.size() >= 2  # its register and its maximum
    depending = PyTav.node_vector()
    PyTav.INode.GetChildren(width, depending, PyTav.ctDependingNodes)
    parents = PyTav.node_vector()
    PyTav.INode.GetParents(node(test_map, 'WidthReg'), parents)
    assert parents.size() >= 1
    with pytest.raises(NotImplementedError, match="overloaded function 'INode_GetChildren'"):
        PyTav.INode.GetChildren(width, [])
    with pytest.raises((ValueError, TypeError)):
        PyTav.INode.GetParents(width, None)


@pytest.mark.parametrize('call', [
    lambda m: PyTav.IInteger.GetValue(node(m, 'BlackLevel')),
    lambda m: PyTav.IFloat.GetValue(node(m, 'Width')),
    lambda m: PyTav.IEnumeration.GetEntries(node(m, 'Root')),
    lambda m: PyTav.IRegister.Get(node(m, 'Width'), 4),
    lambda m: PyTav.IValue.ToString(m.GetNode('Device')),
    lambda m: PyTav.IInteger.GetValue(m.GetNode('Width')),  # an INode is no IInteger without a checked cast
    lambda m: PyTav.IInteger.GetValue(None),
    lambda m: PyTav.IInteger.GetValue(m),
])
def test_a_node_of_the_wrong_kind_is_refused(test_map, call):
    with pytest.raises((TypeError, ValueError, NotImplementedError)):
        call(test_map)


def test_wrong_self_names_function_and_type(test_map):
    with pytest.raises(TypeError) as error:
        PyTav.IInteger.GetMin(node(test_map, 'BlackLevel'))
    assert str(error.value) == "in method 'IInteger_GetMin', argument 1 of type 'Tavrin::GenApi::IInteger *'"


def test_every_node_of_the_simulated_camera_reads_through_its_interface(camera):
    node_map = camera.GetNodeMap()
    nodes = node_map.GetNodes()
    assert len(nodes) == node_map.GetNumNodes() > 100
    read = {'IInteger': PyTav.IInteger.GetValue, 'IFloat': PyTav.IFloat.GetValue,
            'IBoolean': PyTav.IBoolean.GetValue, 'IString': PyTav.IString.GetValue,
            'IEnumeration': PyTav.IEnumeration.GetIntValue, 'IEnumEntry': PyTav.IEnumEntry.GetValue,
            'ICategory': PyTav.ICategory.GetFeatures}
    kinds = set()
    for each in nodes:
        kind = PyTav.GetInterfaceName(each)
        kinds.add(kind)
        if kind in read and PyTav.IBase.GetAccessMode(each) in (PyTav.RO, PyTav.RW):
            read[kind](POINTERS[kind](each).__deref__())
            if kind != 'ICategory':
                assert isinstance(PyTav.CValuePtr(each).ToString(), str)
    assert set(read) | {'ICommand', 'IRegister', 'IPort'} <= kinds


def test_camera_features_written_through_the_node_map_shape_the_images(camera):
    node_map = camera.GetNodeMap()
    PyTav.IInteger.SetValue(node(node_map, 'Width'), 96)
    PyTav.IInteger.SetValue(node(node_map, 'Height'), 32)
    PyTav.IValue.FromString(node(node_map, 'PixelFormat'), 'Mono16')
    PyTav.IFloat.SetValue(node(node_map, 'ExposureTime'), 2000)
    assert PyTav.IFloat.GetValue(node(node_map, 'ExposureTime')) == 2000.0
    camera.BeginAcquisition()
    image = camera.GetNextImage(2000)
    assert (image.GetWidth(), image.GetHeight(), image.GetPixelFormatName()) == (96, 32, 'Mono16')
    image.Release()
    camera.EndAcquisition()


def test_camera_register_block_round_trips(camera):
    buffer = node(camera.GetNodeMap(), 'FileAccessBuffer')
    assert PyTav.IRegister.GetLength(buffer) == 4096
    data = numpy.arange(4096, dtype=numpy.uint32).astype(numpy.uint8)
    PyTav.IRegister.Set(buffer, data)
    assert (PyTav.IRegister.Get(buffer, 4096) == data).all()


def test_a_node_compares_with_zero_for_null(test_map):
    width = test_map.GetNode('Width')
    assert (width == 0) is False and (width != 0) is True


def test_a_node_compares_with_anything(test_map):
    # Comparison operators give NotImplemented for what they do not take, so that Python falls
    # back to identity: `node in nodes` and `node == None` must not raise.
    width = test_map.GetNode('Width')
    assert width.__eq__('Width') is NotImplemented
    assert (width == None) is False and test_map.GetNode('OffsetX') not in [width]  # noqa: E711
