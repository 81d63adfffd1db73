// Typed smart pointers over GenApi interfaces: a checked dynamic cast on construction and a
// checked dereference. They neither own nor count the node they point at.
#pragma once

#include <cstddef>
#include <string>

#include "Tavrin/Exception.h"
#include "TavGenApi/GCString.h"
#include "TavGenApi/IBoolean.h"
#include "TavGenApi/ICategory.h"
#include "TavGenApi/ICommand.h"
#include "TavGenApi/IDeviceInfo.h"
#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IFloat.h"
#include "TavGenApi/IInteger.h"
#include "TavGenApi/INodeMapDyn.h"
#include "TavGenApi/IPort.h"
#include "TavGenApi/IRegister.h"
#include "TavGenApi/IString.h"
#include "TavGenApi/Lifetime.h"

namespace Tavrin
{
    namespace GenApi
    {
        // The spelling of an interface in the errors the pointers raise.
        template <class T> struct InterfaceName;
// Each use defines InterfaceName<I> with the stringised name behind a fixed prefix, so
// InterfaceName<IFloat>::value is "struct Tavrin::GenApi::IFloat". The primary template is
// declared but never defined, so only the interfaces specialised here can appear as T or B of a
// CPointer whose checks are instantiated.
#define TAVGENAPI_INTERFACE_NAME(I)                                                                \
        template <> struct InterfaceName<I>                                                        \
        {                                                                                          \
            static constexpr const char* value = "struct Tavrin::GenApi::" #I;                    \
        };
        // Every T and B used by the CPointer aliases further down is among these specialisations.
        TAVGENAPI_INTERFACE_NAME(IBase)
        TAVGENAPI_INTERFACE_NAME(ISelector)
        TAVGENAPI_INTERFACE_NAME(INode)
        TAVGENAPI_INTERFACE_NAME(IValue)
        TAVGENAPI_INTERFACE_NAME(IInteger)
        TAVGENAPI_INTERFACE_NAME(IFloat)
        TAVGENAPI_INTERFACE_NAME(IBoolean)
        TAVGENAPI_INTERFACE_NAME(ICommand)
        TAVGENAPI_INTERFACE_NAME(IString)
        TAVGENAPI_INTERFACE_NAME(IEnumeration)
        TAVGENAPI_INTERFACE_NAME(IEnumEntry)
        TAVGENAPI_INTERFACE_NAME(ICategory)
        TAVGENAPI_INTERFACE_NAME(IRegister)
        TAVGENAPI_INTERFACE_NAME(IPort)
        TAVGENAPI_INTERFACE_NAME(INodeMap)
        TAVGENAPI_INTERFACE_NAME(INodeMapDyn)
        TAVGENAPI_INTERFACE_NAME(IDeviceInfo)
#undef TAVGENAPI_INTERFACE_NAME

        namespace Detail
        {
            // Where the pointers' logic errors say they were raised.
            inline constexpr const char* PointerHeader = "..\\..\\include\\TavGenApi\\Pointer";

            // Marked [[noreturn]], so the checking operators need no return path after calling it.
            // The code defaults to a logical error, and only CheckAlive passes GENICAM_ERR_ACCESS
            // instead.
            template <class T, class B>
            [[noreturn]] void ThrowPointerError(int line, const char* op, const char* message,
                                                int code = GENICAM_ERR_LOGICAL)
            {
                // For CPointer<IInteger, IBase> and "operator *", this gives
                // "Tavrin::GenApi::CPointer<struct Tavrin::GenApi::IInteger,struct
                // Tavrin::GenApi::IBase>::operator *".
                const std::string function = std::string("Tavrin::GenApi::CPointer<") +
                                             InterfaceName<T>::value + "," + InterfaceName<B>::value +
                                             ">::" + op;
                // __DATE__ and __TIME__ are expanded in whichever translation unit instantiates
                // this template.
                throw ::Tavrin::Exception(line, PointerHeader, function.c_str(), __DATE__, __TIME__,
                                          message, static_cast<Error>(code));
            }
        }

