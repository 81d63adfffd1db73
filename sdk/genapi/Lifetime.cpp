#include "TavGenApi/Lifetime.h"

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "TavGenApi/IBase.h"
#include "TavGenApi/INodeMap.h"
#include "sdk/genapi/internal/Tracked.h"

namespace Tavrin::GenApi
{
    namespace
    {
        // A cross-cast to Tracked walks the object's whole class hierarchy, thousands of
        // instructions for a node; but where the Tracked part sits in an object is the same for
        // every object of one dynamic type. So each thread casts once per type and keeps the
        // offset from the object's start (-1: the type is not tracked).
        template <class T>
        const Internal::Tracked* TrackedPart(const T* object) noexcept
        {
            const std::type_info& type = typeid(*object);
            const char* start = static_cast<const char*>(dynamic_cast<const void*>(object));
            thread_local std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> offsets;
            const auto at = [&](std::ptrdiff_t offset) {
                return offset < 0 ? nullptr : reinterpret_cast<const Internal::Tracked*>(start + offset);
            };
            // type_info equality compares names; one type's record is almost always the very
            // same object, so addresses are tried first and names only when none is.
            for (const auto& [known, offset] : offsets)
                if (known == &type)
                    return at(offset);
            for (const auto& [known, offset] : offsets)
                if (*known == type)
                    return at(offset);
            const auto* tracked = dynamic_cast<const Internal::Tracked*>(object);
            try
            {
                offsets.emplace_back(&type, tracked ? reinterpret_cast<const char*>(tracked) - start : -1);
            }
            catch (...)
            {
                // Not remembered: the next call casts again.
            }
            return tracked;
        }

        template <class T>
        std::weak_ptr<const void> Of(const T* object) noexcept
        {
            const auto* tracked = object ? TrackedPart(object) : nullptr;
            return tracked ? tracked->Lifetime() : std::weak_ptr<const void>{};
        }
    }

    std::weak_ptr<const void> LifetimeOf(const IBase* node) noexcept { return Of(node); }
    std::weak_ptr<const void> LifetimeOf(const INodeMap* map) noexcept { return Of(map); }
}
