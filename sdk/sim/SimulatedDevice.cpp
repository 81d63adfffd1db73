/*
 * Makes a GObject subclass of ArvDevice whose memory and register calls go to a SimulatedCamera,
 * so Aravis code can drive the simulator like a real device. NewSimulatedDevice creates the
 * instance and stores the camera in it; tav_sim_device_class_init installs the callbacks; Finalize
 * releases what the instance holds. Register access is 4-byte memory access, and a failed camera
 * call turns the camera's reason text into a GError. The GenICam tree is parsed on first request
 * under the shared Aravis parser lock. Stream creation always fails.
 */
#include "sdk/sim/internal/SimulatedDevice.h"

#include <string>

#include "sdk/core/internal/AravisParser.h"
#include "sdk/sim/internal/CameraXml.h"

namespace
{
    struct TavSimDevice
    {
        // Must stay the first member: Self and Finalize reinterpret an ArvDevice* or GObject* as
        // this struct, which only works if the parent sits at offset zero.
        ArvDevice parent;
        // Held through a heap-allocated shared_ptr because GObject allocates instances without
        // running C++ constructors or destructors. It is null until NewSimulatedDevice sets it,
        // and the memory callbacks dereference it unchecked, so they need an instance made by
        // NewSimulatedDevice.
        std::shared_ptr<Tavrin::Sim::SimulatedCamera>* camera;
        // Null until the first GetGenicam call; this instance holds one reference, which Finalize
        // drops.
        ArvGc* genicam;
    };

    struct TavSimDeviceClass
    {
        ArvDeviceClass parent_class;
    };

    GType tav_sim_device_get_type();
    // Generates tav_sim_device_get_type and tav_sim_device_parent_class, and needs the
    // tav_sim_device_init and tav_sim_device_class_init functions below.
    G_DEFINE_TYPE(TavSimDevice, tav_sim_device, ARV_TYPE_DEVICE)

    TavSimDevice* Self(ArvDevice* device) { return reinterpret_cast<TavSimDevice*>(device); }

    // Always returns FALSE, so a callback can return it directly. The reason goes in as a "%s"
    // argument, so any '%' in it prints literally.
    gboolean Fail(GError** error, const std::string& reason)
    {
        g_set_error(error, ARV_DEVICE_ERROR, ARV_DEVICE_ERROR_PROTOCOL_ERROR, "%s", reason.c_str());
        return FALSE;
    }

    gboolean ReadMemory(ArvDevice* device, guint64 address, guint32 size, void* buffer, GError** error)
    {
        std::string reason;
        // When Read returns false, its reason text becomes the GError message.
        return (*Self(device)->camera)->Read(address, size, buffer, reason) ? TRUE : Fail(error, reason);
    }

    gboolean WriteMemory(ArvDevice* device, guint64 address, guint32 size, void* buffer, GError** error)
    {
        std::string reason;
        return (*Self(device)->camera)->Write(address, size, buffer, reason) ? TRUE : Fail(error, reason);
    }

    gboolean ReadRegister(ArvDevice* device, guint64 address, guint32* value, GError** error)
    {
        // One register is sizeof(guint32) = 4 bytes read from the same address space as memory.
        return ReadMemory(device, address, sizeof *value, value, error);
    }

    gboolean WriteRegister(ArvDevice* device, guint64 address, guint32 value, GError** error)
    {
        // The value parameter is a local copy, so its address can be passed as the write buffer.
        return WriteMemory(device, address, sizeof value, &value, error);
    }

    const char* GetGenicamXml(ArvDevice*, size_t* size)
    {
        const std::string_view xml = Tavrin::Sim::CameraXml();
        *size = xml.size();
        return xml.data();
    }

    ArvGc* GetGenicam(ArvDevice* device)
    {
        TavSimDevice* self = Self(device);
        if (!self->genicam)
        {
            const std::string_view xml = Tavrin::Sim::CameraXml();
            // The lock serializes arv_gc_new with every other user of AravisParserLock.
            std::lock_guard lock(Tavrin::Detail::AravisParserLock());
            self->genicam = arv_gc_new(device, xml.data(), xml.size());
        }
        return self->genicam;
    }

    // Fails with ARV_DEVICE_ERROR_NOT_CONNECTED and returns null for every call.
    ArvStream* CreateStream(ArvDevice*, ArvStreamCallback, void*, GDestroyNotify, GError** error)
    {
        // Frames of the simulated camera reach the SDK through its own frame sink.
        g_set_error(error, ARV_DEVICE_ERROR, ARV_DEVICE_ERROR_NOT_CONNECTED, "The simulated camera has no Aravis stream");
        return nullptr;
    }

    void Finalize(GObject* object)
    {
        TavSimDevice* self = reinterpret_cast<TavSimDevice*>(object);
        // Does nothing when GetGenicam was never called, because genicam is then null.
        g_clear_object(&self->genicam);
        // Deleting the heap shared_ptr drops this device's reference. The camera itself is
        // destroyed only if no other shared_ptr still holds it. Deleting null does nothing.
        delete self->camera;
        self->camera = nullptr;
        // Chained to the parent last, after this class's own members are released.
        G_OBJECT_CLASS(tav_sim_device_parent_class)->finalize(object);
    }

    void tav_sim_device_init(TavSimDevice* self)
    {
        // Set explicitly so Finalize behaves the same for an instance that never received a
        // camera.
        self->camera = nullptr;
        self->genicam = nullptr;
    }

    void tav_sim_device_class_init(TavSimDeviceClass* klass)
    {
        G_OBJECT_CLASS(klass)->finalize = Finalize;
        ArvDeviceClass* device = ARV_DEVICE_CLASS(klass);
        device->create_stream = CreateStream;
        device->get_genicam_xml = GetGenicamXml;
        device->get_genicam = GetGenicam;
        device->read_memory = ReadMemory;
        device->write_memory = WriteMemory;
        device->read_register = ReadRegister;
        device->write_register = WriteRegister;
    }
}

namespace Tavrin::Sim
{
    ArvDevice* NewSimulatedDevice(std::shared_ptr<SimulatedCamera> camera)
    {
        // The camera pointer is still null at this point, so it must be set before any read or
        // write reaches the device.
        auto* self = static_cast<TavSimDevice*>(g_object_new(tav_sim_device_get_type(), nullptr));
        // The caller's shared_ptr is moved into the heap copy that Finalize deletes.
        self->camera = new std::shared_ptr<SimulatedCamera>(std::move(camera));
        return ARV_DEVICE(self);
    }

    SimulatedCamera* SimulatedCameraOf(ArvDevice* device)
    {
        // The type check makes this return null for any ArvDevice that is not a simulated one, so
        // callers can probe any device with it.
        if (!device || !G_TYPE_CHECK_INSTANCE_TYPE(device, tav_sim_device_get_type()))
            return nullptr;
        // The raw pointer stays valid at least while this device keeps its reference to the
        // camera.
        return Self(device)->camera->get();
    }
}
