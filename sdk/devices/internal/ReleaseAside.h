// Letting go of a camera that is gone. Aravis says goodbye to the device when its objects die
// (closing the stream channel, giving up control): messages a dead camera never answers, each
// waited for until its retries time out. Nobody should wait for that, so it happens aside.
#pragma once

#include <functional>
#include <thread>

namespace Tavrin::Detail
{
    inline void ReleaseAside(std::function<void()> release)
    {
        std::thread(std::move(release)).detach();
    }
}
