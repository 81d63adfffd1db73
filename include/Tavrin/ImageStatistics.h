// Per-channel statistics of an image: value range, minimum, maximum, mean and histogram.
// Enable the channels wanted, let IImage::CalculateStatistics fill the calculator, then read.
#pragma once

#include <array>
#include <vector>

#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    class ImageStatistics
    {
    public:
        ImageStatistics();
        virtual ~ImageStatistics();

        // Enables or disables one channel; NUM_STATISTICS_CHANNELS addresses all of them.
        virtual void SetChannelStatus(StatisticsChannel channel, bool enabled);
        virtual void SetAll();
        virtual void DisableAll();
        virtual void EnableGreyOnly();
        virtual void EnableRGBOnly();
        virtual void EnableHSLOnly();
        virtual bool GetChannelStatus(StatisticsChannel channel) const;

        virtual void GetRange(StatisticsChannel channel, unsigned int* pMin, unsigned int* pMax) const;
        virtual void GetPixelValueRange(StatisticsChannel channel, unsigned int* pPixelValueMin,
                                        unsigned int* pPixelValueMax) const;
        virtual void GetNumPixelValues(StatisticsChannel channel, unsigned int* pNumPixelValues) const;
        virtual void GetMean(StatisticsChannel channel, float* pPixelValueMean) const;
        // The histogram stays owned by the calculator and valid until the next calculation.
        virtual void GetHistogram(StatisticsChannel channel, int** ppHistogram) const;
        virtual void GetStatistics(StatisticsChannel channel, unsigned int* pRangeMin, unsigned int* pRangeMax,
                                   unsigned int* pPixelValueMin, unsigned int* pPixelValueMax,
                                   unsigned int* pNumPixelValues, float* pPixelValueMean,
                                   int** ppHistogram) const;

        // Filled by IImage::CalculateStatistics. The histogram has one bin per value of the range.
        struct Channel
        {
            bool enabled = false;
            bool calculated = false;
            unsigned int rangeMin = 0;
            unsigned int rangeMax = 0;
            unsigned int pixelValueMin = 0;
            unsigned int pixelValueMax = 0;
            float mean = 0.0f;
            std::vector<int> histogram;
        };
        Channel& At(StatisticsChannel channel);
        const Channel& At(StatisticsChannel channel) const;

    private:
        const Channel& Calculated(StatisticsChannel channel) const;

        std::array<Channel, NUM_STATISTICS_CHANNELS> m_channels;
    };
}
