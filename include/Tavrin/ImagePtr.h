// Reference-counted handle of an image.
#pragma once

#include <cstddef>

#include "Tavrin/BasePtr.h"

namespace Tavrin
{
    class IImage;

    class ImagePtr : public BasePtr<IImage>
    {
    public:
        ImagePtr() noexcept = default;
        ImagePtr(std::nullptr_t) noexcept {}
        // Lets a literal 0 become a handle; BasePtr decides what any other value does.
        ImagePtr(int mustBeNull) : BasePtr<IImage>(mustBeNull) {}
        ImagePtr(long mustBeNull) : BasePtr<IImage>(mustBeNull) {}
        ImagePtr(const BasePtr<IImage>& other) : BasePtr<IImage>(other) {}
        // Explicit, so a shared_ptr never turns into an image handle silently; ownership is moved
        // in.
        explicit ImagePtr(std::shared_ptr<IImage> image) noexcept : BasePtr<IImage>(std::move(image)) {}
    };
}