        // The pointer is fed a B* and narrowed to T by dynamic_cast, so the same B can back
        // several T views of one object.
        template <class T, class B = IBase>
        class CPointer
        {
        public:
            // Null pointer with an empty lifetime.
            CPointer() noexcept = default;
            // Null when pB is null or not a T.
            CPointer(B* pB) : m_pT(pB ? dynamic_cast<T*>(pB) : nullptr), m_lifetime(m_pT ? LifetimeOf(pB) : Life{}) {}
            // Copies both the raw pointer and the lifetime, so the copy expires together with the
            // original.
            CPointer(const CPointer& rT) = default;
            // Converts across interfaces through the other pointer's T. The &*other goes through
            // the other pointer's operator*, so converting from a pointer whose node is gone
            // throws the access error rather than producing a dangling pointer.
            template <class T2, class B2>
            CPointer(const CPointer<T2, B2>& other)
                : m_pT(other.IsValid() ? dynamic_cast<T*>(&*other) : nullptr), m_lifetime(m_pT ? other.Lifetime() : Life{})
            {
            }
            // Virtual because CFloatPtr derives from CPointer<IFloat>.
            virtual ~CPointer() = default;

            CPointer& operator=(const CPointer& rT) = default;
            // Follows the same rules as the B* constructor: a null pointer or a failed cast leaves
            // the pointer null.
            CPointer& operator=(B* pB)
            {
                m_pT = pB ? dynamic_cast<T*>(pB) : nullptr;
                // The lifetime is only taken when the cast succeeded, so a null pointer never
                // carries a lifetime that could later report expiry.
                m_lifetime = m_pT ? LifetimeOf(pB) : Life{};
                return *this;
            }

            // The null check runs before the liveness check, so a null pointer raises a logical
            // error and never the access error.
            T& operator*() const
            {
                if (!m_pT)
                    Detail::ThrowPointerError<T, B>(126, "operator *", "LogicalErrorException NULL pointer dereferenced");
                CheckAlive(126, "operator *");
                return *m_pT;
            }
            // Performs exactly the same checks as operator*; this is simply another spelling for
            // getting the reference.
            T& operator()() const
            {
                if (!m_pT)
                    Detail::ThrowPointerError<T, B>(143, "operator ()", "LogicalErrorException NULL pointer dereferenced");
                CheckAlive(143, "operator ()");
                return *m_pT;
            }
            // Performs the same checks as operator*, so every member call made through -> is
            // guarded.
            T* operator->() const
            {
                if (!m_pT)
                    Detail::ThrowPointerError<T, B>(160, "operator ->", "LogicalErrorException NULL pointer dereferenced");
                CheckAlive(160, "operator ->");
                return m_pT;
            }

            // Only checks for null. A pointer can be valid here while dereferencing it still
            // throws, because its node map has since gone.
            bool IsValid() const noexcept { return m_pT != nullptr; }
            // How long the node (or map) pointed at lives (see Lifetime.h).
            const std::weak_ptr<const void>& Lifetime() const noexcept { return m_lifetime; }
            // Shares IsValid's meaning, so if (ptr) does not detect a destroyed node.
            explicit operator bool() const noexcept { return IsValid(); }

            // Compares raw addresses only; the lifetimes play no part in equality.
            bool operator==(const CPointer& rT) const noexcept { return m_pT == rT.m_pT; }
            bool operator==(T* pT) const noexcept { return m_pT == pT; }
            bool operator==(std::nullptr_t) const noexcept { return m_pT == nullptr; }
            // Allows ptr == 0 and ptr == NULL to compile. Any other integer is rejected at run
            // time instead of being treated as an address.
            bool operator==(int nMustBeNull) const
            {
                if (nMustBeNull != 0)
                    Detail::ThrowPointerError<T, B>(209, "operator ==", "LogicalErrorException argument must be NULL");
                return m_pT == nullptr;
            }
            bool operator!=(const CPointer& rT) const noexcept { return m_pT != rT.m_pT; }
            bool operator!=(T* pT) const noexcept { return m_pT != pT; }
            bool operator!=(std::nullptr_t) const noexcept { return m_pT != nullptr; }
            // Applies the same rule as the int overload of operator==.
            bool operator!=(int nMustBeNull) const
            {
                if (nMustBeNull != 0)
                    Detail::ThrowPointerError<T, B>(259, "operator !=", "LogicalErrorException argument must be NULL");
                return m_pT != nullptr;
            }

