#include "Dispatch.h"

#include "CallFrame.h"

namespace pytav
{
    PyObject* Dispatch(const Dispatcher& d, PyObject* module, PyObject* const* args, Py_ssize_t nargs)
    {
        const int n = static_cast<int>(nargs);
        for (int c = 0; c < d.count; ++c)
        {
            const Candidate& candidate = d.candidates[c];
            if (candidate.argc != n)
                continue;
            int i = 0;
            while (i < n && candidate.checks[i](args[i]))
                ++i;
            if (i == n)
                return candidate.variant(module, args, nargs);
        }
        if (d.comparison)
            Py_RETURN_NOTIMPLEMENTED;
        LockState locked;
        PyErr_SetString(PyExc_NotImplementedError, d.message);
        return nullptr;
    }
}
