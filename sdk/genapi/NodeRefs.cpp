/*
 * Makes a reference object stand in for a GenApi node, forwarding each call to the node it is
 * bound to. A Node keeps its binding in a shared NodeImpl: the target node, that node's node map,
 * and weak lifetimes for both, so a target whose map was destroyed or reloaded can be detected
 * rather than used. Several references can share one NodeImpl through GetNodeHandle and
 * SetNodeHandle and then follow the same binding. SetReference and SetNodeHandle first walk the
 * chain of references with Reaches and refuse a binding that would loop. The typed classes, such
 * as IntegerNode, FloatNode and RegisterNode, forward their interface's calls through Target of
 * that interface.
 */
#include "TavGenApi/NodeRefs.h"

#include "Tavrin/Exception.h"

namespace Tavrin::GenApi
{
    namespace
    {
        // Whether the chain of references from start comes back to self, or to a reference
        // bound through impl. It stops at a node that is not a reference or whose map has
        // dropped it (an object that is gone cannot be self).
        bool Reaches(const INode* start, const Node* self, const Node::NodeImpl* impl)
        {
            // Each hop follows a reference to the node it is bound to, so a chain A to B to C is
            // walked until it meets self, a non-reference, a gone node, or a null binding.
            for (const INode* hop = start; hop;)
            {
                // A plain node has no further binding, so the chain ends here without a loop.
                const auto* reference = dynamic_cast<const Node*>(hop);
                if (!reference)
                    return false;
                const auto next = reference->GetNodeHandle();
                // Example: calling A.SetReference(B) while B refers to A gives hop = B, which is
                // neither A nor bound through A's handle, then hop = A, which equals self, so the
                // call throws. A reference sharing A's handle also counts, because it would follow
                // any change made to A.
                if (reference == self || next.get() == impl)
                    return true;
                // Stopping here keeps the next pass from running dynamic_cast on a pointer whose
                // object may already be destroyed.
                if (IsTracked(next->lifetime) && next->lifetime.expired())
                    return false;
                hop = next->node;
            }
            return false;
        }

