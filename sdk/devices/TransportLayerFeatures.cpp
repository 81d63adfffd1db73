// The four transport-layer quick-property classes: each binds its members to the map given.
#include "Tavrin/TransportLayerDevice.h"
#include "Tavrin/TransportLayerInterface.h"
#include "Tavrin/TransportLayerStream.h"
#include "Tavrin/TransportLayerSystem.h"

#include "sdk/devices/internal/FeatureNodes.h"

// Builds the four transport-layer quick-property objects and lets holders of their nodes check
// whether the owner still exists. Each constructor creates a FeatureNodes store, expands its
// generated feature list so that every member is initialised with a reference node made by that
// store, and then binds all of them to the given node map. The three defines before the
// constructors make the list macros expand to those initialisers, drawing nodes from `*m_nodes`.
#define TAVRIN_FEATURE TAVRIN_BIND_FEATURE
#define TAVRIN_ENUM_FEATURE TAVRIN_BIND_ENUM_FEATURE
// Because initialisers run in declaration order, `m_nodes` must be declared before the
// quick-property members, or `*m_nodes` is dereferenced before it exists.
#define TAVRIN_FEATURE_NODES (*m_nodes)

namespace Tavrin
{
    TransportLayerSystem::TransportLayerSystem(GenApi::INodeMap* nodeMapTLDevice)
        : m_nodes(std::make_unique<Detail::FeatureNodes>())
#include "Tavrin/TransportLayerSystemFeatures.def"
    {
        // Bind runs after every member's node has been made. A null map leaves them all unbound,
        // and they read as NI.
        m_nodes->Bind(nodeMapTLDevice);
    }

    TransportLayerSystem::~TransportLayerSystem() = default;

    TransportLayerInterface::TransportLayerInterface(GenApi::INodeMap* nodeMapTLDevice)
        : m_nodes(std::make_unique<Detail::FeatureNodes>())
#include "Tavrin/TransportLayerInterfaceFeatures.def"
    {
        m_nodes->Bind(nodeMapTLDevice);
    }

    TransportLayerInterface::~TransportLayerInterface() = default;

    TransportLayerDevice::TransportLayerDevice(GenApi::INodeMap* nodeMapTLDevice)
        : m_nodes(std::make_unique<Detail::FeatureNodes>())
#include "Tavrin/TransportLayerDeviceFeatures.def"
    {
        m_nodes->Bind(nodeMapTLDevice);
    }

    TransportLayerDevice::~TransportLayerDevice() = default;

    TransportLayerStream::TransportLayerStream(GenApi::INodeMap* nodeMapTLDevice)
        : m_nodes(std::make_unique<Detail::FeatureNodes>())
#include "Tavrin/TransportLayerStreamFeatures.def"
    {
        m_nodes->Bind(nodeMapTLDevice);
    }

    TransportLayerStream::~TransportLayerStream() = default;

}

namespace Tavrin::GenApi
{
    std::weak_ptr<const void> LifetimeOf(const TransportLayerSystem* object) noexcept
    {
        // A null object gives an empty weak_ptr, which reads as already expired.
        return object ? object->m_nodes->Lifetime() : std::weak_ptr<const void>{};
    }
    std::weak_ptr<const void> LifetimeOf(const TransportLayerInterface* object) noexcept
    {
        return object ? object->m_nodes->Lifetime() : std::weak_ptr<const void>{};
    }
    std::weak_ptr<const void> LifetimeOf(const TransportLayerDevice* object) noexcept
    {
        return object ? object->m_nodes->Lifetime() : std::weak_ptr<const void>{};
    }
    std::weak_ptr<const void> LifetimeOf(const TransportLayerStream* object) noexcept
    {
        return object ? object->m_nodes->Lifetime() : std::weak_ptr<const void>{};
    }
}
