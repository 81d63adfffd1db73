/*
 * Runs one image stream. Start allocates buffers and a FrameQueue for an acquisition, a producer
 * fills the buffers, and consumers get images either by polling Next or through registered image
 * event handlers. The simulated producer calls AcquireBuffer to borrow a free buffer, then
 * DeliverBuffer, which describes the frame and passes it to Complete. Complete puts the frame in
 * the queue when no handler is registered, and otherwise hands the image to each handler. Images
 * hold their queue by shared pointer and release their buffer when dropped. Counters from finished
 * queues and detached transports accumulate in m_finishedCounters, and handlers, callbacks and
 * logging all run outside m_mutex.
 */
#include "sdk/devices/internal/Stream.h"

#include <cxxabi.h>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "Tavrin/Exception.h"
#include "sdk/devices/internal/Logger.h"
#include "sdk/image/internal/ChunkValues.h"
#include "sdk/sim/internal/InferenceBoxes.h"

namespace Tavrin::Detail
{
    Stream::Stream(std::string context) : m_context(std::move(context)) {}

    FrameBuffer Stream::NewBuffer(size_t size)
    {
        // The shared array owns the memory, and FrameBuffer carries both the raw pointer and that
        // owner. AllocateBuffers reuses a buffer by copying the owner.
        std::shared_ptr<uint8_t[]> memory(new uint8_t[size]);
        std::memset(memory.get(), 0, size); // fault the pages in now, not under the first frame
        return {memory.get(), size, memory, nullptr};
    }

    std::vector<FrameBuffer> Stream::AllocateBuffers(const StreamSettings& settings)
    {
        // Caller-supplied buffers are used as they are, whatever bufferCount says; Start still
        // checks that each one is large enough.
        if (!settings.userBuffers.empty())
            return settings.userBuffers;
        // Reuse the last acquisition's memory when nobody holds on to it: fresh memory costs a
        // page fault per 4 KiB on first touch, far more than the frame copy itself.
        std::vector<FrameBuffer> buffers;
        // Buffers are reused only while the previous queue is idle. A buffer qualifies only if it
        // has an owning memory pointer and at least payloadSize bytes, and it keeps its larger
        // capacity. For example, with bufferCount 8 and ten idle 1 MiB buffers, a 512 KiB payload
        // reuses eight of them, while a 2 MiB payload reuses none and allocates eight new ones.
        if (m_queue && m_queue->IsIdle())
            for (size_t i = 0; i < m_queue->Size() && buffers.size() < settings.bufferCount; ++i)
            {
                const FrameBuffer& old = m_queue->Buffer(i);
                if (old.memory && old.capacity >= settings.payloadSize)
                    buffers.push_back({old.data, old.capacity, old.memory, nullptr});
            }
        while (buffers.size() < settings.bufferCount)
            buffers.push_back(NewBuffer(settings.payloadSize));
        return buffers;
    }

