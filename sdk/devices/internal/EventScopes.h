// What a handler may read about the event it is being called for, set for the call's
// duration.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Tavrin/DeviceEventHandler.h"

namespace Tavrin
{
    // Points the handler's payload at `data` only while the handler is being called. The bytes are
    // not copied, so `data` must outlive the scope. On exit the payload becomes null with size
    // zero.
    class EventPayloadScope
    {
    public:
        EventPayloadScope(EventHandler& handler, const void* data, size_t size) : m_handler(handler)
        {
            m_handler.m_payload = data;
            m_handler.m_payloadSize = size;
        }
        ~EventPayloadScope()
        {
            m_handler.m_payload = nullptr;
            m_handler.m_payloadSize = 0;
        }
        EventPayloadScope(const EventPayloadScope&) = delete;
        EventPayloadScope& operator=(const EventPayloadScope&) = delete;

    private:
        EventHandler& m_handler;
    };

    // Unlike EventPayloadScope, this has no destructor, so the handler keeps the id and name after
    // the scope ends.
    class DeviceEventScope
    {
    public:
        DeviceEventScope(IDeviceEventHandler& handler, uint64_t id, const GenICam::gcstring& name)
        {
            handler.m_eventId = id;
            handler.m_eventName = name;
        }
    };
}
