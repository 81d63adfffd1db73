/*
 * Exercises Image::Convert over mono bit depths, packed mono layouts, colour orders, YUV layouts
 * and refused pairs, comparing results against hand-computed values. Make builds a source image
 * from a vector, and Pixels reads a result back as a vector of the chosen sample type, so each
 * expectation is a plain vector comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Tavrin/Image.h"
#include "Tavrin/PixelFormatInfo.h"

using namespace Tavrin;

namespace
{
    template <class T>
    ImagePtr Make(size_t width, size_t height, PixelFormatEnums format, const std::vector<T>& values)
    {
        // The const_cast only satisfies the signature; Create copies caller memory, as ImageTest
        // checks, so the vector serves only as a source.
        return Image::Create(width, height, 0, 0, format, const_cast<T*>(values.data()));
    }

    template <class T>
    std::vector<T> Pixels(const ImagePtr& image)
    {
        const auto* data = static_cast<const T*>(image->GetData());
        // Reads the whole image size, so T must match the format's sample width or the element
        // count comes out wrong.
        return std::vector<T>(data, data + image->GetImageSize() / sizeof(T));
    }
}

TEST(Convert, MonoDepths)
{
    const std::vector<uint16_t> mono16{0x0000, 0x1234, 0xff00, 0xffff};
    auto image = Make(4, 1, PixelFormat_Mono16, mono16);
    // Narrowing to 8 bits keeps the high byte: 0x1234 becomes 0x12, and 0xff00 and 0xffff both
    // become 0xff.
    EXPECT_EQ(Pixels<uint8_t>(image->Convert(PixelFormat_Mono8)), (std::vector<uint8_t>{0x00, 0x12, 0xff, 0xff}));

    const std::vector<uint8_t> mono8{0, 1, 128, 255};
    image = Make(4, 1, PixelFormat_Mono8, mono8);
    // Widening shifts left to the target depth: 128 becomes 128 << 8 = 32768 in Mono16, 128 << 4 =
    // 2048 in Mono12 and 128 << 2 = 512 in Mono10.
    EXPECT_EQ(Pixels<uint16_t>(image->Convert(PixelFormat_Mono16)), (std::vector<uint16_t>{0, 256, 32768, 65280}));
    EXPECT_EQ(Pixels<uint16_t>(image->Convert(PixelFormat_Mono12)), (std::vector<uint16_t>{0, 16, 2048, 4080}));
    EXPECT_EQ(Pixels<uint16_t>(image->Convert(PixelFormat_Mono10)), (std::vector<uint16_t>{0, 4, 512, 1020}));

    const std::vector<uint16_t> mono12{0, 1, 2048, 4095};
    image = Make(4, 1, PixelFormat_Mono12, mono12);
    // Mono12 to Mono16 shifts by 4, so 4095 becomes 65520, not 65535.
    EXPECT_EQ(Pixels<uint16_t>(image->Convert(PixelFormat_Mono16)), (std::vector<uint16_t>{0, 16, 32768, 65520}));
    // Mono12 to Mono8 shifts right by 4: 1 drops to 0, 2048 to 128 and 4095 to 255.
    EXPECT_EQ(Pixels<uint8_t>(image->Convert(PixelFormat_Mono8)), (std::vector<uint8_t>{0, 0, 128, 255}));
}

// Packed layouts against bytes worked out by hand.
TEST(Convert, PackedMonoRoundTrips)
{
    // Each case pairs a packed format with its unpacked 16-bit container, holding the same four
    // samples in both.
    struct Case { PixelFormatEnums packed; PixelFormatEnums unpacked; std::vector<uint16_t> values; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        // 10p: four components in five bytes, least significant bit first.
        {PixelFormat_Mono10p, PixelFormat_Mono10, {0x3ff, 0x001, 0x155, 0x2aa}, {0xff, 0x07, 0x50, 0x95, 0xaa}},
        // 12p: two components in three bytes.
        {PixelFormat_Mono12p, PixelFormat_Mono12, {0xabc, 0x123, 0xfff, 0x000}, {0xbc, 0x3a, 0x12, 0xff, 0x0f, 0x00}},
        // 12Packed: high bytes outside, low nibbles shared in the middle byte.
        {PixelFormat_Mono12Packed, PixelFormat_Mono12, {0xabc, 0x123, 0xfff, 0x000}, {0xab, 0x3c, 0x12, 0xff, 0x0f, 0x00}},
        // 10Packed: low two bits at bits 0-1 and 4-5 of the middle byte.
        {PixelFormat_Mono10Packed, PixelFormat_Mono10, {0x3ff, 0x001, 0x155, 0x2aa}, {0xff, 0x13, 0x00, 0x55, 0x21, 0xaa}},
    };
    // Every case is checked both ways: unpacking must give the values, and packing the values must
    // reproduce the bytes exactly.
    for (const auto& c : cases)
    {
        auto packed = Make(4, 1, c.packed, c.bytes);
        // The format name in the message tells which case failed.
        EXPECT_EQ(Pixels<uint16_t>(packed->Convert(c.unpacked)), c.values) << packed->GetPixelFormatName();
        auto unpacked = Make(4, 1, c.unpacked, c.values);
        EXPECT_EQ(Pixels<uint8_t>(unpacked->Convert(c.packed)), c.bytes) << packed->GetPixelFormatName();
    }
}

TEST(Convert, ColourOrders)
{
    const std::vector<uint8_t> rgb{10, 20, 30, 40, 50, 60};
    auto image = Make(2, 1, PixelFormat_RGB8, rgb);
    // BGR8 reverses each triple, so 10,20,30 becomes 30,20,10.
    EXPECT_EQ(Pixels<uint8_t>(image->Convert(PixelFormat_BGR8)), (std::vector<uint8_t>{30, 20, 10, 60, 50, 40}));
    // Adding alpha appends a fully opaque 255 after each pixel.
    EXPECT_EQ(Pixels<uint8_t>(image->Convert(PixelFormat_RGBa8)), (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
    EXPECT_EQ(Pixels<uint8_t>(image->Convert(PixelFormat_BGRa8)), (std::vector<uint8_t>{30, 20, 10, 255, 60, 50, 40, 255}));
    // Going from 8 to 16 bits per channel multiplies by 256, so 10 becomes 2560.
    EXPECT_EQ(Pixels<uint16_t>(image->Convert(PixelFormat_RGB16)),
              (std::vector<uint16_t>{2560, 5120, 7680, 10240, 12800, 15360}));
    auto bgra = image->Convert(PixelFormat_BGRa8);
    // Converting back drops the alpha and restores the original channel order.
    EXPECT_EQ(Pixels<uint8_t>(bgra->Convert(PixelFormat_RGB8)), rgb);

    const std::vector<uint8_t> grey{0, 100};
    // Grey is spread into all three channels.
    EXPECT_EQ(Pixels<uint8_t>(Make(2, 1, PixelFormat_Mono8, grey)->Convert(PixelFormat_RGB8)),
              (std::vector<uint8_t>{0, 0, 0, 100, 100, 100}));
    // Opaque alpha is the format's own maximum, not the container's.
    EXPECT_EQ(Pixels<uint16_t>(Make(2, 1, PixelFormat_Mono8, grey)->Convert(PixelFormat_RGBa10))[3], 1023);
    const std::vector<uint8_t> white{255, 255, 255};
    EXPECT_EQ(Pixels<uint8_t>(Make(1, 1, PixelFormat_RGB8, white)->Convert(PixelFormat_Mono8)), std::vector<uint8_t>{255});
}

TEST(Convert, IntoADestinationImage)
{
    const std::vector<uint8_t> mono{1, 2, 3, 4};
    auto source = Make(2, 2, PixelFormat_Mono8, mono);
    auto destination = Image::Create();
    // An empty destination takes the new format and gets its own data.
    source->Convert(destination, PixelFormat_Mono16);
    EXPECT_EQ(destination->GetPixelFormat(), PixelFormat_Mono16);
    // The values 1 to 4 shifted left by 8.
    EXPECT_EQ(Pixels<uint16_t>(destination), (std::vector<uint16_t>{256, 512, 768, 1024}));
    // Into itself.
    source->Convert(source, PixelFormat_RGB8);
    // Byte 3 is the second pixel's red, which carries that pixel's grey value 2.
    EXPECT_EQ(Pixels<uint8_t>(source)[3], 2);
}

TEST(Convert, UnsupportedPairsAreRefused)
{
    const std::vector<uint8_t> pixels(16);
    auto mono = Make(4, 4, PixelFormat_Mono8, pixels);
    // Runs the call and returns the error code of a thrown Exception, or success if nothing was
    // thrown.
    auto codeOf = [](auto&& call) {
        try { call(); } catch (const Exception& e) { return e.GetError(); }
        return TAVRIN_ERR_SUCCESS;
    };
    EXPECT_EQ(codeOf([&] { mono->Convert(PixelFormat_Mono32f); }), TAVRIN_ERR_IM_NOT_SUPPORTED);
    EXPECT_EQ(codeOf([&] { mono->Convert(PixelFormat_BayerRG8); }), TAVRIN_ERR_IM_NOT_SUPPORTED);
    EXPECT_EQ(codeOf([&] { Make(4, 4, PixelFormat_Polarized8, pixels)->Convert(PixelFormat_Mono8); }),
              TAVRIN_ERR_IM_NOT_SUPPORTED);
    // Bayer to colour without demosaicing has its own error code, distinct from the generic
    // unsupported one.
    EXPECT_EQ(codeOf([&] { Make(4, 4, PixelFormat_BayerRG8, pixels)->Convert(PixelFormat_RGB8, NO_COLOR_PROCESSING); }),
              TAVRIN_ERR_IM_COLOR_CONVERSION);
    EXPECT_EQ(codeOf([&] { Make(4, 4, PixelFormat_BayerRG8, pixels)->Convert(PixelFormat_BayerGB8); }),
              TAVRIN_ERR_IM_NOT_SUPPORTED);
    // Subsampled YUV rows hold whole chroma groups only: 4:2:2 needs even widths, 4:1:1
    // multiples of 4, whichever side of the conversion they are on.
    const std::vector<uint8_t> rgb(3 * 6 * 2, 100);
    // Width 3 is odd, so the 4:2:2 target is refused.
    EXPECT_EQ(codeOf([&] { Make(3, 2, PixelFormat_RGB8, rgb)->Convert(PixelFormat_YUV422_8); }), TAVRIN_ERR_IM_CONVERT);
    // Width 6 is even but not a multiple of 4, so 4:1:1 is refused.
    EXPECT_EQ(codeOf([&] { Make(6, 2, PixelFormat_RGB8, rgb)->Convert(PixelFormat_YUV411_8_UYYVYY); }), TAVRIN_ERR_IM_CONVERT);
    // Here the odd-width 4:2:2 image is the source; the 36-byte vector is large enough for every
    // geometry used.
    EXPECT_EQ(codeOf([&] { Make(3, 2, PixelFormat_YCbCr422_8, rgb)->Convert(PixelFormat_RGB8); }), TAVRIN_ERR_IM_CONVERT);
    // A 4:4:4 layout has no chroma groups, so width 3 converts.
    EXPECT_EQ(codeOf([&] { Make(3, 2, PixelFormat_RGB8, rgb)->Convert(PixelFormat_YCbCr8_CbYCr); }), TAVRIN_ERR_SUCCESS);
}

TEST(Convert, YuvLayoutsByHand)
{
    // White and red, two pixels, so 4:2:2 shares one chroma pair between them.
    const std::vector<uint8_t> whiteRed{255, 255, 255, 255, 0, 0};
    auto rgb = Make(2, 1, PixelFormat_RGB8, whiteRed);
    // Full range BT.601: white Y 255, red Y 76; chroma the mean of both.
    EXPECT_EQ(Pixels<uint8_t>(rgb->Convert(PixelFormat_YUV422_8)), (std::vector<uint8_t>{255, 106, 76, 192}));
    // UYVY moves the same four values into chroma-first order.
    EXPECT_EQ(Pixels<uint8_t>(rgb->Convert(PixelFormat_YUV422_8_UYVY)), (std::vector<uint8_t>{106, 255, 192, 76}));
    // 4:4:4, Cb Y Cr order, video range: white Y 235 with neutral chroma.
    EXPECT_EQ(Pixels<uint8_t>(rgb->Convert(PixelFormat_YCbCr601_8_CbYCr)),
              (std::vector<uint8_t>{128, 235, 128, 90, 81, 240}));
}

TEST(Convert, YuvRoundTripsCloseToTheSource)
{
    const PixelFormatEnums formats[] = {PixelFormat_YUV422_8,         PixelFormat_YUV422_8_UYVY,
                                        PixelFormat_YCbCr8_CbYCr,     PixelFormat_YCbCr709_422_8,
                                        PixelFormat_YUV411_8_UYYVYY,  PixelFormat_YCbCr601_422_8_CbYCrY,
                                        PixelFormat_YUV8_UYV,         PixelFormat_YCbCr8};
    // Pairs of equal pixels, so subsampled chroma loses nothing.
    std::vector<uint8_t> rgb;
    // Eight colours, each repeated four times, make 32 pixels. Every group of two or four pixels
    // is uniform, which covers 4:1:1 as well as 4:2:2.
    for (int i = 0; i < 8; ++i)
        for (int repeat = 0; repeat < 4; ++repeat)
            rgb.insert(rgb.end(), {uint8_t(30 * i), uint8_t(200 - 20 * i), uint8_t(90 + 10 * i)});
    auto source = Make(32, 1, PixelFormat_RGB8, rgb);
    for (auto format : formats)
    {
        // A round trip through each layout and back to RGB8.
        const auto back = Pixels<uint8_t>(source->Convert(format)->Convert(PixelFormat_RGB8));
        // ASSERT stops at the first mismatch instead of reporting every byte.
        ASSERT_EQ(back.size(), rgb.size());
        for (size_t i = 0; i < rgb.size(); ++i)
            ASSERT_NEAR(back[i], rgb[i], 2) << GetPixelFormatInfo(format).name << " at " << i;
    }
}
