/*
 * Builds tiny images by hand from pixel vectors, runs CalculateStatistics with chosen channels
 * enabled, and checks each channel's range, minimum, maximum, bin count, mean and histogram
 * against values worked out by hand. ExpectChannel holds the checks shared by every channel. The
 * cases cover 8-bit mono, 12-bit data before and after conversion to a packed format, and a BGR
 * image with its derived hue, saturation and lightness. The last test checks that errors are
 * thrown for a channel read before calculation or never enabled, for an unknown channel, and for
 * an empty image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tavrin/Image.h"
#include "Tavrin/ImageStatistics.h"

using namespace Tavrin;

namespace
{
    // Hand-worked results for one channel; the range minimum is left out because every case
    // expects 0.
    struct Expected
    {
        unsigned rangeMax, min, max, bins;
        float mean;
    };

    void ExpectChannel(const ImageStatistics& statistics, StatisticsChannel channel, const Expected& expected)
    {
        // rangeMin starts at 99 so that finding 0 afterwards proves GetStatistics wrote it.
        unsigned rangeMin = 99, rangeMax = 0, min = 0, max = 0, bins = 0;
        float mean = 0;
        int* histogram = nullptr;
        statistics.GetStatistics(channel, &rangeMin, &rangeMax, &min, &max, &bins, &mean, &histogram);
        EXPECT_EQ(rangeMin, 0u) << channel;
        EXPECT_EQ(rangeMax, expected.rangeMax) << channel;
        EXPECT_EQ(min, expected.min) << channel;
        EXPECT_EQ(max, expected.max) << channel;
        EXPECT_EQ(bins, expected.bins) << channel;
        EXPECT_FLOAT_EQ(mean, expected.mean) << channel;
        ASSERT_NE(histogram, nullptr);
        // The bin at the minimum value must be non-empty, which ties the histogram to the reported
        // minimum.
        EXPECT_GT(histogram[expected.min], 0);
    }
}

TEST(Statistics, MonoByHand)
{
    // Worked values: min 10, max 250, mean (10+10+20+250)/4 = 72.5, and an 8-bit range of 0..255
    // in 256 bins.
    const std::vector<uint8_t> pixels{10, 10, 20, 250};
    auto image = Image::Create(2, 2, 0, 0, PixelFormat_Mono8, const_cast<uint8_t*>(pixels.data()));
    ImageStatistics statistics;
    statistics.SetChannelStatus(GREY, true);
    image->CalculateStatistics(statistics);
    ExpectChannel(statistics, GREY, {255, 10, 250, 256, 72.5f});
    int* histogram = nullptr;
    statistics.GetHistogram(GREY, &histogram);
    EXPECT_EQ(histogram[10], 2);
    EXPECT_EQ(histogram[20], 1);
    // Bin 11 lies between two present values and stays empty, so there is one bin per value.
    EXPECT_EQ(histogram[11], 0);
}

TEST(Statistics, TwelveBitKeepsItsRange)
{
    // Mean (0+4095+100+101)/4 = 4296/4 = 1074; the range stays 0..4095 in 4096 bins, not scaled to
    // 8 bits.
    const std::vector<uint16_t> pixels{0, 4095, 100, 101};
    auto image = Image::Create(4, 1, 0, 0, PixelFormat_Mono12, const_cast<uint16_t*>(pixels.data()));
    ImageStatistics statistics;
    statistics.EnableGreyOnly();
    image->CalculateStatistics(statistics);
    ExpectChannel(statistics, GREY, {4095, 0, 4095, 4096, 1074.0f});
    // Packed data is counted by its values, not its bytes.
    auto packed = image->Convert(PixelFormat_Mono12p);
    ImageStatistics fromPacked;
    fromPacked.EnableGreyOnly();
    packed->CalculateStatistics(fromPacked);
    ExpectChannel(fromPacked, GREY, {4095, 0, 4095, 4096, 1074.0f});
}

TEST(Statistics, ColourChannelsByHand)
{
    // Pure red and pure blue, BGR order in memory.
    const std::vector<uint8_t> pixels{0, 0, 255, 255, 0, 0};
    // Red pixel R=255 and blue pixel B=255, so the red and blue means are (255+0)/2 = 127.5 each,
    // and green stays 0 throughout.
    auto image = Image::Create(2, 1, 0, 0, PixelFormat_BGR8, const_cast<uint8_t*>(pixels.data()));
    ImageStatistics statistics;
    statistics.SetAll();
    image->CalculateStatistics(statistics);
    ExpectChannel(statistics, RED, {255, 0, 255, 256, 127.5f});
    ExpectChannel(statistics, GREEN, {255, 0, 0, 256, 0.0f});
    ExpectChannel(statistics, BLUE, {255, 0, 255, 256, 127.5f});
    // Hue in 256 steps per turn: red 0, blue at 240 degrees 171. Full saturation, half lightness.
    ExpectChannel(statistics, HUE, {255, 0, 171, 256, 85.5f});
    // Both pixels have lightness 128 and saturation 255, so the minimum, maximum and mean
    // coincide.
    ExpectChannel(statistics, SATURATION, {255, 255, 255, 256, 255.0f});
    ExpectChannel(statistics, LIGHTNESS, {255, 128, 128, 256, 128.0f});
}

TEST(Statistics, ChannelStateIsChecked)
{
    // Four pixels of value 1; RED is enabled on this mono image, and its mean is expected to be
    // 1.0.
    const std::vector<uint8_t> pixels(4, 1);
    auto image = Image::Create(2, 2, 0, 0, PixelFormat_Mono8, const_cast<uint8_t*>(pixels.data()));
    ImageStatistics statistics;
    statistics.SetChannelStatus(RED, true);
    float mean;
    EXPECT_THROW(statistics.GetMean(RED, &mean), Exception);   // not calculated yet
    image->CalculateStatistics(statistics);
    statistics.GetMean(RED, &mean);
    EXPECT_FLOAT_EQ(mean, 1.0f);
    EXPECT_THROW(statistics.GetMean(GREY, &mean), Exception);   // never enabled
    // A channel value outside the enumeration is refused when it is enabled, not later.
    EXPECT_THROW(statistics.SetChannelStatus(StatisticsChannel(42), true), Exception);
    // Create with no arguments gives an empty image, which CalculateStatistics refuses.
    EXPECT_THROW(Image::Create()->CalculateStatistics(statistics), Exception);
}
