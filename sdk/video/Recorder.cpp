/*
 * Splits a series of images into one or more container files that each stay under a size limit.
 * Append prepares each image, with the first one fixing the size and colour. It then asks
 * WouldOverflow whether one more frame could push the current file past the limit; if so, it
 * finishes that file and starts a new one with a fresh encoder before encoding. When a limit is
 * given, files are numbered from the base name, as in -0000, -0001. The size estimate comes from
 * the largest packet seen, the frames the encoder is holding, and reserves for each frame and for
 * the trailer.
 */
#include "sdk/video/internal/Recorder.h"

#include <algorithm>
#include <cstdio>

#include "Tavrin/Image.h"
#include "Tavrin/PixelFormatInfo.h"

namespace Tavrin::Video::Detail
{
namespace
{
    // Compares ignoring case, so "Clip.AVI" ends with ".avi".
    bool EndsWith(const std::string& text, const std::string& suffix)
    {
        return text.size() >= suffix.size() &&
               std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    }

    // What the container adds per frame (AVI chunk header and index entry, MP4 sample tables)
    // and once at the end, with room to spare.
    constexpr int64_t kPerFrameOverhead = 48;
    constexpr int64_t kTrailerReserve = 16 * 1024;
}

// Strips the extension so that FileName can insert a number before it: "run.mp4" becomes the base
// "run". Numbering depends only on the limit given here, so a later SetMaximumFileSize does not
// change the names.
Recorder::Recorder(const std::string& name, RecordingFormat format, uint64_t maximumFileSize)
    : m_base(EndsWith(name, format.extension) ? name.substr(0, name.size() - std::string(format.extension).size()) : name),
      m_format(format),
      m_limit(maximumFileSize),
      m_numbered(maximumFileSize != 0)
{
    if (name.empty())
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "No video file name was given.");
    // Find out now, not at the first frame, whether the file can be written.
    const auto first = FileName(0);
    // Creating the file truncates any existing file of that name, and the remove then deletes it.
    std::FILE* probe = std::fopen(first.c_str(), "wb");
    if (!probe)
        TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot create the video file '" + first + "'.");
    std::fclose(probe);
    std::remove(first.c_str());
}

Recorder::~Recorder() = default;

// With base "run" and ".mp4": unnumbered index 0 gives "run.mp4", numbered index 0 gives
// "run-0000.mp4", and index 1 always gives "run-0001.mp4".
std::string Recorder::FileName(int index) const
{
    if (!m_numbered && index == 0)
        return m_base + m_format.extension;
    char number[16];
    std::snprintf(number, sizeof number, "-%04d", index);
    return m_base + number + m_format.extension;
}

// The new limit takes effect at the next Append, through WouldOverflow. A value of 0 leaves only
// the container's limit.
void Recorder::SetMaximumFileSize(uint64_t bytes)
{
    m_limit = bytes;
}

Frame Recorder::Prepare(const ImagePtr& image, ImagePtr& converted)
{
    const auto format = image->GetPixelFormat();
    // The first image fixes the settings in m_format.encoder, and every encoder made later copies
    // them.
    if (!m_sized)
    {
        const auto& info = GetPixelFormatInfo(format);
        auto& settings = m_format.encoder;
        settings.width = int(image->GetWidth());
        settings.height = int(image->GetHeight());
        // Single-channel Bayer images count as colour and are converted to RGB.
        settings.grey = info.numChannels == 1 && info.layout != PixelLayout::Bayer;
        if (settings.codec == EncoderSettings::Codec::H264)
        {
            // An output size of zero means encoding at the input size.
            if (settings.outputWidth == 0 || settings.outputHeight == 0)
            {
                settings.outputWidth = settings.width;
                settings.outputHeight = settings.height;
            }
            if (settings.outputWidth % 2 || settings.outputHeight % 2)
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                             "H.264 needs an even width and height; the video would be " +
                                 std::to_string(settings.outputWidth) + " x " + std::to_string(settings.outputHeight) +
                                 ". Set H264Option width and height to scale it.");
        }
        m_sized = true;
    }
    const auto& settings = m_format.encoder;
    if (int(image->GetWidth()) != settings.width || int(image->GetHeight()) != settings.height)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                     "Every image of a video needs the size of the first, " + std::to_string(settings.width) + " x " +
                         std::to_string(settings.height) + "; this one is " + std::to_string(image->GetWidth()) + " x " +
                         std::to_string(image->GetHeight()) + ".");
    const auto wanted = settings.grey ? PixelFormat_Mono8 : PixelFormat_RGB8;
    // converted holds either the original image or its converted copy, which keeps the pixels
    // alive while the returned Frame points into them.
    converted = format == wanted ? image : image->Convert(wanted);
    return Frame{static_cast<const uint8_t*>(converted->GetData()), settings.width, settings.height,
                 converted->GetStride(), settings.grey};
}

