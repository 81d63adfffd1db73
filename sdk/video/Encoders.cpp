/*
 * Builds the three encoders that MakeEncoder chooses between. Raw frames are copied into padded
 * grey or BGR rows, JPEG frames are compressed by TurboJPEG, and H.264 goes through libavcodec's
 * libx264 after libswscale converts each frame to YUV 4:2:0. Describe fills the stream's codec
 * parameters before the file header is written, and for H.264 it also opens the codec, so it must
 * run before Encode. Raw and JPEG hand exactly one key packet per frame to the sink. H.264 counts
 * the frames it holds in Pending and gives them back through Flush.
 */
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <turbojpeg.h>

#include "Tavrin/Exception.h"
#include "sdk/video/internal/Encoder.h"

namespace Tavrin::Video::Detail
{
namespace
{
    // Lets unique_ptr release packets through av_packet_free, which frees the packet together with
    // its buffer.
    struct PacketDeleter
    {
        void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    };
    using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

    // Returns a packet with a payload of exactly size bytes, or throws, so callers never check for
    // null.
    Packet NewPacket(size_t size)
    {
        Packet packet(av_packet_alloc());
        if (!packet || av_new_packet(packet.get(), int(size)) < 0)
            TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "Cannot allocate a video packet.");
        return packet;
    }

    // Each raw or JPEG packet is a whole frame. The frame index becomes both timestamps, in
    // frame-time units that OutputFile::Write later rescales, and every packet is marked as a key
    // frame.
    void Emit(AVPacket& packet, int64_t index, const PacketSink& sink)
    {
        packet.pts = packet.dts = index;
        packet.flags |= AV_PKT_FLAG_KEY;
        sink(packet);
    }

    // Uncompressed: grey as Y800, colour as BGR rows. Rows go top first: the AVI muxer gives
    // uncompressed BI_RGB streams a negative height, which marks them top-down.
    class RawEncoder : public Encoder
    {
    public:
        // Width, height and grey come from the first image, as Recorder::Prepare sets them.
        explicit RawEncoder(const EncoderSettings& settings) : m_settings(settings) {}

        void Describe(AVCodecParameters& p, bool) override
        {
            p.codec_type = AVMEDIA_TYPE_VIDEO;
            p.codec_id = AV_CODEC_ID_RAWVIDEO;
            p.width = m_settings.width;
            p.height = m_settings.height;
            p.format = m_settings.grey ? AV_PIX_FMT_GRAY8 : AV_PIX_FMT_BGR24;
            // Grey is tagged as Y800. Colour gets tag 0, which the AVI muxer writes as BI_RGB.
            p.codec_tag = m_settings.grey ? MKTAG('Y', '8', '0', '0') : 0;
            p.bits_per_coded_sample = m_settings.grey ? 8 : 24;
        }

        // Writes every row into one packet. The input is top row first and the stream is declared
        // top-down, so rows keep their order.
        void Encode(const Frame& frame, int64_t index, const PacketSink& sink) override
        {
            const size_t channels = frame.grey ? 1 : 3;
            // AVI rows are padded to four bytes.
            const size_t rowBytes = (size_t(frame.width) * channels + 3) & ~size_t(3);
            // For a colour frame 5 wide, 15 bytes round up to 16 per row, so a 5 x 4 frame needs a
            // 64-byte packet. A grey frame 5 wide takes 8 bytes per row.
            auto packet = NewPacket(rowBytes * frame.height);
            for (int y = 0; y < frame.height; ++y)
            {
                // Input rows advance by stride, which may be larger than width times channels.
                const uint8_t* in = frame.data + size_t(y) * frame.stride;
                if (frame.grey)
                {
                    std::copy_n(in, frame.width, packet->data + size_t(y) * rowBytes);
                    continue;
                }
                uint8_t* out = packet->data + size_t(y) * rowBytes;
                for (int x = 0; x < frame.width; ++x)
                {
                    // Swaps the first and third byte of each pixel, turning the RGB input into the
                    // BGR order that BGR24 declares.
                    out[3 * x] = in[3 * x + 2];
                    out[3 * x + 1] = in[3 * x + 1];
                    out[3 * x + 2] = in[3 * x];
                }
            }
            Emit(*packet, index, sink);
        }

