/*
 * Covers Image creation and reset in each form, deep copying, class-wide settings and null
 * handles, with TavrinTest::CodeOf turning a thrown Exception into its error code. Create copies
 * caller memory while ResetImage points at it, and both check a given payload size against the
 * geometry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "Tavrin/Image.h"
#include "../TestSupport.h"

using namespace Tavrin;
using TavrinTest::CodeOf;

namespace
{
    // Produces bytes 0, 1, 2 and so on, wrapping after 255, so each byte of a small buffer is
    // distinct.
    std::vector<uint8_t> Ramp(size_t n)
    {
        std::vector<uint8_t> bytes(n);
        std::iota(bytes.begin(), bytes.end(), uint8_t(0));
        return bytes;
    }
}

TEST(Image, CreateEmpty)
{
    auto image = Image::Create();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 0u);
    EXPECT_EQ(image->GetData(), nullptr);
    EXPECT_EQ(image->GetPixelFormat(), UNKNOWN_PIXELFORMAT);
    // An empty image has no buffer, so converting it fails.
    EXPECT_EQ(CodeOf([&] { image->Convert(PixelFormat_Mono8); }), TAVRIN_ERR_INVALID_BUFFER);
}

TEST(Image, CreateCopiesCallerMemory)
{
    auto pixels = Ramp(6 * 4);
    auto image = Image::Create(6, 4, 2, 3, PixelFormat_Mono8, pixels.data());
    // Changing the caller's buffer after Create leaves the image's first byte at 0, which shows
    // the pixels were copied.
    pixels[0] = 99;
    EXPECT_EQ(static_cast<const uint8_t*>(image->GetData())[0], 0);
    EXPECT_EQ(image->GetXOffset(), 2u);
    EXPECT_EQ(image->GetYOffset(), 3u);
    // Mono8 stride equals the width: 6 bytes per row, and 6 times 4 gives 24 bytes.
    EXPECT_EQ(image->GetStride(), 6u);
    EXPECT_EQ(image->GetImageSize(), 24u);
    EXPECT_FALSE(image->IsInUse());
}

TEST(Image, CreateWithPayloadChecksTheSize)
{
    auto pixels = Ramp(24);
    auto image = Image::Create(6, 4, 0, 0, PixelFormat_Mono8, pixels.data(), PAYLOAD_TYPE_IMAGE, pixels.size());
    EXPECT_EQ(static_cast<const uint8_t*>(image->GetData())[23], 23);
    // 23 bytes is one short of the 24 that 6 by 4 Mono8 needs.
    EXPECT_EQ(CodeOf([&] { Image::Create(6, 4, 0, 0, PixelFormat_Mono8, pixels.data(), PAYLOAD_TYPE_IMAGE, 23); }),
              TAVRIN_ERR_BUFFER_TOO_SMALL);
    // A compressed payload keeps its own size.
    auto jpeg = Image::Create(6, 4, 0, 0, PixelFormat_JPEGMono8, pixels.data(), PAYLOAD_TYPE_JPEG, 10);
    // A compressed image's size is the 10 bytes given, not a value derived from 6 by 4.
    EXPECT_EQ(jpeg->GetImageSize(), 10u);
    EXPECT_TRUE(jpeg->IsCompressed());
}

TEST(Image, BadGeometryIsRefused)
{
    EXPECT_EQ(CodeOf([] { Image::Create(0, 4, 0, 0, PixelFormat_Mono8, nullptr); }), TAVRIN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(CodeOf([] { Image::Create(4, 0, 0, 0, PixelFormat_Mono8, nullptr); }), TAVRIN_ERR_INVALID_PARAMETER);
    EXPECT_EQ(CodeOf([] { Image::Create(4, 4, 0, 0, UNKNOWN_PIXELFORMAT, nullptr); }), TAVRIN_ERR_INVALID_PARAMETER);
    // A null source handle is refused.
    EXPECT_EQ(CodeOf([] { Image::Create(ImagePtr()); }), TAVRIN_ERR_INVALID_HANDLE);
}

TEST(Image, DeepCopyIsIndependent)
{
    auto pixels = Ramp(4 * 2 * 3);
    auto source = Image::Create(4, 2, 1, 1, PixelFormat_RGB8, pixels.data());
    auto copy = Image::Create();
    copy->DeepCopy(source);
    // The copy gets its own buffer, so later writes to the source do not reach it.
    ASSERT_NE(copy->GetData(), source->GetData());
    EXPECT_EQ(std::memcmp(copy->GetData(), source->GetData(), source->GetImageSize()), 0);
    EXPECT_EQ(copy->GetPixelFormat(), PixelFormat_RGB8);
    EXPECT_EQ(copy->GetXOffset(), 1u);
    static_cast<uint8_t*>(source->GetData())[0] = 200;
    EXPECT_EQ(static_cast<const uint8_t*>(copy->GetData())[0], 0);
}

TEST(Image, ResetImageForms)
{
    auto image = Image::Create();
    image->ResetImage(10, 5, 0, 0, PixelFormat_Mono16);
    // Without memory a buffer is allocated: 10 pixels of 2 bytes give a stride of 20, and 5 rows
    // give 100 bytes.
    EXPECT_EQ(image->GetStride(), 20u);
    EXPECT_EQ(image->GetBufferSize(), 100u);

    std::vector<uint8_t> memory(30);
    image->ResetImage(6, 5, 0, 0, PixelFormat_Mono8, memory.data());
    // Unlike Create, ResetImage uses the caller's memory in place.
    EXPECT_EQ(image->GetData(), memory.data());

    image->ResetImage(3, 5, 0, 0, PixelFormat_Mono8, memory.data(), PAYLOAD_TYPE_IMAGE, memory.size());
    // The valid payload size is the 30 given, though 3 by 5 needs only 15.
    EXPECT_EQ(image->GetValidPayloadSize(), 30u);
    // 7 by 5 gives 35 bytes, which do not fit in 30.
    EXPECT_EQ(CodeOf([&] { image->ResetImage(7, 5, 0, 0, PixelFormat_Mono8, memory.data(), PAYLOAD_TYPE_IMAGE, 30); }),
              TAVRIN_ERR_BUFFER_TOO_SMALL);
}

TEST(Image, ClassSettings)
{
    // The default is class-wide state, so the test puts HQ_LINEAR back before ending.
    EXPECT_EQ(Image::GetDefaultColorProcessing(), HQ_LINEAR);
    Image::SetDefaultColorProcessing(BILINEAR);
    EXPECT_EQ(Image::GetDefaultColorProcessing(), BILINEAR);
    // DEFAULT cannot itself be made the default.
    EXPECT_EQ(CodeOf([] { Image::SetDefaultColorProcessing(DEFAULT); }), TAVRIN_ERR_INVALID_PARAMETER);
    Image::SetDefaultColorProcessing(HQ_LINEAR);
    Image::SetNumDecompressionThreads(3);
    EXPECT_EQ(Image::GetNumDecompressionThreads(), 3u);
    EXPECT_STREQ(Image::GetImageStatusDescription(IMAGE_CRC_CHECK_FAILED), "Image failed CRC check.");
}

TEST(ImagePtr, NullForms)
{
    ImagePtr empty(0);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty == nullptr);
    // Only zero converts to a null handle; 1 throws.
    EXPECT_THROW(ImagePtr(1), Exception);
    // Using a null handle throws INVALID_HANDLE instead of dereferencing it.
    EXPECT_EQ(CodeOf([&] { empty->GetWidth(); }), TAVRIN_ERR_INVALID_HANDLE);
}
