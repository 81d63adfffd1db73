/*
 * Finds cameras from sources chosen by environment settings: simulated models, GigE Vision
 * addresses queried by unicast, and Aravis enumeration of USB3 Vision devices or GigE Vision
 * broadcast. The Discovery constructor disables Aravis's GigE Vision and Fake interfaces.
 * FromAravis then enables only the interface it needs, under one process-wide mutex, and disables
 * GigE Vision again when done. Enumerate merges the sources in a fixed order and keeps the first
 * entry for each id. Simulated camera models are cached per serial number, so a camera keeps its
 * state across repeated enumerations.
 */
#include "sdk/devices/internal/Discovery.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include <arv.h>

#include "sdk/devices/internal/Gvcp.h"
#include "sdk/devices/internal/Logger.h"

namespace Tavrin::Detail
{
    namespace
    {
        // Splits on commas, trims spaces and tabs, and drops empty items; a null text gives an
        // empty list. For example, " sim, ,gev " gives {"sim", "gev"}. An all-blank item is
        // emptied by the first erase, and the second erase then has nothing to remove.
        std::vector<std::string> SplitList(const char* text)
        {
            std::vector<std::string> items;
            std::stringstream stream(text ? text : "");
            for (std::string item; std::getline(stream, item, ',');)
            {
                item.erase(0, item.find_first_not_of(" \t"));
                item.erase(item.find_last_not_of(" \t") + 1);
                if (!item.empty())
                    items.push_back(item);
            }
            return items;
        }

        // Aravis's interface list is process-wide: only one thread may switch it at a time.
        std::mutex& AravisListMutex()
        {
            static std::mutex mutex;
            return mutex;
        }
    }

    // Any setting whose variable is unset keeps the DiscoverySettings default.
    DiscoverySettings DiscoverySettings::FromEnvironment()
    {
        DiscoverySettings settings;
        if (const char* count = std::getenv("TAVRIN_SIMULATED_CAMERAS"))
        {
            char* end = nullptr;
            const unsigned long value = std::strtoul(count, &end, 10);
            // The count must parse to the end. A valid count is capped at 64, so "100" gives 64.
            // Any text that does not parse, such as "3x", falls back to one camera.
            settings.simulatedCameras = (end != count && *end == '\0') ? static_cast<unsigned int>(std::min(value, 64ul)) : 1;
        }
        if (const char* transports = std::getenv("TAVRIN_TRANSPORTS"))
        {
            // Setting the variable turns all three sources off, then turns on only the listed
            // ones. Unknown names are ignored, so an empty value disables them all. Explicit GigE
            // Vision addresses are not affected.
            settings.simulated = settings.usb3Vision = settings.gigEVisionBroadcast = false;
            for (const std::string& name : SplitList(transports))
            {
                if (name == "sim")
                    settings.simulated = true;
                else if (name == "u3v")
                    settings.usb3Vision = true;
                else if (name == "gev")
                    settings.gigEVisionBroadcast = true;
            }
        }
        // Read every time; an unset variable gives an empty list.
        settings.gigEVisionAddresses = SplitList(std::getenv("TAVRIN_GEV_ADDRESSES"));
        return settings;
    }

    // Models are created on first request and never removed, so the same serial always maps to the
    // same instance. The mutex guards the map against concurrent callers.
    std::shared_ptr<Sim::SimulatedCamera> SimulatedCameraModel(const std::string& serialNumber)
    {
        static std::mutex mutex;
        static std::map<std::string, std::shared_ptr<Sim::SimulatedCamera>> models;
        std::lock_guard lock(mutex);
        auto& model = models[serialNumber];
        if (!model)
            model = std::make_shared<Sim::SimulatedCamera>(serialNumber);
        return model;
    }

    Discovery::Discovery(DiscoverySettings settings) : m_settings(std::move(settings))
    {
        // Aravis enables GigE Vision discovery by default, and opening any device by id may
        // run it: off until a setting asks for it.
        std::lock_guard lock(AravisListMutex());
        arv_disable_interface("GigEVision");
        arv_disable_interface("Fake");
    }

    std::vector<std::string> Discovery::InterfaceIds() const
    {
        std::vector<std::string> ids;
        if (m_settings.simulated)
            ids.push_back(SimulatedInterfaceId);
        // The GigE Vision interface is listed when either broadcast or explicit addresses are
        // configured.
        if (m_settings.gigEVisionBroadcast || !m_settings.gigEVisionAddresses.empty())
            ids.push_back(GigEVisionInterfaceId);
        if (m_settings.usb3Vision)
            ids.push_back(USB3VisionInterfaceId);
        return ids;
    }

    // Sources run in the order simulated, addresses, USB3 Vision, broadcast, and the first device
    // seen with a given id wins. A broadcast hit on a listed address has the same "Tavrin-GEV-"
    // id, so the address entry is kept.
    std::vector<DeviceInfo> Discovery::Enumerate(const std::set<std::string>& open)
    {
        std::vector<DeviceInfo> devices;
        auto append = [&](std::vector<DeviceInfo> more) {
            for (DeviceInfo& info : more)
            {
                const bool known = std::any_of(devices.begin(), devices.end(), [&](const DeviceInfo& d) { return d.id == info.id; });
                if (!known)
                    devices.push_back(std::move(info));
            }
        };
        if (m_settings.simulated)
            append(Simulated());
        if (!m_settings.gigEVisionAddresses.empty())
            append(ByAddress(open));
        if (m_settings.usb3Vision)
            append(FromAravis("USB3Vision", "USB3Vision"));
        if (m_settings.gigEVisionBroadcast)
            append(FromAravis("GigEVision", "GigEVision"));
        return devices;
    }

