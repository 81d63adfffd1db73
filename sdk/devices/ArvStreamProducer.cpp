#include "sdk/devices/internal/ArvStreamProducer.h"

#include <algorithm>
#include <string>

#include "Tavrin/Exception.h"
#include "sdk/devices/internal/Logger.h"
#include "sdk/devices/internal/ReleaseAside.h"
#include "sdk/image/internal/ChunkValues.h"

namespace Tavrin::Detail
{
    namespace
    {
        constexpr const char* IntegerChunks[] = {"ChunkFrameID", "ChunkTimestamp", "ChunkWidth", "ChunkHeight",
                                                 "ChunkOffsetX", "ChunkOffsetY", "ChunkLineStatusAll", "ChunkCounterValue",
                                                 "ChunkEncoderValue", "ChunkSequencerSetActive", "ChunkCRC",
                                                 "ChunkExposureEndLineStatusAll", "ChunkTimestampLatchValue"};
        constexpr const char* FloatChunks[] = {"ChunkExposureTime", "ChunkGain", "ChunkBlackLevel", "ChunkTimerValue"};

        ImageStatus StatusOf(ArvBufferStatus status)
        {
            switch (status)
            {
            case ARV_BUFFER_STATUS_SUCCESS: return IMAGE_NO_ERROR;
            case ARV_BUFFER_STATUS_MISSING_PACKETS: return IMAGE_MISSING_PACKETS;
            case ARV_BUFFER_STATUS_WRONG_PACKET_ID: return IMAGE_PACKETID_INCONSISTENT;
            case ARV_BUFFER_STATUS_SIZE_MISMATCH: return IMAGE_DATA_OVERFLOW;
            case ARV_BUFFER_STATUS_TIMEOUT: return IMAGE_DATA_INCOMPLETE;
            default: return IMAGE_UNKNOWN_ERROR;
            }
        }
    }

    ArvStreamProducer::ArvStreamProducer(ArvDevice* device, std::shared_ptr<Stream> stream, StreamSettings settings)
        : m_device(device), m_stream(std::move(stream))
    {
        // The packet size is the camera's setting (GevSCPSPacketSize), found by DiscoverMaxPacketSize
        // when the program asks. Aravis would otherwise test it at the first stream and may shrink it:
        // its fake camera on loopback, set to 8,000-byte packets that work, streamed 1,450-byte ones.
        if (ARV_IS_GV_DEVICE(device))
            arv_gv_device_set_packet_size_adjustment(ARV_GV_DEVICE(device), ARV_GV_PACKET_SIZE_ADJUSTMENT_NEVER);
        GError* error = nullptr;
        m_arvStream = arv_device_create_stream(device, nullptr, nullptr, &error);
        if (!m_arvStream)
        {
            const std::string reason = error ? error->message : "unknown error";
            g_clear_error(&error);
            TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot open the camera's stream: " + reason);
        }
        if (ARV_IS_GV_STREAM(m_arvStream))
            // Large frames over GigE Vision need a socket buffer sized to the frame.
            g_object_set(m_arvStream, "socket-buffer", ARV_GV_STREAM_SOCKET_BUFFER_AUTO, nullptr);

        // Called under the queue's lock, never after the stream stopped (the destructor stops it
        // first). A buffer is wrapped on its first push: the queue adds buffers while views pin some.
        settings.returnToProducer = [this](size_t index, FrameBuffer& buffer) {
            if (!buffer.producerHandle)
            {
                buffer.producerHandle = arv_buffer_new_full(buffer.capacity, buffer.data, reinterpret_cast<void*>(index), nullptr);
                m_buffers.push_back(ARV_BUFFER(buffer.producerHandle));
            }
            // Aravis takes a frame's id and time stamp from its leader packet only: cleared, a frame
            // whose leader was lost says so (id 0) rather than carrying this buffer's previous id.
            ArvBuffer* arvBuffer = ARV_BUFFER(buffer.producerHandle);
            arv_buffer_set_frame_id(arvBuffer, 0);
            arv_buffer_set_timestamp(arvBuffer, 0);
            arv_stream_push_buffer(m_arvStream, ARV_BUFFER(g_object_ref(arvBuffer)));
        };
        try
        {
            m_stream->Start(std::move(settings));
        }
        catch (...)
        {
            g_clear_object(&m_arvStream);
            throw;
        }
        m_queue = m_stream->Queue();

        m_chunkParser = arv_device_create_chunk_parser(device);
        for (const char* name : IntegerChunks)
            if (arv_device_get_feature(device, name))
                m_integerChunks.push_back(name);
        for (const char* name : FloatChunks)
            if (arv_device_get_feature(device, name))
                m_floatChunks.push_back(name);

        m_stream->AttachTransport([this] { return TransportCounters(); });
        g_signal_connect(m_arvStream, "new-buffer", G_CALLBACK(&ArvStreamProducer::OnNewBuffer), this);
        arv_stream_set_emit_signals(m_arvStream, TRUE);
        m_queue->GiveAllToProducer();
    }

