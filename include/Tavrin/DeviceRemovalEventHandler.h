// Told when a camera disappears (unplugged, lost its connection, or gone at UpdateCameras).
#pragma once

#include <cstdint>

#include "Tavrin/EventHandler.h"

namespace Tavrin
{
    class IDeviceRemovalEventHandler : public virtual EventHandler
    {
    public:
        virtual ~IDeviceRemovalEventHandler() = default;
        // The serial number as a number: decimal serials as they read, others hashed.
        virtual void OnDeviceRemoval(uint64_t serialNumber) = 0;

    protected:
        IDeviceRemovalEventHandler() { SetEventType(TAVRIN_EVENT_ARRIVAL_REMOVAL); }
    };

    class DeviceRemovalEventHandler : public IDeviceRemovalEventHandler
    {
    public:
        virtual ~DeviceRemovalEventHandler() = default;
        void OnDeviceRemoval(uint64_t serialNumber) override = 0;

    protected:
        DeviceRemovalEventHandler() { SetEventType(TAVRIN_EVENT_ARRIVAL_REMOVAL); }
    };
}
