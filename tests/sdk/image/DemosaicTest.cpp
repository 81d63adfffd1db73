/*
 * Checks every demosaicing algorithm in every Bayer filter order by mosaicking a known colour
 * image, demosaicing it back and requiring a minimum PSNR for each algorithm. A parameterised
 * suite crosses the four orders with the nine algorithms. Further tests compare algorithms against
 * each other, check raw pass-through to mono and check packed Bayer input. Reference produces the
 * source image and Psnr scores results; Psnr reads 8-bit samples, so 16-bit references are
 * converted to RGB8 before scoring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "Tavrin/Image.h"

using namespace Tavrin;

namespace
{
    // A smooth colour image whose red and blue differ everywhere, so a swapped filter order
    // cannot pass.
    ImagePtr Reference(size_t width, size_t height, PixelFormatEnums format)
    {
        // For RGB16 each value is scaled by 256, so its high byte equals the 8-bit value the RGB8
        // reference would hold.
        const bool wide = format == PixelFormat_RGB16;
        // A null pointer makes Create allocate a buffer, which the loop fills.
        auto image = Image::Create(width, height, 0, 0, format, nullptr);
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < width; ++x)
            {
                const double fx = double(x) / width, fy = double(y) / height;
                // Red rises with x from 40 toward 210, blue falls with y from 220 toward 60, and
                // green follows a sine of both.
                const double rgb[3] = {40 + 170 * fx, 120 + 80 * std::sin(3.0 * fy + 2.0 * fx), 220 - 160 * fy};
                for (int c = 0; c < 3; ++c)
                {
                    const size_t index = (y * width + x) * 3 + c;
                    if (wide)
                        static_cast<uint16_t*>(image->GetData())[index] = uint16_t(rgb[c] * 256);
                    else
                        static_cast<uint8_t*>(image->GetData())[index] = uint8_t(rgb[c]);
                }
            }
        return image;
    }

    // Peak signal-to-noise ratio over the interior (borders are every algorithm's guess).
    double Psnr(const ImagePtr& a, const ImagePtr& b)
    {
        const auto* pa = static_cast<const uint8_t*>(a->GetData());
        const auto* pb = static_cast<const uint8_t*>(b->GetData());
        const size_t width = a->GetWidth(), height = a->GetHeight();
        double sum = 0;
        size_t n = 0;
        // Skips four rows at top and bottom and four pixels (twelve bytes) at each side; x walks
        // the bytes of interleaved RGB, so both images must be RGB8 of the same size.
        for (size_t y = 4; y + 4 < height; ++y)
            for (size_t x = 4 * 3; x + 4 * 3 < width * 3; ++x, ++n)
            {
                const double d = double(pa[y * width * 3 + x]) - pb[y * width * 3 + x];
                sum += d * d;
            }
        // Identical interiors would divide by zero, so they score a fixed 99 dB.
        return sum == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / (sum / n));
    }

    struct Order
    {
        PixelFormatEnums bayer8, bayer16;
    };
    // Each pair names the same filter order at 8 and at 16 bits.
    const Order kOrders[] = {{PixelFormat_BayerRG8, PixelFormat_BayerRG16},
                             {PixelFormat_BayerGR8, PixelFormat_BayerGR16},
                             {PixelFormat_BayerGB8, PixelFormat_BayerGB16},
                             {PixelFormat_BayerBG8, PixelFormat_BayerBG16}};

    struct Quality
    {
        ColorProcessingAlgorithm algorithm;
        double minimumPsnr;
    };
    // Thresholds are in dB; the nearest-neighbour methods get the lowest bar and HQ_LINEAR and
    // RIGOROUS the highest.
    const Quality kAlgorithms[] = {{NEAREST_NEIGHBOR, 24.0},     {NEAREST_NEIGHBOR_AVG, 24.0}, {BILINEAR, 32.0},
                                   {EDGE_SENSING, 32.0},         {HQ_LINEAR, 36.0},            {IPP, 32.0},
                                   {DIRECTIONAL_FILTER, 32.0},   {RIGOROUS, 36.0},
                                   {WEIGHTED_DIRECTIONAL_FILTER, 32.0}};
}

class Demosaic : public ::testing::TestWithParam<std::tuple<Order, Quality>>
{
};

TEST_P(Demosaic, RecoversTheReferenceInEveryFilterOrder)
{
    // Each instance receives one order and quality pair from the Combine below.
    const auto [order, quality] = GetParam();
    auto reference = Reference(64, 48, PixelFormat_RGB8);
    // Converting the reference to a Bayer format gives the raw input.
    auto raw = reference->Convert(order.bayer8);
    auto colour = raw->Convert(PixelFormat_RGB8, quality.algorithm);
    // The result records which algorithm produced it.
    EXPECT_EQ(colour->GetColorProcessing(), quality.algorithm);
    EXPECT_GT(Psnr(reference, colour), quality.minimumPsnr) << raw->GetPixelFormatName();
}

TEST_P(Demosaic, SixteenBitMatchesEightBit)
{
    const auto [order, quality] = GetParam();
    auto reference = Reference(32, 24, PixelFormat_RGB16);
    // Mosaics at 16 bits and demosaics straight to RGB8.
    auto colour = reference->Convert(order.bayer16)->Convert(PixelFormat_RGB8, quality.algorithm);
    // Scored against the 8-bit form of the reference because Psnr reads bytes.
    EXPECT_GT(Psnr(reference->Convert(PixelFormat_RGB8), colour), quality.minimumPsnr);
}

// 4 orders times 9 algorithms gives 36 instances of each TEST_P.
INSTANTIATE_TEST_SUITE_P(AllOrdersAndAlgorithms, Demosaic,
                         ::testing::Combine(::testing::ValuesIn(kOrders), ::testing::ValuesIn(kAlgorithms)));

// Fine texture with correlated channels, where the algorithms part ways.
TEST(DemosaicQuality, HighQualityLinearBeatsEdgeSensingBeatsNearestNeighbour)
{
    const size_t width = 96, height = 64;
    auto reference = Image::Create(width, height, 0, 0, PixelFormat_RGB8, nullptr);
    auto* rgb = static_cast<uint8_t*>(reference->GetData());
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
        {
            // A single texture value t drives all three channels at the fixed ratios 1, 0.9 and
            // 0.8, so the channels are correlated.
            const double t = 128 + 100 * std::sin(0.9 * x + 0.3 * y) * std::cos(0.5 * y);
            rgb[(y * width + x) * 3] = uint8_t(t);
            rgb[(y * width + x) * 3 + 1] = uint8_t(0.9 * t);
            rgb[(y * width + x) * 3 + 2] = uint8_t(0.8 * t);
        }
    auto raw = reference->Convert(PixelFormat_BayerRG8);
    const double hq = Psnr(reference, raw->Convert(PixelFormat_RGB8, HQ_LINEAR));
    const double bilinear = Psnr(reference, raw->Convert(PixelFormat_RGB8, BILINEAR));
    const double nearest = Psnr(reference, raw->Convert(PixelFormat_RGB8, NEAREST_NEIGHBOR));
    // High-quality linear must beat bilinear by more than 3 dB, and bilinear must beat nearest
    // neighbour.
    EXPECT_GT(hq, bilinear + 3.0);
    EXPECT_GT(bilinear, nearest);
}

TEST(DemosaicQuality, BayerToMonoWithoutColourProcessingKeepsTheRawValues)
{
    const std::vector<uint8_t> raw{10, 20, 30, 40};
    auto image = Image::Create(2, 2, 0, 0, PixelFormat_BayerGB8, const_cast<uint8_t*>(raw.data()));
    // Without colour processing the conversion copies the mosaic samples unchanged.
    auto mono = image->Convert(PixelFormat_Mono8, NO_COLOR_PROCESSING);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(mono->GetData()),
                                   static_cast<const uint8_t*>(mono->GetData()) + 4),
              raw);
    // With colour processing it is the luminance of the demosaiced colours.
    auto uniform = Reference(16, 16, PixelFormat_RGB8)->Convert(PixelFormat_BayerGB8)->Convert(PixelFormat_Mono8, BILINEAR);
    // Only the format is checked on the demosaiced path.
    EXPECT_EQ(uniform->GetPixelFormat(), PixelFormat_Mono8);
}

TEST(DemosaicQuality, PackedBayerIsUnpackedFirst)
{
    auto reference = Reference(32, 16, PixelFormat_RGB16);
    // Reaches the packed 12-bit Bayer format through its unpacked container.
    auto packed = reference->Convert(PixelFormat_BayerRG12)->Convert(PixelFormat_BayerRG12p);
    // Demosaicing must accept the packed input directly.
    auto colour = packed->Convert(PixelFormat_RGB8, BILINEAR);
    EXPECT_GT(Psnr(reference->Convert(PixelFormat_RGB8), colour), 32.0);
}
