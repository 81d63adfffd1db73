// Node reference classes: objects that stand for a node of a map and forward every operation
// to it. An unbound reference reports the access mode NI and throws GENICAM_ERR_ACCESS for
// everything else, so a feature the device lacks is simply "not implemented".
#pragma once

#include <memory>

#include "TavGenApi/Lifetime.h"

#include "TavGenApi/IBoolean.h"
#include "TavGenApi/ICategory.h"
#include "TavGenApi/ICommand.h"
#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IFloat.h"
#include "TavGenApi/IInteger.h"
#include "TavGenApi/INodeMap.h"
#include "TavGenApi/IRegister.h"
#include "TavGenApi/IString.h"

namespace Tavrin
{
    namespace GenApi
    {
        // Every member works through m_impl. Typed operations reach the node through Target<I>(),
        // which asks Live() for the node before casting, so a node its map has dropped gives an
        // access error instead of a dangling call.
        class Node : virtual public INode
        {
        public:
            // What a reference is bound to; shared between references that share a handle.
            struct NodeImpl
            {
                // Null while the reference is unbound, and GetReferencedNode returns it as is.
                INode* node = nullptr;
                INodeMap* nodeMap = nullptr;
                // An empty lifetime comes from an object the SDK does not track (see IsTracked).
                // It never expires, so it cannot tell that such a node is gone.
                std::weak_ptr<const void> lifetime; // of the node (see Lifetime.h)
                // Likewise empty for a NodeMap the program created and owns itself.
                std::weak_ptr<const void> nodeMapLifetime;
            };

            Node();
            // A copy refers to the same node; rebinding is SetReference's job.
            Node(const Node& other);
            // With copy assignment deleted, a reference cannot be repointed by `=`, and the typed
            // subclasses' implicit copy assignment is deleted with it. Rebinding goes through
            // SetReference or SetNodeHandle.
            Node& operator=(const Node& other) = delete;
            ~Node() override;

            // IBase
            EAccessMode GetAccessMode() const override;
            // ISelector
            bool IsSelector() const override;
            void GetSelectedFeatures(FeatureList_t& list) const override;
            void GetSelectingFeatures(FeatureList_t& list) const override;
            // IReference
            void SetReference(INode* pBase) override;
            // This overload is needed because INode derives from ISelector and not the other way
            // round, so an ISelector* does not convert implicitly to INode*.
            void SetReference(ISelector* pBase);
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

            void SetNodeMap(INodeMap* pNodeMap);
            // Hands out the shared binding. Passing it to another reference's SetNodeHandle makes
            // both stand for the same NodeImpl.
            std::shared_ptr<NodeImpl> GetNodeHandle() const;
            void SetNodeHandle(std::shared_ptr<NodeImpl> pNodeHandle);
            // The bound node, or null.
            INode* GetReferencedNode() const noexcept { return m_impl->node; }

        protected:
            // The bound node as interface I; throws GENICAM_ERR_ACCESS when unbound or of
            // another kind.
            template <class I>
            I& Target() const
            {
                if (auto* typed = dynamic_cast<I*>(Live()))
                    return *typed;
                // wrongKind is true only when a node is bound, so ThrowUnbound can tell an
                // IntegerNode bound to, say, a float node from one bound to nothing. No return
                // follows because ThrowUnbound is [[noreturn]].
                ThrowUnbound(m_impl->node != nullptr);
            }
            [[noreturn]] void ThrowUnbound(bool wrongKind) const;
            // The referenced node, or null; an access error once the node's map has dropped it.
            INode* Live() const;

            // GetReferencedNode and Target dereference this without a null check, so every Node
            // must hold a NodeImpl.
            std::shared_ptr<NodeImpl> m_impl;
        };

