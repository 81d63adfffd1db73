/*
 * Raises the call frame's Python errors for a wrong argument count, a failed conversion or a null
 * reference; argument positions are shown counting from 1.
 */
#include "CallFrame.h"

namespace pytav
{
    bool CheckCount(Py_ssize_t given, const char* name, Py_ssize_t count)
    {
        // Otherwise, for name f, count 1 and given 2, the TypeError reads "f expected 1 argument,
        // got 2"; the name is cut at 200 characters.
        if (given == count)
            return true;
        // The host's own tuple-unpacking message.
        PyErr_Format(PyExc_TypeError, "%.200s expected %zd argument%s, got %zd", name, count, count == 1 ? "" : "s",
                     given);
        return false;
    }

    void ArgumentError(const Site& site, int index, int code)
    {
        // Taken whether or not the caller already holds the lock, since setting a Python error
        // needs it.
        LockState locked;
        PyErr_Format(ConversionErrorClass(code), "in method '%s', argument %d of type '%s'", site.name, index + 1,
                     site.types[index]);
    }

    void NullReferenceError(const Site& site, int index)
    {
        LockState locked;
        PyErr_Format(PyExc_ValueError, "invalid null reference in method '%s', argument %d of type '%s'", site.name,
                     index + 1, site.types[index]);
    }
}
