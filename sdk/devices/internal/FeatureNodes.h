// The reference nodes behind quick properties: one per feature, made once and bound to the
// node of the same name in whichever map is current (or to nothing, which reads as NI).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "TavGenApi/IEnumerationT.h"
#include "TavGenApi/INodeMap.h"
#include "TavGenApi/NodeRefs.h"
#include "sdk/genapi/internal/Tracked.h"
#include "sdk/devices/internal/EnumSymbolics.h"

namespace Tavrin::Detail
{
    // A quick property's node, owned by its camera or transport-layer object: a program that
    // keeps it longer learns from LifetimeOf that it is gone.
    template <class RefNode>
    class OwnedNode final : public RefNode, public GenApi::Internal::Tracked
    {
    public:
        explicit OwnedNode(std::weak_ptr<const void> owner) : m_owner(std::move(owner)) {}
        std::weak_ptr<const void> Lifetime() const noexcept override { return m_owner; }

    private:
        std::weak_ptr<const void> m_owner;
    };

    class FeatureNodes
    {
    public:
        template <class RefNode, class Interface>
        Interface& Make(const char* name)
        {
            auto node = std::make_unique<OwnedNode<RefNode>>(m_alive);
            Interface& face = *node;
            m_nodes.emplace_back(name, std::move(node));
            return face;
        }

        template <class EnumT>
        GenApi::IEnumerationT<EnumT>& MakeEnumeration(const char* name)
        {
            auto node = std::make_unique<OwnedNode<GenApi::CEnumerationTRef<EnumT>>>(m_alive);
            const auto symbolics = EnumSymbolics<EnumT>::Names();
            node->SetNumEnums(static_cast<int>(symbolics.size()));
            for (size_t i = 0; i < symbolics.size(); ++i)
                node->SetEnumReference(static_cast<int>(i), symbolics[i]);
            GenApi::IEnumerationT<EnumT>& face = *node;
            m_nodes.emplace_back(name, std::move(node));
            return face;
        }

        // Expires when these nodes go.
        std::weak_ptr<const void> Lifetime() const noexcept { return m_alive; }

        // Binds every reference to the node of its name in the map; null unbinds them all.
        void Bind(GenApi::INodeMap* nodeMap);

    private:
        std::vector<std::pair<const char*, std::unique_ptr<GenApi::Node>>> m_nodes;
        // Declared last, so it expires before the nodes go.
        std::shared_ptr<const void> m_alive = std::make_shared<char>();
    };
}

// The initialiser of a quick-property member, from the FeatureNodes that
// TAVRIN_FEATURE_NODES names where the list is expanded.
#define TAVRIN_BIND_FEATURE(Kind, Name) \
    , Name(TAVRIN_FEATURE_NODES.Make<::Tavrin::GenApi::Kind##Node, ::Tavrin::GenApi::I##Kind>(#Name))
#define TAVRIN_BIND_ENUM_FEATURE(Name, EnumType) , Name(TAVRIN_FEATURE_NODES.MakeEnumeration<EnumType>(#Name))
