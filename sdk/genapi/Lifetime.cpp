#include "TavGenApi/Lifetime.h"

#include "TavGenApi/IBase.h"
#include "TavGenApi/INodeMap.h"
#include "genapi/internal/Tracked.h"

namespace Tavrin::GenApi
{
    namespace
    {
        template <class T>
        std::weak_ptr<const void> Of(const T* object) noexcept
        {
            const auto* tracked = dynamic_cast<const Internal::Tracked*>(object);
            return tracked ? tracked->Lifetime() : std::weak_ptr<const void>{};
        }
    }

    std::weak_ptr<const void> LifetimeOf(const IBase* node) noexcept { return Of(node); }
    std::weak_ptr<const void> LifetimeOf(const INodeMap* map) noexcept { return Of(map); }
}
