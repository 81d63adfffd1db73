// Aravis reports errors as GError; the SDK as Tavrin::Exception.
#pragma once

#include <exception>
#include <string_view>
#include <type_traits>

#include <glib.h>

#include "sdk/genapi/internal/AravisLog.h"

namespace Tavrin::GenApi::Internal
{
    // Keeps an exception raised below Aravis (in a port) for the thread's next ThrowError.
    void ParkException(std::exception_ptr exception);

    // Throws the parked exception if there is one, else the Tavrin::Exception matching error
    // (which is freed), naming the node.
    [[noreturn]] void ThrowError(GError* error, std::string_view nodeName);

    // Throws the error of a call that made Aravis raise a GLib critical.
    [[noreturn]] void ThrowCritical(GError* error, std::string_view nodeName);

    inline void Check(GError* error, std::string_view nodeName)
    {
        if (error) [[unlikely]]
            ThrowError(error, nodeName);
    }

    // Calls an Aravis function that reports through a trailing GError** and turns its error
    // into the exception naming the node: ArvCall(name, arv_gc_integer_get_min, gc).
    template <class Function, class... Args>
    inline auto ArvCall(std::string_view nodeName, Function function, Args... args)
    {
        GError* error = nullptr;
        AravisCallScope scope;
        if constexpr (std::is_void_v<std::invoke_result_t<Function, Args..., GError**>>)
        {
            function(args..., &error);
            if (AravisMessagePending()) [[unlikely]]
                ThrowCritical(error, nodeName);
            Check(error, nodeName);
        }
        else
        {
            auto result = function(args..., &error);
            if (AravisMessagePending()) [[unlikely]]
                ThrowCritical(error, nodeName);
            Check(error, nodeName);
            return result;
        }
    }
}
