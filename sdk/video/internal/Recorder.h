// A recording through FFmpeg: frames in, one or more container files out. Part of the codec
// library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Tavrin/ImagePtr.h"
#include "sdk/video/internal/Encoder.h"
#include "sdk/video/internal/OutputFile.h"
#include "sdk/video/internal/Recording.h"

namespace Tavrin::Video::Detail
{
    struct RecordingFormat
    {
        EncoderSettings encoder;
        const char* container;     // libavformat muxer name
        const char* extension;     // with its dot
        uint64_t largestFile;      // the container's own limit
    };

    class Recorder final : public Recording
    {
    public:
        Recorder(const std::string& name, RecordingFormat format, uint64_t maximumFileSize);
        ~Recorder() override;

        void Append(const ImagePtr& image) override;
        void SetMaximumFileSize(uint64_t bytes) override;
        void Close() override;

    private:
        Frame Prepare(const ImagePtr& image, ImagePtr& converted);
        void StartFile();
        void FinishFile();
        bool WouldOverflow() const;
        std::string FileName(int index) const;

        std::string m_base;
        RecordingFormat m_format;
        uint64_t m_limit;
        bool m_numbered;
        bool m_sized = false;          // frame size and colour known (from the first image)
        std::unique_ptr<Encoder> m_encoder;
        std::unique_ptr<OutputFile> m_file;
        int m_fileIndex = 0;
        int64_t m_framesInFile = 0;
        int64_t m_largestPacket = 0;
    };
}
