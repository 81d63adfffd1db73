#include "TavVideo/TavVideo.h"

#include <string>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/rational.h>
}

#include "Tavrin/Exception.h"
#include "video/internal/Recorder.h"

namespace Tavrin::Video
{
namespace
{
    constexpr uint64_t kMegabyte = 1024 * 1024;
    constexpr uint64_t kNoLimit = UINT64_MAX;

    // FFmpeg and x264 report every encoder's settings and statistics at the default level; a
    // library recording video should print only problems. A level the program chose is kept.
    void QuietenFfmpeg()
    {
        if (av_log_get_level() == AV_LOG_INFO)
            av_log_set_level(AV_LOG_WARNING);
    }

    AVRational FrameTime(float frameRate)
    {
        if (!(frameRate > 0.0f) || frameRate > 1000.0f)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                         "The frame rate must be above 0 and at most 1000 frames per second, not " +
                             std::to_string(frameRate) + ".");
        return av_inv_q(av_d2q(frameRate, 1001000));
    }
}

TavVideo::TavVideo()
{
    QuietenFfmpeg();
}

TavVideo::~TavVideo()
{
    try
    {
        Close();
    }
    catch (...)
    {
        // A destructor cannot report a failed close; Close can.
    }
}

void TavVideo::Open(const char* pFileName, AVIOption& pOption)
{
    if (m_recorder)
        TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "A recording is already open; close it first.");
    Detail::RecordingFormat format{{Detail::EncoderSettings::Codec::Raw}, "avi", ".avi", kNoLimit};
    format.encoder.frameTime = FrameTime(pOption.frameRate);
    m_recorder = std::make_unique<Detail::Recorder>(pFileName ? pFileName : "", format, m_maximumFileSize * kMegabyte);
}

void TavVideo::Open(const char* pFileName, MJPGOption& pOption)
{
    if (m_recorder)
        TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "A recording is already open; close it first.");
    if (pOption.quality < 1 || pOption.quality > 100)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                     "Motion JPEG quality must be 1 to 100, not " + std::to_string(pOption.quality) + ".");
    Detail::RecordingFormat format{{Detail::EncoderSettings::Codec::Jpeg}, "avi", ".avi", kNoLimit};
    format.encoder.frameTime = FrameTime(pOption.frameRate);
    format.encoder.quality = pOption.quality;
    m_recorder = std::make_unique<Detail::Recorder>(pFileName ? pFileName : "", format, m_maximumFileSize * kMegabyte);
}

void TavVideo::Open(const char* pFileName, H264Option& pOption)
{
    if (m_recorder)
        TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "A recording is already open; close it first.");
    if (pOption.width % 2 || pOption.height % 2)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "H.264 needs an even width and height, not " +
                                                       std::to_string(pOption.width) + " x " +
                                                       std::to_string(pOption.height) + ".");
    if (pOption.bitrate == 0)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The H.264 bitrate must be above 0.");
    Detail::RecordingFormat format{{Detail::EncoderSettings::Codec::H264}, "mp4", ".mp4", 2 * 1024 * kMegabyte};
    format.encoder.frameTime = FrameTime(pOption.frameRate);
    format.encoder.outputWidth = int(pOption.width);
    format.encoder.outputHeight = int(pOption.height);
    format.encoder.bitrate = pOption.bitrate;
    m_recorder = std::make_unique<Detail::Recorder>(pFileName ? pFileName : "", format, m_maximumFileSize * kMegabyte);
}

void TavVideo::Append(ImagePtr pImage)
{
    if (!m_recorder)
        TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "No recording is open; call Open first.");
    if (!pImage)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_HANDLE, "Cannot append a null image.");
    m_recorder->Append(pImage);
}

void TavVideo::Close()
{
    if (!m_recorder)
        return;
    auto recorder = std::move(m_recorder);
    recorder->Close();
}

void TavVideo::SetMaximumFileSize(unsigned int size)
{
    m_maximumFileSize = size;
    if (m_recorder)
        m_recorder->SetMaximumFileSize(size * kMegabyte);
}
}
