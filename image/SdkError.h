// The SDK exceptions that the image family's own code raises, recorded as the binding's.
#pragma once

#include "Tavrin/Exception.h"

namespace pytav
{
    [[noreturn]] inline void RaiseSdkError(int line, const char* function, const char* message, Tavrin::Error code)
    {
        throw Tavrin::Exception(line, "PyTav_wrap", function, __DATE__, __TIME__, message, code);
    }
}
