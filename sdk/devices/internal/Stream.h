// A camera's data stream: owns the frame queue of the running acquisition, turns completed
// buffers into images (or hands them to image event handlers, on the producer's thread)
// and keeps the counts the transport-layer stream map shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Tavrin/ImageEventHandler.h"
#include "sdk/devices/internal/FrameQueue.h"
#include "sdk/devices/internal/PixelFormats.h"
#include "sdk/sim/internal/FrameSink.h"

namespace Tavrin::Detail
{
    struct StreamSettings
    {
        size_t payloadSize = 0;
        size_t bufferCount = 10;
        StreamBufferHandlingModeEnum mode = StreamBufferHandlingMode_OldestFirst;
        PixelFormatCodes pixelFormats;
        // The user's memory (BUFFER_OWNERSHIP_USER); empty: the stream allocates its own.
        std::vector<FrameBuffer> userBuffers;
        FrameQueue::ReturnToProducer returnToProducer;
    };

    class Stream : public Sim::FrameSink
    {
    public:
        explicit Stream(std::string context);

        void Start(StreamSettings settings);
        // Wakes every waiting consumer with `reason`; frames not yet taken are discarded.
        void Stop(Error reason = TAVRIN_ERR_NOT_INITIALIZED, const char* message = "Acquisition has been stopped.");
        bool IsGrabbing() const;

        ImagePtr Next(uint64_t timeoutMs);

        // Where the camera's device events go (called on the producer's thread).
        using DeviceEventCallback = std::function<void(uint64_t eventId, const char* eventName)>;
        void SetDeviceEventCallback(DeviceEventCallback callback);

        void AddHandler(IImageEventHandler& handler);
        // False when the handler was not registered.
        bool RemoveHandler(IImageEventHandler& handler);

        unsigned int ImagesInUse() const;
        // The queue's counts and the transport's, of this acquisition and the ones before.
        FrameCounters Counters() const;
        // What the transport below the queue counts (frames it lost, packets), read live while
        // it runs; detaching keeps its last reading in the totals.
        using TransportCounters = std::function<FrameCounters()>;
        void AttachTransport(TransportCounters counters);
        void DetachTransport();
        size_t BufferCount() const;
        size_t WaitingCount() const;
        size_t ProducerCount() const;
        std::shared_ptr<FrameQueue> Queue() const;
        PixelFormatEnums PixelFormatOf(uint64_t code) const;

        // A producer filled buffer `index` of `queue`.
        void Complete(const std::shared_ptr<FrameQueue>& queue, size_t index, FrameDescription frame);

        // The simulated camera's side.
        uint8_t* AcquireBuffer(size_t size) override;
        void DeliverBuffer(const Sim::FrameInfo& frame) override;
        void FrameLost() override;
        void DeviceEvent(uint64_t eventId, const char* eventName) override;

    private:
        static FrameBuffer NewBuffer(size_t size);
        std::vector<FrameBuffer> AllocateBuffers(const StreamSettings& settings);

        const std::string m_context;
        mutable std::mutex m_mutex;
        std::shared_ptr<FrameQueue> m_queue;
        PixelFormatCodes m_pixelFormats;
        std::vector<IImageEventHandler*> m_handlers;
        DeviceEventCallback m_deviceEvents;
        bool m_grabbing = false;
        FrameCounters m_finishedCounters; // of the acquisitions before the current one
        TransportCounters m_transport;

        // The buffer the simulated camera is filling (its generator is one thread).
        std::shared_ptr<FrameQueue> m_simQueue;
        size_t m_simIndex = 0;
    };
}
