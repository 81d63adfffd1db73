/*
 * Checks the pixel format table read by GetPixelFormatInfo and the Image accessors built on it.
 * Names must be unique across every enum value, selected rows must have the known bit depth,
 * channel count and integer type, and a packed format must give the right derived sizes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Tavrin/Image.h"
#include "Tavrin/PixelFormatInfo.h"

using namespace Tavrin;

TEST(PixelFormatTable, EveryFormatHasAUniqueName)
{
    std::set<std::string> names;
    // Walks every value from 0 up to and including UNKNOWN_PIXELFORMAT; a repeated name makes
    // insert return false.
    for (int format = 0; format <= UNKNOWN_PIXELFORMAT; ++format)
        EXPECT_TRUE(names.insert(GetPixelFormatInfo(PixelFormatEnums(format)).name).second) << format;
    // 252 distinct names, one for each value in that range.
    EXPECT_EQ(names.size(), 252u);
    // Values outside the table fall back to the name "Unknown".
    EXPECT_STREQ(GetPixelFormatInfo(PixelFormatEnums(9999)).name, "Unknown");
}

TEST(PixelFormatTable, KnownRows)
{
    struct Row { PixelFormatEnums format; const char* name; unsigned bpp, channels; PixelFormatIntType intType; };
    // Unpacked 10-bit data takes 16 bits, packed 12p takes 12, a 4:2:2 YUV pixel averages 16 bits
    // over three channels, and the compressed B12_Jpeg has no integer type.
    const Row rows[] = {
        {PixelFormat_Mono8, "Mono8", 8, 1, IntType_UINT8},
        {PixelFormat_Mono12p, "Mono12p", 12, 1, IntType_UINT12p},
        {PixelFormat_Mono12Packed, "Mono12Packed", 12, 1, IntType_UINT12P},
        {PixelFormat_Mono10, "Mono10", 16, 1, IntType_UINT10},
        {PixelFormat_BayerBG16, "BayerBG16", 16, 1, IntType_UINT16},
        {PixelFormat_RGB8, "RGB8", 24, 3, IntType_UINT8},
        {PixelFormat_BGRa8, "BGRa8", 32, 4, IntType_UINT8},
        {PixelFormat_RGB16, "RGB16", 48, 3, IntType_UINT16},
        {PixelFormat_Mono32f, "Mono32f", 32, 1, IntType_FLOAT32},
        {PixelFormat_YUV422_8_UYVY, "YUV422_8_UYVY", 16, 3, IntType_UINT8},
        {PixelFormat_B12_Jpeg, "B12_Jpeg", 16, 1, IntType_UNKNOWN},
    };
    for (const auto& row : rows)
    {
        const auto& info = GetPixelFormatInfo(row.format);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(info.bitsPerPixel, row.bpp) << row.name;
        EXPECT_EQ(info.numChannels, row.channels) << row.name;
        EXPECT_EQ(info.intType, row.intType) << row.name;
    }
}

TEST(PixelFormatTable, ImageAccessorsReadTheTable)
{
    auto image = Image::Create(8, 2, 0, 0, PixelFormat_Mono12p, nullptr);
    EXPECT_EQ(std::string(image->GetPixelFormatName()), "Mono12p");
    EXPECT_EQ(image->GetBitsPerPixel(), 12u);
    // 8 pixels of 12 bits are 96 bits, which is 12 bytes per row and 24 bytes for two rows.
    EXPECT_EQ(image->GetStride(), 12u);
    EXPECT_EQ(image->GetImageSize(), 24u);
    EXPECT_EQ(image->GetPixelFormatIntType(), IntType_UINT12p);
    // The absolute maximum is 2^12 - 1.
    EXPECT_FLOAT_EQ(image->GetDataAbsoluteMax(), 4095.0f);
}
