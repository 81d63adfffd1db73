// Binding, image family (the SDK side is sdk/image/): per-channel statistics with a histogram array.
#include "image/ChannelStatistics.h"

#include "Tavrin/ImageStatistics.h"
#include "runtime/NumpyApi.h"
#include "runtime/SdkError.h"

namespace
{
    constexpr char kFunction[] = "ChannelStatistics::ChannelStatistics";

    // With the lock held: a writeable int32 array owning a copy of the counts. A record cannot
    // carry a pending Python error, so numpy's failure is raised as the SDK's.
    PyObject* HistogramArray(const int* counts, unsigned int size)
    {
        npy_intp length = size;
        PyObject* array = pytav::NewOwnedArray(NPY_INT, 1, &length, nullptr, counts, size_t(size) * sizeof(int),
                                               pytav::ArrayAccess::Writeable, kFunction);
        if (!array)
        {
            PyErr_Clear();
            pytav::RaiseSdkError(__LINE__, kFunction, "Unable to allocate memory.", Tavrin::TAVRIN_ERR_OUT_OF_MEMORY);
        }
        return array;
    }
}

ChannelStatistics::ChannelStatistics(Tavrin::IImage& image, Tavrin::StatisticsChannel channel)
{
    Tavrin::ImageStatistics calculator;
    calculator.SetChannelStatus(channel, true);
    image.CalculateStatistics(calculator);
    int* counts = nullptr;
    calculator.GetStatistics(channel, &range_min, &range_max, &pixel_value_min, &pixel_value_max, &num_pixel_values,
                             &pixel_value_mean, &counts);
    this->channel = channel;
    pytav::LockState locked;
    histogram = pytav::ObjectReference::Steal(HistogramArray(counts, num_pixel_values));
}
