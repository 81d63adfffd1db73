// Pixel-format conversion between image states.
#pragma once

#include "sdk/image/internal/ImageState.h"

namespace Tavrin::Detail
{
    // Writes src converted to `format` into dst (geometry, buffer and metadata). Throws
    // TAVRIN_ERR_IM_NOT_SUPPORTED for pairs without a conversion.
    void ConvertImage(const ImageState& src, ImageState& dst, PixelFormatEnums format,
                      ColorProcessingAlgorithm algorithm);

    // What DEFAULT stands for.
    ColorProcessingAlgorithm ResolveAlgorithm(ColorProcessingAlgorithm algorithm);
}
