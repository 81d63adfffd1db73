// Aravis reports errors as GError; the SDK as Tavrin::Exception.
#pragma once

#include <exception>
#include <string_view>

#include <glib.h>

namespace Tavrin::GenApi::Internal
{
    // Keeps an exception raised below Aravis (in a port) for the thread's next ThrowError.
    void ParkException(std::exception_ptr exception);

    // Throws the parked exception if there is one, else the Tavrin::Exception matching error
    // (which is freed), naming the node.
    [[noreturn]] void ThrowError(GError* error, std::string_view nodeName);

    inline void Check(GError* error, std::string_view nodeName)
    {
        if (error) [[unlikely]]
            ThrowError(error, nodeName);
    }
}
