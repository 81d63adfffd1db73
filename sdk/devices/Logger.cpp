/*
 * Collects log records from the SDK and from Aravis into one process-wide Logger and passes each
 * record to the registered LoggingEventHandler objects. Instance creates the singleton on first
 * use and, once only, routes Aravis's log sink into TAVRIN_LOG, with GLib levels mapped by
 * LevelOf. Log copies the handler list under m_mutex, stamps the record with a UTC timestamp and
 * the calling thread's name, and calls the handlers without holding the lock. Register, Unregister
 * and UnregisterAll edit that list under the same lock. NameThisThread sets the thread name that
 * later records report.
 */
#include "sdk/devices/internal/Logger.h"

#include <cxxabi.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include <pthread.h>

#include "Tavrin/Exception.h"
#include "sdk/genapi/internal/AravisLog.h"

namespace Tavrin::Detail
{
    namespace
    {
        // Formats the current UTC time as ISO 8601 with microseconds. strftime writes the 19
        // characters up to the seconds, and snprintf appends the fraction and Z at that offset. A
        // time 1234 microseconds past a whole second ends in ".001234Z", and the 28 characters fit
        // the 40-byte buffer.
        std::string TimestampNow()
        {
            const auto now = std::chrono::system_clock::now();
            const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
            std::tm utc{};
            gmtime_r(&seconds, &utc);
            char text[40];
            const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
            std::snprintf(text + length, sizeof text - length, ".%06lldZ", static_cast<long long>(micros));
            return text;
        }

        // Returns the calling thread's pthread name, or an empty string when the lookup fails.
        std::string ThreadName()
        {
            char name[32] = {};
            if (pthread_getname_np(pthread_self(), name, sizeof name) != 0)
                return {};
            return name;
        }
    }

    namespace
    {
        // Picks the most severe bit present. Error or critical gives error, warning gives warn,
        // and message or info gives info. Debug, or any other flag, gives debug.
        TavrinLogLevel LevelOf(GLogLevelFlags level)
        {
            if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL))
                return LOG_LEVEL_ERROR;
            if (level & G_LOG_LEVEL_WARNING)
                return LOG_LEVEL_WARN;
            if (level & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO))
                return LOG_LEVEL_INFO;
            return LOG_LEVEL_DEBUG;
        }
    }

    Logger& Logger::Instance()
    {
        static Logger logger;
        // Aravis's own messages and the node maps' warnings are the SDK's log records, in the
        // categories "Aravis" and "GenApi".
        static const bool routed = [] {
            // The initializer of this function-local static runs once, even when first calls
            // happen at the same time, so the sink is installed a single time.
            GenApi::Internal::SetAravisLogSink([](GLogLevelFlags level, std::string_view category, std::string_view message) {
                TAVRIN_LOG(LevelOf(level), category, std::string(message));
            });
            return true;
        }();
        (void)routed;
        return logger;
    }

    void Logger::Log(TavrinLogLevel level, std::string_view category, std::string message, std::string ndc)
    {
        // Copies the handler pointers under the lock and calls them after releasing it, so a
        // handler may register, unregister or log again. A handler removed in the meantime can
        // still receive this record.
        std::vector<LoggingEventHandler*> handlers;
        {
            std::lock_guard lock(m_mutex);
            handlers = m_handlers;
        }
        // With no handlers the record is never built, so neither the clock nor the thread name is
        // read.
        if (handlers.empty())
            return;
        const LoggingEventDataPtr record(std::make_shared<LoggingEventData>(
            std::string(category), level, TimestampNow(), std::move(ndc), ThreadName(), std::move(message)));
        for (LoggingEventHandler* handler : handlers)
        {
            try
            {
                handler->OnLogEvent(record);
            }
            catch (const abi::__forced_unwind&)
            {
                throw; // the thread is being ended (the interpreter shuts down under a handler): let it
            }
            catch (...)
            {
                // A failing handler must not break the operation that logged.
            }
        }
    }

    void Logger::Register(LoggingEventHandler& handler)
    {
        std::lock_guard lock(m_mutex);
        // Each handler may be registered once; registering it again throws, and so does
        // unregistering an unknown one. The list holds raw pointers, so the caller must keep each
        // handler alive until it is unregistered.
        if (std::find(m_handlers.begin(), m_handlers.end(), &handler) != m_handlers.end())
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The logging event handler is already registered.");
        m_handlers.push_back(&handler);
        m_hasHandlers = true;
    }

    void Logger::Unregister(LoggingEventHandler& handler)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find(m_handlers.begin(), m_handlers.end(), &handler);
        if (it == m_handlers.end())
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The logging event handler is not registered.");
        m_handlers.erase(it);
        m_hasHandlers = !m_handlers.empty();
    }

    void Logger::UnregisterAll()
    {
        std::lock_guard lock(m_mutex);
        m_handlers.clear();
        m_hasHandlers = false;
    }

    // Linux limits thread names to 15 characters plus the terminator, so longer names are cut to
    // their first 15 characters.
    void NameThisThread(const std::string& name) { pthread_setname_np(pthread_self(), name.substr(0, 15).c_str()); }
}
