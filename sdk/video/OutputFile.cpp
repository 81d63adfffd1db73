/*
 * Wraps one libavformat output context holding a single video stream. The constructor runs Start,
 * sets the stream time base, lets the caller fill the codec parameters, and then runs WriteHeader,
 * which opens the file on disk. After that, Write takes packets, Size reports bytes so far, and
 * Finish writes the trailer and closes. If Finish never ran, the destructor writes the trailer
 * itself. Failures in Start or WriteHeader free the context and throw.
 */
#include "sdk/video/internal/OutputFile.h"

#include "Tavrin/Exception.h"

namespace Tavrin::Video::Detail
{
namespace
{
    // Turns an FFmpeg error code into text. The buffer is zeroed, so the result is terminated.
    std::string Describe(int error)
    {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(error, text, sizeof text);
        return text;
    }
}

void OutputFile::Start(const std::string& path, const char* container)
{
    m_path = path;
    // The muxer is chosen by the container name, "avi" or "mp4" as RecordingFactory sets it.
    int result = avformat_alloc_output_context2(&m_context, nullptr, container, path.c_str());
    if (result < 0 || !m_context)
        TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot start the " + std::string(container) + " file '" + path + "': " + Describe(result) + ".");
    m_stream = avformat_new_stream(m_context, nullptr);
    if (!m_stream)
    {
        // Freed here because a throw from the constructor means the destructor never runs.
        avformat_free_context(m_context);
        TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "Cannot add a video stream to '" + path + "'.");
    }
}

bool OutputFile::NeedsGlobalHeader() const
{
    // MP4-like muxers set this flag, and H264Encoder::Describe then puts the codec headers in
    // extradata.
    return (m_context->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

void OutputFile::WriteHeader()
{
    // The file is opened only now, so a failure in Start leaves nothing on disk.
    int result = avio_open(&m_context->pb, m_path.c_str(), AVIO_FLAG_WRITE);
    if (result >= 0)
    {
        result = avformat_write_header(m_context, nullptr);
        if (result < 0)
        {
            avio_closep(&m_context->pb);
            // Deletes the partly written file when the header fails.
            std::remove(m_path.c_str());
        }
    }
    if (result < 0)
    {
        avformat_free_context(m_context);
        m_context = nullptr;
        TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot write the video file '" + m_path + "': " + Describe(result) + ".");
    }
}

// Does nothing when WriteHeader has already freed the context.
OutputFile::~OutputFile()
{
    if (!m_context)
        return;
    if (!m_finished)
    {
        // An abandoned file still gets its index, so what was recorded stays playable.
        av_write_trailer(m_context);
    }
    avio_closep(&m_context->pb);
    avformat_free_context(m_context);
}

void OutputFile::Write(AVPacket& packet, AVRational from)
{
    packet.stream_index = m_stream->index;
    // Without a duration the MP4 muxer drops the last frame.
    packet.duration = 1;
    // Converts the timestamps from frame-time units to the time base the muxer picked. If the
    // muxer chose 1/15360, frame 3 at 1/15 becomes 3072.
    av_packet_rescale_ts(&packet, from, m_stream->time_base);
    const int result = av_interleaved_write_frame(m_context, &packet);
    if (result < 0)
        TAVRIN_THROW(TAVRIN_ERR_IO, "Writing to the video file '" + m_path + "' failed: " + Describe(result) + ".");
}

int64_t OutputFile::Size() const
{
    // The current write position, which Recorder compares against its limit.
    return avio_tell(m_context->pb);
}

void OutputFile::Finish()
{
    if (m_finished)
        return;
    // Set before writing, so a second call, or the destructor after a failure here, does not write
    // the trailer again.
    m_finished = true;
    const int result = av_write_trailer(m_context);
    const int closed = avio_closep(&m_context->pb);
    if (result < 0 || closed < 0)
        TAVRIN_THROW(TAVRIN_ERR_IO, "Finishing the video file '" + m_path + "' failed: " + Describe(result < 0 ? result : closed) + ".");
}
}
