"""The access predicates in all their forms (access modes, nodes, node pointers), the combination
rules, and the GenApi enum-class helpers that name enumeration values both ways."""
import pytest

import _PyTav
import PyTav

MODES = [PyTav.NI, PyTav.NA, PyTav.WO, PyTav.RO, PyTav.RW, PyTav._UndefinedAccesMode, -1, 2**31 - 1, -2**31]
# mode: (IsImplemented, IsAvailable, IsReadable, IsWritable)
TRUTH = {
    PyTav.NI: (False, False, False, False),
    PyTav.NA: (True, False, False, False),
    PyTav.WO: (True, True, False, True),
    PyTav.RO: (True, True, True, False),
    PyTav.RW: (True, True, True, True),
    PyTav._UndefinedAccesMode: (True, True, False, False),
    -1: (True, True, False, False),
    2**31 - 1: (True, True, False, False),
    -2**31: (True, True, False, False),
}
PREDICATES = [PyTav.IsImplemented, PyTav.IsAvailable, PyTav.IsReadable, PyTav.IsWritable]
POINTERS = [PyTav.CBasePtr, PyTav.CNodePtr, PyTav.CValuePtr, PyTav.CCategoryPtr, PyTav.CBooleanPtr,
            PyTav.CIntegerPtr, PyTav.CStringPtr, PyTav.CRegisterPtr, PyTav.CEnumerationPtr, PyTav.CEnumEntryPtr,
            PyTav.CSelectorPtr, PyTav.CCommandPtr, PyTav._SWIG_CFltPtr, PyTav.CFloatPtr]


@pytest.mark.parametrize('mode', MODES)
def test_access_mode_forms_follow_the_truth_table(mode):
    assert tuple(predicate(mode) for predicate in PREDICATES) == TRUTH[mode]


def test_null_and_invalid_objects_are_false_without_raising():
    for predicate in PREDICATES:
        assert predicate(None) is False
        for pointer in POINTERS:
            assert predicate(pointer()) is False


# node: the access mode it reads in the test camera's description
NODES = {'Width': PyTav.RW, 'DeviceTemperature': PyTav.RO, 'TriggerSoftware': PyTav.NA, 'Root': PyTav.RO,
         'BlackLevel': PyTav.RW, 'GainSelector': PyTav.RW, 'DeviceModelName': PyTav.RO}


@pytest.mark.parametrize('name', sorted(NODES))
def test_node_and_pointer_forms_read_the_access_mode(test_map, name):
    node = test_map.GetNode(name)
    mode = PyTav.IBase.GetAccessMode(node)
    assert mode == NODES[name]
    expected = tuple(predicate(mode) for predicate in PREDICATES)
    assert tuple(predicate(node) for predicate in PREDICATES) == expected
    valid = [pointer(node) for pointer in POINTERS if pointer(node).IsValid()]
    assert len(valid) >= 4
    for pointer in valid:
        assert tuple(predicate(pointer) for predicate in PREDICATES) == expected


def test_access_follows_the_node_as_it_changes(test_map):
    # TriggerSoftware is available only while TriggerMode is On.
    trigger = PyTav.CCommandPtr(test_map.GetNode('TriggerSoftware'))
    mode = PyTav.CEnumerationPtr(test_map.GetNode('TriggerMode'))
    mode.FromString('Off')
    assert not PyTav.IsAvailable(trigger) and not PyTav.IsWritable(trigger)
    mode.FromString('On')
    assert PyTav.IsAvailable(trigger) and PyTav.IsWritable(trigger)


def test_a_typed_enumeration_takes_the_node_form(camera):
    typed = getattr(camera, 'PixelFormat', None)
    if typed is None or not isinstance(typed, PyTav.IBase):
        pytest.skip('the camera offers no typed enumerations')
    assert PyTav.IsReadable(typed) and PyTav.IsWritable(typed)


def test_a_node_of_a_dropped_map_raises_instead_of_reading(test_map):
    node = test_map.GetNode('Width')
    test_map.Destroy()
    with pytest.raises(PyTav.TavrinException):
        PyTav.IsReadable(node)


