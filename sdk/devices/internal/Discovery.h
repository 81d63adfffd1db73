// Which cameras exist, by the process's settings:
//   TAVRIN_SIMULATED_CAMERAS  how many simulated cameras appear (default 1; 0 for none)
//   TAVRIN_TRANSPORTS         transports to enumerate, comma-separated among sim, u3v, gev
//                             (default "sim,u3v"; "gev" broadcasts GigE Vision discovery on
//                             every network interface, so it is never on by default)
//   TAVRIN_GEV_ADDRESSES      GigE Vision cameras to reach by unicast, comma-separated IPv4
//                             addresses (whatever TAVRIN_TRANSPORTS says)
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sdk/devices/internal/DeviceInfo.h"

namespace Tavrin::Detail
{
    struct DiscoverySettings
    {
        unsigned int simulatedCameras = 1;
        bool simulated = true;
        bool usb3Vision = true;
        bool gigEVisionBroadcast = false;
        std::vector<std::string> gigEVisionAddresses;

        static DiscoverySettings FromEnvironment();
    };

    // Interface ids, one per transport.
    inline constexpr const char* SimulatedInterfaceId = "Tavrin-Simulated";
    inline constexpr const char* GigEVisionInterfaceId = "Tavrin-GigEVision";
    inline constexpr const char* USB3VisionInterfaceId = "Tavrin-USB3Vision";

    class Discovery
    {
    public:
        explicit Discovery(DiscoverySettings settings);

        const DiscoverySettings& Settings() const { return m_settings; }
        std::vector<std::string> InterfaceIds() const;
        // Every camera reachable now. `open` lists the ids of cameras this process holds open:
        // a GigE Vision camera we control answers no probe, yet is there.
        std::vector<DeviceInfo> Enumerate(const std::set<std::string>& open);

    private:
        std::vector<DeviceInfo> Simulated();
        std::vector<DeviceInfo> FromAravis(const char* protocol, const char* interfaceName);
        std::vector<DeviceInfo> ByAddress(const std::set<std::string>& open);

        const DiscoverySettings m_settings;
    };

    // The simulated camera models live for the whole process, so that user sets and files
    // survive a camera's DeInit and the system's release, as they would on a real camera.
    std::shared_ptr<Sim::SimulatedCamera> SimulatedCameraModel(const std::string& serialNumber);
}
