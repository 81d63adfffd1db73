// Overload dispatch: pick the first variant whose argument count and kinds fit.
#pragma once

#include "Runtime.h"

namespace pytav
{
    using KindCheck = bool (*)(PyObject*);
    // A wrapper: positional arguments as a vector (METH_FASTCALL).
    using Wrapper = PyObject* (*)(PyObject* module, PyObject* const* args, Py_ssize_t nargs);

    struct Candidate
    {
        Wrapper variant;
        int argc;
        const KindCheck* checks;
    };

    struct Dispatcher
    {
        const char* name;
        const char* message;  // the full "Wrong number or type of arguments ..." text
        const Candidate* candidates;
        int count;
        bool comparison;       // no fit: return NotImplemented instead of raising
    };

    PyObject* Dispatch(const Dispatcher& d, PyObject* module, PyObject* const* args, Py_ssize_t nargs);
}
