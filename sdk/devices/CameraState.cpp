/*
 * Runs one camera's lifecycle. Init opens the Aravis device and its node map. Acquisition streams
 * through a Stream fed either by the simulated camera or by an ArvStreamProducer. Teardown happens
 * in DeInit, or begins when control is lost. The recursive m_mutex guards the device, the node map
 * and the streaming flags; m_deviceHandlerMutex and m_callbackMutex separately guard the device
 * handler list and the removal callback, so event delivery and removal do not take m_mutex. The
 * atomic m_valid is cleared only by MarkRemoved, after which DeInit releases the device through
 * ReleaseAside. Calls run Init, BeginAcquisition, GetNextImage, EndAcquisition, then DeInit; the
 * destructor runs DeInit itself.
 */
#include "sdk/devices/internal/CameraState.h"

#include <cxxabi.h>
#include <algorithm>
#include <utility>

#include "TavGenApi/ICommand.h"
#include "TavGenApi/IInteger.h"
#include "Tavrin/Exception.h"
#include "sdk/devices/internal/EventScopes.h"
#include "sdk/devices/internal/Gvcp.h"
#include "sdk/devices/internal/Logger.h"
#include "sdk/devices/internal/ReleaseAside.h"
#include "sdk/sim/internal/CameraXml.h"

namespace Tavrin::Detail
{
    namespace
    {
        constexpr const char* Category = "Tavrin.Camera";
    }

    // m_stream is built from m_info.id, which relies on m_info being declared ahead of m_stream,
    // since members initialize in declaration order.
    CameraState::CameraState(DeviceInfo info)
        : m_info(std::move(info)), m_stream(std::make_shared<Stream>(m_info.id)), m_tlDevice(MakeTLDeviceMap()),
          m_tlStream(MakeTLStreamMap())
    {
        // The stream outlives no camera state: it is stopped, and its producer joined, first.
        m_stream->SetDeviceEventCallback([this](uint64_t id, const char* name) { DeliverDeviceEvent(id, name); });
    }

    CameraState::~CameraState()
    {
        try
        {
            // DeInit can throw, for instance while another thread is stopping acquisition, and a
            // destructor must not let that escape.
            DeInit();
        }
        catch (...)
        {
            // A camera that vanished may refuse even the goodbye.
        }
    }

    void CameraState::SetRemovalCallback(std::function<void()> onRemoved)
    {
        // Set under its own mutex so that MarkRemoved, which can run on Aravis's heartbeat thread,
        // can copy it safely while it changes.
        std::lock_guard lock(m_callbackMutex);
        m_onRemoved = std::move(onRemoved);
    }

