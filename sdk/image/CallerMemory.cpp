#include "Tavrin/CallerMemory.h"

#include "sdk/image/internal/ImageState.h"

namespace Tavrin
{
void OnCallerMemoryReleased(IImage& image, std::function<void()> onRelease)
{
    auto& state = Detail::ImageAccess::State(image);
    // Caller memory is the one kind of pixel memory that is neither the image's own buffer nor
    // lent by an acquisition engine.
    if (!state.data || state.data == state.owned.get() || state.lentLease)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The image does not use caller memory.");
    // Returned like a lent buffer, so every path that ends the use of one ends this one too.
    state.Lend(std::move(onRelease));
    state.lentByCaller = true;
}
}
