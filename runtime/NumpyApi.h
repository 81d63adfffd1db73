// numpy's C API for the binding's hand-written code, through the table imported at module start,
// and the runtime's one way of handing C++ memory to numpy. Include this instead of numpy's headers.
#pragma once

#include <Python.h>

#define PY_ARRAY_UNIQUE_SYMBOL pytav_numpy_api
#define NO_IMPORT_ARRAY
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

namespace pytav
{
    enum class ArrayAccess
    {
        ReadOnly,  // a copy of memory that stays the SDK's: a writeable array would pretend to write through
        Writeable,
    };

    // With the interpreter lock held: a new array of `elementType` owning a copy of the `size`
    // bytes at `data`, laid out by `dims` and `strides` (null strides: C order); or null with the
    // error set (the SDK's out-of-memory error naming `function` when the copy cannot be made).
    PyObject* NewOwnedArray(int elementType, int nd, npy_intp* dims, npy_intp* strides, const void* data, size_t size,
                            ArrayAccess access, const char* function);
}
