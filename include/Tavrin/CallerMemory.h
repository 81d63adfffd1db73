// Memory that an image uses without copying it (IImage::ResetImage with pData) belongs to the
// caller, who must keep it alive while the image uses it. A caller whose memory is itself
// reference-counted (a binding's array object, say) asks to be told when that use ends, so the
// memory lives exactly as long as the image needs it.
#pragma once

#include <functional>

#include "Tavrin/IImage.h"

namespace Tavrin
{
    // `onRelease` runs exactly once, when `image` stops using the caller memory it was last
    // reset over: at its next ResetImage, a Convert into it, its Release, or its destruction,
    // on whichever thread does that. Throws TAVRIN_ERR_INVALID_PARAMETER, without calling
    // onRelease, when the image does not use caller memory.
    void OnCallerMemoryReleased(IImage& image, std::function<void()> onRelease);
}
