// What discovery knows of a camera before anyone opens it, and how to open it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <arv.h>

#include "sdk/sim/internal/SimulatedCamera.h"

namespace Tavrin::Detail
{
    enum class Transport
    {
        Simulated,
        GigEVision,
        USB3Vision
    };

    struct DeviceInfo
    {
        Transport transport = Transport::Simulated;
        std::string id;          // unique: the camera's GetUniqueID and TL DeviceID
        std::string serialNumber;
        std::string vendor;
        std::string model;
        std::string version;
        std::string address;     // GigE Vision: the camera's IPv4 address
        std::string interfaceId;
        std::shared_ptr<Sim::SimulatedCamera> simulated;
    };

    // A new reference to the opened device; throws TAVRIN_ERR_NOT_AVAILABLE when the camera
    // cannot be reached.
    ArvDevice* OpenDevice(const DeviceInfo& info);

    // Serial numbers as the arrival and removal events carry them: decimal serials read as
    // numbers, any other serial as a stable 64-bit hash of its text.
    uint64_t SerialNumberValue(const std::string& serialNumber);

    const char* TransportName(Transport transport);
}
