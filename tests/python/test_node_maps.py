"""Node maps from Python: NodeMap created and loaded from a description, lookups, the maps the
cameras, systems and interfaces hand out, the device information, the map pointers, and the
cross-module and virtual-base conversions."""
import os
import zipfile

import pytest

import PyTav
TEST_CAMERA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'genapi', 'TestCamera.xml')


def test_a_new_map_is_empty_and_named_device():
    node_map = PyTav.NodeMap()
    assert node_map.GetDeviceName() == 'Device'
    assert node_map.GetNodes() == [] and node_map.GetNumNodes() == 0
    assert PyTav.NodeMap(PyTav.gcstring('Left')).GetDeviceName() == 'Left'


def test_constructor_takes_only_a_wrapped_string():
    with pytest.raises(NotImplementedError) as error:
        PyTav.NodeMap('Left')
    assert str(error.value) == (
        "Wrong number or type of arguments for overloaded function 'new_NodeMap'.\n"
        "  Possible C/C++ prototypes are:\n"
        "    Tavrin::GenApi::NodeMap::NodeMap(Tavrin::GenICam::gcstring)\n"
        "    Tavrin::GenApi::NodeMap::NodeMap()\n")
    with pytest.raises(ValueError) as error:
        PyTav.NodeMap(None)
    assert str(error.value) == ("invalid null reference in method 'new_NodeMap', argument 1 of type "
                                "'Tavrin::GenICam::gcstring'")


def test_loaders_by_value_refuse_python_strings():
    with pytest.raises(TypeError) as error:
        PyTav.NodeMap().LoadXMLFromFile(TEST_CAMERA)
    assert str(error.value) == "in method 'NodeMap_LoadXMLFromFile', argument 2 of type 'Tavrin::GenICam::gcstring'"
    with pytest.raises(ValueError, match='invalid null reference'):
        PyTav.NodeMap().LoadXMLFromFile(None)


def test_lookup_by_name(test_map):
    width = test_map.GetNode('Width')
    assert isinstance(width, PyTav.INode) and PyTav.INode.GetName(width) == 'Width'
    assert PyTav.INode.GetName(test_map.GetNode(b'Width')) == 'Width'
    assert test_map.GetNode('NoSuchFeature') is None and test_map.GetNode('') is None
    for wrong in (42, None, 1.5, ['Width']):
        with pytest.raises(ValueError) as error:
            test_map.GetNode(wrong)
        assert str(error.value) == 'Input not of type str.'


def test_nodes_are_listed(test_map):
    nodes = test_map.GetNodes()
    assert len(nodes) == test_map.GetNumNodes()
    names = {PyTav.INode.GetName(n) for n in nodes}
    assert {'Width', 'Root', 'LUTValueAll', 'Device', 'GainSelector'} <= names


def test_loading_from_a_string_and_from_a_zip_file(tmp_path):
    with open(TEST_CAMERA, encoding='utf-8') as source:
        text = source.read()
    from_text = PyTav.NodeMap()
    from_text.LoadXMLFromString(text)
    assert from_text.GetModelName() == 'TestCamera'
    archive = tmp_path / 'camera.zip'
    with zipfile.ZipFile(archive, 'w', zipfile.ZIP_DEFLATED) as zipped:
        zipped.write(TEST_CAMERA, 'TestCamera.xml')
    from_zip = PyTav.NodeMap()
    from_zip.LoadXMLFromZIPFile(PyTav.gcstring(str(archive)))
    assert from_zip.GetNumNodes() == from_text.GetNumNodes()
    with pytest.raises(PyTav.TavrinException):
        PyTav.NodeMap().LoadXMLFromString('<RegisterDescription')
    with pytest.raises(PyTav.TavrinException):
        PyTav.NodeMap().LoadXMLFromFile(PyTav.gcstring(str(tmp_path / 'missing.xml')))


def test_device_information(test_map):
    assert (test_map.GetModelName(), test_map.GetVendorName(), test_map.GetToolTip()) == (
        'TestCamera', 'PyTav', 'GenApi test device')
    assert test_map.GetStandardNameSpace() == 'GEV'
    assert test_map.GetProductGuid() == '0F7C2B9E-0000-4000-8000-000000000001'
    assert test_map.GetVersionGuid() == '0F7C2B9E-0000-4000-8000-000000000002'
    version = PyTav.Version_t()
    test_map.GetDeviceVersion(version)
    assert (version.Major, version.Minor, version.SubMinor) == (2, 3, 4)
    test_map.GetSchemaVersion(version)
    assert (version.Major, version.Minor, version.SubMinor) == (1, 1, 0)
    with pytest.raises(ValueError, match='invalid null reference'):
        test_map.GetDeviceVersion(None)
    versions = test_map.GetSupportedSchemaVersions()
    assert versions and all(isinstance(v, str) for v in versions)