    void CameraState::RequireValid() const
    {
        // Every accessor checks this first, so a removed camera reports that it was removed rather
        // than that it is not initialized.
        if (!m_valid)
            TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "Camera " + m_info.serialNumber + " has been removed.");
    }

    void CameraState::RequireInitialized() const
    {
        RequireValid();
        if (!m_deviceMap)
            TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "Camera " + m_info.serialNumber + " is not initialized.");
    }

    void CameraState::Init()
    {
        std::lock_guard lock(m_mutex);
        RequireValid();
        // A second Init changes nothing and keeps the existing device and node map.
        if (m_deviceMap)
            return;
        // GigE Vision control messages are UDP: Aravis retries each one, but reading a whole
        // description over a link that loses many packets can still fail somewhere. Opening is
        // idempotent, so it is tried again; a camera that answers yet cannot be opened is
        // reported as a link problem.
        const int attempts = m_info.transport == Transport::GigEVision ? 4 : 1;
        ArvDevice* device = nullptr;
        // The loop ends either with an open device or with the last failed attempt rethrowing its
        // error.
        for (int attempt = 1; !device; ++attempt)
        {
            try
            {
                device = OpenDevice(m_info);
                arv_device_set_range_check_policy(device, ARV_RANGE_CHECK_POLICY_ENABLE);
                m_deviceMap = GenApi::Internal::CreateNodeMapForDevice(device);
            }
            catch (const std::exception& error)
            {
                // A device that opened, but whose node map failed, is released before the next
                // attempt, so no attempt keeps its device.
                if (device)
                    g_clear_object(&device);
                if (attempt < attempts)
                {
                    TAVRIN_LOG(LOG_LEVEL_WARN, Category, std::string("Opening failed, trying again: ") + error.what(),
                               m_info.id);
                    continue;
                }
                // After the last attempt, a half-second discovery probe separates two cases. A
                // camera that answers is reported as a lossy link, with the original error
                // appended. Otherwise the open error is rethrown unchanged.
                if (attempts > 1 && Gvcp::Discover(m_info.address, std::chrono::milliseconds(500)))
                    TAVRIN_THROW(TAVRIN_ERR_IO, "Camera " + m_info.serialNumber + " at " + m_info.address +
                                                    " answers but could not be opened in " + std::to_string(attempts) +
                                                    " attempts: the network link loses its control messages (" +
                                                    error.what() + ")");
                throw;
            }
        }
        m_device = device;
        // Simulated devices get no control-lost handler, so OnControlLost never runs for them.
        if (m_info.transport != Transport::Simulated)
            g_signal_connect(m_device, "control-lost", G_CALLBACK(&CameraState::OnControlLost), this);
        // Feature bindings attach only once the map exists; DeInit unbinds them before the map is
        // dropped.
        m_features.Bind(m_deviceMap.get());
        TAVRIN_LOG(LOG_LEVEL_INFO, Category, "Camera initialized.", m_info.id);
    }

    void CameraState::DeInit()
    {
        std::unique_lock lock(m_mutex);
        if (!m_deviceMap)
            return;
        // StopStreaming releases the lock midway and then uses the node map again, so DeInit
        // refuses to run rather than free the map beneath it.
        if (m_stopping)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "Acquisition is being stopped on another thread.");
        // Acquisition is stopped first, so the producer is gone before the map and device are
        // released.
        if (m_streaming)
            StopStreaming(lock);
        m_features.Bind(nullptr);
        m_deviceMap.reset();
        g_signal_handlers_disconnect_by_data(m_device, this);
        // A camera that is still present is released inline. One that vanished is handed to
        // ReleaseAside, as ArvStreamProducer does with its stream when the device is gone.
        if (m_valid)
            g_clear_object(&m_device);
        else
            ReleaseAside([device = std::exchange(m_device, nullptr)] { g_object_unref(device); });
        TAVRIN_LOG(LOG_LEVEL_INFO, Category, "Camera de-initialized.", m_info.id);
    }

    bool CameraState::IsInitialized() const
    {
        std::lock_guard lock(m_mutex);
        return m_deviceMap != nullptr;
    }

    void CameraState::OnControlLost(ArvDevice*, CameraState* self)
    {
        // Aravis's heartbeat thread. Over a link that loses packets a heartbeat can go unanswered
        // through all of Aravis's retries while the camera is there and still ours: asked again,
        // a camera that still grants control to its controller (this process) is not lost.
        if (self->m_info.transport == Transport::GigEVision && self->StillControlled())
        {
            TAVRIN_LOG(LOG_LEVEL_WARN, Category, "A heartbeat went unanswered; the camera is still under control.",
                       self->m_info.id);
            return;
        }
        TAVRIN_LOG(LOG_LEVEL_ERROR, Category, "Lost control of the camera.", self->m_info.id);
        self->MarkRemoved();
    }

    bool CameraState::StillControlled() const
    {
        constexpr uint32_t ControlChannelPrivilege = 0x0a00; // bit 0 exclusive, bit 1 control
        // Up to five probes of 200 ms each, about a second in all. A camera still silent after all
        // five counts as lost.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            std::optional<uint32_t> privilege;
            switch (Gvcp::Probe(m_info.address, std::chrono::milliseconds(200), ControlChannelPrivilege, &privilege))
            {
            case Gvcp::Presence::Gone: return false;
            // For example, a read value of 0x2 has a low bit set and returns true, while 0x0
            // returns false.
            case Gvcp::Presence::Answers: return !privilege || (*privilege & 0x3) != 0; // a refused read: someone controls it
            case Gvcp::Presence::Silent: break;
            }
        }
        return false;
    }

    void CameraState::MarkRemoved()
    {
        // The exchange lets only the first caller run the removal steps, however many threads
        // report the loss.
        if (m_valid.exchange(false))
        {
            m_stream->Stop(TAVRIN_ERR_NOT_AVAILABLE, "The camera has been removed.");
            std::function<void()> onRemoved;
            {
                std::lock_guard lock(m_callbackMutex);
                // The callback is copied out and run without its mutex, so it may call
                // SetRemovalCallback without deadlocking.
                onRemoved = m_onRemoved;
            }
            if (onRemoved)
                onRemoved();
        }
    }

    GenApi::INodeMap& CameraState::DeviceMap() const
    {
        std::lock_guard lock(m_mutex);
        RequireInitialized();
        // The reference outlives the lock and stays usable only until DeInit resets the map.
        return *m_deviceMap;
    }

    GenApi::EAccessMode CameraState::AccessMode() const
    {
        std::lock_guard lock(m_mutex);
        // A removed camera reports NA, an open one RW, and one that is present but not initialized
        // RO.
        if (!m_valid)
            return GenApi::NA;
        return m_deviceMap ? GenApi::RW : GenApi::RO;
    }

    std::string CameraState::GuiXml() const
    {
        std::lock_guard lock(m_mutex);
        RequireInitialized();
        size_t size = 0;
        const char* xml = arv_device_get_genicam_xml(m_device, &size);
        // The XML is copied with its explicit size, so it need not end in NUL; a null result gives
        // an empty string.
        return xml ? std::string(xml, size) : std::string();
    }

    // Called with m_mutex held and the map present. ignoreFailure swallows every exception,
    // including the missing-command one thrown just below.
    void CameraState::ExecuteDeviceCommand(const char* name, bool ignoreFailure)
    {
        try
        {
            auto* command = dynamic_cast<GenApi::ICommand*>(m_deviceMap->GetNode(name));
            if (!command)
                TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, std::string("The camera has no ") + name + " command.");
            command->Execute();
        }
        catch (...)
        {
            if (!ignoreFailure)
                throw;
        }
    }

    void CameraState::SetDeviceInteger(const char* name, int64_t value, bool ignoreFailure)
    {
        try
        {
            // A missing or non-integer node is skipped silently even when ignoreFailure is false;
            // only a failing SetValue can throw.
            if (auto* integer = dynamic_cast<GenApi::IInteger*>(m_deviceMap->GetNode(name)))
                integer->SetValue(value);
        }
        catch (...)
        {
            if (!ignoreFailure)
                throw;
        }
    }

    StreamSettings CameraState::MakeStreamSettings()
    {
        StreamSettings settings;
        auto* payload = dynamic_cast<GenApi::IInteger*>(m_deviceMap->GetNode("PayloadSize"));
        if (!payload)
            TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "The camera has no PayloadSize feature.");
        settings.payloadSize = static_cast<size_t>(payload->GetValue());
        // Auto mode uses AutoBufferCount; manual mode reads the atomic manual count at this
        // moment.
        settings.bufferCount = static_cast<size_t>(m_bufferCountMode == StreamBufferCountMode_Auto ? AutoBufferCount : m_bufferCountManual.load());
        settings.mode = static_cast<StreamBufferHandlingModeEnum>(m_handlingMode.load());
        settings.pixelFormats = ReadPixelFormatCodes(*m_deviceMap);
        if (m_ownership == BUFFER_OWNERSHIP_USER)
        {
            if (m_userBuffers.empty())
                TAVRIN_THROW(TAVRIN_ERR_INVALID_BUFFER, "Buffer ownership is the user's, but no user buffers were set.");
            // The user buffer list is copied into the settings, so the state keeps its own list
            // for the next start.
            settings.userBuffers = m_userBuffers;
        }
        return settings;
    }

    void CameraState::BeginAcquisition()
    {
        std::unique_lock lock(m_mutex);
        RequireInitialized();
        if (m_stopping)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "Acquisition is being stopped on another thread.");
        if (m_streaming)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "Acquisition has already been started.");
        // Parameters are locked before PayloadSize is read. A camera that lacks TLParamsLocked, or
        // refuses it, still starts.
        SetDeviceInteger("TLParamsLocked", 1, true);
        try
        {
            StreamSettings settings = MakeStreamSettings();
            if (m_info.simulated)
            {
                m_stream->Start(std::move(settings));
                // The simulated camera gets the stream as its sink only after Start; StopStreaming
                // clears the sink before the stream stops.
                m_info.simulated->SetFrameSink(m_stream.get());
            }
            else
                m_producer = std::make_unique<ArvStreamProducer>(m_device, m_stream, std::move(settings));
            m_streaming = true;
            ExecuteDeviceCommand("AcquisitionStart", false);
        }
        catch (...)
        {
            // Any failure, from reading the settings through AcquisitionStart, runs the full stop,
            // which unlocks TLParamsLocked and clears both flags.
            StopStreaming(lock);
            throw;
        }
        TAVRIN_LOG(LOG_LEVEL_INFO, Category, "Acquisition started.", m_info.id);
    }

    void CameraState::StopStreaming(std::unique_lock<std::recursive_mutex>& lock)
    {
        // m_stopping marks the window in which the lock is released below. BeginAcquisition,
        // EndAcquisition and DeInit refuse to run inside it.
        m_stopping = true;
        // AcquisitionStop is sent only to a camera that is present and open. Its failure is
        // ignored so the teardown always proceeds.
        if (m_deviceMap && m_valid)
            ExecuteDeviceCommand("AcquisitionStop", true);
        // The producer is moved out under the lock, so no other thread reaches it once its
        // destruction starts.
        std::unique_ptr<ArvStreamProducer> producer = std::move(m_producer);
        // A removed device sends the producer's destructor down its ReleaseAside path instead of
        // unreferencing Aravis objects inline.
        if (producer && !m_valid)
            producer->DeviceGone();
        // The producer's thread may be inside an image event handler that calls this camera
        // (GetNodeMap, IsStreaming...): it is waited for without the camera's lock.
        lock.unlock();
        if (m_info.simulated)
            m_info.simulated->SetFrameSink(nullptr);
        producer.reset();
        // For a real camera, the producer's destructor has already stopped the stream; this call
        // is what stops a simulated camera's stream.
        m_stream->Stop();
        // The lock is taken again before TLParamsLocked is cleared and both flags reset, so other
        // threads see the flags change together.
        lock.lock();
        if (m_deviceMap && m_valid)
            SetDeviceInteger("TLParamsLocked", 0, true);
        m_streaming = false;
        m_stopping = false;
    }

    void CameraState::EndAcquisition()
    {
        std::unique_lock lock(m_mutex);
        // This is refused while another thread is stopping, so only one thread runs StopStreaming
        // at a time.
        if (!m_streaming || m_stopping)
            TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "Acquisition has not been started.");
        StopStreaming(lock);
        TAVRIN_LOG(LOG_LEVEL_INFO, Category, "Acquisition stopped.", m_info.id);
    }

    bool CameraState::IsStreaming() const
    {
        std::lock_guard lock(m_mutex);
        // A removed camera reports false even though m_streaming stays set until it is stopped.
        return m_streaming && m_valid;
    }

    ImagePtr CameraState::GetNextImage(uint64_t timeoutMs, uint64_t streamId)
    {
        {
            std::lock_guard lock(m_mutex);
            RequireInitialized();
            // Only stream 0 exists, so stream 1, for example, throws before any wait begins.
            if (streamId != 0)
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The camera has one stream (0); stream " + std::to_string(streamId) + " does not exist.");
        }
        // Waits without the camera's lock, so EndAcquisition from another thread wakes it.
        return m_stream->Next(timeoutMs);
    }

    BufferOwnership CameraState::Ownership() const
    {
        std::lock_guard lock(m_mutex);
        return m_ownership;
    }

    void CameraState::SetOwnership(BufferOwnership ownership)
    {
        std::lock_guard lock(m_mutex);
        // Anything other than the two known modes is rejected, including arbitrary integers cast
        // to BufferOwnership.
        if (ownership != BUFFER_OWNERSHIP_SYSTEM && ownership != BUFFER_OWNERSHIP_USER)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown buffer ownership " + std::to_string(ownership) + ".");
        if (m_streaming)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "Buffer ownership cannot change while the camera streams.");
        m_ownership = ownership;
    }

    void CameraState::SetUserBuffers(std::vector<FrameBuffer> buffers, uint64_t bufferSize)
    {
        std::lock_guard lock(m_mutex);
        if (m_streaming)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "User buffers cannot change while the camera streams.");
        // Replaces the previous set entirely. The memory itself stays the caller's, and
        // BeginAcquisition copies this list into the stream settings.
        m_userBuffers = std::move(buffers);
        m_userBufferSize = bufferSize;
    }

    uint64_t CameraState::UserBufferCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_userBuffers.size();
    }

    uint64_t CameraState::UserBufferSize() const
    {
        std::lock_guard lock(m_mutex);
        return m_userBufferSize;
    }

    void CameraState::RegisterHandler(EventHandler& handler, const std::string& eventName)
    {
        // The lock order here is m_mutex, then m_deviceHandlerMutex. DeliverDeviceEvent takes only
        // the latter.
        std::lock_guard lock(m_mutex);
        if (auto* image = dynamic_cast<IImageEventHandler*>(&handler))
        {
            if (!eventName.empty())
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Image event handlers take no event name.");
            m_stream->AddHandler(*image);
            return;
        }
        if (auto* device = dynamic_cast<IDeviceEventHandler*>(&handler))
        {
            // The simulated camera reports its events; Aravis offers no event channel yet, so
            // a handler on another camera is kept but not called.
            std::lock_guard handlersLock(m_deviceHandlerMutex);
            // Duplicates are refused by handler pointer, even when the event name differs.
            for (const DeviceEventRegistration& registration : m_deviceHandlers)
                if (registration.handler == device)
                    TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The device event handler is already registered.");
            m_deviceHandlers.push_back({device, eventName});
            return;
        }
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "A camera takes image and device event handlers only.");
    }

    void CameraState::UnregisterHandler(EventHandler& handler)
    {
        std::lock_guard lock(m_mutex);
        // A handler that the Stream does not know falls through to the device list; one found in
        // neither list throws.
        if (auto* image = dynamic_cast<IImageEventHandler*>(&handler); image && m_stream->RemoveHandler(*image))
            return;
        if (auto* device = dynamic_cast<IDeviceEventHandler*>(&handler))
        {
            std::lock_guard handlersLock(m_deviceHandlerMutex);
            const auto it = std::find_if(m_deviceHandlers.begin(), m_deviceHandlers.end(),
                                         [device](const DeviceEventRegistration& r) { return r.handler == device; });
            if (it != m_deviceHandlers.end())
            {
                m_deviceHandlers.erase(it);
                return;
            }
        }
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The event handler is not registered with this camera.");
    }

    void CameraState::NotifyEventData(const char* eventName)
    {
        // Events arrive while the stream runs, and the stream is stopped before the map goes.
        if (!m_deviceMap)
            return;
        try
        {
            m_deviceMap->NotifyEventData(eventName);
        }
        catch (const abi::__forced_unwind&)
        {
            throw;
        }
        catch (const std::exception& e)
        {
            TAVRIN_LOG(LOG_LEVEL_ERROR, Category, std::string("A node callback failed: ") + e.what(), m_info.id);
        }
        catch (...)
        {
            TAVRIN_LOG(LOG_LEVEL_ERROR, Category, "A node callback failed.", m_info.id);
        }
    }

    void CameraState::DeliverDeviceEvent(uint64_t eventId, const char* eventName)
    {
        // The handlers are copied out and run without m_deviceHandlerMutex, so a registration
        // change made during delivery takes effect from the next event.
        std::vector<DeviceEventRegistration> handlers;
        {
            std::lock_guard lock(m_deviceHandlerMutex);
            handlers = m_deviceHandlers;
        }
        // The node map is told of the event before any handler runs.
        NotifyEventData(eventName);
        const GenICam::gcstring name(eventName);
        for (const DeviceEventRegistration& registration : handlers)
        {
            // For example, a registration for "ExposureEnd" skips an event named "FrameStart"; an
            // empty name takes every event.
            if (!registration.eventName.empty() && registration.eventName != eventName)
                continue;
            try
            {
                DeviceEventScope scope(*registration.handler, eventId, name);
                registration.handler->OnDeviceEvent(name);
            }
            catch (const abi::__forced_unwind&)
            {
                throw; // the thread is being ended (the interpreter shuts down under a handler): let it
            }
            catch (const std::exception& e)
            {
                TAVRIN_LOG(LOG_LEVEL_ERROR, Category, std::string("Device event handler failed: ") + e.what(), m_info.id);
            }
            catch (...)
            {
                TAVRIN_LOG(LOG_LEVEL_ERROR, Category, "Device event handler failed.", m_info.id);
            }
        }
    }

    void CameraState::ReadPort(uint64_t address, void* buffer, size_t size)
    {
        std::lock_guard lock(m_mutex);
        RequireInitialized();
        GError* error = nullptr;
        if (!arv_device_read_memory(m_device, address, static_cast<guint32>(size), buffer, &error))
        {
            // Aravis's message, or "unknown error" when none came back, goes into the thrown text.
            const std::string reason = error ? error->message : "unknown error";
            g_clear_error(&error);
            TAVRIN_THROW(TAVRIN_ERR_IO, "Port read at " + std::to_string(address) + " failed: " + reason);
        }
    }

    void CameraState::WritePort(uint64_t address, const void* buffer, size_t size)
    {
        std::lock_guard lock(m_mutex);
        RequireInitialized();
        GError* error = nullptr;
        if (!arv_device_write_memory(m_device, address, static_cast<guint32>(size), const_cast<void*>(buffer), &error))
        {
            const std::string reason = error ? error->message : "unknown error";
            g_clear_error(&error);
            TAVRIN_THROW(TAVRIN_ERR_IO, "Port write at " + std::to_string(address) + " failed: " + reason);
        }
        // Registers changed behind the node map's back.
        m_deviceMap->InvalidateNodes();
    }

    unsigned int CameraState::DiscoverMaxPacketSize()
    {
        std::lock_guard lock(m_mutex);
        RequireInitialized();
        if (!ARV_IS_GV_DEVICE(m_device))
            TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "Packet sizes exist for GigE Vision cameras only.");
        GError* error = nullptr;
        const guint size = arv_gv_device_auto_packet_size(ARV_GV_DEVICE(m_device), &error);
        // Failure is detected by the GError, not by the returned size.
        if (error)
        {
            const std::string reason = error->message;
            g_clear_error(&error);
            TAVRIN_THROW(TAVRIN_ERR_IO, "Packet size discovery failed: " + reason);
        }
        return size;
    }

    void CameraState::FireSimulatedTrigger()
    {
        // Does nothing for a camera that is not simulated.
        if (m_info.simulated)
            m_info.simulated->FireTrigger();
    }
}
