// Binding, image family (the SDK side is sdk/image/).
// numpy arrays over image pixels. Each call returns a new read-only array that owns one private
// copy of the image data, so the image's later reuse or release never shows through it.
#pragma once

#include <Python.h>

#include "Tavrin/IImage.h"

namespace pytav
{
    // Both are entered with the interpreter lock released (the wrapper's) and take it only for
    // their numpy work. Errors are SDK exceptions; a numpy failure returns null with its error.

    // (height, width) for one channel, (height, width, channels) for more, described to numpy
    // by the image's own row stride.
    PyObject* ShapedImageArray(const Tavrin::IImage& image);
    // Every byte of the image as one dimension of the element type of its integer type.
    PyObject* FlatImageArray(const Tavrin::IImage& image);
}
