// The SDK's objects whose lifetime LifetimeOf reports.
#pragma once

#include <memory>

namespace Tavrin::GenApi::Internal
{
    class Tracked
    {
    public:
        virtual ~Tracked() = default;
        virtual std::weak_ptr<const void> Lifetime() const noexcept = 0;
    };
}
