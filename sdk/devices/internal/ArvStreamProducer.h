// Streams a real camera through Aravis: our pooled buffers wrapped as ArvBuffers, pushed to
// an ArvStream and taken back on its "new-buffer" signal (on Aravis's stream thread), where
// they are completed into our frame queue.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <arv.h>

#include "sdk/devices/internal/Stream.h"

namespace Tavrin::Detail
{
    class ArvStreamProducer
    {
    public:
        // Starts `stream` with `settings` and feeds it from the device.
        ArvStreamProducer(ArvDevice* device, std::shared_ptr<Stream> stream, StreamSettings settings);
        ~ArvStreamProducer();
        ArvStreamProducer(const ArvStreamProducer&) = delete;
        ArvStreamProducer& operator=(const ArvStreamProducer&) = delete;

        // The camera is gone: the stream is let go of without waiting on the camera.
        void DeviceGone() { m_deviceGone = true; }

    private:
        FrameCounters TransportCounters() const;
        static void OnNewBuffer(ArvStream* arvStream, ArvStreamProducer* self);
        void CountSkippedFrames(uint64_t frameId);
        void Complete(ArvBuffer* buffer);

        ArvDevice* m_device;
        std::shared_ptr<Stream> m_stream;
        std::shared_ptr<FrameQueue> m_queue;
        ArvStream* m_arvStream = nullptr;
        ArvChunkParser* m_chunkParser = nullptr;
        std::vector<ArvBuffer*> m_buffers;
        std::vector<const char*> m_integerChunks;
        std::vector<const char*> m_floatChunks;
        bool m_deviceGone = false;
        uint64_t m_lastFrameId = 0; // of the last frame out of Aravis, its stream thread only
        static constexpr size_t MaxRemembered = 1024;
        // Its stream thread only: ids counted lost lately, and frames delivered without an id
        // (their leader lost) that the next gap takes in.
        std::deque<uint64_t> m_skipped;
        uint64_t m_unidentified = 0;
    };
}
