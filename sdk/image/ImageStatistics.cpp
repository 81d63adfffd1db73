/*
 * Keeps one statistics record per channel, each with an enabled flag and a calculated flag. The
 * enable setters switch channels on and off. At hands out the record for a valid channel. Every
 * getter goes through Calculated, which requires the channel to be known, enabled and already
 * computed before any value is read.
 */
#include "Tavrin/ImageStatistics.h"

#include <string>

#include "Tavrin/Exception.h"

namespace Tavrin
{
namespace
{
    // Valid channels run from GREY up to, but not including, NUM_STATISTICS_CHANNELS.
    void RequireChannel(StatisticsChannel channel)
    {
        if (channel < GREY || channel >= NUM_STATISTICS_CHANNELS)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown statistics channel " + std::to_string(int(channel)) + ".");
    }
}

ImageStatistics::ImageStatistics() = default;
ImageStatistics::~ImageStatistics() = default;

void ImageStatistics::SetChannelStatus(StatisticsChannel channel, bool enabled)
{
    // NUM_STATISTICS_CHANNELS acts here as "every channel", a value that RequireChannel rejects
    // everywhere else.
    if (channel == NUM_STATISTICS_CHANNELS)
    {
        for (auto& each : m_channels)
            each.enabled = enabled;
        return;
    }
    RequireChannel(channel);
    m_channels[channel].enabled = enabled;
}

void ImageStatistics::SetAll() { SetChannelStatus(NUM_STATISTICS_CHANNELS, true); }
void ImageStatistics::DisableAll() { SetChannelStatus(NUM_STATISTICS_CHANNELS, false); }

void ImageStatistics::EnableGreyOnly()
{
    // Everything is switched off first so that only the grey channel ends up enabled; the RGB and
    // HSL variants below do the same.
    DisableAll();
    SetChannelStatus(GREY, true);
}

void ImageStatistics::EnableRGBOnly()
{
    DisableAll();
    for (auto channel : {RED, GREEN, BLUE})
        SetChannelStatus(channel, true);
}

void ImageStatistics::EnableHSLOnly()
{
    DisableAll();
    for (auto channel : {HUE, SATURATION, LIGHTNESS})
        SetChannelStatus(channel, true);
}

bool ImageStatistics::GetChannelStatus(StatisticsChannel channel) const
{
    RequireChannel(channel);
    return m_channels[channel].enabled;
}

ImageStatistics::Channel& ImageStatistics::At(StatisticsChannel channel)
{
    RequireChannel(channel);
    return m_channels[channel];
}

const ImageStatistics::Channel& ImageStatistics::At(StatisticsChannel channel) const
{
    RequireChannel(channel);
    return m_channels[channel];
}

// Checks run in a fixed order, so an unknown channel, a disabled channel and a missing calculation
// each raise their own error code.
const ImageStatistics::Channel& ImageStatistics::Calculated(StatisticsChannel channel) const
{
    const auto& each = At(channel);
    if (!each.enabled)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                     "Statistics channel " + std::to_string(int(channel)) + " is not enabled.");
    if (!each.calculated)
        TAVRIN_THROW(TAVRIN_ERR_NO_DATA, "No statistics have been calculated for channel " +
                                             std::to_string(int(channel)) + " yet.");
    return each;
}

void ImageStatistics::GetRange(StatisticsChannel channel, unsigned int* pMin, unsigned int* pMax) const
{
    const auto& each = Calculated(channel);
    // Null output pointers are skipped, so a caller can ask for just one bound.
    if (pMin) *pMin = each.rangeMin;
    if (pMax) *pMax = each.rangeMax;
}

void ImageStatistics::GetPixelValueRange(StatisticsChannel channel, unsigned int* pPixelValueMin,
                                         unsigned int* pPixelValueMax) const
{
    const auto& each = Calculated(channel);
    if (pPixelValueMin) *pPixelValueMin = each.pixelValueMin;
    if (pPixelValueMax) *pPixelValueMax = each.pixelValueMax;
}

void ImageStatistics::GetNumPixelValues(StatisticsChannel channel, unsigned int* pNumPixelValues) const
{
    const auto& each = Calculated(channel);
    // The number of pixel values is the histogram's length, narrowed to unsigned int.
    if (pNumPixelValues) *pNumPixelValues = static_cast<unsigned int>(each.histogram.size());
}

void ImageStatistics::GetMean(StatisticsChannel channel, float* pPixelValueMean) const
{
    const auto& each = Calculated(channel);
    if (pPixelValueMean) *pPixelValueMean = each.mean;
}

void ImageStatistics::GetHistogram(StatisticsChannel channel, int** ppHistogram) const
{
    const auto& each = Calculated(channel);
    // The pointer aims into the stored histogram, not a copy, and stays tied to this object's
    // lifetime.
    if (ppHistogram) *ppHistogram = const_cast<int*>(each.histogram.data());
}

void ImageStatistics::GetStatistics(StatisticsChannel channel, unsigned int* pRangeMin, unsigned int* pRangeMax,
                                    unsigned int* pPixelValueMin, unsigned int* pPixelValueMax,
                                    unsigned int* pNumPixelValues, float* pPixelValueMean, int** ppHistogram) const
{
    // Each getter repeats the Calculated check, so a failing channel throws at GetRange before any
    // output is written.
    GetRange(channel, pRangeMin, pRangeMax);
    GetPixelValueRange(channel, pPixelValueMin, pPixelValueMax);
    GetNumPixelValues(channel, pNumPixelValues);
    GetMean(channel, pPixelValueMean);
    GetHistogram(channel, ppHistogram);
}
}
