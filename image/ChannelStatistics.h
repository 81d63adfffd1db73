// Binding, image family (the SDK side is sdk/image/).
// The statistics of one colour channel of an image, copied out of the SDK's calculator, with
// the histogram as a numpy array. The binding's own record, in the global namespace.
#pragma once

#include <Python.h>

#include "Tavrin/BasePtr.h"
#include "Tavrin/IImage.h"
#include "runtime/ObjectReference.h"

struct ChannelStatistics
{
    ChannelStatistics() = default;
    // Entered with the interpreter lock released; takes it for the histogram only.
    ChannelStatistics(Tavrin::IImage& image, Tavrin::StatisticsChannel channel);
    ChannelStatistics(const Tavrin::BasePtr<Tavrin::IImage>& image, Tavrin::StatisticsChannel channel)
        : ChannelStatistics(*image, channel)
    {
    }

    int channel = 0;
    unsigned int range_min = 0;
    unsigned int range_max = 0;
    unsigned int pixel_value_min = 0;
    unsigned int pixel_value_max = 0;
    unsigned int num_pixel_values = 0;
    float pixel_value_mean = 0.0f;
    // One signed 32-bit count per value of the range.
    pytav::ObjectReference histogram;
};
