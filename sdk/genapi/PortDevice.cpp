/*
 * Wraps a Tavrin IPort in an Aravis device subclass so that the Aravis GenICam engine reads and
 * writes device memory through that port. The GObject class init routes the four memory and
 * register slots to local callbacks. Each callback goes through Guarded, which takes the port from
 * the instance, runs the access, and turns any exception into a GError after parking it.
 * NewPortDevice creates an instance bound to a port, SetPortDevicePort rebinds it, and
 * IsPortDevice tells these devices apart from other Aravis devices.
 */
#include "sdk/genapi/internal/PortDevice.h"

#include <cstring>
#include <exception>

#include "sdk/genapi/internal/ArvError.h"
#include "Tavrin/Exception.h"

namespace
{
    // Instance layout for the GObject type. The ArvDevice member must come first so that casts
    // between the two pointer types line up. port may be null until one is set, and Guarded then
    // reports a failed access.
    struct TavPortDevice
    {
        ArvDevice parent;
        Tavrin::GenApi::IPort* port;
    };

    struct TavPortDeviceClass
    {
        ArvDeviceClass parent_class;
    };

    // Forward declaration needed by Self and by the code that G_DEFINE_TYPE generates.
    GType tav_port_device_get_type();
    G_DEFINE_TYPE(TavPortDevice, tav_port_device, ARV_TYPE_DEVICE)

    TavPortDevice* Self(ArvDevice* device) { return G_TYPE_CHECK_INSTANCE_CAST(device, tav_port_device_get_type(), TavPortDevice); }

    // Exceptions must not cross Aravis's C frames: the port's exception is parked and thrown
    // again once Aravis has returned.
    template <class Access>
    gboolean Guarded(ArvDevice* device, GError** error, Access access)
    {
        try
        {
            // A missing port is thrown like any port error, so the catch below handles both cases
            // the same way.
            auto* port = Self(device)->port;
            if (!port)
                TAVRIN_THROW(Tavrin::GENICAM_ERR_ACCESS, "No port is connected to the node map");
            access(*port);
            return TRUE;
        }
        catch (...)
        {
            Tavrin::GenApi::Internal::ParkException(std::current_exception());
            // The GError text is generic on purpose; the real error is the exception parked on the
            // line before.
            g_set_error(error, ARV_DEVICE_ERROR, ARV_DEVICE_ERROR_TRANSFER_ERROR, "port access failed");
            return FALSE;
        }
    }

    gboolean ReadMemory(ArvDevice* device, guint64 address, guint32 size, void* buffer, GError** error)
    {
        // address becomes a signed 64-bit offset for IPort, and buffer must hold at least size
        // bytes.
        return Guarded(device, error, [&](Tavrin::GenApi::IPort& port) { port.Read(buffer, static_cast<int64_t>(address), size); });
    }

    gboolean WriteMemory(ArvDevice* device, guint64 address, guint32 size, void* buffer, GError** error)
    {
        return Guarded(device, error, [&](Tavrin::GenApi::IPort& port) { port.Write(buffer, static_cast<int64_t>(address), size); });
    }

    gboolean ReadRegister(ArvDevice* device, guint64 address, guint32* value, GError** error)
    {
        // Register access is a 4-byte memory access straight into value, with no byte-order
        // conversion here.
        return ReadMemory(device, address, sizeof *value, value, error);
    }

    gboolean WriteRegister(ArvDevice* device, guint64 address, guint32 value, GError** error)
    {
        // value is a by-value copy, so its address stays valid for the whole synchronous write.
        return WriteMemory(device, address, sizeof value, &value, error);
    }

    // A new instance has no port; any access before NewPortDevice or SetPortDevicePort sets one
    // fails in Guarded.
    void tav_port_device_init(TavPortDevice* self) { self->port = nullptr; }

    void tav_port_device_class_init(TavPortDeviceClass* klass)
    {
        ArvDeviceClass* device = ARV_DEVICE_CLASS(klass);
        // Only these four ArvDevice slots are set here.
        device->read_memory = ReadMemory;
        device->write_memory = WriteMemory;
        device->read_register = ReadRegister;
        device->write_register = WriteRegister;
    }
}

namespace Tavrin::GenApi::Internal
{
    ArvDevice* NewPortDevice(IPort* port)
    {
        // g_object_new returns a full reference owned by the caller.
        auto* device = static_cast<TavPortDevice*>(g_object_new(tav_port_device_get_type(), nullptr));
        device->port = port;
        return ARV_DEVICE(device);
    }

    void SetPortDevicePort(ArvDevice* device, IPort* port) { Self(device)->port = port; }

    bool IsPortDevice(ArvDevice* device)
    {
        // The null check comes first so that the type check never receives a null instance.
        return device && G_TYPE_CHECK_INSTANCE_TYPE(device, tav_port_device_get_type());
    }
}
