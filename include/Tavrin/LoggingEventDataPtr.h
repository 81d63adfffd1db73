// Reference-counted handle of a log record.
#pragma once

#include <cstddef>

#include "Tavrin/BasePtr.h"
#include "Tavrin/LoggingEventData.h"

namespace Tavrin
{
    // Unlike the image and interface handles, this header includes the full record class, so
    // dereferencing a handle needs no further include.
    class LoggingEventDataPtr : public BasePtr<LoggingEventData>
    {
    public:
        LoggingEventDataPtr() noexcept = default;
        LoggingEventDataPtr(std::nullptr_t) noexcept {}
        // Lets a literal 0 become a handle; BasePtr decides what any other value does.
        LoggingEventDataPtr(int mustBeNull) : BasePtr<LoggingEventData>(mustBeNull) {}
        LoggingEventDataPtr(long mustBeNull) : BasePtr<LoggingEventData>(mustBeNull) {}
        LoggingEventDataPtr(const BasePtr<LoggingEventData>& other) : BasePtr<LoggingEventData>(other) {}
        // Explicit, so a shared_ptr never becomes a log-record handle implicitly; ownership is
        // moved into the handle.
        explicit LoggingEventDataPtr(std::shared_ptr<LoggingEventData> record) noexcept
            : BasePtr<LoggingEventData>(std::move(record)) {}
    };
}
