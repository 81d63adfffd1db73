"""Plain records: LibraryVersion, ActionCommandResult, Version_t."""
import pytest

import _PyTav
from PyTav import ActionCommandResult, LibraryVersion, Version_t


@pytest.mark.parametrize('cls, fields', [
    (LibraryVersion, ['major', 'minor', 'type', 'build']),
    (ActionCommandResult, ['DeviceAddress', 'Status']),
    (Version_t, ['Major', 'Minor', 'SubMinor']),
])
def test_new_records_are_zero_filled_and_owned(cls, fields):
    r = cls()
    assert [getattr(r, f) for f in fields] == [0] * len(fields)
    assert r.this.own() is True
    r.this.disown()  # Version_t has no destructor: keep the leak report out of the test output


@pytest.mark.parametrize('cls, field, ok, too_big, ctype', [
    (LibraryVersion, 'build', 2**32 - 1, 2**32, 'unsigned int'),
    (Version_t, 'Major', 65535, 65536, 'uint16_t'),
    (ActionCommandResult, 'Status', -2**31, 2**31, 'Tavrin::ActionCommandStatus'),
])
def test_field_ranges(cls, field, ok, too_big, ctype):
    r = cls()
    setattr(r, field, ok)
    assert getattr(r, field) == ok
    name = f'{cls.__name__}_{field}_set'
    with pytest.raises(OverflowError) as info:
        setattr(r, field, too_big)
    assert str(info.value) == f"in method '{name}', argument 2 of type '{ctype}'"
    with pytest.raises(TypeError) as info:
        setattr(r, field, 'x')
    assert str(info.value) == f"in method '{name}', argument 2 of type '{ctype}'"
    r.this.disown()


def test_status_field_takes_the_status_constants():
    r = ActionCommandResult()
    r.Status = _PyTav.ACTION_COMMAND_STATUS_ACTION_LATE
    assert r.Status == 0x8016
