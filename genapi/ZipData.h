// Binding part of the GenApi family: a zipped description handed over from Python memory.
#pragma once

#include <Python.h>

#include <cstddef>

#include "TavGenApi/INodeMapDyn.h"
#include "TavGenApi/NodeMap.h"

namespace pytav
{
    // Loads the first `zipSize` bytes of a bytes-like object (bytes, bytearray, a numpy array).
    // A raw address would let the SDK read as far as any size says; the object's own length
    // bounds the read instead. Entered with the interpreter lock released.
    void LoadZipData(Tavrin::GenApi::INodeMapDyn& map, PyObject* zipData, size_t zipSize);
    void LoadZipData(Tavrin::GenApi::NodeMap& map, PyObject* zipData, size_t zipSize);
}
