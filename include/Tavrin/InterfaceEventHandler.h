// Told when a camera arrives at or leaves an interface (or any interface, on the system).
#pragma once

#include "Tavrin/DeviceArrivalEventHandler.h"
#include "Tavrin/DeviceRemovalEventHandler.h"

namespace Tavrin
{
    class IInterfaceEventHandler : public IDeviceArrivalEventHandler, public IDeviceRemovalEventHandler
    {
    public:
        virtual ~IInterfaceEventHandler() = default;

    protected:
        IInterfaceEventHandler() { SetEventType(TAVRIN_EVENT_INTERFACE_ARRIVAL_REMOVAL); }
    };

    class InterfaceEventHandler : public IInterfaceEventHandler
    {
    public:
        virtual ~InterfaceEventHandler() = default;
        void OnDeviceArrival(uint64_t serialNumber) override = 0;
        void OnDeviceRemoval(uint64_t serialNumber) override = 0;

    protected:
        InterfaceEventHandler() { SetEventType(TAVRIN_EVENT_INTERFACE_ARRIVAL_REMOVAL); }
    };
}
