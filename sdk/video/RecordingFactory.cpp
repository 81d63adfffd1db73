// The codec library's entry point: turns TavVideo's plain settings into FFmpeg's.
extern "C" {
#include <libavutil/log.h>
#include <libavutil/rational.h>
}

#include "sdk/video/internal/Recorder.h"

namespace Tavrin::Video::Detail
{
namespace
{
    constexpr uint64_t kMegabyte = 1024 * 1024;
    constexpr uint64_t kNoLimit = UINT64_MAX;

    // Raw and JPEG go into AVI with no container limit of their own. H.264 goes into MP4 with a 2
    // GiB limit.
    RecordingFormat FormatOf(const RecordingRequest& request)
    {
        using Codec = EncoderSettings::Codec;
        RecordingFormat format{{Codec::Raw}, "avi", ".avi", kNoLimit};
        switch (request.codec)
        {
        case RecordingRequest::Codec::Raw:
            break;
        case RecordingRequest::Codec::Jpeg:
            format.encoder.codec = Codec::Jpeg;
            format.encoder.quality = request.quality;
            break;
        case RecordingRequest::Codec::H264:
            // 2 * 1024 * kMegabyte is 2147483648 bytes.
            format = RecordingFormat{{Codec::H264}, "mp4", ".mp4", 2 * 1024 * kMegabyte};
            format.encoder.outputWidth = request.outputWidth;
            format.encoder.outputHeight = request.outputHeight;
            format.encoder.bitrate = request.bitrate;
            break;
        }
        // The frame time is the inverse of the rate, with denominators up to 1001000: 15 fps gives
        // 1/15, and 29.97 gives 1001/30000.
        format.encoder.frameTime = av_inv_q(av_d2q(request.frameRate, 1001000));
        return format;
    }

    class FfmpegRecordingFactory final : public RecordingFactory
    {
    public:
        // Runs once, when the exported function first builds its static factory.
        FfmpegRecordingFactory()
        {
            // FFmpeg and x264 report every encoder's settings and statistics at the default
            // level; a library recording video should print only problems. A level the program
            // chose is kept.
            if (av_log_get_level() == AV_LOG_INFO)
                av_log_set_level(AV_LOG_WARNING);
        }

        std::unique_ptr<Recording> Open(const std::string& name, const RecordingRequest& request,
                                        uint64_t maximumFileSize) const override
        {
            // The Recorder constructor tests that the first file can be created, so that error
            // surfaces from Open.
            return std::make_unique<Recorder>(name, FormatOf(request), maximumFileSize);
        }
    };
}
}

// Exported with C linkage and default visibility, so the loader can find it by name. Every call
// returns the same static factory, which is built on the first call.
extern "C" __attribute__((visibility("default"))) const Tavrin::Video::Detail::RecordingFactory* TavVideoRecordingFactory()
{
    static const Tavrin::Video::Detail::FfmpegRecordingFactory factory;
    return &factory;
}