    void Stream::Start(StreamSettings settings)
    {
        std::unique_lock lock(m_mutex);
        if (m_grabbing)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "Stream has already been started.");
        if (settings.payloadSize == 0)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The camera reports a payload size of 0.");
        auto buffers = AllocateBuffers(settings);
        // The list can be empty only when no user buffers were given and bufferCount is 0.
        if (buffers.empty())
            TAVRIN_THROW(TAVRIN_ERR_INVALID_BUFFER, "The stream has no buffer to fill.");
        for (const FrameBuffer& buffer : buffers)
            if (buffer.capacity < settings.payloadSize)
                TAVRIN_THROW(TAVRIN_ERR_BUFFER_TOO_SMALL, "A stream buffer of " + std::to_string(buffer.capacity) +
                                                              " bytes cannot hold a payload of " +
                                                              std::to_string(settings.payloadSize) + " bytes.");
        // Folding the old queue's counters in before replacing the queue keeps Counters cumulative
        // across acquisitions.
        if (m_queue)
            m_finishedCounters += m_queue->Counters();
        // The user's buffers are all there is; our own can be topped up while views pin some.
        FrameQueue::AllocateBuffer allocate;
        // Without an allocator the queue cannot grow, so a stream on user buffers has only the
        // buffers it was given.
        if (settings.userBuffers.empty())
            allocate = [size = settings.payloadSize] { return NewBuffer(size); };
        m_queue = std::make_shared<FrameQueue>(std::move(buffers), settings.mode, std::move(settings.returnToProducer),
                                               std::move(allocate));
        m_pixelFormats = std::move(settings.pixelFormats);
        m_grabbing = true;
        // The count is read before unlocking, because once the lock is gone a Stop followed by a
        // new Start may replace m_queue.
        const size_t bufferCount = m_queue->Size();
        // Logging handlers may ask the stream for its state: not under its lock.
        lock.unlock();
        TAVRIN_LOG(LOG_LEVEL_INFO, "Tavrin.Stream",
                   "Stream started with " + std::to_string(bufferCount) + " buffers of " +
                       std::to_string(settings.payloadSize) + " bytes.",
                   m_context);
    }

    // Stop does nothing when the stream is not grabbing. m_queue is kept after Close, so Counters,
    // ImagesInUse and the buffer reuse of the next Start still see it. Close itself runs outside
    // m_mutex.
    void Stream::Stop(Error reason, const char* message)
    {
        std::shared_ptr<FrameQueue> queue;
        {
            std::lock_guard lock(m_mutex);
            if (!m_grabbing)
                return;
            m_grabbing = false;
            queue = m_queue;
        }
        queue->Close(reason, message);
        TAVRIN_LOG(LOG_LEVEL_INFO, "Tavrin.Stream", std::string("Stream stopped: ") + message, m_context);
    }

    bool Stream::IsGrabbing() const
    {
        std::lock_guard lock(m_mutex);
        return m_grabbing;
    }

    std::shared_ptr<FrameQueue> Stream::Queue() const
    {
        std::lock_guard lock(m_mutex);
        return m_queue;
    }

    PixelFormatEnums Stream::PixelFormatOf(uint64_t code) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_pixelFormats.find(code);
        return it == m_pixelFormats.end() ? UNKNOWN_PIXELFORMAT : it->second;
    }

    ImagePtr Stream::Next(uint64_t timeoutMs)
    {
        std::shared_ptr<FrameQueue> queue;
        {
            std::lock_guard lock(m_mutex);
            if (!m_grabbing)
                TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "Acquisition has not been started.");
            queue = m_queue;
        }
        // EVENT_TIMEOUT_INFINITE passes a zero duration together with the infinite flag. Finite
        // timeouts are capped at 2^40 ms, about 35 years. The timeout message quotes the value the
        // caller passed.
        const bool infinite = timeoutMs == EVENT_TIMEOUT_INFINITE;
        const auto timeout = std::chrono::milliseconds(infinite ? 0 : std::min<uint64_t>(timeoutMs, 1ull << 40));
        auto next = queue->Pop(timeout, infinite);
        if (!next)
            TAVRIN_THROW(TAVRIN_ERR_TIMEOUT, "No image arrived within " + std::to_string(timeoutMs) + " ms.");
        // Both callbacks hold the queue by shared pointer, so the image can still release or pin
        // its buffer after a later Start has replaced m_queue.
        const size_t index = next->first;
        return MakeFrameImage(std::move(next->second), [queue, index] { queue->Release(index); },
                              [queue, index] { queue->Pin(index); });
    }

    void Stream::Complete(const std::shared_ptr<FrameQueue>& queue, size_t index, FrameDescription frame)
    {
        // Handlers are copied under the lock and called without it. With none registered, the
        // frame goes to the queue for Next.
        std::vector<IImageEventHandler*> handlers;
        {
            std::lock_guard lock(m_mutex);
            handlers = m_handlers;
        }
        if (handlers.empty())
        {
            queue->Deliver(index, std::move(frame));
            return;
        }
        // With handlers, images go to them instead of the queue; the buffer comes back when
        // the last of them lets go of the image.
        ImagePtr image;
        try
        {
            // If building the image throws an SDK Exception, the buffer is given back with Release
            // before the error propagates.
            image = MakeFrameImage(queue->DeliverInUse(index, std::move(frame)), [queue, index] { queue->Release(index); },
                                   [queue, index] { queue->Pin(index); });
        }
        catch (const Exception&)
        {
            queue->Release(index);
            throw;
        }
        // Every handler receives the same image, and a handler that throws is logged while the
        // rest still run. The buffer is released once the local image and any copies the handlers
        // kept have been dropped.
        for (IImageEventHandler* handler : handlers)
        {
            try
            {
                handler->OnImageEvent(image);
            }
            catch (const abi::__forced_unwind&)
            {
                throw; // the thread is being ended (the interpreter shuts down under a handler): let it
            }
            catch (const std::exception& e)
            {
                TAVRIN_LOG(LOG_LEVEL_ERROR, "Tavrin.Stream", std::string("Image event handler failed: ") + e.what(), m_context);
            }
            catch (...)
            {
                TAVRIN_LOG(LOG_LEVEL_ERROR, "Tavrin.Stream", "Image event handler failed.", m_context);
            }
        }
    }

    void Stream::AddHandler(IImageEventHandler& handler)
    {
        std::lock_guard lock(m_mutex);
        // Registering the same handler twice throws.
        if (std::find(m_handlers.begin(), m_handlers.end(), &handler) != m_handlers.end())
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The image event handler is already registered.");
        m_handlers.push_back(&handler);
    }

    // Unlike AddHandler, an unknown handler is reported by returning false rather than by
    // throwing.
    bool Stream::RemoveHandler(IImageEventHandler& handler)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find(m_handlers.begin(), m_handlers.end(), &handler);
        if (it == m_handlers.end())
            return false;
        m_handlers.erase(it);
        return true;
    }

    unsigned int Stream::ImagesInUse() const
    {
        auto queue = Queue();
        return queue ? queue->InUse() : 0;
    }

    // The total is the finished acquisitions plus the live queue plus the attached transport's
    // current figures. The transport function runs while m_mutex is held.
    FrameCounters Stream::Counters() const
    {
        std::lock_guard lock(m_mutex);
        FrameCounters total = m_finishedCounters;
        if (m_queue)
            total += m_queue->Counters();
        if (m_transport)
            total += m_transport();
        return total;
    }

    void Stream::AttachTransport(TransportCounters counters)
    {
        std::lock_guard lock(m_mutex);
        m_transport = std::move(counters);
    }

    void Stream::DetachTransport()
    {
        std::lock_guard lock(m_mutex);
        // Folding in the transport's last figures before dropping it keeps Counters from going
        // backwards.
        if (m_transport)
            m_finishedCounters += m_transport();
        m_transport = nullptr;
    }

    size_t Stream::BufferCount() const
    {
        auto queue = Queue();
        return queue ? queue->Announced() : 0;
    }

    size_t Stream::WaitingCount() const
    {
        auto queue = Queue();
        return queue ? queue->Waiting() : 0;
    }

    size_t Stream::ProducerCount() const
    {
        auto queue = Queue();
        return queue ? queue->WithProducer() : 0;
    }

    // Returns null when no acquisition has started, no buffer is free, or the free buffer is
    // smaller than size; in that last case the buffer goes back through Release. On success the
    // queue and index are stored in a single slot, so each successful call must be followed by
    // DeliverBuffer before the next one.
    uint8_t* Stream::AcquireBuffer(size_t size)
    {
        auto queue = Queue();
        if (!queue)
            return nullptr;
        const auto index = queue->TakeForProducer();
        if (!index || queue->Buffer(*index).capacity < size)
        {
            if (index)
                queue->Release(*index);
            return nullptr;
        }
        m_simQueue = std::move(queue);
        m_simIndex = *index;
        return m_simQueue->Buffer(m_simIndex).data;
    }

    void Stream::FrameLost() {}

    void Stream::SetDeviceEventCallback(DeviceEventCallback callback)
    {
        std::lock_guard lock(m_mutex);
        m_deviceEvents = std::move(callback);
    }

    void Stream::DeviceEvent(uint64_t eventId, const char* eventName)
    {
        // The callback is copied under the lock and invoked without it, so it may replace itself.
        DeviceEventCallback callback;
        {
            std::lock_guard lock(m_mutex);
            callback = m_deviceEvents;
        }
        if (callback)
            callback(eventId, eventName);
    }

    // Needs a preceding successful AcquireBuffer, since it reads the buffer from m_simQueue and
    // m_simIndex.
    void Stream::DeliverBuffer(const Sim::FrameInfo& info)
    {
        FrameDescription frame;
        const FrameBuffer& buffer = m_simQueue->Buffer(m_simIndex);
        frame.data = buffer.data;
        frame.bufferSize = buffer.capacity;
        frame.validPayloadSize = info.payloadSize;
        frame.width = info.width;
        frame.height = info.height;
        frame.offsetX = info.offsetX;
        frame.offsetY = info.offsetY;
        // The transport code is translated through the map given to Start, and unknown codes
        // become UNKNOWN_PIXELFORMAT. tlPixelFormat keeps the raw code.
        frame.pixelFormat = PixelFormatOf(info.pixelFormat);
        frame.tlPixelFormat = info.pixelFormat;
        frame.frameId = info.frameId;
        frame.id = info.frameId;
        frame.timeStamp = info.timestampNs;
        // Chunks are written only when chunk mode is on, and then only those the frame info
        // enables.
        if (info.chunkModeActive)
        {
            using Sim::Chunk;
            auto set = [&](Chunk chunk, const char* name, auto value) {
                if (info.HasChunk(chunk))
                    ChunkDataAccess::Set(frame.chunks, name, value);
            };
            set(Chunk::FrameID, "FrameID", static_cast<int64_t>(info.frameId));
            set(Chunk::Timestamp, "Timestamp", static_cast<int64_t>(info.timestampNs));
            set(Chunk::ExposureTime, "ExposureTime", info.exposureTime);
            set(Chunk::Gain, "Gain", info.gain);
            set(Chunk::Width, "Width", static_cast<int64_t>(info.width));
            set(Chunk::Height, "Height", static_cast<int64_t>(info.height));
            set(Chunk::OffsetX, "OffsetX", static_cast<int64_t>(info.offsetX));
            set(Chunk::OffsetY, "OffsetY", static_cast<int64_t>(info.offsetY));
            set(Chunk::PixelFormat, "PixelFormat", static_cast<int64_t>(info.pixelFormat));
            set(Chunk::CounterValue, "CounterValue", static_cast<int64_t>(info.counterValue));
            if (info.HasChunk(Chunk::InferenceBoundingBox))
            {
                const auto boxes = Sim::EncodeInferenceBoxes(info);
                ChunkDataAccess::SetInferenceBoundingBoxes(frame.chunks, {boxes.begin(), boxes.end()});
            }
        }
        // Moving the queue out leaves the slot empty, so the next frame needs a new AcquireBuffer.
        auto queue = std::move(m_simQueue);
        try
        {
            // Only std::exception is caught here; anything else still propagates to the generator
            // thread.
            Complete(queue, m_simIndex, std::move(frame));
        }
        catch (const std::exception& e)
        {
            // The generator thread has no caller to report to.
            TAVRIN_LOG(LOG_LEVEL_ERROR, "Tavrin.Stream", std::string("Frame discarded: ") + e.what(), m_context);
        }
    }
}
