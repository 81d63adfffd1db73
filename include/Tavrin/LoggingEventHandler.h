// Receives the SDK's log records at or above the system's logging threshold, on the thread
// that logged them.
#pragma once

#include "Tavrin/EventHandler.h"
#include "Tavrin/LoggingEventDataPtr.h"

namespace Tavrin
{
    class ILoggingEventHandler : public virtual EventHandler
    {
    public:
        virtual ~ILoggingEventHandler() = default;
        virtual void OnLogEvent(LoggingEventDataPtr loggingEventDataPtr) = 0;

    protected:
        ILoggingEventHandler() { SetEventType(TAVRIN_EVENT_LOGGING_EVENT); }
    };

    class LoggingEventHandler : public ILoggingEventHandler
    {
    public:
        virtual ~LoggingEventHandler() = default;
        void OnLogEvent(LoggingEventDataPtr loggingEventDataPtr) override = 0;

    protected:
        LoggingEventHandler() { SetEventType(TAVRIN_EVENT_LOGGING_EVENT); }
    };
}
