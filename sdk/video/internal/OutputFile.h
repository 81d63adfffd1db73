// One container file written through libavformat.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace Tavrin::Video::Detail
{
    class OutputFile
    {
    public:
        // `describe` fills the stream's codec parameters before the header is written.
        template <class Describe>
        OutputFile(const std::string& path, const char* container, AVRational timeBase, Describe describe)
        {
            Start(path, container);
            m_stream->time_base = timeBase;
            describe(*m_stream->codecpar, NeedsGlobalHeader());
            WriteHeader();
        }
        ~OutputFile();
        OutputFile(const OutputFile&) = delete;
        OutputFile& operator=(const OutputFile&) = delete;

        // Writes one packet whose times are in `from` units, lasting one frame.
        void Write(AVPacket& packet, AVRational from);
        // Bytes in the file so far, header and packets.
        int64_t Size() const;
        // Writes the index and closes the file.
        void Finish();
        const std::string& Path() const { return m_path; }

    private:
        void Start(const std::string& path, const char* container);
        bool NeedsGlobalHeader() const;
        void WriteHeader();

        std::string m_path;
        AVFormatContext* m_context = nullptr;
        AVStream* m_stream = nullptr;
        bool m_finished = false;
    };
}
