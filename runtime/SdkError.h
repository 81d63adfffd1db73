// The SDK exceptions that the binding's own code raises (an allocation that failed, an argument
// that is not a numpy array), recorded as the binding's so they reach Python as any SDK error.
#pragma once

#include "Tavrin/Exception.h"

namespace pytav
{
    [[noreturn]] inline void RaiseSdkError(int line, const char* function, const char* message, Tavrin::Error code)
    {
        throw Tavrin::Exception(line, "PyTav_wrap", function, __DATE__, __TIME__, message, code);
    }
}
