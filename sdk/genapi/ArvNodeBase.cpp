/*
 * Implements the behaviour that every Aravis-backed node shares: access mode, visibility, names
 * and properties, link traversal, invalidation and callbacks. Bind must run first, because it sets
 * the core, the Aravis node, the description, the name and the principal interface that all other
 * methods read. Most methods take the core's mutex and walk the links that the core built, while
 * AccessModeLocked expects the lock to be held already. Access modes come from Aravis, are
 * adjusted by kind, lock state and any imposed mode, and are cached per node unless the links mark
 * access as dynamic.
 */
#include <algorithm>
#include <set>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "Tavrin/Exception.h"
#include "TavGenApi/Access.h"
#include "TavGenApi/EnumClasses.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // Anything that is not RO or WO, including undefined, maps to RW.
        EAccessMode FromArv(ArvGcAccessMode mode)
        {
            switch (mode)
            {
            case ARV_GC_ACCESS_MODE_RO:
                return RO;
            case ARV_GC_ACCESS_MODE_WO:
                return WO;
            default:
                return RW;
            }
        }

        // Keeps only the nodes that convert to Node and skips the rest.
        template <class Node>
        void AppendAs(const std::vector<ArvNodeBase*>& nodes, PointerVector<Node>& list)
        {
            for (ArvNodeBase* node : nodes)
                if (auto* typed = dynamic_cast<Node*>(node))
                    list.push_back(typed);
        }
    }

    void ArvNodeBase::Bind(NodeMapCore& core, ArvGcFeatureNode* node, const NodeDescription* description,
                           std::string name, EInterfaceType principal)
    {
        m_core = &core;
        m_arv = node;
        m_description = description;
        m_name = std::move(name);
        m_principal = principal;
    }

    EAccessMode ArvNodeBase::AccessModeLocked() const
    {
        // Once the mode is known, it is returned without asking Aravis again.
        if (m_accessKnown)
            return m_access;
        // A faulty node reports NI. That result is not cached, so the fault is checked again on
        // every call.
        if (!m_fault.empty()) [[unlikely]]
            return NI;
        EAccessMode mode = RW;
        // IEEE 1394 kinds count as not implemented without querying Aravis.
        const bool implemented = !(m_description && IsIeee1394Kind(m_description->kind)) &&
                                 ArvCall(m_name, arv_gc_feature_node_is_implemented, m_arv);
        if (!implemented)
            mode = NI;
        else
        {
            const bool available = ArvCall(m_name, arv_gc_feature_node_is_available, m_arv);
            if (!available)
                mode = NA;
            else
            {
                // Categories and enum entries are always RO and ports always RW, whatever Aravis
                // reports. SwissKnife kinds are forced to RO because their value comes from a
                // formula.
                switch (m_principal)
                {
                case intfICategory:
                case intfIEnumEntry:
                    mode = RO;
                    break;
                case intfIPort:
                    mode = RW;
                    break;
                default:
                    mode = FromArv(arv_gc_feature_node_get_actual_access_mode(m_arv));
                    if (m_description && (m_description->kind == "SwissKnife" || m_description->kind == "IntSwissKnife"))
                        mode = RO;
                }
                const bool locked = ArvCall(m_name, arv_gc_feature_node_is_locked, m_arv);
                // A lock removes write access: RW becomes RO, WO becomes NA, and RO stays RO.
                if (locked)
                    mode = mode == RW ? RO : mode == WO ? NA : mode;
            }
        }
        // An imposed mode never applies to an NI or NA node.
        if (m_imposedAccess != _UndefinedAccesMode && mode != NI && mode != NA)
            mode = Combine(mode, m_imposedAccess);
        // Dynamic access is recomputed on every call. Static access stays cached until
        // ImposeAccessMode resets m_accessKnown.
        if (!m_links.dynamicAccess)
        {
            m_access = mode;
            m_accessKnown = true;
        }
        return mode;
    }

    EAccessMode ArvNodeBase::GetAccessMode() const
    {
        std::lock_guard lock(m_core->mutex);
        return AccessModeLocked();
    }

    void ArvNodeBase::RequireWorking() const
    {
        if (!m_fault.empty()) [[unlikely]]
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "Node '" + m_name + "' cannot be used: it " + m_fault);
    }

    void ArvNodeBase::RequireReadable() const
    {
        // The fault is checked before access, so a faulty node throws its fault text rather than
        // an access error for NI.
        RequireWorking();
        const EAccessMode mode = AccessModeLocked();
        if (!IsReadable(mode)) [[unlikely]]
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Node '" + m_name + "' is not readable (access mode " +
                                                 EAccessModeClass::ToString(mode).str() + ")");
    }

    void ArvNodeBase::RequireWritable() const
    {
        RequireWorking();
        const EAccessMode mode = AccessModeLocked();
        if (!IsWritable(mode)) [[unlikely]]
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Node '" + m_name + "' is not writable (access mode " +
                                                 EAccessModeClass::ToString(mode).str() + ")");
    }

    std::string ArvNodeBase::PropertyText(std::string_view property) const
    {
        // Gives empty text both for a missing property and for a node without a description, so
        // callers cannot tell the two apart.
        if (!m_description)
            return {};
        const NodeProperty* found = m_description->Find(property);
        return found ? found->value : std::string();
    }

    bool ArvNodeBase::IsSelector() const
    {
        std::lock_guard lock(m_core->mutex);
        // A node is a selector when it has at least one pSelected link.
        return std::any_of(m_links.out.begin(), m_links.out.end(),
                           [](const auto& link) { return link.first == ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED; });
    }

    void ArvNodeBase::GetSelectedFeatures(FeatureList_t& list) const
    {
        std::lock_guard lock(m_core->mutex);
        list.clear();
        for (const auto& [type, target] : m_links.out)
            if (type == ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED)
                if (auto* value = dynamic_cast<IValue*>(target))
                    list.push_back(value);
    }

    void ArvNodeBase::GetSelectingFeatures(FeatureList_t& list) const
    {
        std::lock_guard lock(m_core->mutex);
        list.clear();
        // The selecting nodes are kept in the links, and only those that are IValues are listed.
        AppendAs(m_links.selecting, list);
    }

    void ArvNodeBase::SetReference(INode*)
    {
        // Always throws, because every node here is a member of a map.
        TAVRIN_THROW(GENICAM_ERR_LOGICAL, "Node '" + m_name + "' is a node of a map, not a reference");
    }

    GenICam::gcstring ArvNodeBase::GetName(bool FullQualified) const
    {
        if (!FullQualified)
            return m_name;
        // For example, a standard node named Gain gives "Std::Gain". Nodes without a namespace
        // count as Custom.
        return (GetNameSpace() == Standard ? "Std::" : "Cust::") + m_name;
    }

    ENameSpace ArvNodeBase::GetNameSpace() const
    {
        if (m_description && !m_description->nameSpace.empty())
            return m_description->nameSpace == "Standard" ? Standard : Custom;
        return Custom;
    }

    EVisibility ArvNodeBase::GetVisibility() const
    {
        std::lock_guard lock(m_core->mutex);
        EVisibility visibility = Beginner;
        // Any Aravis visibility not listed, including Beginner and undefined, stays Beginner.
        switch (arv_gc_feature_node_get_visibility(m_arv))
        {
        case ARV_GC_VISIBILITY_INVISIBLE:
            visibility = Invisible;
            break;
        case ARV_GC_VISIBILITY_GURU:
            visibility = Guru;
            break;
        case ARV_GC_VISIBILITY_EXPERT:
            visibility = Expert;
            break;
        default:
            break;
        }
        // An imposed visibility is combined with the one from Aravis, only if one has been
        // imposed.
        return m_imposedVisibility == _UndefinedVisibility ? visibility : Combine(visibility, m_imposedVisibility);
    }

    void ArvNodeBase::InvalidateNode()
    {
        // Callback handles are collected under the lock and run only after it is released, so
        // callbacks do not run while the map is locked.
        std::vector<CallbackHandleType> later;
        {
            std::lock_guard lock(m_core->mutex);
            // Drops every cached value in the map, not just this node's.
            m_core->InvalidateValues();
            m_core->Notify(*this, later);
        }
        m_core->CallLater(later);
    }

    ECachingMode ArvNodeBase::GetCachingMode() const
    {
        // Anything other than NoCache or WriteAround, including a missing property, gives
        // WriteThrough.
        const std::string cachable = PropertyText("Cachable");
        if (cachable == "NoCache")
            return NoCache;
        if (cachable == "WriteAround")
            return WriteAround;
        return WriteThrough;
    }

    bool ArvNodeBase::IsCachable() const { return GetCachingMode() != NoCache; }

    // Yes exactly when AccessModeLocked is allowed to cache the mode.
    EYesNo ArvNodeBase::IsAccessModeCacheable() const { return m_links.dynamicAccess ? No : Yes; }

    int64_t ArvNodeBase::GetPollingTime() const { return m_links.pollingTime; }

    GenICam::gcstring ArvNodeBase::GetToolTip() const
    {
        std::lock_guard lock(m_core->mutex);
        const char* text = arv_gc_feature_node_get_tooltip(m_arv);
        // A null tooltip from Aravis becomes empty text.
        return text ? text : "";
    }

    GenICam::gcstring ArvNodeBase::GetDescription() const
    {
        std::lock_guard lock(m_core->mutex);
        const char* text = arv_gc_feature_node_get_description(m_arv);
        // Without a description, the tooltip is returned instead.
        return text ? GenICam::gcstring(text) : GetToolTip();
    }

    GenICam::gcstring ArvNodeBase::GetDisplayName() const
    {
        std::lock_guard lock(m_core->mutex);
        const char* text = arv_gc_feature_node_get_display_name(m_arv);
        // A null or empty display name falls back to the node's name.
        return text && *text ? text : m_name.c_str();
    }

    GenICam::gcstring ArvNodeBase::GetDeviceName() const { return m_core->DeviceName(); }

    void ArvNodeBase::GetChildren(NodeList_t& Children, ELinkType LinkType) const
    {
        std::lock_guard lock(m_core->mutex);
        Children.clear();
        std::vector<ArvNodeBase*> nodes;
        auto add = [&](ArvNodeBase* node) {
            // Keeps first occurrences in order and drops duplicates, since several links may point
            // to one target.
            if (std::find(nodes.begin(), nodes.end(), node) == nodes.end())
                nodes.push_back(node);
        };
        switch (LinkType)
        {
        case ctParentNodes:
            // Parents are copied as the core recorded them, without removing duplicates.
            nodes = m_links.parents;
            break;
        case ctReadingChildren:
            // Reading children are all outgoing links except pSelected, so pValue, pMin, pFeature
            // and the like all count.
            for (const auto& [type, target] : m_links.out)
                if (type != ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED)
                    add(target);
            break;
        case ctWritingChildren:
            for (const auto& [type, target] : m_links.out)
                if (type == ARV_GC_PROPERTY_NODE_TYPE_P_VALUE)
                    add(target);
            break;
        case ctInvalidatingChildren:
            for (const auto& [type, target] : m_links.out)
                if (type == ARV_GC_PROPERTY_NODE_TYPE_P_INVALIDATOR)
                    add(target);
            break;
        case ctDependingNodes:
        {
            // Those that read this node, not those it writes through.
            const auto& affected = m_core->Affected(const_cast<ArvNodeBase&>(*this));
            // For example, with writtenThrough 2 and five affected nodes, the last three are
            // returned.
            nodes.assign(affected.begin() + static_cast<std::ptrdiff_t>(m_links.writtenThrough), affected.end());
            break;
        }
        case ctTerminalNodes:
        {
            // The registers a write through this node ends in.
            std::vector<const ArvNodeBase*> pending{this};
            std::set<const ArvNodeBase*> seen{this};
            while (!pending.empty())
            {
                const ArvNodeBase* node = pending.back();
                pending.pop_back();
                bool forwards = false;
                for (const auto& [type, target] : node->m_links.out)
                    if (type == ARV_GC_PROPERTY_NODE_TYPE_P_VALUE)
                    {
                        forwards = true;
                        if (seen.insert(target).second)
                            pending.push_back(target);
                    }
                // A node ends a chain only when it forwards nowhere and is an Aravis register. A
                // chain ending in a non-register adds nothing, and this node counts itself if it
                // is such a register.
                if (!forwards && ARV_IS_GC_REGISTER(node->m_arv))
                    add(const_cast<ArvNodeBase*>(node));
            }
            break;
        }
        }
        // Every collected node that is an INode is handed out.
        AppendAs(nodes, Children);
    }

    void ArvNodeBase::GetParents(NodeList_t& Parents) const { GetChildren(Parents, ctParentNodes); }

    CallbackHandleType ArvNodeBase::RegisterCallback(CNodeCallback* pCallback) { return m_core->Register(*this, pCallback); }

    bool ArvNodeBase::DeregisterCallback(CallbackHandleType hCallback) { return m_core->Deregister(hCallback); }

    INodeMap* ArvNodeBase::GetNodeMap() const { return &m_core->Owner(); }

    GenICam::gcstring ArvNodeBase::GetEventID() const { return PropertyText("EventID"); }

    bool ArvNodeBase::IsStreamable() const { return PropertyText("Streamable") == "Yes"; }

    void ArvNodeBase::GetPropertyNames(GenICam::gcstring_vector& PropertyNames) const
    {
        PropertyNames.clear();
        // Name is always listed first and NameSpace only when it is set. A property repeated in
        // the description is listed once.
        PropertyNames.push_back("Name");
        if (!m_description)
            return;
        if (!m_description->nameSpace.empty())
            PropertyNames.push_back("NameSpace");
        for (const auto& property : m_description->properties)
            if (std::find(PropertyNames.begin(), PropertyNames.end(), property.name) == PropertyNames.end())
                PropertyNames.push_back(property.name);
    }

    bool ArvNodeBase::GetProperty(const GenICam::gcstring& PropertyName, GenICam::gcstring& ValueStr,
                                  GenICam::gcstring& AttributeStr)
    {
        ValueStr = "";
        AttributeStr = "";
        // Name and NameSpace come from the node itself, not from the property list, so they work
        // even without a description.
        if (PropertyName == "Name")
        {
            ValueStr = m_name;
            return true;
        }
        if (!m_description)
            return false;
        if (PropertyName == "NameSpace" && !m_description->nameSpace.empty())
        {
            ValueStr = m_description->nameSpace;
            return true;
        }
        bool found = false;
        for (const auto& property : m_description->properties)
        {
            if (property.name != PropertyName.str())
                continue;
            // A property given several times (pFeature, pVariable ...) lists its values
            // separated by tabs.
            if (found)
            {
                // Attributes are joined the same way, so the value and attribute slots stay
                // aligned even when an attribute is empty. Two pFeature values A and B give
                // "A\tB".
                ValueStr += "\t";
                AttributeStr += "\t";
            }
            ValueStr += property.value.c_str();
            AttributeStr += property.attributes.c_str();
            found = true;
        }
        return found;
    }

    void ArvNodeBase::ImposeAccessMode(EAccessMode ImposedAccessMode)
    {
        std::lock_guard lock(m_core->mutex);
        m_imposedAccess = ImposedAccessMode;
        // Forces the next AccessModeLocked to recompute, even for a node with static access.
        m_accessKnown = false;
        m_core->InvalidateValues(); // a cached value stands for a successful access check
    }

    void ArvNodeBase::ImposeVisibility(EVisibility ImposedVisibility)
    {
        std::lock_guard lock(m_core->mutex);
        m_imposedVisibility = ImposedVisibility;
    }

    INode* ArvNodeBase::GetAlias() const
    {
        const std::string alias = PropertyText("pAlias");
        // An empty pAlias means there is no alias. Otherwise the name is looked up in the core.
        return alias.empty() ? nullptr : m_core->Find(alias);
    }

    INode* ArvNodeBase::GetCastAlias() const
    {
        const std::string alias = PropertyText("pCastAlias");
        return alias.empty() ? nullptr : m_core->Find(alias);
    }

    GenICam::gcstring ArvNodeBase::GetDocuURL() const { return PropertyText("DocuURL"); }

    bool ArvNodeBase::IsDeprecated() const { return PropertyText("IsDeprecated") == "Yes"; }

    EInterfaceType ArvNodeBase::GetPrincipalInterfaceType() const { return m_principal; }

    bool ArvNodeBase::IsFeature() const { return m_links.isFeature; }

    // Returns a weak pointer to the core's current generation object, so holders can check it
    // against the core.
    std::weak_ptr<const void> ArvNodeBase::Lifetime() const noexcept { return Core().Generation(); }
}
