// Receives the events a camera reports (exposure end, errors, ...), by name.
#pragma once

#include <cstdint>

#include "TavGenApi/GCString.h"
#include "Tavrin/EventHandler.h"

namespace Tavrin
{
    class IDeviceEventHandler : public virtual EventHandler
    {
    public:
        virtual ~IDeviceEventHandler() = default;
        virtual void OnDeviceEvent(GenICam::gcstring eventName) = 0;
        // The id and name of the event being delivered.
        virtual uint64_t GetDeviceEventId() const;
        virtual GenICam::gcstring GetDeviceEventName() const;

    protected:
        IDeviceEventHandler() { SetEventType(TAVRIN_EVENT_DEVICE); }

    private:
        friend class DeviceEventScope;
        uint64_t m_eventId = 0;
        GenICam::gcstring m_eventName;
    };

    class DeviceEventHandler : public IDeviceEventHandler
    {
    public:
        virtual ~DeviceEventHandler() = default;
        void OnDeviceEvent(GenICam::gcstring eventName) override = 0;

    protected:
        DeviceEventHandler() { SetEventType(TAVRIN_EVENT_DEVICE); }
    };
}