        // Inheriting Node virtually means the register combinations below, which reach Node
        // through two typed bases, still hold a single Node part and a single m_impl.
        class ValueNode : virtual public IValue, virtual public Node
        {
        public:
            using Node::SetReference;
            INode* GetNode() override;
            GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) override;
            void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) override;
            bool IsValueCacheValid() const override;
        };

        // The using-declaration of IInteger::operator= makes `ref = 5` call SetValue on the bound
        // node instead of copying a reference, which is deleted anyway.
        class IntegerNode : virtual public IInteger, virtual public ValueNode
        {
        public:
            using IInteger::operator=;
            using ValueNode::SetReference;
            void SetValue(int64_t Value, bool Verify = true) override;
            int64_t GetValue(bool Verify = false, bool IgnoreCache = false) override;
            int64_t GetMin() override;
            int64_t GetMax() override;
            EIncMode GetIncMode() override;
            int64_t GetInc() override;
            int64_autovector_t GetListOfValidValues(bool bounded = true) override;
            ERepresentation GetRepresentation() override;
            GenICam::gcstring GetUnit() override;
            void ImposeMin(int64_t Value) override;
            void ImposeMax(int64_t Value) override;
            IFloat* GetFloatAlias();
        };

        // As with IntegerNode, `ref = 1.5` sets the node's value through IFloat's assignment. A
        // call such as `ref()` reads it through GetValue.
        class FloatNode : virtual public IFloat, virtual public ValueNode
        {
        public:
            using IFloat::operator=;
            using ValueNode::SetReference;
            void SetValue(double Value, bool Verify = true) override;
            double GetValue(bool Verify = false, bool IgnoreCache = false) override;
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
            IInteger* GetIntAlias();
            IEnumeration* GetEnumAlias();
        };

        class BooleanNode : virtual public IBoolean, virtual public ValueNode
        {
        public:
            using IBoolean::operator=;
            using ValueNode::SetReference;
            void SetValue(bool Value, bool Verify = true) override;
            bool GetValue(bool Verify = false, bool IgnoreCache = false) const override;
        };

        class CommandNode : virtual public ICommand, virtual public ValueNode
        {
        public:
            using ValueNode::SetReference;
            void Execute(bool Verify = true) override;
            bool IsDone(bool Verify = true) override;
        };

        class StringNode : virtual public IString, virtual public ValueNode
        {
        public:
            using IString::operator=;
            using ValueNode::SetReference;
            void SetValue(const GenICam::gcstring& Value, bool Verify = true) override;
            GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) override;
            int64_t GetMaxLength() override;
        };

        class EnumNode : virtual public IEnumeration, virtual public ValueNode
        {
        public:
            using IEnumeration::operator=;
            using ValueNode::SetReference;
            void GetSymbolics(StringList_t& Symbolics) override;
            void GetEntries(NodeList_t& Entries) override;
            void SetIntValue(int64_t Value, bool Verify = true) override;
            int64_t GetIntValue(bool Verify = false, bool IgnoreCache = false) override;
            IEnumEntry* GetEntryByName(const GenICam::gcstring& Symbolic) override;
            IEnumEntry* GetEntry(const int64_t IntValue) override;
            IEnumEntry* GetCurrentEntry(bool Verify = false, bool IgnoreCache = false) override;
        };

        class EnumEntryNode : virtual public IEnumEntry, virtual public ValueNode
        {
        public:
            using ValueNode::SetReference;
            int64_t GetValue() override;
            GenICam::gcstring GetSymbolic() const override;
            double GetNumericValue() override;
            bool IsSelfClearing() override;
        };

        class CategoryNode : virtual public ICategory, virtual public ValueNode
        {
        public:
            using ValueNode::SetReference;
            void GetFeatures(FeatureList_t& Features) const override;
        };

        class RegisterNode : virtual public IRegister, virtual public ValueNode
        {
        public:
            using ValueNode::SetReference;
            void Set(const uint8_t* pBuffer, int64_t Length, bool Verify = true) override;
            void Get(uint8_t* pBuffer, int64_t Length, bool Verify = false, bool IgnoreCache = false) override;
            int64_t GetLength() override;
            int64_t GetAddress() override;
        };

        // `reg = 5` uses IntegerNode's value assignment, while Get and Set reach the same node as
        // raw bytes. IntegerNode and RegisterNode share the virtual Node base, so both views share
        // one binding.
        class IntRegNode : public IntegerNode, public RegisterNode
        {
        public:
            using IntegerNode::operator=;
            // The qualified call runs Node's version directly rather than through the virtual
            // table, so it does not come back here. Declaring this hides the ISelector* overload
            // for calls made on an IntRegNode.
            void SetReference(INode* pBase) override { Node::SetReference(pBase); }
        };

        class FloatRegNode : public FloatNode, public RegisterNode
        {
        public:
            using FloatNode::operator=;
            // Binds the one shared Node part that both FloatNode and RegisterNode use. Through a
            // FloatRegNode only this INode* overload is visible.
            void SetReference(INode* pBase) override { Node::SetReference(pBase); }
        };

        class StringRegNode : public StringNode, public RegisterNode
        {
        public:
            using StringNode::operator=;
            // Same as the integer and float variants: Node's version is called directly and binds
            // the shared Node part, and `reg = text` sets the string value.
            void SetReference(INode* pBase) override { Node::SetReference(pBase); }
        };

        // The names GenApi programs know these classes by.
        using CNodeRef = Node;
        using CSelectorRef = Node;
        using CValueRef = ValueNode;
        using CIntegerRef = IntegerNode;
        using CFloatRef = FloatNode;
        using CBooleanRef = BooleanNode;
        using CCommandRef = CommandNode;
        using CStringRef = StringNode;
        using CEnumerationRef = EnumNode;
        using CEnumEntryRef = EnumEntryNode;
        using CCategoryRef = CategoryNode;
        using CRegisterRef = RegisterNode;
    }
}
