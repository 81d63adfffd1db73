// The parts of the handler classes and the log record that are not inline.
#include "Tavrin/DeviceEventHandler.h"
#include "Tavrin/EventHandler.h"
#include "Tavrin/LoggingEventData.h"

namespace Tavrin
{
    // A default handler's event type is unknown until SetEventType gives it one.
    EventHandler::EventHandler() : m_eventType(TAVRIN_EVENT_UNKNOWN) {}
    // A copy is a new handler: it is registered nowhere and handles no event yet.
    EventHandler::EventHandler(const EventHandler& other) : m_eventType(other.m_eventType) {}
    // Only the event type is copied; this handler's payload fields are left as they are.
    EventHandler& EventHandler::operator=(const EventHandler& other)
    {
        m_eventType = other.m_eventType;
        return *this;
    }
    EventHandler::~EventHandler() = default;

    EventType EventHandler::GetEventType() const { return m_eventType; }
    void EventHandler::SetEventType(EventType eventType) { m_eventType = eventType; }
    size_t EventHandler::GetEventPayloadDataSize() const { return m_payloadSize; }
    const void* EventHandler::GetEventPayloadData() const { return m_payload; }

    uint64_t IDeviceEventHandler::GetDeviceEventId() const { return m_eventId; }
    GenICam::gcstring IDeviceEventHandler::GetDeviceEventName() const { return m_eventName; }

    // Each string argument is taken by value and moved into its field.
    LoggingEventData::LoggingEventData(std::string category, TavrinLogLevel priority, std::string timestamp,
                                       std::string ndc, std::string threadName, std::string message)
        : m_category(std::move(category)), m_priority(priority), m_timestamp(std::move(timestamp)),
          m_ndc(std::move(ndc)), m_threadName(std::move(threadName)), m_message(std::move(message))
    {
    }

    // Maps the priority to an upper-case level name; any value outside the nine listed levels
    // yields "NOTSET".
    const char* LoggingEventData::GetPriorityName() const
    {
        switch (m_priority)
        {
        case LOG_LEVEL_OFF: return "OFF";
        case LOG_LEVEL_FATAL: return "FATAL";
        case LOG_LEVEL_ALERT: return "ALERT";
        case LOG_LEVEL_CRIT: return "CRIT";
        case LOG_LEVEL_ERROR: return "ERROR";
        case LOG_LEVEL_WARN: return "WARN";
        case LOG_LEVEL_NOTICE: return "NOTICE";
        case LOG_LEVEL_INFO: return "INFO";
        case LOG_LEVEL_DEBUG: return "DEBUG";
        default: return "NOTSET";
        }
    }

    // A null event yields an empty weak pointer, which always reports expired; otherwise it
    // watches the record's own lifetime token.
    std::weak_ptr<const void> LifetimeOf(const LoggingEventData* event) noexcept
    {
        return event ? event->m_lifetime.Get() : std::weak_ptr<const void>{};
    }
}
