// Turns frames into packets for one file. A new file gets a new encoder, so every file starts
// with a key frame.
#pragma once

#include <functional>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "sdk/video/internal/Frame.h"

namespace Tavrin::Video::Detail
{
    using PacketSink = std::function<void(AVPacket&)>;

    class Encoder
    {
    public:
        virtual ~Encoder() = default;
        // Codec parameters of the stream this encoder feeds.
        virtual void Describe(AVCodecParameters& parameters, bool globalHeader) = 0;
        virtual void Encode(const Frame& frame, int64_t index, const PacketSink& sink) = 0;
        virtual void Flush(const PacketSink&) {}
        // Frames taken but not yet given back as packets.
        virtual int Pending() const { return 0; }
    };

    struct EncoderSettings
    {
        enum class Codec { Raw, Jpeg, H264 } codec;
        int width = 0;           // of the frames appended
        int height = 0;
        bool grey = false;
        AVRational frameTime{1, 15};
        unsigned quality = 75;   // JPEG
        int outputWidth = 0;     // H.264: scaled size
        int outputHeight = 0;
        int64_t bitrate = 1000000;
    };

    std::unique_ptr<Encoder> MakeEncoder(const EncoderSettings& settings);
}
