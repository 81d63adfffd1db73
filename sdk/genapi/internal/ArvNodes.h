// Nodes over Aravis's GenICam nodes, one class per GenApi interface. Every operation holds the
// node map's mutex; Aravis's strings are copied before the mutex is released.
#pragma once

#include "sdk/genapi/internal/Tracked.h"

#include <arv.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TavGenApi/IBoolean.h"
#include "TavGenApi/ICategory.h"
#include "TavGenApi/ICommand.h"
#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IFloat.h"
#include "TavGenApi/IInteger.h"
#include "TavGenApi/IPort.h"
#include "TavGenApi/IRegister.h"
#include "TavGenApi/IString.h"
#include "sdk/genapi/internal/CachedValue.h"
#include "sdk/genapi/internal/Formula.h"
#include "sdk/genapi/internal/XmlDescription.h"

namespace Tavrin::GenApi::Internal
{
    class NodeMapCore;
    class ArvNodeBase;

    // How a node is tied to the others; filled by the map when it loads.
    struct NodeLinks
    {
        // The node's own links in document order (an enumeration's entries appear with the
        // type ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN).
        std::vector<std::pair<ArvGcPropertyNodeType, ArvNodeBase*>> out;
        std::vector<ArvNodeBase*> parents;    // nodes that link to this one
        std::vector<ArvNodeBase*> selecting;  // selectors that list this node as pSelected
        std::vector<ArvNodeBase*> dependents; // nodes whose value reads this one directly
        // Nodes whose value may change when this one is written, this one first (built on
        // first use).
        bool affectedKnown = false;
        std::vector<ArvNodeBase*> affected;
        size_t writtenThrough = 0; // how many of `affected` are the node and its pValue chain
        bool dynamicAccess = false; // the access mode depends on other nodes' values
        bool isFeature = false;     // reachable from the Root category
        int64_t pollingTime = -1;
        int64_t pollElapsed = 0;
    };

    class ArvNodeBase : virtual public INode, public Tracked
    {
    public:
        ArvNodeBase() = default;
        ArvNodeBase(const ArvNodeBase&) = delete;
        ArvNodeBase& operator=(const ArvNodeBase&) = delete;

        // Called once by the map right after construction.
        void Bind(NodeMapCore& core, ArvGcFeatureNode* node, const NodeDescription* description, std::string name,
                  EInterfaceType principal);

        // IBase / ISelector / IReference
        EAccessMode GetAccessMode() const override;
        bool IsSelector() const override;
        void GetSelectedFeatures(FeatureList_t& list) const override;
        void GetSelectingFeatures(FeatureList_t& list) const override;
        void SetReference(INode* pBase) override;
        // INode
        GenICam::gcstring GetName(bool FullQualified = false) const override;
        ENameSpace GetNameSpace() const override;
        EVisibility GetVisibility() const override;
        void InvalidateNode() override;
        bool IsCachable() const override;
        EYesNo IsAccessModeCacheable() const override;
        ECachingMode GetCachingMode() const override;
        int64_t GetPollingTime() const override;
        GenICam::gcstring GetToolTip() const override;
        GenICam::gcstring GetDescription() const override;
        GenICam::gcstring GetDisplayName() const override;
        GenICam::gcstring GetDeviceName() const override;
        void GetChildren(NodeList_t& Children, ELinkType LinkType = ctReadingChildren) const override;
        void GetParents(NodeList_t& Parents) const override;
        CallbackHandleType RegisterCallback(CNodeCallback* pCallback) override;
        bool DeregisterCallback(CallbackHandleType hCallback) override;
        INodeMap* GetNodeMap() const override;
        GenICam::gcstring GetEventID() const override;
        bool IsStreamable() const override;
        void GetPropertyNames(GenICam::gcstring_vector& PropertyNames) const override;
        bool GetProperty(const GenICam::gcstring& PropertyName, GenICam::gcstring& ValueStr,
                         GenICam::gcstring& AttributeStr) override;
        void ImposeAccessMode(EAccessMode ImposedAccessMode) override;
        void ImposeVisibility(EVisibility ImposedVisibility) override;
        INode* GetAlias() const override;
        INode* GetCastAlias() const override;
        GenICam::gcstring GetDocuURL() const override;
        bool IsDeprecated() const override;
        EInterfaceType GetPrincipalInterfaceType() const override;
        bool IsFeature() const override;
        // Until the map drops or reloads its nodes.
        std::weak_ptr<const void> Lifetime() const noexcept override;

        ArvGcFeatureNode* Arv() const noexcept { return m_arv; }
        const std::string& Name() const noexcept { return m_name; }
        const NodeDescription* Description() const noexcept { return m_description; }
        NodeLinks& Links() noexcept { return m_links; }
        const NodeLinks& Links() const noexcept { return m_links; }
        // The access mode, for callers already holding the map's mutex.
        EAccessMode AccessModeLocked() const;
        // What keeps the node from working ("has no pPort"), set by the map when it loads; such
        // a node is not implemented, and reading or writing it raises that.
        void SetFault(std::string fault) { m_fault = std::move(fault); }
        bool Works() const noexcept { return m_fault.empty(); }
        // Whether the node's value may be served from its cache (CachedValue.h); set by the map
        // when it loads.
        void SetValueCachable(bool cachable) noexcept { m_valueCachable = cachable; }
        // Called by the map once the links of every node are known; find gives the node of
        // a name.
        using NodeFinder = std::function<ArvNodeBase*(std::string_view)>;
        virtual void Resolve(const NodeFinder&) {}