    private:
        EncoderSettings m_settings;
    };

    // Motion JPEG: TurboJPEG frames, because it offers a true 0-100 quality and grey.
    class JpegEncoder : public Encoder
    {
    public:
        // tjInitCompress returns null on failure. On success m_jpeg owns the handle and releases
        // it with tjDestroy.
        explicit JpegEncoder(const EncoderSettings& settings) : m_settings(settings), m_jpeg(tjInitCompress(), tjDestroy)
        {
            if (!m_jpeg)
                TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "TurboJPEG could not start an encoder.");
        }

        void Describe(AVCodecParameters& p, bool) override
        {
            p.codec_type = AVMEDIA_TYPE_VIDEO;
            p.codec_id = AV_CODEC_ID_MJPEG;
            p.width = m_settings.width;
            p.height = m_settings.height;
            // Colour is compressed with 4:2:0 subsampling in Encode, which matches YUVJ420P.
            p.format = m_settings.grey ? AV_PIX_FMT_GRAY8 : AV_PIX_FMT_YUVJ420P;
        }

        void Encode(const Frame& frame, int64_t index, const PacketSink& sink) override
        {
            unsigned char* jpeg = nullptr;
            unsigned long size = 0;
            // Keeps the quality inside TurboJPEG's range: 0 becomes 1 and 150 becomes 100.
            const int quality = int(std::clamp(m_settings.quality, 1u, 100u));
            // jpeg starts as null, so TurboJPEG allocates the output buffer itself and sets size.
            // stride is passed as the row pitch of the RGB or grey input.
            if (tjCompress2(m_jpeg.get(), frame.data, frame.width, int(frame.stride), frame.height,
                            frame.grey ? TJPF_GRAY : TJPF_RGB, &jpeg, &size, frame.grey ? TJSAMP_GRAY : TJSAMP_420,
                            quality, TJFLAG_FASTDCT) != 0)
            {
                // Frees any buffer TurboJPEG allocated before it failed.
                tjFree(jpeg);
                TAVRIN_THROW(TAVRIN_ERR_IO, std::string("JPEG encoding failed: ") + tjGetErrorStr2(m_jpeg.get()) + ".");
            }
            // Takes ownership at once, so the buffer is freed with tjFree even if NewPacket
            // throws.
            std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
            auto packet = NewPacket(size);
            std::copy_n(jpeg, size, packet->data);
            Emit(*packet, index, sink);
        }