    ArvStreamProducer::~ArvStreamProducer()
    {
        m_stream->Stop();
        m_stream->DetachTransport();
        arv_stream_set_emit_signals(m_arvStream, FALSE);
        g_signal_handlers_disconnect_by_data(m_arvStream, this);
        // The queue stays alive until Aravis's stream thread, which writes into its buffers, is joined.
        auto release = [stream = m_arvStream, parser = m_chunkParser, buffers = std::move(m_buffers), queue = m_queue] {
            g_object_unref(stream); // joins Aravis's stream thread and closes the stream channel
            if (parser)
                g_object_unref(parser);
            for (ArvBuffer* buffer : buffers)
                g_object_unref(buffer);
        };
        if (m_deviceGone)
            ReleaseAside(std::move(release));
        else
            release();
    }

    FrameCounters ArvStreamProducer::TransportCounters() const
    {
        FrameCounters counters;
        if (ARV_IS_GV_STREAM(m_arvStream))
        {
            auto info = [this](const char* name) { return arv_stream_get_info_uint64_by_name(m_arvStream, name); };
            counters.packets = info("n_received_packets");
            counters.failedPackets = info("n_missing_packets") + info("n_error_packets");
            counters.resentPackets = info("n_resent_packets");
            counters.resendRequests = info("n_resend_requests");
        }
        return counters;
    }

    void ArvStreamProducer::OnNewBuffer(ArvStream* arvStream, ArvStreamProducer* self)
    {
        if (ArvBuffer* buffer = arv_stream_try_pop_buffer(arvStream))
        {
            self->Complete(buffer);
            g_object_unref(buffer); // the reference the push handed to the stream
        }
    }

    void ArvStreamProducer::CountSkippedFrames(uint64_t frameId)
    {
        // Frames that never came out of Aravis (it had no buffer for them: a consumer slower than
        // the camera; or all their packets went missing) show as gaps in the frame ids. GigE
        // Vision 1 block ids are 16 bits and skip 0 when they wrap; a frame closed late
        // (incomplete) comes after later ones, and its gap was counted already.
        if (!m_lastFrameId)
        {
            m_lastFrameId = frameId; // ids count from the first one known
            return;
        }
        if (!frameId)
        {
            // Its leader was lost. Aravis delivers such a frame in its place, before the next
            // known id: it is one of the frames the next gap skips.
            ++m_unidentified;
            return;
        }
        int64_t ahead = static_cast<int64_t>(frameId - m_lastFrameId);
        if (frameId <= 0xffff && m_lastFrameId <= 0xffff)
        {
            if (ahead > 0x7fff)
                ahead -= 0xffff;
            else if (ahead < -0x7fff)
                ahead += 0xffff;
        }
        if (ahead > 1)
        {
            const auto identified = std::min<uint64_t>(m_unidentified, static_cast<uint64_t>(ahead - 1));
            m_unidentified -= identified;
            if (static_cast<uint64_t>(ahead - 1) > identified)
                m_queue->FrameLost(static_cast<uint64_t>(ahead - 1) - identified);
            // Remembered so that one of them closed late is taken off the count (once: Aravis may
            // deliver a late frame's remains twice).
            for (int64_t i = 1; i < ahead && i <= static_cast<int64_t>(MaxRemembered); ++i)
                m_skipped.push_back(frameId <= 0xffff ? (frameId - 1 + 0xffff - static_cast<uint64_t>(i) % 0xffff) % 0xffff + 1
                                                      : frameId - static_cast<uint64_t>(i));
            for (uint64_t i = 0; i < identified && !m_skipped.empty(); ++i)
                m_skipped.pop_front();
            while (m_skipped.size() > MaxRemembered)
                m_skipped.pop_front();
        }
        if (ahead > 0)
            m_lastFrameId = frameId;
        else if (const auto it = std::find(m_skipped.begin(), m_skipped.end(), frameId); it != m_skipped.end())
        {
            m_skipped.erase(it);
            m_queue->FrameRecovered();
        }
    }