    protected:
        NodeMapCore& Core() const noexcept { return *m_core; }
        // The map's current value generation (CachedValue.h), for callers holding its mutex.
        uint64_t ValueGeneration() const noexcept;
        // Whether cache holds the current value; takes the map's mutex.
        template <class T>
        bool IsFresh(const CachedValue<T>& cache) const;
        void RequireWorking() const;
        void RequireReadable() const;
        void RequireWritable() const;
        std::string PropertyText(std::string_view property) const;
        // Runs write under the map's mutex after the access check, then tells the callbacks of
        // this node and of every node that depends on it.
        template <class Write>
        void WriteAndNotify(Write write);

        NodeMapCore* m_core = nullptr;
        ArvGcFeatureNode* m_arv = nullptr;
        const NodeDescription* m_description = nullptr;
        std::string m_name;
        EInterfaceType m_principal = intfIValue;
        EAccessMode m_imposedAccess = _UndefinedAccesMode;
        EVisibility m_imposedVisibility = _UndefinedVisibility;
        bool m_valueCachable = false;
        NodeLinks m_links;
        std::string m_fault;
        // Access modes that depend on nothing but the description are computed once.
        mutable bool m_accessKnown = false;
        mutable EAccessMode m_access = NI;
    };

    class ArvValueNode : virtual public IValue, virtual public ArvNodeBase
    {
    public:
        INode* GetNode() override { return this; }
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
        bool IsValueCacheValid() const override { return false; }
    };

    // Where a numeric node's limit comes from, by GenApi's rules for the node's kind: the node's
    // own definition (or its register's), the whole range of the type with an increment of 1
    // (formulas, bit fields), or the node its value comes from (pValue without a limit of its
    // own).
    enum class LimitSource : uint8_t { Own, Type, Value };

    // The node a pValue link names, if any.
    ArvNodeBase* PValueTarget(const NodeLinks& links);
    // Whether an index (pIndex) picks the node's value among several.
    bool IsIndexed(const NodeLinks& links);
    // Own when the description gives the limit itself (as a value or a pointer), else Value.
    LimitSource LimitSourceOf(const NodeDescription& description, const char* value, const char* pointer);

    class ArvIntegerNode : virtual public IInteger, virtual public ArvValueNode
    {
    public:
        using IInteger::operator=;
        void SetValue(int64_t Value, bool Verify = true) override;
        int64_t GetValue(bool Verify = false, bool IgnoreCache = false) override;
        bool IsValueCacheValid() const override;
        int64_t GetMin() override;
        int64_t GetMax() override;
        EIncMode GetIncMode() override;
        int64_t GetInc() override;
        int64_autovector_t GetListOfValidValues(bool bounded = true) override;
        ERepresentation GetRepresentation() override;
        GenICam::gcstring GetUnit() override;
        void ImposeMin(int64_t Value) override;
        void ImposeMax(int64_t Value) override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

        void Resolve(const NodeFinder& find) override;
        // For callers already holding the map's mutex.
        int64_t ValueLocked();
        int64_t MinLocked();
        int64_t MaxLocked();
        int64_t IncLocked();

    protected:
        ArvGcInteger* Gc() const { return ARV_GC_INTEGER(m_arv); }
        void CheckValue(int64_t value);

    private:
        LimitSource m_minSource = LimitSource::Own, m_maxSource = LimitSource::Own, m_incSource = LimitSource::Own;
        ArvIntegerNode* m_valueNode = nullptr;
        // Reads go through the pValue node (unless the value is indexed) or the formula.
        ArvIntegerNode* m_readThrough = nullptr;
        std::unique_ptr<Formula> m_formula;
        CachedValue<int64_t> m_cache;
    };

    class ArvFloatNode : virtual public IFloat, virtual public ArvValueNode
    {
    public:
        using IFloat::operator=;
        void SetValue(double Value, bool Verify = true) override;
        double GetValue(bool Verify = false, bool IgnoreCache = false) override;
        bool IsValueCacheValid() const override;
        double GetMin() override;
        double GetMax() override;
        bool HasInc() override;
        EIncMode GetIncMode() override;
        double GetInc() override;
        double_autovector_t GetListOfValidValues(bool bounded = true) override;
        ERepresentation GetRepresentation() override;
        GenICam::gcstring GetUnit() const override;
        EDisplayNotation GetDisplayNotation() const override;
        int64_t GetDisplayPrecision() const override;
        void ImposeMin(double Value) override;
        void ImposeMax(double Value) override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