        protected:
            using Life = std::weak_ptr<const void>;

            // A node whose map has been destroyed or reloaded is gone; the pointer says so
            // instead of reaching into freed memory.
            void CheckAlive(int line, const char* op) const
            {
                // expired() is also true for an empty weak_ptr, so the throw additionally requires
                // IsTracked(m_lifetime).
                if (m_lifetime.expired() && IsTracked(m_lifetime))
                    Detail::ThrowPointerError<T, B>(line, op, "AccessException the node no longer exists: its node map was destroyed or reloaded", GENICAM_ERR_ACCESS);
            }

            // Non-owning; null whenever the cast failed or no object was given.
            T* m_pT = nullptr;
            // Empty whenever m_pT is null.
            std::weak_ptr<const void> m_lifetime;
        };

        using CBasePtr = CPointer<IBase>;
        using CSelectorPtr = CPointer<ISelector>;
        using CNodePtr = CPointer<INode>;
        using CValuePtr = CPointer<IValue>;
        using CIntegerPtr = CPointer<IInteger>;
        using CBooleanPtr = CPointer<IBoolean>;
        using CCommandPtr = CPointer<ICommand>;
        using CStringPtr = CPointer<IString>;
        using CEnumerationPtr = CPointer<IEnumeration>;
        using CEnumEntryPtr = CPointer<IEnumEntry>;
        using CCategoryPtr = CPointer<ICategory>;
        using CRegisterPtr = CPointer<IRegister>;
        using CPortPtr = CPointer<IPort>;
        using CNodeMapPtr = CPointer<INodeMap, INodeMap>;
        using CNodeMapDynPtr = CPointer<INodeMapDyn, INodeMap>;
        using CDeviceInfoPtr = CPointer<IDeviceInfo, INodeMap>;

        // A float pointer that also reaches the float's integer or enumeration alias.
        class CFloatPtr : public CPointer<IFloat>
        {
        public:
            using CPointer<IFloat>::CPointer;
            // Null, like a default CPointer<IFloat>.
            CFloatPtr() noexcept = default;
            // Keeps both the float pointer and the lifetime of the given pointer.
            CFloatPtr(const CPointer<IFloat>& other) : CPointer<IFloat>(other) {}

            // Goes through operator->, so a null or dead float throws before GetAlias runs. The
            // result is null when the alias is not an IInteger, and the returned raw pointer
            // carries no lifetime check.
            IInteger* GetIntAlias() const { return dynamic_cast<IInteger*>(operator->()->GetAlias()); }
            IEnumeration* GetEnumAlias() const { return dynamic_cast<IEnumeration*>(operator->()->GetAlias()); }
        };

        // "IInteger", "IFloat" ... for the node's principal interface; "IBase" for the rest.
        inline GenICam::gcstring GetInterfaceName(IBase* pBase)
        {
            // Indexed by EInterfaceType, whose enumerators run from intfIValue = 0 to intfIPort =
            // 11 in exactly this order; the two lists must stay aligned.
            static const char* const names[] = {"IValue",  "IBase",        "IInteger", "IBoolean",
                                                "ICommand", "IFloat",      "IString",  "IRegister",
                                                "ICategory", "IEnumeration", "IEnumEntry", "IPort"};
            // A null pBase, or one that is not an INode, makes ptr null, so the -> on the next
            // line throws a logical error.
            const CNodePtr ptr(pBase);
            const int type = static_cast<int>(ptr->GetPrincipalInterfaceType());
            // intfIFloat (5) yields "IFloat". Any value outside 0 to 11 falls back to "IBase"
            // rather than indexing past the twelve entries.
            return (type >= 0 && type < 12) ? names[type] : "IBase";
        }
    }
}
