/*
 * Checks that an image reset over memory the caller owns runs its release hook exactly once,
 * however the image stops using that memory. It also checks that the hook cannot be attached to an
 * image over its own buffer. Each case builds a fresh buffer, counter and image, ends the use one
 * way, then drops the handle to confirm no second call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tavrin/CallerMemory.h"
#include "Tavrin/Image.h"

using namespace Tavrin;

namespace
{
    // An image reset over `pixels`, with a hook that counts how often the use was ended.
    ImagePtr OverCallerMemory(std::vector<uint8_t>& pixels, int& released)
    {
        auto image = Image::Create();
        // Width 4, height 2 in Mono8 needs exactly the eight bytes the callers allocate.
        image->ResetImage(4, 2, 0, 0, PixelFormat_Mono8, pixels.data());
        // The hook captures the counter by reference, so the counter must outlive the image.
        OnCallerMemoryReleased(*image, [&released] { ++released; });
        return image;
    }
}

TEST(CallerMemory, EachWayOfEndingTheUseCallsTheHookOnce)
{
    // The four endings are resetting onto an internal buffer, Release, dropping the last handle,
    // and being overwritten as a Convert destination.
    const std::function<void(ImagePtr&)> ends[] = {
        [](ImagePtr& image) { image->ResetImage(2, 2, 0, 0, PixelFormat_Mono8); },
        [](ImagePtr& image) { image->Release(); },
        [](ImagePtr& image) { image = nullptr; },
        [](ImagePtr& image) { Image::Create(1, 1, 0, 0, PixelFormat_Mono8, nullptr)->Convert(image, PixelFormat_Mono8); },
    };
    for (const auto& end : ends)
    {
        std::vector<uint8_t> pixels(8, 7);
        int released = 0;
        auto image = OverCallerMemory(pixels, released);
        EXPECT_EQ(image->GetData(), pixels.data());
        EXPECT_FALSE(image->IsInUse());  // caller memory is no acquisition buffer
        end(image);
        EXPECT_EQ(released, 1);
        // Dropping the handle after the use has ended must not run the hook a second time.
        image = nullptr;
        EXPECT_EQ(released, 1);
    }
}

TEST(CallerMemory, RefusedForAnImageOverItsOwnBuffer)
{
    auto image = Image::Create(2, 2, 0, 0, PixelFormat_Mono8, nullptr);
    int released = 0;
    EXPECT_THROW(OnCallerMemoryReleased(*image, [&released] { ++released; }), Exception);
    image = nullptr;
    EXPECT_EQ(released, 0);
}