// With m_limit at 100 MB and a 2 GiB container limit, the 100 MB applies; with m_limit at 0, the
// container limit applies. A file with no frames is never split, so every file receives at least
// one frame.
bool Recorder::WouldOverflow() const
{
    const uint64_t limit = m_limit ? std::min(m_limit, m_format.largestFile) : m_format.largestFile;
    if (!m_file || m_framesInFile == 0)
        return false;
    // Assumes the next packet may be up to a quarter larger than the largest seen so far: 40000
    // gives 40000 + 10000 + 48 = 50048.
    const int64_t nextPacket = m_largestPacket + m_largestPacket / 4 + kPerFrameOverhead;
    // For a 10485760-byte file holding 100 frames with nothing pending, the estimate is 10485760 +
    // 50048 + 16384 + 4800 = 10556992.
    const int64_t expected = m_file->Size() + int64_t(m_encoder->Pending() + 1) * nextPacket +
                             kTrailerReserve + m_framesInFile * kPerFrameOverhead;
    return uint64_t(expected) > limit;
}

void Recorder::StartFile()
{
    // Each file gets a new encoder, so H.264 starts over with a key frame. The encoder must exist
    // before the OutputFile, because the constructor's describe callback calls it.
    m_encoder = MakeEncoder(m_format.encoder);
    m_file = std::make_unique<OutputFile>(FileName(m_fileIndex), m_format.container, m_format.encoder.frameTime,
                                          [&](AVCodecParameters& parameters, bool globalHeader) {
                                              m_encoder->Describe(parameters, globalHeader);
                                          });
    // Frame indices restart for each file, so each file's timestamps begin at zero.
    m_framesInFile = 0;
}

void Recorder::FinishFile()
{
    if (!m_file)
        return;
    const auto timeBase = m_format.encoder.frameTime;
    // Drains the frames the encoder still holds into the file before the trailer is written; raw
    // and JPEG have nothing to flush.
    m_encoder->Flush([&](AVPacket& packet) { m_file->Write(packet, timeBase); });
    m_file->Finish();
    m_file.reset();
    m_encoder.reset();
    ++m_fileIndex;
}

void Recorder::Append(const ImagePtr& image)
{
    ImagePtr converted;
    const Frame frame = Prepare(image, converted);
    // Checked before encoding, so a split always falls between frames.
    if (WouldOverflow())
        FinishFile();
    if (!m_file)
        StartFile();
    const auto timeBase = m_format.encoder.frameTime;
    m_encoder->Encode(frame, m_framesInFile, [&](AVPacket& packet) {
        // The largest packet is remembered across files and is never reset.
        m_largestPacket = std::max<int64_t>(m_largestPacket, packet.size);
        m_file->Write(packet, timeBase);
    });
    ++m_framesInFile;
}

// After Close, another Append would start a new file with the next index.
void Recorder::Close()
{
    FinishFile();
}
}
