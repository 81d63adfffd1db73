// Told when a camera appears (found by the discovery poller or by UpdateCameras).
#pragma once

#include <cstdint>

#include "Tavrin/EventHandler.h"

namespace Tavrin
{
    class IDeviceArrivalEventHandler : public virtual EventHandler
    {
    public:
        virtual ~IDeviceArrivalEventHandler() = default;
        // The serial number as a number: decimal serials as they read, others hashed.
        virtual void OnDeviceArrival(uint64_t serialNumber) = 0;

    protected:
        IDeviceArrivalEventHandler() { SetEventType(TAVRIN_EVENT_ARRIVAL_REMOVAL); }
    };

    class DeviceArrivalEventHandler : public IDeviceArrivalEventHandler
    {
    public:
        virtual ~DeviceArrivalEventHandler() = default;
        void OnDeviceArrival(uint64_t serialNumber) override = 0;

    protected:
        DeviceArrivalEventHandler() { SetEventType(TAVRIN_EVENT_ARRIVAL_REMOVAL); }
    };
}
