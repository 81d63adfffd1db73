/*
 * Tests images built by Detail::MakeFrameImage over a lent frame buffer. Such an image points into
 * the buffer, reports itself in use, carries frame id, timestamp and chunk values, and calls the
 * release hook once, on Release or when its last handle goes. Copies and conversions must keep
 * their own pixels after the buffer is given back. A buffer too small for the declared geometry is
 * refused without calling the hook.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tavrin/Image.h"
#include "sdk/image/internal/ChunkValues.h"
#include "sdk/image/internal/FrameImage.h"

using namespace Tavrin;

namespace
{
    // Owns the lent buffer and the release counter; the hook captures this, so a LentFrame must
    // outlive every image it makes.
    struct LentFrame
    {
        // Twelve bytes of 7, exactly enough for 4 by 3 Mono8.
        std::vector<uint8_t> buffer = std::vector<uint8_t>(4 * 3, 7);
        int released = 0;

        ImagePtr Make()
        {
            Detail::FrameDescription frame;
            frame.data = buffer.data();
            frame.bufferSize = buffer.size();
            frame.width = 4;
            frame.height = 3;
            frame.pixelFormat = PixelFormat_Mono8;
            frame.frameId = 42;
            frame.timeStamp = 123456789;
            Detail::ChunkDataAccess::Set(frame.chunks, "ExposureTime", 1250.5);
            Detail::ChunkDataAccess::Set(frame.chunks, "FrameID", int64_t(42));
            return Detail::MakeFrameImage(std::move(frame), [this] { ++released; });
        }
    };
}

TEST(FrameImage, LendsTheBufferWithoutCopying)
{
    LentFrame lent;
    auto image = lent.Make();
    EXPECT_EQ(image->GetData(), lent.buffer.data());
    EXPECT_TRUE(image->IsInUse());
    EXPECT_EQ(image->GetFrameID(), 42u);
    EXPECT_EQ(image->GetTimeStamp(), 123456789u);
    EXPECT_DOUBLE_EQ(image->GetChunkData().GetExposureTime(), 1250.5);
    EXPECT_EQ(image->GetChunkData().GetFrameID(), 42);
    // Gain was never set, so reading it throws instead of returning a default.
    EXPECT_THROW(image->GetChunkData().GetGain(), Exception);
}

TEST(FrameImage, ReleaseCallsTheHookOnce)
{
    LentFrame lent;
    auto image = lent.Make();
    image->Release();
    EXPECT_EQ(lent.released, 1);
    EXPECT_FALSE(image->IsInUse());
    // After release the data pointer is cleared.
    EXPECT_EQ(image->GetData(), nullptr);
    // A second Release and the final handle drop add no further calls.
    image->Release();
    image = nullptr;
    EXPECT_EQ(lent.released, 1);
}

TEST(FrameImage, LastHandleReleasesAnUnreleasedImage)
{
    LentFrame lent;
    auto image = lent.Make();
    auto second = image;
    image = nullptr;
    // The second handle still holds the image, so the buffer stays lent.
    EXPECT_EQ(lent.released, 0);
    second = nullptr;
    EXPECT_EQ(lent.released, 1);
}

TEST(FrameImage, DeepCopyKeepsTheLentBufferUntilRelease)
{
    LentFrame lent;
    auto image = lent.Make();
    auto source = Image::Create(2, 2, 0, 0, PixelFormat_Mono8, nullptr);
    image->DeepCopy(source);
    EXPECT_EQ(lent.released, 0);
    // DeepCopy moves the image onto its own 2 by 2 buffer, but the lent buffer counts as released
    // only on Release.
    EXPECT_NE(image->GetData(), lent.buffer.data());
    EXPECT_EQ(image->GetWidth(), 2u);
    image->Release();
    EXPECT_EQ(lent.released, 1);
}

TEST(FrameImage, CopiesOutliveTheLentBuffer)
{
    LentFrame lent;
    auto image = lent.Make();
    auto copy = Image::Create(image);
    auto converted = image->Convert(PixelFormat_Mono16);
    image->Release();
    // Zeroing the buffer after release shows that the copies hold their own pixels.
    lent.buffer.assign(lent.buffer.size(), 0);
    EXPECT_EQ(static_cast<const uint8_t*>(copy->GetData())[5], 7);
    // Byte 5 was 7, widened to 16 bits as 7 times 256.
    EXPECT_EQ(static_cast<const uint16_t*>(converted->GetData())[5], 7 * 256);
    // The conversion carries the frame id, and the copy carries the chunk data.
    EXPECT_EQ(converted->GetFrameID(), 42u);
    EXPECT_DOUBLE_EQ(copy->GetChunkData().GetExposureTime(), 1250.5);
}

TEST(FrameImage, RefusesABufferTooSmallForItsGeometry)
{
    // Ten bytes, against the 12 that 4 by 3 Mono8 needs.
    std::vector<uint8_t> buffer(10);
    Detail::FrameDescription frame;
    frame.data = buffer.data();
    frame.bufferSize = buffer.size();
    frame.width = 4;
    frame.height = 3;
    frame.pixelFormat = PixelFormat_Mono8;
    int released = 0;
    EXPECT_THROW(Detail::MakeFrameImage(std::move(frame), [&] { ++released; }), Exception);
    // A refused frame never calls the hook.
    EXPECT_EQ(released, 0);
}
