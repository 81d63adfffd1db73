// Companion module: zero-copy, read-only views of image pixels through the buffer protocol.
#pragma once

#include <Python.h>

namespace pytav::extras
{
    // Adds `FrameView` (the view), `FrameExporter` (a base class whose instances export the
    // pixels of the image handle they are) and `view(image)` to the module.
    bool AddFrameView(PyObject* module);
}