@pytest.mark.parametrize('argument', ['RW', b'RW', 1.5, 2**31, -2**31 - 1, 10**30, [], object(), PyTav.gcstring('x'),
                                      '\ud800', 'a\x00b'])
@pytest.mark.parametrize('name', ['IsAvailable', 'IsReadable', 'IsWritable', 'IsImplemented'])
def test_other_arguments_match_no_form(name, argument):
    with pytest.raises(NotImplementedError) as error:
        getattr(PyTav, name)(argument)
    text = str(error.value)
    assert text.startswith(f"Wrong number or type of arguments for overloaded function '{name}'.\n"
                           "  Possible C/C++ prototypes are:\n"
                           f"    Tavrin::GenApi::{name}(Tavrin::GenApi::EAccessMode)\n"
                           f"    Tavrin::GenApi::{name}(Tavrin::GenApi::IBase const *)\n"
                           f"    Tavrin::GenApi::{name}(Tavrin::GenApi::IBase const &)\n"
                           f"    Tavrin::GenApi::{name}< IBase,IBase >(Tavrin::GenApi::CPointer< "
                           "Tavrin::GenApi::IBase,Tavrin::GenApi::IBase > const &)\n")
    assert text.endswith(f"    Tavrin::GenApi::{name}< IFloat,IBase >(Tavrin::GenApi::CPointer< "
                         "Tavrin::GenApi::IFloat,Tavrin::GenApi::IBase > const &)\n")
    assert text.count('\n') == 18


def test_wrong_argument_counts_match_no_form():
    for call in (lambda: PyTav.IsReadable(), lambda: PyTav.IsReadable(PyTav.RW, PyTav.RW),
                 lambda: PyTav.Combine(PyTav.RW), lambda: PyTav.IsVisible(PyTav.Guru)):
        with pytest.raises((NotImplementedError, TypeError)):
            call()


@pytest.mark.parametrize('peter, paul, combined', [
    (PyTav.RO, PyTav.WO, PyTav.NA), (PyTav.WO, PyTav.RO, PyTav.NA), (PyTav.RW, PyTav.RO, PyTav.RO),
    (PyTav.RW, PyTav.WO, PyTav.WO), (PyTav.RW, PyTav.RW, PyTav.RW), (PyTav.RW, 5, PyTav.RW),
    (PyTav.NI, PyTav.NA, PyTav.NI), (PyTav.NA, PyTav.RW, PyTav.NA), (PyTav.WO, PyTav.WO, PyTav.WO),
    # Visibilities and caching modes are plain ints too: they are combined as access modes.
    (PyTav.Guru, PyTav.Expert, PyTav.NA), (PyTav.Invisible, PyTav.Beginner, PyTav.NI),
])
def test_combine(peter, paul, combined):
    assert PyTav.Combine(peter, paul) == combined


@pytest.mark.parametrize('visibility, maximum, visible', [
    (PyTav.Expert, PyTav.Beginner, False), (PyTav.Beginner, PyTav.Guru, True), (PyTav.Guru, PyTav.Guru, True),
    (PyTav.Invisible, PyTav.Guru, False), (-1, PyTav.Beginner, True), (PyTav._UndefinedVisibility, PyTav.Invisible, False),
])
def test_is_visible(visibility, maximum, visible):
    assert PyTav.IsVisible(visibility, maximum) is visible


def test_is_cacheable():
    assert [PyTav.IsCacheable(m) for m in (PyTav.NoCache, PyTav.WriteThrough, PyTav.WriteAround, -1)] == \
        [False, True, True, True]
    with pytest.raises((OverflowError, NotImplementedError, TypeError)):
        PyTav.IsCacheable(2**31)


