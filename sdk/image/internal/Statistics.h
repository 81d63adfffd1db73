// Fills an ImageStatistics calculator from an image.
#pragma once

#include "Tavrin/ImageStatistics.h"
#include "image/internal/ImageState.h"

namespace Tavrin::Detail
{
    void CalculateStatistics(const ImageState& image, ImageStatistics& statistics);
}
