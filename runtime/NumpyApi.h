// numpy's C API for the binding's hand-written code, through the table imported at module start.
// Include this instead of numpy's headers.
#pragma once

#include <Python.h>

#define PY_ARRAY_UNIQUE_SYMBOL pytav_numpy_api
#define NO_IMPORT_ARRAY
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
