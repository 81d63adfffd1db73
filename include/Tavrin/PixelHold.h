// A hold on the memory an image's pixels live in, for readers that outlive the image's own use of
// it (a zero-copy array over a frame, say). While a hold exists its memory is neither freed nor
// handed back to the acquisition engine, whatever the image does meanwhile: Release, a reset, a
// conversion into it, its destruction, the end of the acquisition or of the camera. A frame
// buffer returns to its stream when the image and every hold on it have let go.
#pragma once

#include <cstddef>
#include <memory>

#include "Tavrin/IImage.h"

namespace Tavrin
{
    struct PixelHold
    {
        // Keeps the memory; empty only for caller memory whose caller asked for no release
        // notice (ResetImage over memory the caller keeps alive itself).
        std::shared_ptr<const void> owner;
        const void* data = nullptr;
        size_t size = 0;          // GetImageSize() bytes at data
    };

    // Throws TAVRIN_ERR_INVALID_BUFFER when the image holds no pixels (empty or released).
    PixelHold HoldPixels(const IImage& image);
}
