/*
 * Tests the video writer by recording generated frames and reading each file back with
 * libavformat. MakeFrame builds a deterministic noisy moving ramp, Record opens a writer with a
 * codec option and an optional size limit, appends frames and closes it, and Read counts the
 * packets of stream 0 while noting its size, codec and whether the first packet is a key frame.
 * Every test writes into its own temporary directory, and Files lists it sorted so that split
 * parts come back in order. The tests cover each container and codec, exact raw pixels, JPEG
 * quality, H.264 scaling, size-limited splitting and the error codes of misuse.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "TavVideo/TavVideo.h"
#include "Tavrin/Image.h"
#include "../TestSupport.h"

using namespace Tavrin;
using namespace Tavrin::Video;
using TavrinTest::CodeOf;
namespace fs = std::filesystem;

namespace
{
    // Frame n: a moving ramp with noise, so every codec has something to encode.
    ImagePtr MakeFrame(size_t width, size_t height, PixelFormatEnums format, int n)
    {
        auto image = Image::Create(width, height, 0, 0, format, nullptr);
        auto* data = static_cast<uint8_t*>(image->GetData());
        uint32_t seed = 12345u + n;
        for (size_t i = 0; i < image->GetImageSize(); ++i)
        {
            // The top four bits of the advancing seed add 0 to 15 of noise; the ramp (i / 3 + 4n)
            // % 200 is at most 199, so the sum stays within 214 and never wraps a byte, while i /
            // 3 keeps each group of three bytes on the same step.
            seed = seed * 1664525u + 1013904223u;
            data[i] = uint8_t((i / 3 + n * 4) % 200 + (seed >> 28));
        }
        return image;
    }

    struct Readback
    {
        int frames = 0;
        int width = 0;
        int height = 0;
        AVCodecID codec = AV_CODEC_ID_NONE;
        bool startsWithKeyFrame = false;
        // The bytes of the first packet, used to compare raw AVI contents exactly.
        std::vector<uint8_t> firstPacket;
    };

    Readback Read(const std::string& path)
    {
        Readback result;
        AVFormatContext* context = nullptr;
        // An unreadable file is recorded as a non-fatal failure and yields zeroed fields, so the
        // caller's checks fail with plain values.
        if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0)
        {
            ADD_FAILURE() << "cannot open " << path;
            return result;
        }
        // Fills the stream's codec parameters before they are read; only stream 0 is examined, as
        // each file written holds one video stream.
        avformat_find_stream_info(context, nullptr);
        const auto* parameters = context->streams[0]->codecpar;
        result.width = parameters->width;
        result.height = parameters->height;
        result.codec = parameters->codec_id;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(context, packet) >= 0)
        {
            // Only the first packet's key flag and bytes are kept; every packet read counts as one
            // frame.
            if (result.frames == 0)
            {
                result.startsWithKeyFrame = (packet->flags & AV_PKT_FLAG_KEY) != 0;
                result.firstPacket.assign(packet->data, packet->data + packet->size);
            }
            ++result.frames;
            // Each packet is unreferenced before the next read reuses it.
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        avformat_close_input(&context);
        return result;
    }
}

class Video : public ::testing::Test
{
protected:
    std::string File(const std::string& name) const { return (m_dir.Path() / name).string(); }
    std::vector<fs::path> Files() const
    {
        // directory_iterator gives no order; sorting puts the zero-padded split names, split-0000
        // onward, in sequence.
        std::vector<fs::path> files(fs::directory_iterator(m_dir.Path()), {});
        std::sort(files.begin(), files.end());
        return files;
    }

    template <class Option>
    void Record(const std::string& name, Option option, PixelFormatEnums format, int frames, size_t width = 320,
                size_t height = 240, unsigned maximumMegabytes = 0)
    {
        TavVideo video;
        video.SetMaximumFileSize(maximumMegabytes);
        video.Open(File(name).c_str(), option);
        for (int n = 0; n < frames; ++n)
            video.Append(MakeFrame(width, height, format, n));
        video.Close();
    }

    TavrinTest::TemporaryDirectory m_dir{"tavrin-video"};
};

TEST_F(Video, HundredFramesInEachContainer)
{
    // Each case gives a name prefix, a recorder for that option type, the extension the reader
    // expects and the codec it must find.
    struct Case { const char* name; std::function<void(const char*, PixelFormatEnums)> record;
                  const char* file; AVCodecID codec; };
    const Case cases[] = {
        {"raw", [this](const char* n, PixelFormatEnums f) { Record(n, AVIOption{}, f, 100); }, ".avi", AV_CODEC_ID_RAWVIDEO},
        {"mjpg", [this](const char* n, PixelFormatEnums f) { Record(n, MJPGOption{}, f, 100); }, ".avi", AV_CODEC_ID_MJPEG},
        {"h264", [this](const char* n, PixelFormatEnums f) { Record(n, H264Option{}, f, 100); }, ".mp4", AV_CODEC_ID_H264},
    };
    for (const auto& c : cases)
        for (auto format : {PixelFormat_Mono8, PixelFormat_RGB8, PixelFormat_BayerRG8})
        {
            // The numeric format value keeps each format's file distinct within a codec.
            const std::string name = std::string(c.name) + std::to_string(int(format));
            c.record(name.c_str(), format);
            const auto read = Read(File(name + c.file));
            EXPECT_EQ(read.frames, 100) << name;
            EXPECT_EQ(read.width, 320) << name;
            EXPECT_EQ(read.height, 240) << name;
            EXPECT_EQ(read.codec, c.codec) << name;
            EXPECT_TRUE(read.startsWithKeyFrame) << name;
        }
}

TEST_F(Video, RawAviStoresExactPixels)
{
    const std::vector<uint8_t> grey{1, 2, 3, 4, 5, 6, 7, 8};
    TavVideo video;
    AVIOption option;
    video.Open(File("exact").c_str(), option);
    video.Append(Image::Create(4, 2, 0, 0, PixelFormat_Mono8, const_cast<uint8_t*>(grey.data())));
    video.Close();
    // Raw AVI stores the Mono8 bytes untouched: the first packet equals the eight input bytes.
    EXPECT_EQ(Read(File("exact.avi")).firstPacket, grey);

    // Colour: BGR, top row first (the muxer marks the stream top-down).
    std::vector<uint8_t> rgb(4 * 2 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(10 * i);
    video.Open(File("colour").c_str(), option);
    auto image = Image::Create(4, 2, 0, 0, PixelFormat_RGB8, rgb.data());
    video.Append(image);
    video.Close();
    // The expected packet is the same image converted to BGR8.
    auto bgr = image->Convert(PixelFormat_BGR8);
    const auto* expected = static_cast<const uint8_t*>(bgr->GetData());
    EXPECT_EQ(Read(File("colour.avi")).firstPacket, std::vector<uint8_t>(expected, expected + bgr->GetImageSize()));
}

TEST_F(Video, MotionJpegQualityShowsInTheSize)
{
    MJPGOption low, high;
    low.quality = 20;
    high.quality = 95;
    Record("low", low, PixelFormat_RGB8, 5);
    Record("high", high, PixelFormat_RGB8, 5);
    // Quality 20 must give less than half the size of quality 95 on the same five frames.
    EXPECT_LT(fs::file_size(File("low.avi")) * 2, fs::file_size(File("high.avi")));
}

TEST_F(Video, H264ScalesToTheRequestedSize)
{
    H264Option option;
    option.width = 160;
    option.height = 120;
    // Odd source dimensions, 321 x 241, are scaled to the requested 160 x 120.
    Record("small.mp4", option, PixelFormat_Mono8, 10, 321, 241);
    const auto read = Read(File("small.mp4"));
    EXPECT_EQ(read.width, 160);
    EXPECT_EQ(read.height, 120);
    EXPECT_EQ(read.frames, 10);
}

TEST_F(Video, SplitsIntoFilesUnderTheLimitEachStartingWithAKeyFrame)
{
    H264Option h264;
    // A high bitrate and quality make 100 frames of 640 x 480 exceed 1 MB, so the recording must
    // split.
    h264.bitrate = 20000000;
    MJPGOption mjpg;
    mjpg.quality = 95;
    for (const bool useH264 : {false, true})
    {
        // The directory is emptied between passes so Files sees only this pass's parts.
        for (const auto& file : Files())
            fs::remove(file);
        if (useH264)
            Record("split", h264, PixelFormat_RGB8, 100, 640, 480, 1);
        else
            Record("split", mjpg, PixelFormat_RGB8, 100, 640, 480, 1);
        const auto files = Files();
        ASSERT_GE(files.size(), 2u) << (useH264 ? "h264" : "mjpg");
        int frames = 0;
        for (size_t i = 0; i < files.size(); ++i)
        {
            char expected[32];
            std::snprintf(expected, sizeof expected, "split-%04zu%s", i, useH264 ? ".mp4" : ".avi");
            EXPECT_EQ(files[i].filename().string(), expected);
            // Each part must stay within the 1 MB limit, 1024 * 1024 bytes.
            EXPECT_LE(fs::file_size(files[i]), 1024u * 1024u) << files[i];
            const auto read = Read(files[i].string());
            EXPECT_TRUE(read.startsWithKeyFrame) << files[i];
            frames += read.frames;
        }
        // The parts together hold all 100 frames, none lost or repeated.
        EXPECT_EQ(frames, 100);
    }
}

TEST_F(Video, BadUseIsRefused)
{
    TavVideo video;
    // Appending before any Open is refused.
    EXPECT_EQ(CodeOf([&] { video.Append(MakeFrame(8, 8, PixelFormat_Mono8, 0)); }), TAVRIN_ERR_NOT_INITIALIZED);
    AVIOption avi;
    // A path inside a directory that does not exist fails on I/O.
    EXPECT_EQ(CodeOf([&] { video.Open(File("no/such/dir/x").c_str(), avi); }), TAVRIN_ERR_IO);
    H264Option odd;
    odd.width = 321;
    odd.height = 240;
    // An odd requested H.264 width is refused at Open.
    EXPECT_EQ(CodeOf([&] { video.Open(File("odd").c_str(), odd); }), TAVRIN_ERR_INVALID_PARAMETER);

    H264Option fromImage;
    video.Open(File("odd").c_str(), fromImage);
    // A second Open while a recording is open is refused.
    EXPECT_EQ(CodeOf([&] { video.Open(File("again").c_str(), avi); }), TAVRIN_ERR_RESOURCE_IN_USE);
    // With no size requested, the odd 321-pixel frame is refused at Append instead.
    EXPECT_EQ(CodeOf([&] { video.Append(MakeFrame(321, 240, PixelFormat_Mono8, 0)); }), TAVRIN_ERR_INVALID_PARAMETER);
    video.Close();

    video.Open(File("sizes").c_str(), avi);
    video.Append(MakeFrame(8, 8, PixelFormat_Mono8, 0));
    // Every frame must match the first frame's size; the refused frame is not written, so the file
    // keeps one frame.
    EXPECT_EQ(CodeOf([&] { video.Append(MakeFrame(16, 8, PixelFormat_Mono8, 1)); }), TAVRIN_ERR_INVALID_PARAMETER);
    // An empty image pointer is refused as an invalid handle.
    EXPECT_EQ(CodeOf([&] { video.Append(ImagePtr()); }), TAVRIN_ERR_INVALID_HANDLE);
    video.Close();
    EXPECT_EQ(Read(File("sizes.avi")).frames, 1);
    MJPGOption badQuality;
    badQuality.quality = 0;
    EXPECT_EQ(CodeOf([&] { video.Open(File("q").c_str(), badQuality); }), TAVRIN_ERR_INVALID_PARAMETER);
    // Only the sizes recording remains: the refused opens and the H.264 stream closed without
    // frames leave no file.
    EXPECT_EQ(Files().size(), 1u);
}
