// One record of the SDK's log, as handed to logging event handlers.
#pragma once

#include <string>

#include "Tavrin/ObjectLifetime.h"
#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    class LoggingEventData
    {
    public:
        LoggingEventData(std::string category, TavrinLogLevel priority, std::string timestamp,
                         std::string ndc, std::string threadName, std::string message);
        virtual ~LoggingEventData() = default;

        const char* GetCategoryName() const { return m_category.c_str(); }
        int GetPriority() const { return m_priority; }
        const char* GetPriorityName() const;
        // ISO 8601 with microseconds, UTC.
        const char* GetTimestamp() const { return m_timestamp.c_str(); }
        // Nested diagnostic context: the camera or object the record is about, if any.
        const char* GetNDC() const { return m_ndc.c_str(); }
        const char* GetThreadName() const { return m_threadName.c_str(); }
        const char* GetLogMessage() const { return m_message.c_str(); }

    private:
        std::string m_category;
        int m_priority;
        std::string m_timestamp;
        std::string m_ndc;
        std::string m_threadName;
        std::string m_message;
        ObjectLifetime m_lifetime;
        friend std::weak_ptr<const void> LifetimeOf(const LoggingEventData* event) noexcept;
    };
}
