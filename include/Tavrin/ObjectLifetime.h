// How long an object that the SDK hands out through handles lives. The handles own it; code that
// keeps the raw object beyond them (a language binding, say) checks its lifetime before each use
// instead of reading freed memory.
#pragma once

#include <memory>

namespace Tavrin
{
    class ICameraBase;
    class IImage;
    class IInterface;
    class ISystem;
    class LoggingEventData;

    // A member that expires with the object holding it. A copy of that object is another object,
    // with a lifetime of its own.
    class ObjectLifetime
    {
    public:
        ObjectLifetime() = default;
        ObjectLifetime(const ObjectLifetime&) : ObjectLifetime() {}
        ObjectLifetime& operator=(const ObjectLifetime&) noexcept { return *this; }
        ~ObjectLifetime() = default;

        std::weak_ptr<const void> Get() const noexcept { return m_token; }

    private:
        std::shared_ptr<const char> m_token = std::make_shared<const char>('\0');
    };

    // Expired once the object is destroyed; empty (never expires) for implementations of these
    // interfaces that are not the SDK's own.
    std::weak_ptr<const void> LifetimeOf(const ICameraBase* camera) noexcept;
    std::weak_ptr<const void> LifetimeOf(const IImage* image) noexcept;
    std::weak_ptr<const void> LifetimeOf(const IInterface* interface) noexcept;
    std::weak_ptr<const void> LifetimeOf(const ISystem* system) noexcept;
    std::weak_ptr<const void> LifetimeOf(const LoggingEventData* event) noexcept;
}
