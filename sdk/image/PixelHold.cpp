/*
 * Captures an image's current pixel pointer and size, together with the buffer backing them, so
 * the bytes stay reachable through the returned hold.
 */
#include "Tavrin/PixelHold.h"

#include "sdk/image/internal/ImageState.h"

namespace Tavrin
{
PixelHold HoldPixels(const IImage& image)
{
    const auto& state = Detail::ImageAccess::State(image);
    state.RequirePixels("hold the pixels");
    PixelHold hold;
    // When data points into neither the lent lease nor the owned buffer, owner stays empty and
    // only the pointer and size are kept.
    if (state.lentLease && state.data == state.lentData)
        hold.owner = state.lentLease;
    else if (state.owned && state.data == state.owned.get())
        hold.owner = state.owned;
    hold.data = state.data;
    hold.size = state.ImageSize();
    return hold;
}
}