    private:
        EncoderSettings m_settings;
        std::unique_ptr<void, int (*)(tjhandle)> m_jpeg;
    };

    // H.264 through x264, without B-frames or look-ahead so packets leave with their frame and
    // file sizes can be kept exactly.
    class H264Encoder : public Encoder
    {
    public:
        // Prepares the context, a reusable YUV frame and the scaler, but leaves the codec
        // unopened, because Describe opens it once the muxer's needs are known.
        explicit H264Encoder(const EncoderSettings& settings) : m_settings(settings)
        {
            const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
            if (!codec)
                TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "This FFmpeg has no libx264 encoder.");
            m_context = avcodec_alloc_context3(codec);
            m_frame = av_frame_alloc();
            if (!m_context || !m_frame)
                TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "Cannot start an H.264 encoder.");
            // The stream is encoded at the output size. The scaler maps the input size onto it.
            m_context->width = settings.outputWidth;
            m_context->height = settings.outputHeight;
            m_context->time_base = settings.frameTime;
            m_context->framerate = av_inv_q(settings.frameTime);
            m_context->pix_fmt = AV_PIX_FMT_YUV420P;
            m_context->bit_rate = settings.bitrate;
            // Places a key frame every two seconds: at 15 fps that is 30 frames. At 0.4 fps the
            // product 0.8 truncates to 0, so the max keeps it at 1.
            m_context->gop_size = std::max(1, int(av_q2d(m_context->framerate) * 2));
            // With no B-frames, packets come out in the order the frames went in.
            m_context->max_b_frames = 0;
            av_opt_set(m_context->priv_data, "preset", "veryfast", 0);
            av_opt_set(m_context->priv_data, "tune", "zerolatency", 0);
            m_frame->format = AV_PIX_FMT_YUV420P;
            m_frame->width = settings.outputWidth;
            m_frame->height = settings.outputHeight;
            if (av_frame_get_buffer(m_frame, 0) < 0)
                TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "Cannot allocate an H.264 frame.");
            // Converts packed grey or RGB at the input size into YUV 4:2:0 at the output size,
            // with bilinear filtering when the sizes differ.
            m_scaler = sws_getContext(settings.width, settings.height, settings.grey ? AV_PIX_FMT_GRAY8 : AV_PIX_FMT_RGB24,
                                      settings.outputWidth, settings.outputHeight, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                      nullptr, nullptr, nullptr);
            if (!m_scaler)
                TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "Cannot start the frame scaler.");
        }

        ~H264Encoder() override
        {
            sws_freeContext(m_scaler);
            av_frame_free(&m_frame);
            avcodec_free_context(&m_context);
        }

        // When the muxer needs a global header, as MP4 does, the flag puts the codec headers into
        // extradata. avcodec_parameters_from_context then copies them into the stream.
        void Describe(AVCodecParameters& p, bool globalHeader) override
        {
            if (globalHeader)
                m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            const int result = avcodec_open2(m_context, m_context->codec, nullptr);
            if (result < 0)
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The H.264 encoder refused its settings (" +
                                                               std::to_string(m_settings.outputWidth) + " x " +
                                                               std::to_string(m_settings.outputHeight) + ").");
            avcodec_parameters_from_context(&p, m_context);
        }

        void Encode(const Frame& frame, int64_t index, const PacketSink& sink) override
        {
            // If the encoder still holds a reference to the frame's buffers, this gives the frame
            // fresh ones, so scaling cannot overwrite data being encoded.
            if (av_frame_make_writable(m_frame) < 0)
                TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "Cannot reuse the H.264 frame.");
            const uint8_t* planes[1] = {frame.data};
            const int strides[1] = {int(frame.stride)};
            // Only one plane is passed, because the input is packed grey or RGB.
            sws_scale(m_scaler, planes, strides, 0, frame.height, m_frame->data, m_frame->linesize);
            // The timestamp is the frame index, in the context's time_base, which is the frame
            // time.
            m_frame->pts = index;
            Send(m_frame, sink);
        }

        // A null frame puts the encoder into draining mode and delivers every packet it still
        // holds. Recorder discards the encoder after this call.
        void Flush(const PacketSink& sink) override { Send(nullptr, sink); }

        int Pending() const override { return m_pending; }

    private:
        // Sends one frame, or null to flush, then hands every ready packet to the sink. m_pending
        // counts frames sent minus packets received, and Recorder::WouldOverflow uses it.
        void Send(AVFrame* frame, const PacketSink& sink)
        {
            if (avcodec_send_frame(m_context, frame) < 0)
                TAVRIN_THROW(TAVRIN_ERR_IO, "The H.264 encoder refused a frame.");
            if (frame)
                ++m_pending;
            // One packet is reused for each receive; the unref after the sink clears it for the
            // next one. The loop stops when the encoder has nothing ready or has ended.
            Packet packet(av_packet_alloc());
            while (avcodec_receive_packet(m_context, packet.get()) == 0)
            {
                --m_pending;
                sink(*packet);
                av_packet_unref(packet.get());
            }
        }

        EncoderSettings m_settings;
        AVCodecContext* m_context = nullptr;
        AVFrame* m_frame = nullptr;
        SwsContext* m_scaler = nullptr;
        int m_pending = 0;
    };
}

// A codec value outside the three cases gives nullptr.
std::unique_ptr<Encoder> MakeEncoder(const EncoderSettings& settings)
{
    switch (settings.codec)
    {
    case EncoderSettings::Codec::Raw: return std::make_unique<RawEncoder>(settings);
    case EncoderSettings::Codec::Jpeg: return std::make_unique<JpegEncoder>(settings);
    case EncoderSettings::Codec::H264: return std::make_unique<H264Encoder>(settings);
    }
    return nullptr;
}
}
