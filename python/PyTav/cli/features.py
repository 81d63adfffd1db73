"""Features of a camera: information, the feature tree, reading and writing one feature."""
import difflib

import PyTav

from .errors import CommandError
from .session import describe_device, text, with_camera

ACCESS = {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'}
VISIBILITY = {'beginner': PyTav.Beginner, 'expert': PyTav.Expert, 'guru': PyTav.Guru}
READABLE = (PyTav.RO, PyTav.RW)

INFO = [
    ('Device', ['DeviceVendorName', 'DeviceModelName', 'DeviceSerialNumber', 'DeviceFirmwareVersion',
                'DeviceUserID', 'DeviceTemperature']),
    ('Format', ['PixelFormat', 'SensorWidth', 'SensorHeight', 'BinningHorizontal', 'BinningVertical']),
    ('Region', ['Width', 'Height', 'OffsetX', 'OffsetY']),
    ('Acquisition', ['AcquisitionMode', 'AcquisitionFrameRateEnable', 'AcquisitionFrameRate',
                     'AcquisitionResultingFrameRate', 'ExposureTime', 'Gain', 'TriggerMode', 'TriggerSource']),
]
STREAM = ['StreamBufferHandlingMode', 'StreamBufferCountMode', 'StreamBufferCountResult',
          'StreamDeliveredFrameCount', 'StreamLostFrameCount', 'StreamDroppedFrameCount']


def info(options):
    def show(camera):
        device = describe_device(camera)
        print(f'{device["model"]} serial {device["serial"]} ({device["transport"]}, {device["address"]})')
        for title, names in INFO + [('Stream', STREAM)]:
            node_map = camera.GetTLStreamNodeMap() if title == 'Stream' else camera.GetNodeMap()
            print(f'{title}:')
            for name in names:
                value = text(node_map, name)
                if value is not None:
                    unit = unit_of(node_map.GetNode(name))
                    print(f'  {name:32} {value}{" " + unit if unit else ""}')
    return with_camera(options, show)


def unit_of(node):
    number = PyTav.CFloatPtr(node)
    return number.GetUnit() if number.IsValid() else ''


def summary(node):
    """Value and range or entries of a readable feature."""
    if PyTav.CCommandPtr(node).IsValid():
        return '(command)'
    if node.GetAccessMode() not in READABLE:
        return ''
    value = PyTav.CValuePtr(node)
    if not value.IsValid():
        return ''
    shown = value.ToString()
    integer, number, enumeration = PyTav.CIntegerPtr(node), PyTav.CFloatPtr(node), PyTav.CEnumerationPtr(node)
    if integer.IsValid():
        return f'{shown}  [{integer.GetMin()} .. {integer.GetMax()}, step {integer.GetInc()}]'
    if number.IsValid():
        unit = f' {number.GetUnit()}' if number.GetUnit() else ''
        return f'{shown}{unit}  [{number.GetMin():g} .. {number.GetMax():g}]'
    if enumeration.IsValid():
        return f'{shown}  {{{", ".join(entries(enumeration))}}}'
    return shown


def entries(enumeration):
    """Symbolic names of the entries that can be set now."""
    names = []
    for node in enumeration.GetEntries():
        entry = PyTav.CEnumEntryPtr(node)
        if node.GetAccessMode() in READABLE:
            names.append(entry.GetSymbolic())
    return names


def tree(options):
    limit = VISIBILITY[options.visibility]

    def walk(category, depth):
        for child in PyTav.CCategoryPtr(category).GetFeatures():
            if child.GetVisibility() > limit or child.GetAccessMode() == PyTav.NI:
                continue
            kind = PyTav.GetInterfaceName(child)
            if kind == 'ICategory':
                print(f'{"  " * depth}{child.GetName()}')
                walk(child, depth + 1)
            else:
                print(f'{"  " * depth}  {child.GetName():34} {kind:13} {ACCESS.get(child.GetAccessMode(), "?"):3} '
                      f'{summary(child)}'.rstrip())

    def show(camera):
        node_map = camera.GetNodeMap()
        root = node_map.GetNode(options.category or 'Root')
        if root is None or PyTav.GetInterfaceName(root) != 'ICategory':
            categories = [n.GetName() for n in node_map.GetNodes() if PyTav.GetInterfaceName(n) == 'ICategory']
            raise CommandError(f'no category {options.category!r}; the categories are: {", ".join(sorted(categories))}')
        walk(root, 0)
    return with_camera(options, show)


def feature(node_map, name):
    """The feature named `name`; an error naming the closest features when there is none."""
    node = node_map.GetNode(name)
    if node is not None and node.GetAccessMode() != PyTav.NI and PyTav.GetInterfaceName(node) != 'ICategory':
        return node
    names = sorted(feature_names(node_map.GetNode('Root')))
    close = difflib.get_close_matches(name, names, n=5)
    listed = ', '.join(close) if close else ', '.join(names)
    raise CommandError(f'no feature {name!r}; {"did you mean" if close else "the features are"}: {listed}')


def feature_names(category):
    """The names of the features under a category (at any depth) that the camera implements."""
    names = []
    for child in PyTav.CCategoryPtr(category).GetFeatures():
        if PyTav.GetInterfaceName(child) == 'ICategory':
            names += feature_names(child)
        elif child.GetAccessMode() != PyTav.NI:
            names.append(child.GetName())
    return names


def get(options):
    def show(camera):
        node = feature(camera.GetNodeMap(), options.feature)
        if node.GetAccessMode() not in READABLE or PyTav.CCommandPtr(node).IsValid():
            raise CommandError(f'{options.feature} is not readable (access {ACCESS.get(node.GetAccessMode(), "?")})')
        value = PyTav.CValuePtr(node).ToString()
        unit = unit_of(node)
        print(f'{value} {unit}' if unit else value)
    return with_camera(options, show)


def set_(options):
    def write(camera):
        node = feature(camera.GetNodeMap(), options.feature)
        assign(node, options.feature, options.value)
        if node.GetAccessMode() in READABLE and not PyTav.CCommandPtr(node).IsValid():
            print(f'{options.feature} = {PyTav.CValuePtr(node).ToString()}')
        else:
            print(f'{options.feature}: done')
    return with_camera(options, write)


BOOLEANS = {'true': True, '1': True, 'on': True, 'yes': True, 'false': False, '0': False, 'off': False, 'no': False}


def assign(node, name, value):
    """Writes `value` (text) to the feature by its kind; an error that names what is valid."""
    if node.GetAccessMode() not in (PyTav.RW, PyTav.WO):
        raise CommandError(f'{name} is not writable now (access {ACCESS.get(node.GetAccessMode(), "?")})')
    integer, number, enumeration = PyTav.CIntegerPtr(node), PyTav.CFloatPtr(node), PyTav.CEnumerationPtr(node)
    boolean, command, string = PyTav.CBooleanPtr(node), PyTav.CCommandPtr(node), PyTav.CStringPtr(node)
    if integer.IsValid():
        try:
            number_value = int(value, 0)
        except ValueError:
            raise CommandError(f'{name} takes an integer, not {value!r}') from None
        low, high, step = integer.GetMin(), integer.GetMax(), integer.GetInc()
        if not low <= number_value <= high:
            raise CommandError(f'{name}: {value} is out of range [{low} .. {high}, step {step}]')
        if (number_value - low) % step:
            below = number_value - (number_value - low) % step
            nearest = ' or '.join(str(v) for v in (below, below + step) if v <= high)
            raise CommandError(f'{name}: {value} is not a valid value: {name} goes in steps of {step} from {low} '
                               f'(increment {step}); the nearest valid values are {nearest}')
        integer.SetValue(number_value)
    elif number.IsValid():
        try:
            float_value = float(value)
        except ValueError:
            raise CommandError(f'{name} takes a number, not {value!r}') from None
        low, high = number.GetMin(), number.GetMax()
        if not low <= float_value <= high:
            raise CommandError(f'{name}: {value} is out of range [{low:g} .. {high:g}]')
        number.SetValue(float_value)
    elif enumeration.IsValid():
        valid = entries(enumeration)
        if value not in valid:
            raise CommandError(f'{name}: no entry {value!r}; the entries are: {", ".join(valid)}')
        enumeration.FromString(value)
    elif boolean.IsValid():
        if value.lower() not in BOOLEANS:
            raise CommandError(f'{name} takes true or false, not {value!r}')
        boolean.SetValue(BOOLEANS[value.lower()])
    elif command.IsValid():
        if value != 'execute':
            raise CommandError(f'{name} is a command: give the value "execute" to run it')
        command.Execute()
    elif string.IsValid():
        string.SetValue(value)
    else:
        raise CommandError(f'{name} is a {PyTav.GetInterfaceName(node)}, which pytav cannot set')
