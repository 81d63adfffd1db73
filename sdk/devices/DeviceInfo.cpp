/*
 * Opens the Aravis device that a DeviceInfo describes, choosing how by its transport. A simulated
 * camera is built from its shared model. A GigE Vision camera is opened by unicast to its
 * configured address. A USB3 Vision camera is opened by id, with Aravis's GigE Vision interface
 * disabled first. Failures throw Tavrin exceptions that carry the GError text when there is one.
 * The file also turns a serial number into a stable 64-bit value and gives each transport its
 * short name.
 */
#include "sdk/devices/internal/DeviceInfo.h"

#include <algorithm>
#include <cctype>

#include "Tavrin/Exception.h"
#include "sdk/sim/internal/SimulatedDevice.h"

namespace Tavrin::Detail
{
    namespace
    {
        // Clears the held GObject when the scope ends, so the address objects are released both on
        // return and when a throw below unwinds.
        template <class T>
        struct GObjectRef
        {
            T* object;
            ~GObjectRef() { g_clear_object(&object); }
        };

        ArvDevice* OpenGigEVision(const std::string& address)
        {
            // Unicast to one address: no discovery broadcast, whatever the network. The
            // interface address is the loopback one for loopback cameras and "any" otherwise.
            GObjectRef<GInetAddress> device{g_inet_address_new_from_string(address.c_str())};
            // A string that GLib cannot parse as an address yields null and is reported as an
            // invalid parameter.
            if (!device.object)
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "'" + address + "' is not an IPv4 address.");
            GObjectRef<GInetAddress> local{g_inet_address_get_is_loopback(device.object)
                                               ? g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4)
                                               : g_inet_address_new_any(G_SOCKET_FAMILY_IPV4)};
            GError* error = nullptr;
            ArvDevice* opened = arv_gv_device_new(local.object, device.object, &error);
            if (!opened)
            {
                // The error may be null, so a fallback reason is used. The GError is freed before
                // the throw, so it does not leak.
                const std::string reason = error ? error->message : "unknown error";
                g_clear_error(&error);
                TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "Cannot open the GigE Vision camera at " + address + ": " + reason);
            }
            return opened;
        }

        ArvDevice* OpenById(const std::string& id)
        {
            GError* error = nullptr;
            arv_disable_interface("GigEVision"); // opening by id must not broadcast
            ArvDevice* opened = arv_open_device(id.c_str(), &error);
            if (!opened)
            {
                const std::string reason = error ? error->message : "device not found";
                g_clear_error(&error);
                TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "Cannot open camera '" + id + "': " + reason);
            }
            return opened;
        }
    }

    ArvDevice* OpenDevice(const DeviceInfo& info)
    {
        switch (info.transport)
        {
        case Transport::Simulated: return Sim::NewSimulatedDevice(info.simulated);
        case Transport::GigEVision: return OpenGigEVision(info.address);
        case Transport::USB3Vision: return OpenById(info.id);
        }
        // Reached only for a Transport value outside the three handled cases.
        TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "Unknown transport.");
    }

    // An all-digit serial of 1 to 19 characters is read as decimal, so "24000001" gives 24000001.
    // Nineteen digits always fit in uint64_t, so stoull cannot overflow. Any other serial is
    // hashed instead.
    uint64_t SerialNumberValue(const std::string& serialNumber)
    {
        if (!serialNumber.empty() && serialNumber.size() <= 19 &&
            std::all_of(serialNumber.begin(), serialNumber.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::stoull(serialNumber);
        uint64_t hash = 14695981039346656037ull; // FNV-1a: stable across runs and builds
        for (unsigned char c : serialNumber)
            hash = (hash ^ c) * 1099511628211ull;
        return hash;
    }

    // These short names are the same tokens that TAVRIN_TRANSPORTS accepts in discovery. Any other
    // value yields "".
    const char* TransportName(Transport transport)
    {
        switch (transport)
        {
        case Transport::Simulated: return "sim";
        case Transport::GigEVision: return "gev";
        case Transport::USB3Vision: return "u3v";
        }
        return "";
    }
}
