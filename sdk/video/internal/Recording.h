// What TavVideo asks of the codec library it loads on its first recording: plain settings in,
// a recording out. Nothing here names FFmpeg, so that programs which never record never load it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Tavrin/ImagePtr.h"

namespace Tavrin::Video::Detail
{
    struct RecordingRequest
    {
        enum class Codec { Raw, Jpeg, H264 } codec = Codec::Raw;
        float frameRate = 15.0f;
        unsigned quality = 75;     // JPEG, 1-100
        int outputWidth = 0;       // H.264: scaled size, 0 for the first image's
        int outputHeight = 0;
        int64_t bitrate = 1000000; // H.264, bits per second
    };

    // One recording: frames in, one or more container files out.
    class Recording
    {
    public:
        virtual ~Recording() = default;
        virtual void Append(const ImagePtr& image) = 0;
        // 0: no limit but the container's own.
        virtual void SetMaximumFileSize(uint64_t bytes) = 0;
        virtual void Close() = 0;
    };

    // The codec library's one entry point.
    class RecordingFactory
    {
    public:
        // Throws TAVRIN_ERR_IO when the first file cannot be created.
        virtual std::unique_ptr<Recording> Open(const std::string& name, const RecordingRequest& request,
                                                uint64_t maximumFileSize) const = 0;

    protected:
        ~RecordingFactory() = default;
    };

    // The name of the codec library, found beside the library that holds TavVideo, and of the
    // function it exports: `const RecordingFactory* TavVideoRecordingFactory()`.
    inline constexpr const char* kCodecLibrary = "libtavvideo-codecs.so";
    inline constexpr const char* kFactorySymbol = "TavVideoRecordingFactory";
    using FactoryFunction = const RecordingFactory* (*)();

    // Loads the codec library on the first call; throws TAVRIN_ERR_NOT_AVAILABLE, with the
    // loader's reason, when it or a library it needs is missing.
    const RecordingFactory& CodecLibrary();
}
