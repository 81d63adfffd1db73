// Everything behind one camera object: its identity, the opened device and node maps, the
// quick-property references, the stream and the event handlers.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <arv.h>

#include "Tavrin/DeviceEventHandler.h"
#include "Tavrin/ImagePtr.h"
#include "sdk/devices/internal/ArvStreamProducer.h"
#include "sdk/devices/internal/DeviceInfo.h"
#include "sdk/devices/internal/FeatureNodes.h"
#include "sdk/devices/internal/LiveNodeMap.h"
#include "sdk/devices/internal/Stream.h"
#include "sdk/genapi/internal/AravisNodeMap.h"

namespace Tavrin::Detail
{
    class CameraState
    {
    public:
        static constexpr int64_t MaxBufferCount = 1000;
        static constexpr int64_t AutoBufferCount = 10;

        explicit CameraState(DeviceInfo info);
        ~CameraState();
        CameraState(const CameraState&) = delete;
        CameraState& operator=(const CameraState&) = delete;

        const DeviceInfo& Info() const { return m_info; }
        FeatureNodes& Features() { return m_features; }
        GenApi::INodeMap& TLDeviceMap() const { return m_tlDevice->Map(); }
        GenApi::INodeMap& TLStreamMap() const { return m_tlStream->Map(); }

        void Init();
        void DeInit();
        bool IsInitialized() const;
        bool IsValid() const { return m_valid; }
        // The camera is gone: waiting consumers are woken with TAVRIN_ERR_NOT_AVAILABLE and
        // every later operation that needs the device fails with it.
        void MarkRemoved();
        // Called once (on whichever thread noticed) when the camera is gone.
        void SetRemovalCallback(std::function<void()> onRemoved);

        GenApi::INodeMap& DeviceMap() const;
        GenApi::EAccessMode AccessMode() const;
        std::string GuiXml() const;

        void BeginAcquisition();
        void EndAcquisition();
        bool IsStreaming() const;
        ImagePtr GetNextImage(uint64_t timeoutMs, uint64_t streamId);
        unsigned int ImagesInUse() const { return m_stream->ImagesInUse(); }

        BufferOwnership Ownership() const;
        void SetOwnership(BufferOwnership ownership);
        void SetUserBuffers(std::vector<FrameBuffer> buffers, uint64_t bufferSize);
        uint64_t UserBufferCount() const;
        uint64_t UserBufferSize() const;

        void RegisterHandler(EventHandler& handler, const std::string& eventName);
        void UnregisterHandler(EventHandler& handler);

        void ReadPort(uint64_t address, void* buffer, size_t size);
        void WritePort(uint64_t address, const void* buffer, size_t size);
        unsigned int DiscoverMaxPacketSize();

        // Action commands that reach a simulated camera fire its trigger.
        void FireSimulatedTrigger();

    private:
        void RequireInitialized() const;
        void RequireValid() const;
        void ExecuteDeviceCommand(const char* name, bool ignoreFailure);
        void SetDeviceInteger(const char* name, int64_t value, bool ignoreFailure);
        StreamSettings MakeStreamSettings();
        // Called with `lock` held once; releases it while waiting for the producer's thread.
        void StopStreaming(std::unique_lock<std::recursive_mutex>& lock);
        static void OnControlLost(ArvDevice* device, CameraState* self);
        // Whether the camera, asked directly, still grants control to its controller.
        bool StillControlled() const;
        void DeliverDeviceEvent(uint64_t eventId, const char* eventName);
        // Calls the node callbacks of the event's data nodes; a callback's failure is logged.
        void NotifyEventData(const char* eventName);
        std::unique_ptr<LiveNodeMap> MakeTLDeviceMap();
        std::unique_ptr<LiveNodeMap> MakeTLStreamMap();

        const DeviceInfo m_info;
        mutable std::recursive_mutex m_mutex;
        std::atomic<bool> m_valid{true};
        std::mutex m_callbackMutex;
        std::function<void()> m_onRemoved;

        ArvDevice* m_device = nullptr;
        std::unique_ptr<GenApi::Internal::AravisNodeMap> m_deviceMap;
        std::shared_ptr<Stream> m_stream;
        std::unique_ptr<ArvStreamProducer> m_producer;
        bool m_streaming = false;
        bool m_stopping = false; // a thread is inside StopStreaming, without the lock

        // Stream settings, as the TL stream map shows and sets them.
        std::atomic<int64_t> m_bufferCountMode{StreamBufferCountMode_Manual};
        std::atomic<int64_t> m_bufferCountManual{10};
        std::atomic<int64_t> m_handlingMode{StreamBufferHandlingMode_OldestFirst};

        BufferOwnership m_ownership = BUFFER_OWNERSHIP_SYSTEM;
        std::vector<FrameBuffer> m_userBuffers;
        uint64_t m_userBufferSize = 0;

        struct DeviceEventRegistration
        {
            IDeviceEventHandler* handler;
            std::string eventName; // empty: every event
        };
        std::mutex m_deviceHandlerMutex;
        std::vector<DeviceEventRegistration> m_deviceHandlers;

        FeatureNodes m_features;
        std::unique_ptr<LiveNodeMap> m_tlDevice;
        std::unique_ptr<LiveNodeMap> m_tlStream;
    };
}
