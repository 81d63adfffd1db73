// Binding, image family (the SDK side is sdk/devices/): the stream buffers a program gives a
// camera out of its own memory.
#pragma once

#include <Python.h>

#include <cstdint>

#include "Tavrin/ICameraBase.h"

namespace pytav
{
    // Python hands over writable bytes-like objects (a bytearray, a numpy array), never raw
    // addresses: the camera writes frames into them for as long as it streams, so a size larger
    // than the memory behind it would let every frame write past its end. Each object's own
    // length bounds the size given for it. The objects stay held, and so cannot be resized or
    // freed, until the process ends: images taken from them may outlive the camera's use of them.
    // Entered with the interpreter lock released.

    // One block that the camera cuts into payload-sized buffers; `totalSize` of its bytes at most.
    void SetUserBuffers(Tavrin::ICameraBase& camera, PyObject* pMemBuffers, uint64_t totalSize);
    // The first `bufferCount` objects of a sequence, `bufferSize` bytes of each at most.
    void SetUserBuffers(Tavrin::ICameraBase& camera, PyObject* ppMemBuffers, uint64_t bufferCount,
                        uint64_t bufferSize);
}
