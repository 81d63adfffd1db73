"""Feature bags: a node map's streamable settings stored, changed, replayed (selected features once
per selector value), compared, written as text and read back, carried from one camera to another."""
import os

import pytest

import _PyTav
import PyTav
from conftest import GENAPI_DATA


def value(node_map, name):
    return PyTav.CValuePtr(node_map.GetNode(name)).ToString()


def set_value(node_map, name, text):
    PyTav.CValuePtr(node_map.GetNode(name)).FromString(text)


def value_node(node_map, name):
    return PyTav.CValuePtr(node_map.GetNode(name)).__deref__()


def select(node_map, selector, entry):
    set_value(node_map, selector, entry)


def gains(node_map):
    out = {}
    for entry in ('All', 'Red', 'Blue'):
        select(node_map, 'GainSelector', entry)
        out[entry] = PyTav.CIntegerPtr(node_map.GetNode('Gain')).GetValue()
    return out


def set_gains(node_map, values):
    for entry, gain in values.items():
        select(node_map, 'GainSelector', entry)
        PyTav.CIntegerPtr(node_map.GetNode('Gain')).SetValue(gain)


def test_a_bag_restores_the_settings_it_stored_selected_ones_per_selector(test_map):
    set_gains(test_map, {'All': 1, 'Red': 2, 'Blue': 3})
    select(test_map, 'GainSelector', 'Red')
    set_value(test_map, 'Width', '64')
    set_value(test_map, 'ReverseX', '1')
    set_value(test_map, 'ExposureTime', '200')
    bag = PyTav.CFeatureBag()
    stored = bag.StoreToBag(test_map)
    assert isinstance(stored, int) and stored >= 8  # three gains with their selector, and the rest

    set_gains(test_map, {'All': 7, 'Red': 8, 'Blue': 9})
    set_value(test_map, 'Width', '128')
    set_value(test_map, 'ReverseX', '0')
    select(test_map, 'GainSelector', 'Blue')
    assert bag.LoadFromBag(test_map) is True
    assert value(test_map, 'GainSelector') == 'Red', 'the selector ends as it was stored'
    assert value(test_map, 'Width') == '64' and value(test_map, 'ReverseX') == '1'
    assert gains(test_map) == {'All': 1, 'Red': 2, 'Blue': 3}


def test_the_shorter_forms_pass_the_defaults(test_map):
    set_value(test_map, 'Width', '64')
    set_value(test_map, 'ExposureTime', '200')
    bag = PyTav.CFeatureBag()
    everything = bag.StoreToBag(test_map)
    assert bag.StoreToBag(test_map, -1) == everything
    assert bag.StoreToBag(test_map, 2) == 2 and len(bag.ToText().splitlines()) == 2
    assert bag.LoadFromBag(test_map, False) is True
    assert bag.LoadFromBag(test_map, True, None) is True
    with pytest.raises(NotImplementedError, match="overloaded function 'CFeatureBag_LoadFromBag'"):
        bag.LoadFromBag(test_map, 1)


def test_text_round_trip_compares_equal(test_map):
    bag = PyTav.CFeatureBag()
    bag.SetInfo(PyTav.gcstring('saved\tby a test'))
    bag.StoreToBag(test_map)
    set_value(test_map, 'DeviceUserID', 't\tb\\n\nr\r')
    bag.PersistFeature(value_node(test_map, 'DeviceUserID'))
    text = bag.ToText()
    assert text.startswith('# saved\\tby a test\n') and '\nDeviceUserID\t' in text
    again = PyTav.CFeatureBag()
    again.FromText(text)
    assert again == bag and again.ToText() == text
    again.FromText(text + 'Width\t8\n')
    assert not (again == bag)
    assert PyTav.CFeatureBag() == PyTav.CFeatureBag()


def test_text_that_is_no_bag_is_refused_and_leaves_the_bag_empty(test_map):
    bag = PyTav.CFeatureBag()
    bag.StoreToBag(test_map)
    with pytest.raises(PyTav.TavrinException):
        bag.FromText('Width\t64\nnot an entry\n')
    assert PyTav.TavrinException.errorcode == PyTav.GENICAM_ERR_INVALID_ARGUMENT
    assert bag == PyTav.CFeatureBag()
    bag.FromText('')
    assert bag.ToText() == ''


def test_the_persist_interface_reaches_the_bag(test_map):
    bag = PyTav.CFeatureBag()
    _PyTav.IPersistScript_PersistFeature(bag, value_node(test_map, 'Width'))
    _PyTav.IPersistScript_SetInfo(bag, PyTav.gcstring('info'))
    assert bag.ToText() == f"# info\nWidth\t{value(test_map, 'Width')}\n"
    assert bag.GetFeatureBagHandle() is not None


def test_loading_a_feature_the_map_lacks_raises(test_map):
    bag = PyTav.CFeatureBag()
    bag.FromText('NoSuchFeature\t1\n')
    with pytest.raises(PyTav.TavrinException, match='NoSuchFeature'):
        bag.LoadFromBag(test_map)


