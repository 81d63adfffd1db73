// Binding, image family (the SDK side is sdk/image/).
// Images over the pixels of a numpy array: Image::Create copies them, ResetImage uses the
// array's memory in place for as long as the image does.
#pragma once

#include <Python.h>

#include "Tavrin/Image.h"

namespace pytav
{
    // `pData` must be a C-contiguous numpy array holding at least the bytes the call reads (the
    // geometry's, or dataSize); otherwise the SDK exception raised names `function`.
    Tavrin::ImagePtr CreateFromArray(size_t width, size_t height, size_t offsetX, size_t offsetY,
                                     Tavrin::PixelFormatEnums pixelFormat, PyObject* pData, const char* function);
    Tavrin::ImagePtr CreateFromArray(size_t width, size_t height, size_t offsetX, size_t offsetY,
                                     Tavrin::PixelFormatEnums pixelFormat, PyObject* pData,
                                     Tavrin::PayloadTypeInfoIDs dataPayloadType, size_t dataSize,
                                     const char* function);

    // The image keeps a reference to the array until it stops using its memory.
    void ResetImageOverArray(Tavrin::IImage& image, size_t width, size_t height, size_t offsetX, size_t offsetY,
                             Tavrin::PixelFormatEnums pixelFormat, PyObject* pData, const char* function);
    void ResetImageOverArray(Tavrin::IImage& image, size_t width, size_t height, size_t offsetX, size_t offsetY,
                             Tavrin::PixelFormatEnums pixelFormat, PyObject* pData,
                             Tavrin::PayloadTypeInfoIDs dataPayloadType, size_t dataSize, const char* function);
}
