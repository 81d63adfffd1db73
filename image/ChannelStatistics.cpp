#include "image/ChannelStatistics.h"

#include <cstring>

#include "Tavrin/ImageStatistics.h"
#include "image/SdkError.h"
#include "runtime/NumpyApi.h"

namespace
{
    constexpr char kFunction[] = "ChannelStatistics::ChannelStatistics";

    // With the lock held: a writeable int32 array owning a copy of the counts.
    PyObject* HistogramArray(const int* counts, unsigned int size)
    {
        const size_t bytes = size_t(size) * sizeof(int);
        void* copy = PyDataMem_NEW(bytes ? bytes : 1);
        if (!copy)
            pytav::RaiseSdkError(__LINE__, kFunction, "Unable to allocate memory.", Tavrin::TAVRIN_ERR_OUT_OF_MEMORY);
        if (bytes)
            std::memcpy(copy, counts, bytes);
        npy_intp length = size;
        PyObject* array = PyArray_New(&PyArray_Type, 1, &length, NPY_INT, nullptr, copy, 0, NPY_ARRAY_CARRAY, nullptr);
        if (!array)
        {
            PyDataMem_FREE(copy);
            PyErr_Clear();
            pytav::RaiseSdkError(__LINE__, kFunction, "Unable to allocate memory.", Tavrin::TAVRIN_ERR_OUT_OF_MEMORY);
        }
        PyArray_ENABLEFLAGS(reinterpret_cast<PyArrayObject*>(array), NPY_ARRAY_OWNDATA);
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
