// Overload dispatch: pick the first variant whose argument count and kinds fit, and hand it the
// objects the tests already converted.
#pragma once

#include "ConversionTraits.h"

namespace pytav
{
    // A dispatcher tests each argument with the test of its trait; a trait whose test is a full
    // conversion (a wrapped object's) keeps what it found, and the variant takes it as it is.
    template <class Trait>
    bool Fits(PyObject* o, Matched& matched)
    {
        if constexpr (requires { Trait::Match(o, matched); })
            return Trait::Match(o, matched);
        else
        {
            matched.type = nullptr;
            return Trait::Check(o);
        }
    }

    using KindCheck = bool (*)(PyObject*, Matched&);
    // A variant of a dispatcher: positional arguments as a vector, and what the tests converted.
    using Variant = PyObject* (*)(const Matched* matched, PyObject* const* args, Py_ssize_t nargs);

    // The generator refuses a dispatched variant with more arguments.
    inline constexpr int kMaxDispatchedArguments = 16;

    struct Candidate
    {
        Variant variant;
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