    std::vector<DeviceInfo> Discovery::Simulated()
    {
        std::vector<DeviceInfo> devices;
        for (unsigned int i = 0; i < m_settings.simulatedCameras; ++i)
        {
            DeviceInfo info;
            info.transport = Transport::Simulated;
            // Serials count up from 24000001, so the third camera (i = 2) gets serial "24000003"
            // and id "Tavrin-Sim-24000003".
            info.serialNumber = std::to_string(24000001 + i);
            info.id = "Tavrin-Sim-" + info.serialNumber;
            info.vendor = "Tavrin";
            info.model = "Tavrin Simulated Camera";
            info.version = "2.4.0.144";
            info.interfaceId = SimulatedInterfaceId;
            info.simulated = SimulatedCameraModel(info.serialNumber);
            devices.push_back(std::move(info));
        }
        return devices;
    }

    std::vector<DeviceInfo> Discovery::FromAravis(const char* protocol, const char* interfaceName)
    {
        // The lock is held across enabling, the list update and the final disable, so no other
        // thread sees a half-switched interface list.
        std::lock_guard lock(AravisListMutex());
        // Only the asked-for interface may look: GigE Vision discovery broadcasts.
        for (const char* name : {"Fake", "GigEVision", "USB3Vision"})
            if (std::string(name) == interfaceName)
                arv_enable_interface(name);
            else
                arv_disable_interface(name);
        arv_update_device_list();
        std::vector<DeviceInfo> devices;
        for (unsigned int i = 0; i < arv_get_n_devices(); ++i)
        {
            const char* deviceProtocol = arv_get_device_protocol(i);
            // Matches on the first four characters of the requested protocol ("GigE" or "USB3")
            // anywhere in the device's protocol string. Devices with a null protocol are skipped.
            if (!deviceProtocol || std::string(deviceProtocol).find(std::string(protocol).substr(0, 4)) == std::string::npos)
                continue;
            DeviceInfo info;
            // Any protocol other than "GigEVision" is treated as USB3 Vision.
            info.transport = std::string(protocol) == "GigEVision" ? Transport::GigEVision : Transport::USB3Vision;
            info.id = arv_get_device_id(i) ? arv_get_device_id(i) : "";
            info.serialNumber = arv_get_device_serial_nbr(i) ? arv_get_device_serial_nbr(i) : "";
            info.vendor = arv_get_device_vendor(i) ? arv_get_device_vendor(i) : "";
            info.model = arv_get_device_model(i) ? arv_get_device_model(i) : "";
            info.address = arv_get_device_address(i) ? arv_get_device_address(i) : "";
            info.interfaceId = info.transport == Transport::GigEVision ? GigEVisionInterfaceId : USB3VisionInterfaceId;
            // GigE Vision ids are rebuilt from the address in the same form ByAddress uses, so
            // Enumerate's duplicate check merges the two.
            if (info.transport == Transport::GigEVision)
                info.id = "Tavrin-GEV-" + info.address;
            devices.push_back(std::move(info));
        }
        // Nothing else in the process may broadcast behind our back.
        arv_disable_interface("GigEVision");
        return devices;
    }

    std::vector<DeviceInfo> Discovery::ByAddress(const std::set<std::string>& open)
    {
        std::vector<DeviceInfo> devices;
        for (const std::string& address : m_settings.gigEVisionAddresses)
        {
            DeviceInfo info;
            info.transport = Transport::GigEVision;
            info.address = address;
            info.id = "Tavrin-GEV-" + address;
            info.interfaceId = GigEVisionInterfaceId;
            // Cameras already open are not identified again, so their entry carries only the
            // address and id.
            if (open.count(info.id))
            {
                // Ours: its identity is known already. Only the network's word that nobody listens
                // at the address makes it gone; silence may be a lossy link (Aravis's heartbeat
                // decides then).
                if (Gvcp::Probe(address, std::chrono::milliseconds(200)) != Gvcp::Presence::Gone)
                    devices.push_back(std::move(info));
                continue;
            }
            // A camera that is not open must answer a discovery request within 300 ms. A silent
            // address is logged at debug level and skipped.
            const auto identity = Gvcp::Discover(address, std::chrono::milliseconds(300));
            if (!identity)
            {
                TAVRIN_LOG(LOG_LEVEL_DEBUG, "Tavrin.Discovery", "No GigE Vision camera answers at " + address + ".");
                continue;
            }
            // The identity comes from the camera's reply rather than from Aravis.
            info.serialNumber = identity->serialNumber;
            info.vendor = identity->vendor;
            info.model = identity->model;
            info.version = identity->version;
            devices.push_back(std::move(info));
        }
        return devices;
    }
}