def test_a_node_map_is_accepted_where_device_information_is_expected(test_map):
    # NodeMap reaches IDeviceInfo and INodeMap through virtual bases: the pointer must move.
    assert PyTav.IDeviceInfo.GetModelName(test_map) == 'TestCamera'
    assert PyTav.INodeMap.GetNumNodes(test_map) == test_map.GetNumNodes()
    info = PyTav.CDeviceInfoPtr(test_map)
    assert info.IsValid() and info.GetModelName() == 'TestCamera' and info.GetVendorName() == 'PyTav'
    assert PyTav.CNodeMapPtr(test_map).GetNode('Width') is not None


def test_map_pointers(test_map):
    assert PyTav.CNodeMapPtr(test_map).GetDeviceName() == 'Device'
    # The reference class is no INodeMapDyn; the map it refers to is.
    assert not PyTav.CNodeMapDynPtr(test_map).IsValid()
    dynamic = PyTav.CNodeMapDynPtr(test_map._Ptr)
    assert dynamic.IsValid() and dynamic.GetNumNodes() == test_map.GetNumNodes()
    assert PyTav.CNodePtr(dynamic.GetNode('Width')) == PyTav.CNodePtr(test_map.GetNode('Width'))
    for empty in (PyTav.CDeviceInfoPtr(), PyTav.CNodeMapPtr(), PyTav.CNodeMapDynPtr(), PyTav.CDeviceInfoPtr(None)):
        assert not empty.IsValid()
    with pytest.raises(PyTav.TavrinException) as error:
        PyTav.CDeviceInfoPtr().GetModelName()
    assert error.value.errorcode == -2005
    with pytest.raises(PyTav.TavrinException) as error:
        PyTav.CNodeMapPtr().GetNode('Width')
    assert error.value.errorcode == -2005
    with pytest.raises(NotImplementedError, match="new_CDeviceInfoPtr"):
        PyTav.CDeviceInfoPtr(test_map.GetNode('Width'))


def test_the_referenced_map_attribute(test_map):
    inner = test_map._Ptr
    assert isinstance(inner, PyTav.INodeMap)
    assert PyTav.INodeMap.GetNumNodes(inner) == test_map.GetNumNodes()
    other = PyTav.NodeMap()
    other._Ptr = inner
    assert other.GetNode('Width') is not None
    other._Ptr = None
    assert other.GetNode('Width') is None and other.GetNumNodes() == 0


def test_wrong_self_names_the_function(test_map):
    with pytest.raises(TypeError) as error:
        PyTav.NodeMap.GetNode(test_map.GetNode('Width'), 'Width')
    assert str(error.value) == "in method 'NodeMap_GetNode', argument 1 of type 'Tavrin::GenApi::NodeMap const *'"


def test_connect_takes_only_a_port_pointer(test_map):
    with pytest.raises(NotImplementedError, match="overloaded function 'NodeMap_Connect'"):
        test_map.Connect('Device')


@pytest.mark.parametrize('source', ['camera', 'camera device', 'camera stream', 'system', 'interface'])
def test_every_node_map_handed_out_is_usable(system, camera, source):
    if source == 'interface':
        interfaces = system.GetInterfaces()
        node_map = interfaces.GetByIndex(0).GetTLNodeMap()
    else:
        node_map = {'camera': camera.GetNodeMap, 'camera device': camera.GetTLDeviceNodeMap,
                    'camera stream': camera.GetTLStreamNodeMap, 'system': system.GetTLNodeMap}[source]()
    assert isinstance(node_map, PyTav.INodeMap)
    nodes = node_map.GetNodes()
    assert len(nodes) == node_map.GetNumNodes() > 0
    first = PyTav.INode.GetName(nodes[0])
    assert PyTav.INode.GetName(node_map.GetNode(first)) == first
    if source == 'interface':
        interfaces.Clear()


def test_camera_map_carries_the_device_information(camera):
    info = PyTav.CDeviceInfoPtr(camera.GetNodeMap())
    assert info.IsValid() and info.GetModelName() == 'TavrinSimulatedCamera'


def test_a_map_destroyed_from_python_leaves_other_maps_alone(test_map):
    for _ in range(20):
        scratch = PyTav.NodeMap()
        scratch.LoadXMLFromFile(PyTav.gcstring(TEST_CAMERA))
        PyTav.CIntegerPtr(scratch.GetNode('Width')).SetValue(64)
        del scratch
    PyTav.CIntegerPtr(test_map.GetNode('Width')).SetValue(128)
    assert PyTav.CIntegerPtr(test_map.GetNode('Width')).GetValue() == 128