@pytest.mark.parametrize('call, error', [
    (lambda bag: bag.StoreToBag(None), PyTav.TavrinException),
    (lambda bag: bag.LoadFromBag(None), PyTav.TavrinException),
    # StoreToBag and LoadFromBag are overloaded (by their defaults): a wrong kind matches no form.
    (lambda bag: bag.StoreToBag('map'), NotImplementedError),
    (lambda bag: bag.StoreToBag(PyTav.CFeatureBag()), NotImplementedError),
    (lambda bag: bag.PersistFeature(PyTav.CFeatureBag()), TypeError),
    (lambda bag: bag.StoreToBag(None, 2**31), NotImplementedError),
    (lambda bag: bag.PersistFeature(None), ValueError),
    (lambda bag: bag.SetInfo('a str is not a gcstring'), TypeError),
    (lambda bag: bag.FromText(None), ValueError),
    (lambda bag: bag.FromText('\ud800'), UnicodeEncodeError),
])
def test_bad_arguments(call, error):
    bag = PyTav.CFeatureBag()
    with pytest.raises(error):
        call(bag)
    assert (bag == 5) is False


def test_a_cameras_settings_survive_a_change_and_carry_to_another_camera(cameras):
    first, second = cameras.GetByIndex(0), cameras.GetByIndex(1)
    first.Init()
    second.Init()
    try:
        maps = first.GetNodeMap(), second.GetNodeMap()
        settings = {'ExposureTime': '2500', 'Gain': '6', 'Width': '320', 'PixelFormat': 'Mono16',
                    'AcquisitionFrameRate': '25'}
        for name, text in settings.items():
            set_value(maps[0], name, text)
        select(maps[0], 'TriggerSelector', 'FrameStart')
        set_value(maps[0], 'TriggerMode', 'On')
        select(maps[0], 'ChunkSelector', 'Timestamp')
        set_value(maps[0], 'ChunkEnable', '1')
        bag = PyTav.CFeatureBag()
        assert bag.StoreToBag(maps[0]) > len(settings)

        for name, text in {'ExposureTime': '900', 'Gain': '1', 'Width': '160', 'PixelFormat': 'Mono8'}.items():
            set_value(maps[0], name, text)
        set_value(maps[0], 'TriggerMode', 'Off')
        assert bag.LoadFromBag(maps[0]) is True
        assert bag.LoadFromBag(maps[1]) is True
        for node_map in maps:
            for name, text in settings.items():
                assert float(value(node_map, name)) == float(text) if name != 'PixelFormat' else \
                    value(node_map, name) == text, name
            select(node_map, 'TriggerSelector', 'FrameStart')
            assert value(node_map, 'TriggerMode') == 'On'
            select(node_map, 'ChunkSelector', 'Timestamp')
            assert value(node_map, 'ChunkEnable') == '1'
        again = PyTav.CFeatureBag()
        again.StoreToBag(maps[1])
        assert again == bag, 'the same description and values make the same bag'
    finally:
        first.DeInit()
        second.DeInit()


STREAMS = r'''
import _PyTav, PyTav, swigpeer
node_map = PyTav.NodeMap()
node_map.LoadXMLFromFile(PyTav.gcstring(DESCRIPTION))
bag = PyTav.CFeatureBag()
bag.StoreToBag(node_map, 3)
address = lambda wrapped: int(getattr(wrapped, 'this', wrapped))
out = swigpeer.peer_output()
assert address(_PyTav.__lshift__(out, bag)) == address(out)  # the stream itself
assert swigpeer.peer_written() == bag.ToText()
again = PyTav.CFeatureBag()
_PyTav.__rshift__(_PyTav.EatComments(swigpeer.peer_input('# comment\n# another\n' + bag.ToText())), again)
assert again == bag
_PyTav.EatComments(swigpeer.peer_input('# skipped\nWidth\t8\n'))
assert swigpeer.peer_rest() == 'Width\t8\n'
print('streamed')
'''


def test_bags_go_through_the_streams_of_other_native_code(python):
    # In a process of its own: the peer's classes would take over shared types in this one.
    r = python(f'DESCRIPTION = {os.path.join(GENAPI_DATA, "TestCamera.xml")!r}\n' + STREAMS)
    assert r.returncode == 0 and r.stdout.split() == ['streamed'], r.stderr


@pytest.mark.parametrize('call, error, message', [
    (lambda bag: _PyTav.__lshift__(bag, bag), TypeError, "in method '__lshift__', argument 1 of type 'std::ostream &'"),
    (lambda bag: _PyTav.__lshift__(None, bag), ValueError,
     "invalid null reference in method '__lshift__', argument 1 of type 'std::ostream &'"),
    (lambda bag: _PyTav.__rshift__(PyTav.gcstring('x'), bag), TypeError,
     "in method '__rshift__', argument 1 of type 'std::istream &'"),
    (lambda bag: _PyTav.EatComments('# text'), TypeError, "in method 'EatComments', argument 1 of type 'std::istream &'"),
])
def test_streams_are_only_wrapped_streams(call, error, message):
    with pytest.raises(error) as raised:
        call(PyTav.CFeatureBag())
    assert str(raised.value) == message
