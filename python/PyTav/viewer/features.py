"""The camera's feature tree as JSON for the page, writing a feature, and watching for changes."""
import threading

import PyTav

ACCESS = {PyTav.NI: 'NI', PyTav.NA: 'NA', PyTav.WO: 'WO', PyTav.RO: 'RO', PyTav.RW: 'RW'}
READABLE = (PyTav.RO, PyTav.RW)
WRITABLE = (PyTav.RW, PyTav.WO)


def tree(node_map):
    """[{category, items: [...]}, feature, ...] under Root, as `pytav features` walks it."""
    def walk(category):
        items = []
        for child in PyTav.CCategoryPtr(category).GetFeatures():
            if child.GetAccessMode() == PyTav.NI:
                continue
            if PyTav.GetInterfaceName(child) == 'ICategory':
                items.append({'category': child.GetName(), 'items': walk(child)})
            else:
                items.append(describe(child))
        return items
    return walk(node_map.GetNode('Root'))


def feature_nodes(node_map):
    """Every feature node under Root (categories excluded)."""
    nodes, pending = [], [node_map.GetNode('Root')]
    while pending:
        for child in PyTav.CCategoryPtr(pending.pop()).GetFeatures():
            (pending if PyTav.GetInterfaceName(child) == 'ICategory' else nodes).append(child)
    return nodes


def describe(node):
    """Name, kind, access mode, value and range or entries of one feature."""
    kind = PyTav.GetInterfaceName(node)
    mode = node.GetAccessMode()
    item = {'name': node.GetName(), 'kind': kind, 'access': ACCESS.get(mode, '?'), 'tooltip': node.GetToolTip()}
    if kind == 'ICommand' or mode not in READABLE:
        return item
    try:
        if kind == 'IInteger':
            integer = PyTav.CIntegerPtr(node)
            item.update(value=integer.GetValue(), min=integer.GetMin(), max=integer.GetMax(), inc=integer.GetInc(),
                        unit=integer.GetUnit())
        elif kind == 'IFloat':
            number = PyTav.CFloatPtr(node)
            item.update(value=number.GetValue(), min=number.GetMin(), max=number.GetMax(), unit=number.GetUnit())
        elif kind == 'IEnumeration':
            enumeration = PyTav.CEnumerationPtr(node)
            item.update(value=enumeration.ToString(),
                        entries=[PyTav.CEnumEntryPtr(entry).GetSymbolic() for entry in enumeration.GetEntries()
                                 if entry.GetAccessMode() in READABLE])
        elif kind == 'IBoolean':
            item.update(value=PyTav.CBooleanPtr(node).GetValue())
        else:
            item.update(value=PyTav.CValuePtr(node).ToString())
    except PyTav.TavrinException as error:
        item['error'] = error.message or str(error)
    return item


BOOLEANS = {'true': True, '1': True, 'on': True, 'false': False, '0': False, 'off': False}


def write(node_map, name, value):
    """Writes `value` (from JSON) to the feature `name`; returns the feature as `describe` shows it
    afterwards. Raises ValueError for a value of the wrong kind and TavrinException (with the
    SDK's text) when the camera refuses it."""
    node = node_map.GetNode(str(name))
    if node is None or PyTav.GetInterfaceName(node) == 'ICategory':
        raise ValueError(f'no feature {name!r}')
    kind = PyTav.GetInterfaceName(node)
    if kind == 'ICommand':
        PyTav.CCommandPtr(node).Execute()
    elif kind == 'IInteger':
        PyTav.CIntegerPtr(node).SetValue(_integer(name, value))
    elif kind == 'IFloat':
        try:
            number = float(value)
        except (TypeError, ValueError):
            raise ValueError(f'{name} takes a number, not {value!r}') from None
        PyTav.CFloatPtr(node).SetValue(number)
    elif kind == 'IBoolean':
        flag = value if isinstance(value, bool) else BOOLEANS.get(str(value).lower())
        if flag is None:
            raise ValueError(f'{name} takes true or false, not {value!r}')
        PyTav.CBooleanPtr(node).SetValue(flag)
    else:  # enumerations, strings and the rest through their text form
        PyTav.CValuePtr(node).FromString(str(value))
    return describe(node)


def _integer(name, value):
    if isinstance(value, bool):
        raise ValueError(f'{name} takes an integer, not {value!r}')
    if isinstance(value, int):
        return value
    try:
        return int(str(value).strip(), 0)
    except ValueError:
        raise ValueError(f'{name} takes an integer, not {value!r}') from None


class Watcher(PyTav.NodeCallback):
    """Notes the names of the features that change (on whichever thread changed them), so that the
    page can fetch their new values. `version` grows by one with every change."""

    def __init__(self):
        super().__init__()
        self._lock = threading.Lock()
        self._changed = {}  # name -> version of its last change
        self.version = 0
        self._registrations = 0

    def watch(self, nodes):
        for node in nodes:
            PyTav.RegisterNodeCallback(node, self)
            self._registrations += 1

    def unwatch(self):
        while self._registrations:
            PyTav.DeregisterNodeCallback(self)
            self._registrations -= 1

    def CallbackFunction(self, node):
        if node is None:
            return
        name = node.GetName()
        with self._lock:
            self.version += 1
            self._changed[name] = self.version

    def changed_since(self, version):
        """(current version, names changed after `version`)."""
        with self._lock:
            return self.version, [name for name, when in self._changed.items() if when > version]
