/*
 * Maps each callback handle to the node map that issued it, under one process-wide mutex, so that
 * a bare handle can be routed back to its map. Add issues handles, Remove drops them, and Owner
 * turns a handle into a live map or null; the free Deregister resolves the owner first and only
 * then asks that map to remove the callback.
 */
#include "sdk/genapi/internal/CallbackRegistry.h"

#include <mutex>
#include <unordered_map>

#include "sdk/genapi/internal/NodeMapCore.h"
#include "TavGenApi/NodeCallback.h"

namespace Tavrin::GenApi::Internal::CallbackRegistry
{
    namespace
    {
        struct Registry
        {
            std::mutex mutex;
            CallbackHandleType last = 0;
            std::unordered_map<CallbackHandleType, std::weak_ptr<NodeMapCore>> owners;
        };

        Registry& Instance()
        {
            static Registry* registry = new Registry; // outlives every node map
            return *registry;
        }
    }

    CallbackHandleType Add(std::weak_ptr<NodeMapCore> owner)
    {
        auto& registry = Instance();
        std::lock_guard lock(registry.mutex);
        // Pre-increment means the first handle is 1, so 0 is never issued and handles are not
        // reused while the counter lasts.
        const CallbackHandleType handle = ++registry.last;
        registry.owners.emplace(handle, std::move(owner));
        return handle;
    }

    void Remove(CallbackHandleType handle)
    {
        auto& registry = Instance();
        std::lock_guard lock(registry.mutex);
        registry.owners.erase(handle);
    }

    std::shared_ptr<NodeMapCore> Owner(CallbackHandleType handle)
    {
        auto& registry = Instance();
        std::lock_guard lock(registry.mutex);
        const auto found = registry.owners.find(handle);
        // Null both for a handle that was never added or was removed and for one whose node map no
        // longer exists.
        return found == registry.owners.end() ? nullptr : found->second.lock();
    }
}

namespace Tavrin::GenApi
{
    bool Deregister(CallbackHandleType hCallback)
    {
        // The registry's lock is not held while the map is locked: a callback running under
        // the map's lock may itself deregister.
        const auto owner = Internal::CallbackRegistry::Owner(hCallback);
        // Returns false without touching any map when no live owner is found.
        return owner && owner->Deregister(hCallback);
    }
}
