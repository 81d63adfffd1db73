/*
 * Implements the public TavVideo API. Each Open variant checks its option, fills a
 * RecordingRequest and hands it to the codec library returned by CodecLibrary. Append forwards
 * checked images to the open recording, and Close releases it. Only one recording may be open at a
 * time. The maximum file size is kept in megabytes and applies to later Opens as well as to an
 * open recording.
 */
#include "TavVideo/TavVideo.h"

#include <string>

#include "Tavrin/Exception.h"
#include "Tavrin/IImage.h"
#include "sdk/video/internal/Recording.h"

namespace Tavrin::Video
{
namespace
{
    constexpr uint64_t kMegabyte = 1024 * 1024;

    void RequireFrameRate(float frameRate)
    {
        // Because the test is negated, a NaN frame rate is rejected as well.
        if (!(frameRate > 0.0f) || frameRate > 1000.0f)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                         "The frame rate must be above 0 and at most 1000 frames per second, not " +
                             std::to_string(frameRate) + ".");
    }

    // A recording from the codec library, loaded by the first one.
    std::unique_ptr<Detail::Recording> Start(const std::unique_ptr<Detail::Recording>& open, const char* pFileName,
                                             const Detail::RecordingRequest& request, unsigned int maximumFileSize)
    {
        // Throws before the codec library is loaded or any file is touched.
        if (open)
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE, "A recording is already open; close it first.");
        RequireFrameRate(request.frameRate);
        // A null name becomes empty, which the Recorder rejects. The megabyte product is computed
        // in 64 bits: 100 gives 104857600, and 0 stays 0, meaning no limit.
        return Detail::CodecLibrary().Open(pFileName ? pFileName : "", request, maximumFileSize * kMegabyte);
    }
}

TavVideo::TavVideo() = default;

TavVideo::~TavVideo()
{
    // Close can throw while writing the trailer; that failure is swallowed here.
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
    Detail::RecordingRequest request;
    request.codec = Detail::RecordingRequest::Codec::Raw;
    request.frameRate = pOption.frameRate;
    // m_recorder is assigned only if Start returns, so a failed Open leaves the previous state
    // unchanged.
    m_recorder = Start(m_recorder, pFileName, request, m_maximumFileSize);
}

void TavVideo::Open(const char* pFileName, MJPGOption& pOption)
{
    if (pOption.quality < 1 || pOption.quality > 100)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                     "Motion JPEG quality must be 1 to 100, not " + std::to_string(pOption.quality) + ".");
    Detail::RecordingRequest request;
    request.codec = Detail::RecordingRequest::Codec::Jpeg;
    request.frameRate = pOption.frameRate;
    request.quality = pOption.quality;
    m_recorder = Start(m_recorder, pFileName, request, m_maximumFileSize);
}

void TavVideo::Open(const char* pFileName, H264Option& pOption)
{
    // A width and height of 0 pass this check and mean the first image's size.
    if (pOption.width % 2 || pOption.height % 2)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "H.264 needs an even width and height, not " +
                                                       std::to_string(pOption.width) + " x " +
                                                       std::to_string(pOption.height) + ".");
    if (pOption.bitrate == 0)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The H.264 bitrate must be above 0.");
    Detail::RecordingRequest request;
    request.codec = Detail::RecordingRequest::Codec::H264;
    request.frameRate = pOption.frameRate;
    request.outputWidth = int(pOption.width);
    request.outputHeight = int(pOption.height);
    request.bitrate = pOption.bitrate;
    m_recorder = Start(m_recorder, pFileName, request, m_maximumFileSize);
}

void TavVideo::Append(ImagePtr pImage)
{
    if (!m_recorder)
        TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "No recording is open; call Open first.");
    if (!pImage)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_HANDLE, "Cannot append a null image.");
    if (!pImage->GetData())
        TAVRIN_THROW(TAVRIN_ERR_NO_DATA, "Cannot append an image without data; was it released?");
    m_recorder->Append(pImage);
}

void TavVideo::Close()
{
    if (!m_recorder)
        return;
    // Moved out first, so that even when Close throws, this object counts as closed and the
    // recorder is destroyed.
    auto recorder = std::move(m_recorder);
    recorder->Close();
}

void TavVideo::SetMaximumFileSize(unsigned int size)
{
    m_maximumFileSize = size;
    // Forwarded to an open recording at once, in bytes.
    if (m_recorder)
        m_recorder->SetMaximumFileSize(size * kMegabyte);
}
}
