// Binding, firmware-update family (the SDK side is sdk/update/): what the descriptions cannot
// say of the updater's entry points, its argument vector and its callback addresses.
#pragma once

#include <Python.h>

namespace pytav
{
    // Each is entered with the interpreter lock released (the wrapper's) and takes it only to
    // read its Python argument; the updater runs without it.

    // `arguments`: a wrapped `char **` (passed as it is, counted up to its first null entry), or
    // a list or tuple whose items are str, wrapped `char *` or None (a null entry).
    int UpdateFirmwareConsole(PyObject* arguments);
    // `address`: an int holding the address of a native function of the callback's type, 0 for
    // none. A value that is no such int raises the interpreter's own conversion error.
    void SetProgressCallback(PyObject* address);
    void SetMessageCallback(PyObject* address);
}
