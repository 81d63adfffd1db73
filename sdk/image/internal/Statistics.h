// Fills an ImageStatistics calculator from an image.
#pragma once

#include "Tavrin/ImageStatistics.h"
#include "sdk/image/internal/ImageState.h"

namespace Tavrin::Detail
{
    void CalculateStatistics(const ImageState& image, ImageStatistics& statistics);
}
