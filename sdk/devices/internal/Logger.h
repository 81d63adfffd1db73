// The SDK's log: records with a category, a priority, a time stamp, the thread name and an
// optional context, delivered to the registered logging handlers at or above the threshold
// (a lower number is more severe: LOG_LEVEL_FATAL is 0, LOG_LEVEL_DEBUG 700).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Tavrin/LoggingEventHandler.h"

namespace Tavrin::Detail
{
    class Logger
    {
    public:
        static Logger& Instance();

        bool Enabled(TavrinLogLevel level) const noexcept
        {
            const int threshold = m_threshold.load(std::memory_order_relaxed);
            return threshold != LOG_LEVEL_OFF && level <= threshold && m_hasHandlers.load(std::memory_order_relaxed);
        }
        void Log(TavrinLogLevel level, std::string_view category, std::string message, std::string ndc = {});

        void SetThreshold(TavrinLogLevel level) noexcept { m_threshold = level; }
        TavrinLogLevel Threshold() const noexcept { return static_cast<TavrinLogLevel>(m_threshold.load()); }
        void Register(LoggingEventHandler& handler);
        void Unregister(LoggingEventHandler& handler);
        void UnregisterAll();

    private:
        std::atomic<int> m_threshold{LOG_LEVEL_ERROR};
        std::atomic<bool> m_hasHandlers{false};
        std::mutex m_mutex;
        std::vector<LoggingEventHandler*> m_handlers;
    };

    // Logs only when someone listens at that level, so building the message costs nothing
    // otherwise.
#define TAVRIN_LOG(level, category, message, ...)                                                    \
    do                                                                                                \
    {                                                                                                 \
        auto& tavrinLogger = ::Tavrin::Detail::Logger::Instance();                                    \
        if (tavrinLogger.Enabled(level))                                                              \
            tavrinLogger.Log(level, category, message __VA_OPT__(, ) __VA_ARGS__);                     \
    } while (false)

    // Names the calling thread in log records (at most 15 characters survive).
    void NameThisThread(const std::string& name);
}