@pytest.mark.parametrize('first, last', [('_PyTav', 'swigpeer'), ('swigpeer', '_PyTav')])
def test_a_swig_built_peer_exchanges_nodes(python, first, last):
    code = f'''
import {first}, {last}
import PyTav, swigpeer
node_map = PyTav.NodeMap()
node_map.LoadXMLFromFile(PyTav.gcstring({TEST_CAMERA!r}))
width = node_map.GetNode('Width')
assert swigpeer.peer_node_name(width) == 'Width'
back = swigpeer.peer_same_node(width)
assert PyTav.INode.GetName(back) == 'Width' and PyTav.CIntegerPtr(back) == PyTav.CIntegerPtr(width)
# An IntRegNode made by the peer is accepted wherever its bases are expected.
reference = swigpeer.peer_int_reg_node(node_map.GetNode('WidthReg'))
PyTav.CIntegerPtr(node_map.GetNode('WidthReg')).SetValue(0x0A0B0C0D)
assert PyTav.IRegister.GetLength(reference) == 4
assert PyTav.IRegister.Get(reference, 4).tolist() == [0x0D, 0x0C, 0x0B, 0x0A]
assert PyTav.IInteger.GetValue(reference) == 0x0A0B0C0D
assert PyTav.CRegisterPtr(reference).GetAddress() == 0x100
assert PyTav.CIntegerPtr(reference).GetValue() == 0x0A0B0C0D
assert PyTav.INode.GetName(reference) == 'WidthReg'
assert swigpeer.peer_node_name(reference) == 'WidthReg'
handle = PyTav.Node.GetNodeHandle(reference)
other = swigpeer.peer_int_reg_node(None)
PyTav.Node.SetNodeHandle(other, handle)
assert PyTav.IInteger.GetValue(other) == 0x0A0B0C0D
del reference, other, handle
print('ok')
'''
    result = python(code)
    assert result.returncode == 0, result.stderr[-3000:]
    # (The handle is an opaque type without a destructor: dropping it reports the leak.)
    assert result.stdout.splitlines()[-1] == 'ok'


def test_zip_data_comes_from_bytes_whose_length_bounds_the_read():
    """A zipped description is loaded from bytes-like memory; a size beyond it or a raw pointer
    is refused, so the SDK never reads past the object."""
    import io
    import os
    import zipfile
    xml_path = os.path.join(os.path.dirname(__file__), '..', 'data', 'genapi', 'TestCamera.xml')
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, 'w') as archive:
        archive.write(xml_path, 'TestCamera.xml')
    data = packed.getvalue()
    node_map = PyTav.NodeMap()
    node_map.LoadXMLFromZIPData(data, len(data))
    assert node_map.GetNode('Width') is not None
    for bad in ((data, len(data) + 1), (PyTav.gcstring('x'), 4)):
        with pytest.raises(PyTav.TavrinException):
            node_map.LoadXMLFromZIPData(*bad)
        assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_INVALID_ARGUMENT


FAULTY = '''<RegisterDescription ModelName="Faulty" VendorName="PyTav"><Port Name="Device"/>
  <Integer Name="Good"><Value>7</Value></Integer>
  <IntReg Name="NoPort"><Address>0</Address><Length>4</Length></IntReg>
  <Integer Name="Reader"><pValue>NoPort</pValue></Integer>
</RegisterDescription>'''


class Log(PyTav.LoggingEventHandler):
    def __init__(self):
        super().__init__()
        self.records = []

    def OnLogEvent(self, record):
        self.records.append((record.GetCategoryName(), record.GetPriority(), record.GetLogMessage()))


def test_a_register_without_its_port_loads_and_raises_only_when_read(system):
    log = Log()
    system.RegisterLoggingEventHandler(log)
    system.SetLoggingEventPriorityLevel(PyTav.LOG_LEVEL_WARN)
    try:
        node_map = PyTav.NodeMap()
        node_map.LoadXMLFromString(FAULTY)
    finally:
        system.SetLoggingEventPriorityLevel(PyTav.LOG_LEVEL_OFF)
        system.UnregisterLoggingEventHandler(log)
    assert [r for r in log.records if r[0] == 'GenApi'] == [
        ('GenApi', PyTav.LOG_LEVEL_WARN, "Node 'NoPort' cannot be used: it has no pPort"),
        ('GenApi', PyTav.LOG_LEVEL_WARN, "Node 'Reader' cannot be used: it reads 'NoPort', which cannot be used")]
    for name in ('NoPort', 'Reader'):
        node = node_map.GetNode(name)
        assert node.GetAccessMode() == PyTav.NI and not PyTav.IsImplemented(node)
        with pytest.raises(PyTav.TavrinException, match=f"Node '{name}' cannot be used"):
            PyTav.CIntegerPtr(node).GetValue()
        assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_RUN_TIME
    assert PyTav.CIntegerPtr(node_map.GetNode('Good')).GetValue() == 7
    assert node_map.GetNumNodes() == 4