        [[noreturn]] void ThrowLoop()
        {
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT,
                         "A reference cannot refer to itself, directly or through other references");
        }
    }

    // --- Node -----------------------------------------------------------------------------

    Node::Node() : m_impl(std::make_shared<NodeImpl>()) {}
    // The copy gets its own NodeImpl holding the same binding, so rebinding the copy leaves the
    // original untouched, unlike references that share a handle.
    Node::Node(const Node& other) : INode(other), m_impl(std::make_shared<NodeImpl>(*other.m_impl)) {}
    Node::~Node() = default;

    // The wrongKind message reads the target's name, so it expects m_impl->node to be set.
    void Node::ThrowUnbound(bool wrongKind) const
    {
        if (wrongKind)
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Node '" + m_impl->node->GetName().str() +
                                                 "' does not have the interface of this reference");
        TAVRIN_THROW(GENICAM_ERR_ACCESS, "Feature not present (reference not valid)");
    }

    // An unbound reference returns null here without throwing; a lifetime that IsTracked does not
    // report is never treated as expired.
    INode* Node::Live() const
    {
        if (m_impl->node && IsTracked(m_impl->lifetime) && m_impl->lifetime.expired())
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Feature not present (its node map was destroyed or reloaded)");
        return m_impl->node;
    }

    // Unlike Live, this never throws for a gone target, so callers can test availability safely.
    EAccessMode Node::GetAccessMode() const
    {
        // A node that is gone is not available, as a node that never was.
        if (m_impl->node && IsTracked(m_impl->lifetime) && m_impl->lifetime.expired())
            return NI;
        return m_impl->node ? m_impl->node->GetAccessMode() : NI;
    }
    // These forwarders leave any check on binding and kind to Target.
    bool Node::IsSelector() const { return Target<INode>().IsSelector(); }
    void Node::GetSelectedFeatures(FeatureList_t& list) const { Target<INode>().GetSelectedFeatures(list); }
    void Node::GetSelectingFeatures(FeatureList_t& list) const { Target<INode>().GetSelectingFeatures(list); }

    // The loop check runs before anything is assigned, so a rejected call leaves the old binding
    // in place.
    void Node::SetReference(INode* pBase)
    {
        // A reference that reached itself would forward every call around the loop forever.
        if (Reaches(pBase, this, m_impl.get()))
            ThrowLoop();
        m_impl->node = pBase;
        // Clearing the lifetime on unbind keeps a stale weak pointer from making a later unbound
        // state look like a destroyed map.
        m_impl->lifetime = pBase ? LifetimeOf(pBase) : std::weak_ptr<const void>{};
        // Unbinding keeps the last node map, so GetNodeMap can still answer after the target is
        // cleared.
        if (pBase)
            SetNodeMap(pBase->GetNodeMap());
    }

    // A selector that is not also an INode casts to null, which unbinds this reference.
    void Node::SetReference(ISelector* pBase) { SetReference(dynamic_cast<INode*>(pBase)); }

    GenICam::gcstring Node::GetName(bool FullQualified) const { return Target<INode>().GetName(FullQualified); }
    ENameSpace Node::GetNameSpace() const { return Target<INode>().GetNameSpace(); }
    EVisibility Node::GetVisibility() const { return Target<INode>().GetVisibility(); }
    void Node::InvalidateNode() { Target<INode>().InvalidateNode(); }
    bool Node::IsCachable() const { return Target<INode>().IsCachable(); }
    EYesNo Node::IsAccessModeCacheable() const { return Target<INode>().IsAccessModeCacheable(); }
    ECachingMode Node::GetCachingMode() const { return Target<INode>().GetCachingMode(); }
    int64_t Node::GetPollingTime() const { return Target<INode>().GetPollingTime(); }
    GenICam::gcstring Node::GetToolTip() const { return Target<INode>().GetToolTip(); }
    GenICam::gcstring Node::GetDescription() const { return Target<INode>().GetDescription(); }
    GenICam::gcstring Node::GetDisplayName() const { return Target<INode>().GetDisplayName(); }
    GenICam::gcstring Node::GetDeviceName() const { return Target<INode>().GetDeviceName(); }
    void Node::GetChildren(NodeList_t& Children, ELinkType LinkType) const
    {
        Target<INode>().GetChildren(Children, LinkType);
    }
    void Node::GetParents(NodeList_t& Parents) const { Target<INode>().GetParents(Parents); }
    CallbackHandleType Node::RegisterCallback(CNodeCallback* pCallback)
    {
        return Target<INode>().RegisterCallback(pCallback);
    }
    bool Node::DeregisterCallback(CallbackHandleType hCallback)
    {
        return Target<INode>().DeregisterCallback(hCallback);
    }
    // Live throws if the target is gone, so the stored map is used only while no target is bound
    // at all.
    INodeMap* Node::GetNodeMap() const
    {
        if (Live())
            return m_impl->node->GetNodeMap();
        // The stored map is checked separately because it can be destroyed while this reference is
        // unbound.
        if (IsTracked(m_impl->nodeMapLifetime) && m_impl->nodeMapLifetime.expired())
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Feature not present (its node map was destroyed or reloaded)");
        return m_impl->nodeMap;
    }
    GenICam::gcstring Node::GetEventID() const { return Target<INode>().GetEventID(); }
    bool Node::IsStreamable() const { return Target<INode>().IsStreamable(); }
    void Node::GetPropertyNames(GenICam::gcstring_vector& PropertyNames) const
    {
        Target<INode>().GetPropertyNames(PropertyNames);
    }
    bool Node::GetProperty(const GenICam::gcstring& PropertyName, GenICam::gcstring& ValueStr,
                           GenICam::gcstring& AttributeStr)
    {
        return Target<INode>().GetProperty(PropertyName, ValueStr, AttributeStr);
    }
    void Node::ImposeAccessMode(EAccessMode ImposedAccessMode) { Target<INode>().ImposeAccessMode(ImposedAccessMode); }
    void Node::ImposeVisibility(EVisibility ImposedVisibility) { Target<INode>().ImposeVisibility(ImposedVisibility); }
    INode* Node::GetAlias() const { return Target<INode>().GetAlias(); }
    INode* Node::GetCastAlias() const { return Target<INode>().GetCastAlias(); }
    GenICam::gcstring Node::GetDocuURL() const { return Target<INode>().GetDocuURL(); }
    bool Node::IsDeprecated() const { return Target<INode>().IsDeprecated(); }
    EInterfaceType Node::GetPrincipalInterfaceType() const { return Target<INode>().GetPrincipalInterfaceType(); }
    bool Node::IsFeature() const { return Target<INode>().IsFeature(); }

    // The map's lifetime is recorded with it so GetNodeMap can later tell a destroyed map from one
    // that is still present.
    void Node::SetNodeMap(INodeMap* pNodeMap)
    {
        m_impl->nodeMap = pNodeMap;
        m_impl->nodeMapLifetime = pNodeMap ? LifetimeOf(pNodeMap) : std::weak_ptr<const void>{};
    }
    // Handing out the shared handle lets another reference adopt it, after which a SetReference on
    // either rebinds both.
    std::shared_ptr<Node::NodeImpl> Node::GetNodeHandle() const { return m_impl; }
    void Node::SetNodeHandle(std::shared_ptr<NodeImpl> pNodeHandle)
    {
        if (!pNodeHandle)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "A node handle must not be null");
        // The walk uses the adopted handle's own target and the handle itself as the loop markers,
        // since after adoption this reference's old handle no longer matters; the old handle is
        // only released if the check passes.
        if (Reaches(pNodeHandle->node, this, pNodeHandle.get()))
            ThrowLoop();
        // The previous NodeImpl is released here and survives only if other references still share
        // it.
        m_impl = std::move(pNodeHandle);
    }

    // --- ValueNode ------------------------------------------------------------------------

    INode* ValueNode::GetNode() { return Target<IValue>().GetNode(); }
    // Value access goes through the IValue interface of the target, so any node kind with string
    // conversion works here.
    GenICam::gcstring ValueNode::ToString(bool Verify, bool IgnoreCache)
    {
        return Target<IValue>().ToString(Verify, IgnoreCache);
    }
    void ValueNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        Target<IValue>().FromString(ValueStr, Verify);
    }
    bool ValueNode::IsValueCacheValid() const { return Target<IValue>().IsValueCacheValid(); }

    // --- IntegerNode ----------------------------------------------------------------------

    void IntegerNode::SetValue(int64_t Value, bool Verify) { Target<IInteger>().SetValue(Value, Verify); }
    // Verify and IgnoreCache are passed on unchanged, so caching and range checks are whatever the
    // target node does.
    int64_t IntegerNode::GetValue(bool Verify, bool IgnoreCache) { return Target<IInteger>().GetValue(Verify, IgnoreCache); }
    int64_t IntegerNode::GetMin() { return Target<IInteger>().GetMin(); }
    int64_t IntegerNode::GetMax() { return Target<IInteger>().GetMax(); }
    EIncMode IntegerNode::GetIncMode() { return Target<IInteger>().GetIncMode(); }
    int64_t IntegerNode::GetInc() { return Target<IInteger>().GetInc(); }
    int64_autovector_t IntegerNode::GetListOfValidValues(bool bounded)
    {
        return Target<IInteger>().GetListOfValidValues(bounded);
    }
    ERepresentation IntegerNode::GetRepresentation() { return Target<IInteger>().GetRepresentation(); }
    GenICam::gcstring IntegerNode::GetUnit() { return Target<IInteger>().GetUnit(); }
    void IntegerNode::ImposeMin(int64_t Value) { Target<IInteger>().ImposeMin(Value); }
    void IntegerNode::ImposeMax(int64_t Value) { Target<IInteger>().ImposeMax(Value); }
    // The alias is cast, so a missing alias or one that is not a float node yields null rather
    // than an error.
    IFloat* IntegerNode::GetFloatAlias() { return dynamic_cast<IFloat*>(Target<IInteger>().GetAlias()); }

    // --- FloatNode ------------------------------------------------------------------------

    void FloatNode::SetValue(double Value, bool Verify) { Target<IFloat>().SetValue(Value, Verify); }
    // Float access is forwarded just as integer access is, with the same flags passed through.
    double FloatNode::GetValue(bool Verify, bool IgnoreCache) { return Target<IFloat>().GetValue(Verify, IgnoreCache); }
    double FloatNode::GetMin() { return Target<IFloat>().GetMin(); }
    double FloatNode::GetMax() { return Target<IFloat>().GetMax(); }
    bool FloatNode::HasInc() { return Target<IFloat>().HasInc(); }
    EIncMode FloatNode::GetIncMode() { return Target<IFloat>().GetIncMode(); }
    double FloatNode::GetInc() { return Target<IFloat>().GetInc(); }
    double_autovector_t FloatNode::GetListOfValidValues(bool bounded)
    {
        return Target<IFloat>().GetListOfValidValues(bounded);
    }
    ERepresentation FloatNode::GetRepresentation() { return Target<IFloat>().GetRepresentation(); }
    GenICam::gcstring FloatNode::GetUnit() const { return Target<IFloat>().GetUnit(); }
    EDisplayNotation FloatNode::GetDisplayNotation() const { return Target<IFloat>().GetDisplayNotation(); }
    int64_t FloatNode::GetDisplayPrecision() const { return Target<IFloat>().GetDisplayPrecision(); }
    void FloatNode::ImposeMin(double Value) { Target<IFloat>().ImposeMin(Value); }
    void FloatNode::ImposeMax(double Value) { Target<IFloat>().ImposeMax(Value); }
    // Null is returned when the target has no alias or its alias is not an integer.
    IInteger* FloatNode::GetIntAlias() { return dynamic_cast<IInteger*>(Target<IFloat>().GetAlias()); }
    // The same alias is checked against the enumeration interface, so at most one of GetIntAlias
    // and GetEnumAlias returns non-null for a given alias.
    IEnumeration* FloatNode::GetEnumAlias() { return dynamic_cast<IEnumeration*>(Target<IFloat>().GetAlias()); }

    // --- the other kinds ------------------------------------------------------------------

    void BooleanNode::SetValue(bool Value, bool Verify) { Target<IBoolean>().SetValue(Value, Verify); }
    // This getter is const, which other typed getters in this file are not, and it still forwards
    // through Target.
    bool BooleanNode::GetValue(bool Verify, bool IgnoreCache) const
    {
        return Target<IBoolean>().GetValue(Verify, IgnoreCache);
    }

    // Verify is passed on unchanged to the target's Execute.
    void CommandNode::Execute(bool Verify) { Target<ICommand>().Execute(Verify); }
    bool CommandNode::IsDone(bool Verify) { return Target<ICommand>().IsDone(Verify); }

    void StringNode::SetValue(const GenICam::gcstring& Value, bool Verify) { Target<IString>().SetValue(Value, Verify); }
    GenICam::gcstring StringNode::GetValue(bool Verify, bool IgnoreCache)
    {
        return Target<IString>().GetValue(Verify, IgnoreCache);
    }
    int64_t StringNode::GetMaxLength() { return Target<IString>().GetMaxLength(); }

    void EnumNode::GetSymbolics(StringList_t& Symbolics) { Target<IEnumeration>().GetSymbolics(Symbolics); }
    void EnumNode::GetEntries(NodeList_t& Entries) { Target<IEnumeration>().GetEntries(Entries); }
    void EnumNode::SetIntValue(int64_t Value, bool Verify) { Target<IEnumeration>().SetIntValue(Value, Verify); }
    int64_t EnumNode::GetIntValue(bool Verify, bool IgnoreCache)
    {
        return Target<IEnumeration>().GetIntValue(Verify, IgnoreCache);
    }
    IEnumEntry* EnumNode::GetEntryByName(const GenICam::gcstring& Symbolic)
    {
        return Target<IEnumeration>().GetEntryByName(Symbolic);
    }
    IEnumEntry* EnumNode::GetEntry(const int64_t IntValue) { return Target<IEnumeration>().GetEntry(IntValue); }
    IEnumEntry* EnumNode::GetCurrentEntry(bool Verify, bool IgnoreCache)
    {
        return Target<IEnumeration>().GetCurrentEntry(Verify, IgnoreCache);
    }

    int64_t EnumEntryNode::GetValue() { return Target<IEnumEntry>().GetValue(); }
    GenICam::gcstring EnumEntryNode::GetSymbolic() const { return Target<IEnumEntry>().GetSymbolic(); }
    double EnumEntryNode::GetNumericValue() { return Target<IEnumEntry>().GetNumericValue(); }
    bool EnumEntryNode::IsSelfClearing() { return Target<IEnumEntry>().IsSelfClearing(); }

    void CategoryNode::GetFeatures(FeatureList_t& Features) const { Target<ICategory>().GetFeatures(Features); }

    // The buffer and Length go to the target unchanged, so the buffer must hold at least Length
    // bytes as the target reads it.
    void RegisterNode::Set(const uint8_t* pBuffer, int64_t Length, bool Verify)
    {
        Target<IRegister>().Set(pBuffer, Length, Verify);
    }
    // The caller's buffer is filled by the target node; nothing here checks Length against
    // GetLength.
    void RegisterNode::Get(uint8_t* pBuffer, int64_t Length, bool Verify, bool IgnoreCache)
    {
        Target<IRegister>().Get(pBuffer, Length, Verify, IgnoreCache);
    }
    int64_t RegisterNode::GetLength() { return Target<IRegister>().GetLength(); }
    int64_t RegisterNode::GetAddress() { return Target<IRegister>().GetAddress(); }
}
