// How long the SDK keeps an object it hands out by reference. A node lives until its node map
// is destroyed, cleared or loaded again; a node map the SDK owns lives until it is destroyed.
// Code that keeps such references beyond a program's own control (a language binding, a
// smart pointer) checks the object's lifetime before each use instead of reading freed memory.
#pragma once

#include <memory>

namespace Tavrin
{
    class TransportLayerSystem;
    class TransportLayerInterface;
    class TransportLayerDevice;
    class TransportLayerStream;

    namespace GenApi
    {
        struct IBase;
        struct INodeMap;

        // Expired once the object is gone; empty (never expires) for objects the SDK does not
        // track, such as a NodeMap the program created and owns itself.
        std::weak_ptr<const void> LifetimeOf(const IBase* node) noexcept;
        std::weak_ptr<const void> LifetimeOf(const INodeMap* map) noexcept;
        // A transport-layer object lives as long as the system, interface or camera it belongs
        // to, or until the program deletes one it made.
        std::weak_ptr<const void> LifetimeOf(const TransportLayerSystem* object) noexcept;
        std::weak_ptr<const void> LifetimeOf(const TransportLayerInterface* object) noexcept;
        std::weak_ptr<const void> LifetimeOf(const TransportLayerDevice* object) noexcept;
        std::weak_ptr<const void> LifetimeOf(const TransportLayerStream* object) noexcept;

        // Whether a lifetime taken from LifetimeOf belongs to a tracked object at all.
        inline bool IsTracked(const std::weak_ptr<const void>& lifetime) noexcept
        {
            return lifetime.owner_before(std::weak_ptr<const void>{}) ||
                   std::weak_ptr<const void>{}.owner_before(lifetime);
        }
    }
}