# class: the names of its values (every value of the enumeration that has one)
ENUM_CLASSES = {
    PyTav.EAccessModeClass: {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'},
    PyTav.ECachingModeClass: {PyTav.NoCache: 'NoCache', PyTav.WriteThrough: 'WriteThrough',
                              PyTav.WriteAround: 'WriteAround'},
    PyTav.EDisplayNotationClass: {PyTav.fnAutomatic: 'Automatic', PyTav.fnFixed: 'Fixed',
                                  PyTav.fnScientific: 'Scientific'},
    PyTav.EEndianessClass: {PyTav.BigEndian: 'BigEndian', PyTav.LittleEndian: 'LittleEndian'},
    PyTav.EGenApiSchemaVersionClass: {PyTav.v1_0: 'v1_0', PyTav.v1_1: 'v1_1'},
    PyTav.EInputDirectionClass: {PyTav.idFrom: 'From', PyTav.idTo: 'To', PyTav.idNone: 'None'},
    PyTav.ENameSpaceClass: {PyTav.Custom: 'Custom', PyTav.Standard: 'Standard'},
    PyTav.ERepresentationClass: {PyTav.Linear: 'Linear', PyTav.Logarithmic: 'Logarithmic', PyTav.Boolean: 'Boolean',
                                 PyTav.PureNumber: 'PureNumber', PyTav.HexNumber: 'HexNumber',
                                 PyTav.IPV4Address: 'IPV4Address', PyTav.MACAddress: 'MACAddress'},
    PyTav.ESignClass: {PyTav.Signed: 'Signed', PyTav.Unsigned: 'Unsigned'},
    PyTav.ESlopeClass: {PyTav.Increasing: 'Increasing', PyTav.Decreasing: 'Decreasing', PyTav.Varying: 'Varying',
                        PyTav.Automatic: 'Automatic'},
    PyTav.EStandardNameSpaceClass: {PyTav._None: 'None', PyTav.GEV: 'GEV', PyTav.IIDC: 'IIDC', PyTav.CL: 'CL',
                                    PyTav.USB: 'USB'},
    PyTav.EVisibilityClass: {PyTav.Beginner: 'Beginner', PyTav.Expert: 'Expert', PyTav.Guru: 'Guru',
                             PyTav.Invisible: 'Invisible'},
    PyTav.EYesNoClass: {PyTav.Yes: 'Yes', PyTav.No: 'No'},
}


@pytest.mark.parametrize('cls', ENUM_CLASSES, ids=lambda c: c.__name__)
def test_enum_class_names_round_trip(cls):
    names = ENUM_CLASSES[cls]
    for value, name in names.items():
        assert cls.ToString(value) == name
        assert cls.FromString(name, None) is True
        assert cls.FromString(name.encode(), None) is True
    assert cls.ToString(12345) == '(undefined value)'
    assert cls.FromString('NoSuchName', None) is False
    assert cls.FromString('', None) is False
    # The by-reference form fills a gcstring; without a value it names none.
    text = PyTav.gcstring('unchanged')
    assert cls.ToString(text, None) is None
    assert str(text) == '(undefined value)'


@pytest.mark.parametrize('args', [(), ('RW',), (1.5,), (2**31,), (None,), (PyTav.gcstring(),), (1, 2, 3)])
def test_enum_class_to_string_matches_no_other_form(args):
    with pytest.raises(NotImplementedError) as error:
        PyTav.EAccessModeClass.ToString(*args)
    assert str(error.value) == (
        "Wrong number or type of arguments for overloaded function 'EAccessModeClass_ToString'.\n"
        "  Possible C/C++ prototypes are:\n"
        "    Tavrin::GenApi::EAccessModeClass::ToString(Tavrin::GenICam::gcstring &,Tavrin::GenApi::EAccessMode *)\n"
        "    Tavrin::GenApi::EAccessModeClass::ToString(Tavrin::GenApi::EAccessMode)\n")


@pytest.mark.parametrize('value', [1, 1.5, [], object(), '\ud800'])
def test_enum_class_from_string_refuses_what_is_not_text(value):
    with pytest.raises((ValueError, TypeError, UnicodeEncodeError)):
        PyTav.EVisibilityClass.FromString(value, None)


def test_enum_class_from_string_stops_at_an_embedded_nul():
    # Names travel as C strings: the text ends at its first NUL.
    assert PyTav.EYesNoClass.FromString('Yes\x00No', None) is True


def test_enum_class_objects_exist_and_have_no_value_pointer_constructor():
    assert isinstance(PyTav.EYesNoClass(), PyTav.EYesNoClass)
    with pytest.raises(TypeError):
        _PyTav.EYesNoClass_FromString('Yes', 0)
