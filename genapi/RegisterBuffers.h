// Binding part of the GenApi family: register contents as numpy arrays of bytes.
#pragma once

#include <Python.h>

#include <cstdint>

#include "TavGenApi/IRegister.h"

namespace pytav
{
    // A new one-dimensional uint8 array of `length` bytes read from the register. Entered with
    // the interpreter lock released; the array is made before the SDK fills it.
    PyObject* ReadRegister(Tavrin::GenApi::IRegister& reg, int64_t length, bool verify, bool ignoreCache);
    // Writes the bytes of `buffer`: a one-dimensional uint8 array is used as it is, any other
    // array or sequence is converted into one first.
    void WriteRegister(Tavrin::GenApi::IRegister& reg, PyObject* buffer, bool verify);
}
