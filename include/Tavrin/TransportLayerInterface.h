// Quick properties of the interface's transport-layer node map.
#pragma once

#include <memory>

#include "TavGenApi/Lifetime.h"
#include "Tavrin/FeatureMembers.h"
#include "Tavrin/TransportLayerDefs.h"

namespace Tavrin
{
    namespace Detail { class FeatureNodes; }

    class TransportLayerInterface
    {
        // Holds the reference nodes the members below are bound to; declared first so that
        // it exists before the members are bound.
        std::unique_ptr<Detail::FeatureNodes> m_nodes;

    public:
        // Binds every member to the node of that name in the map (an unavailable node when the
        // map lacks the feature or is null).
        explicit TransportLayerInterface(GenApi::INodeMap* nodeMapTLDevice);
        ~TransportLayerInterface();
        TransportLayerInterface(const TransportLayerInterface&) = delete;
        TransportLayerInterface& operator=(const TransportLayerInterface&) = delete;
        friend std::weak_ptr<const void> GenApi::LifetimeOf(const TransportLayerInterface* object) noexcept;

#define TAVRIN_FEATURE TAVRIN_FEATURE_MEMBER
#define TAVRIN_ENUM_FEATURE TAVRIN_ENUM_FEATURE_MEMBER
#include "Tavrin/TransportLayerInterfaceFeatures.def"
#undef TAVRIN_FEATURE
#undef TAVRIN_ENUM_FEATURE
    };
}
