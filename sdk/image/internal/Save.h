// Still-image writers.
#pragma once

#include <variant>

#include "Tavrin/ImageFileOptions.h"
#include "sdk/image/internal/ImageState.h"

namespace Tavrin::Detail
{
    struct RawOption {};
    using SaveOption = std::variant<PGMOption, PPMOption, BMPOption, JPEGOption, JPG2Option, TIFFOption,
                                    PNGOption, RawOption>;

    // The option record of a format with its defaults; FROM_FILE_EXT picks by the extension.
    SaveOption DefaultOption(ImageFileFormat format, const char* fileName);

    // Writes to a temporary file beside fileName and renames it into place.
    void SaveImage(const ImageState& image, const char* fileName, const SaveOption& option);
}
