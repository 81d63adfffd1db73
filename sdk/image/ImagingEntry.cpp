// The imaging library's one entry point.
#include "sdk/image/internal/Convert.h"
#include "sdk/image/internal/Imaging.h"
#include "sdk/image/internal/Statistics.h"

// Exports, as an unmangled C symbol, a table of the imaging library's conversion, statistics,
// default-option and save functions; the table is a function-local static, so every call returns
// the same address.
extern "C" __attribute__((visibility("default"))) const Tavrin::Detail::ImagingFunctions* TavrinImagingFunctions()
{
    static const Tavrin::Detail::ImagingFunctions functions{
        &Tavrin::Detail::ConvertImage,
        &Tavrin::Detail::CalculateStatistics,
        &Tavrin::Detail::DefaultOption,
        &Tavrin::Detail::SaveImage,
    };
    return &functions;
}