    void ArvStreamProducer::Complete(ArvBuffer* buffer)
    {
        CountSkippedFrames(arv_buffer_get_frame_id(buffer));
        const size_t index = reinterpret_cast<size_t>(arv_buffer_get_user_data(buffer));
        const FrameBuffer& pooled = m_queue->Buffer(index);
        const ArvBufferStatus status = arv_buffer_get_status(buffer);

        FrameDescription frame;
        frame.data = pooled.data;
        frame.bufferSize = pooled.capacity;
        size_t filled = 0;
        arv_buffer_get_data(buffer, &filled);
        frame.validPayloadSize = filled;
        if (arv_buffer_get_payload_type(buffer) == ARV_BUFFER_PAYLOAD_TYPE_IMAGE ||
            arv_buffer_get_payload_type(buffer) == ARV_BUFFER_PAYLOAD_TYPE_EXTENDED_CHUNK_DATA ||
            arv_buffer_get_payload_type(buffer) == ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA)
        {
            int x = 0, y = 0, width = 0, height = 0;
            arv_buffer_get_image_region(buffer, &x, &y, &width, &height);
            frame.offsetX = x;
            frame.offsetY = y;
            frame.width = width;
            frame.height = height;
            frame.tlPixelFormat = arv_buffer_get_image_pixel_format(buffer);
            frame.pixelFormat = m_stream->PixelFormatOf(frame.tlPixelFormat);
            int paddingX = 0, paddingY = 0;
            arv_buffer_get_image_padding(buffer, &paddingX, &paddingY);
            frame.paddingX = paddingX;
            frame.paddingY = paddingY;
        }
        frame.frameId = arv_buffer_get_frame_id(buffer);
        frame.id = frame.frameId;
        frame.timeStamp = arv_buffer_get_timestamp(buffer);
        frame.status = StatusOf(status);
        frame.incomplete = status != ARV_BUFFER_STATUS_SUCCESS;
        if (m_chunkParser && arv_buffer_has_chunks(buffer))
        {
            GError* error = nullptr;
            for (const char* name : m_integerChunks)
            {
                const int64_t value = arv_chunk_parser_get_integer_value(m_chunkParser, buffer, name, &error);
                if (!error)
                    ChunkDataAccess::Set(frame.chunks, name + 5, value);
                g_clear_error(&error);
            }
            for (const char* name : m_floatChunks)
            {
                const double value = arv_chunk_parser_get_float_value(m_chunkParser, buffer, name, &error);
                if (!error)
                    ChunkDataAccess::Set(frame.chunks, name + 5, value);
                g_clear_error(&error);
            }
        }
        try
        {
            m_stream->Complete(m_queue, index, std::move(frame));
        }
        catch (const std::exception& e)
        {
            m_queue->Release(index);
            TAVRIN_LOG(LOG_LEVEL_ERROR, "Tavrin.Stream", std::string("Frame discarded: ") + e.what());
        }
    }
}