        void Resolve(const NodeFinder& find) override;
        // For callers already holding the map's mutex.
        double ValueLocked();
        double MinLocked();
        double MaxLocked();

    protected:
        ArvGcFloat* Gc() const { return ARV_GC_FLOAT(m_arv); }
        void CheckValue(double value);

    private:
        // A float's increment is only ever its own.
        LimitSource m_minSource = LimitSource::Own, m_maxSource = LimitSource::Own;
        ArvFloatNode* m_valueNode = nullptr;
        ArvFloatNode* m_readThrough = nullptr;
        std::unique_ptr<Formula> m_formula;
        CachedValue<double> m_cache;
    };

    class ArvBooleanNode : virtual public IBoolean, virtual public ArvValueNode
    {
    public:
        using IBoolean::operator=;
        void SetValue(bool Value, bool Verify = true) override;
        bool GetValue(bool Verify = false, bool IgnoreCache = false) const override;
        bool IsValueCacheValid() const override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

    private:
        mutable CachedValue<bool> m_cache;
    };

    class ArvCommandNode : virtual public ICommand, virtual public ArvValueNode
    {
    public:
        void Execute(bool Verify = true) override;
        bool IsDone(bool Verify = true) override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    };

    class ArvStringNode : virtual public IString, virtual public ArvValueNode
    {
    public:
        using IString::operator=;
        void SetValue(const GenICam::gcstring& Value, bool Verify = true) override;
        GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) override;
        int64_t GetMaxLength() override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
    };

    class ArvEnumEntryNode;

    class ArvEnumerationNode : virtual public IEnumeration, virtual public ArvValueNode
    {
    public:
        using IEnumeration::operator=;
        void GetSymbolics(StringList_t& Symbolics) override;
        void GetEntries(NodeList_t& Entries) override;
        void SetIntValue(int64_t Value, bool Verify = true) override;
        int64_t GetIntValue(bool Verify = false, bool IgnoreCache = false) override;
        IEnumEntry* GetEntryByName(const GenICam::gcstring& Symbolic) override;
        IEnumEntry* GetEntry(const int64_t IntValue) override;
        IEnumEntry* GetCurrentEntry(bool Verify = false, bool IgnoreCache = false) override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

        bool IsValueCacheValid() const override;

        void AddEntry(ArvEnumEntryNode* entry) { m_entries.push_back(entry); }

    private:
        int64_t ReadLocked(bool ignoreCache);
        ArvEnumEntryNode* FindLocked(int64_t value) const;
        std::vector<ArvEnumEntryNode*> m_entries;
        CachedValue<int64_t> m_cache;
    };

    class ArvEnumEntryNode : virtual public IEnumEntry, virtual public ArvValueNode
    {
    public:
        int64_t GetValue() override;
        GenICam::gcstring GetSymbolic() const override;
        double GetNumericValue() override;
        bool IsSelfClearing() override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

        // For callers already holding the map's mutex.
        int64_t ValueLocked() const;
        std::string Symbolic() const;
    };

    class ArvCategoryNode : virtual public ICategory, virtual public ArvValueNode
    {
    public:
        void GetFeatures(FeatureList_t& Features) const override;
        // A category has no value: its text is empty.
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
    };

    class ArvRegisterNode : virtual public IRegister, virtual public ArvValueNode
    {
    public:
        void Set(const uint8_t* pBuffer, int64_t Length, bool Verify = true) override;
        void Get(uint8_t* pBuffer, int64_t Length, bool Verify = false, bool IgnoreCache = false) override;
        int64_t GetLength() override;
        int64_t GetAddress() override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;

    protected:
        ArvGcRegister* Gc() const { return ARV_GC_REGISTER(m_arv); }
    };

    class ArvIntRegNode : public ArvIntegerNode, public ArvRegisterNode
    {
    public:
        using ArvIntegerNode::operator=;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override
        {
            return ArvIntegerNode::ToString(Verify, IgnoreCache);
        }
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override
        {
            ArvIntegerNode::FromString(ValueStr, Verify);
        }
    };

    class ArvFloatRegNode : public ArvFloatNode, public ArvRegisterNode
    {
    public:
        using ArvFloatNode::operator=;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override
        {
            return ArvFloatNode::ToString(Verify, IgnoreCache);
        }
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override
        {
            ArvFloatNode::FromString(ValueStr, Verify);
        }
    };

    class ArvStringRegNode : public ArvStringNode, public ArvRegisterNode
    {
    public:
        using ArvStringNode::operator=;
        // A register whose pLength is 0 holds the empty text.
        void SetValue(const GenICam::gcstring& Value, bool Verify = true) override;
        GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) override;
        GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override
        {
            return ArvStringNode::ToString(Verify, IgnoreCache);
        }
        void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override
        {
            ArvStringNode::FromString(ValueStr, Verify);
        }
    };

    class ArvPortNode : virtual public IPort, virtual public ArvNodeBase
    {
    public:
        void Read(void* pBuffer, int64_t Address, int64_t Length) override;
        void Write(const void* pBuffer, int64_t Address, int64_t Length) override;
    };
}
