/*
 * Tries each candidate in order and calls the first whose argc equals nargs and whose checks all
 * accept, passing the values they stored in matched; otherwise raises NotImplementedError with the
 * dispatcher's message.
 */
#include "Dispatch.h"

#include "CallFrame.h"

namespace pytav
{
    PyObject* Dispatch(const Dispatcher& d, PyObject*, PyObject* const* args, Py_ssize_t nargs)
    {
        const int n = static_cast<int>(nargs);
        Matched matched[kMaxDispatchedArguments];
        for (int c = 0; c < d.count; ++c)
        {
            const Candidate& candidate = d.candidates[c];
            if (candidate.argc != n)
                continue;
            int i = 0;
            while (i < n && candidate.checks[i](args[i], matched[i]))
                ++i;
            if (i == n)
                return candidate.variant(matched, args, nargs);
        }
        // Lets Python try the reflected comparison.
        if (d.comparison)
            Py_RETURN_NOTIMPLEMENTED;
        LockState locked;
        PyErr_SetString(PyExc_NotImplementedError, d.message);
        return nullptr;
    }
}
