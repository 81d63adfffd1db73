// Common base of every event handler that the system, interfaces and cameras call back.
#pragma once

#include <cstddef>
#include <memory>

#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    class EventHandler
    {
    public:
        virtual ~EventHandler();

        EventType GetEventType() const;
        void SetEventType(EventType eventType);

        // The raw payload of the event being handled (device events carry their data here);
        // valid only while the handler's callback runs.
        size_t GetEventPayloadDataSize() const;
        const void* GetEventPayloadData() const;

    protected:
        // Handler classes set their type in their constructor body: EventHandler is a virtual
        // base, constructed by the most derived class.
        EventHandler();
        EventHandler(const EventHandler& other);
        EventHandler& operator=(const EventHandler& other);

    private:
        friend class EventPayloadScope;
        EventType m_eventType;
        const void* m_payload = nullptr;
        size_t m_payloadSize = 0;
    };
}
