// The SDK errors that the binding's own code raises (an allocation that failed, an argument that
// is not a numpy array, an object that is gone), recorded as the binding's so they reach Python as
// any SDK error. Two forms, for the two places such code runs: inside a wrapper's frame, where a
// C++ exception is translated on the way out (RaiseSdkError), and where the interpreter lock is
// held and the caller returns null to Python (SetSdkError).
#pragma once

#include <Python.h>

#include "Tavrin/Exception.h"

namespace pytav
{
    [[noreturn]] inline void RaiseSdkError(int line, const char* function, const char* message, Tavrin::Error code)
    {
        throw Tavrin::Exception(line, "PyTav_wrap", function, __DATE__, __TIME__, message, code);
    }

    // Sets `error` as TavrinException, with the class attributes that say what it was; null.
    PyObject* SetTavrinException(const Tavrin::Exception& error);

    inline PyObject* SetSdkError(int line, const char* function, const char* message, Tavrin::Error code)
    {
        return SetTavrinException(Tavrin::Exception(line, "PyTav_wrap", function, __DATE__, __TIME__, message, code));
    }
}
