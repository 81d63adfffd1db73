"""Enumerations users cannot mix up: each feature enumeration type of the SDK is an IntEnum
(`PyTav.PixelFormat.Mono8`, `PyTav.TriggerMode.On`), made on first use from the module's
enumerator constants, which stay plain ints. The typed enumeration interfaces
(`camera.PixelFormat`) return their IntEnum and take it, an int, or an entry's name; a member of
another enumeration type is refused.
"""
import enum
import keyword

import PyTav
from . import _errors

_made = {}


def member_name(enumeration, constant):
    """PixelFormat_Mono8 is PixelFormat.Mono8 (the stub generator names members by the same rule)."""
    prefix = enumeration + '_'
    name = constant[len(prefix):] if constant.startswith(prefix) else constant
    if not name.isidentifier():
        return constant
    return name + '_' if keyword.iskeyword(name) else name


def enumeration(name):
    """The IntEnum of the enumeration type `name` (made once)."""
    made = _made.get(name)
    if made is None:
        constants = PyTav._ENUMERATIONS[name].split()
        members = {}
        for constant in constants:
            members.setdefault(member_name(name, constant), getattr(PyTav, constant))
        made = enum.IntEnum(name, list(members.items()), module='PyTav')
        made.__doc__ = f'The entries of the {name} enumeration type (IntEnum of its module constants).'
        _made[name] = made
        setattr(PyTav, name, made)
    return made


def _entry_value(kind, value):
    """`value` as its entry's int: a member of `kind`, an int, or an entry's name."""
    if type(value) is int:
        return value
    if isinstance(value, enum.Enum):
        if type(value) is not kind:
            raise TypeError(f'{kind.__name__} entry expected, got {type(value).__name__}.{value.name}')
        return int(value)
    if isinstance(value, str):
        member = kind.__members__.get(value) or kind.__members__.get(member_name(kind.__name__, value))
        if member is None:
            import difflib
            closest = difflib.get_close_matches(value, list(kind.__members__), n=3)
            hint = f'; closest: {", ".join(closest)}' if closest else ''
            raise _errors.specific_error(PyTav.TAVRIN_ERR_INVALID_PARAMETER,
                                         f'{kind.__name__} has no entry {value!r}{hint}')
        return int(member)
    converted = _errors.python_numbers(value)
    return converted[0] if converted else value  # the module's own error for anything else


def typed(cls, name):
    """Makes the typed enumeration interface `cls` (of the enumeration type `name`) speak its IntEnum."""
    set_value, get_value, call = cls.SetValue, cls.GetValue, cls.__call__

    def SetValue(self, Value, *args):
        """Sets the feature to an entry: a member of this enumeration's IntEnum, its int value,
        or its name ("Mono8").

        C++: void SetValue(EnumT Value, bool Verify = true)"""
        if type(Value) is not int:
            Value = _entry_value(enumeration(name), Value)
        try:
            return set_value(self, Value, *args)
        except NotImplementedError:
            raise _errors.no_matching_overload(
                f'{type(self).__name__}.SetValue(Value: {name} | int | str, Verify: bool = True)', (Value,) + args) from None

    def GetValue(self, *args):
        """The current entry, as a member of this enumeration's IntEnum (an int when the camera
        reports a value the SDK has no name for).

        C++: EnumT GetValue(bool Verify = false, bool IgnoreCache = false)"""
        try:
            return _as_member(name, get_value(self, *args))
        except NotImplementedError:
            raise _errors.no_matching_overload(
                f'{type(self).__name__}.GetValue(Verify: bool = False, IgnoreCache: bool = False)', args) from None

    def __call__(self):
        """The current entry, as GetValue() gives it.

        C++: EnumT operator()()"""
        return _as_member(name, call(self))

    cls.SetValue, cls.GetValue, cls.__call__ = SetValue, GetValue, __call__


def _as_member(name, value):
    try:
        return enumeration(name)(value)
    except ValueError:
        return value
