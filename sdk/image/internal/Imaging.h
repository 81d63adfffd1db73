// The imaging library: pixel-format conversion, statistics and still-image files, the parts of
// images that rest on OpenCV and the image codecs. Loading those costs more than the rest of a
// program's start, so images reach them through this table, filled on first use.
#pragma once

#include "Tavrin/ImageStatistics.h"
#include "sdk/image/internal/ImageState.h"
#include "sdk/image/internal/Save.h"

namespace Tavrin::Detail
{
    struct ImagingFunctions
    {
        void (*convert)(const ImageState& src, ImageState& dst, PixelFormatEnums format,
                        ColorProcessingAlgorithm algorithm);
        void (*calculateStatistics)(const ImageState& image, ImageStatistics& statistics);
        SaveOption (*defaultOption)(ImageFileFormat format, const char* fileName);
        void (*save)(const ImageState& image, const char* fileName, const SaveOption& option);
    };

    inline constexpr const char* kImagingLibrary = "libtavimaging.so";
    inline constexpr const char* kImagingEntry = "TavrinImagingFunctions";
    using ImagingEntry = const ImagingFunctions* (*)();

    // The table; throws TAVRIN_ERR_NOT_AVAILABLE, saying why, when the library cannot be loaded.
    const ImagingFunctions& Imaging();
}
