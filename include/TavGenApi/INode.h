// A GenICam node: the metadata, links and callbacks every feature node has.
#pragma once

#include <cstdint>

#include "Tavrin/Exception.h"
#include "TavGenApi/Container.h"
#include "TavGenApi/GCString.h"
#include "TavGenApi/IReference.h"
#include "TavGenApi/ISelector.h"
#include "TavGenApi/Types.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct INodeMap;
        class CNodeCallback;

        // Identifies one registration of a node callback (see NodeCallback.h).
        using CallbackHandleType = int64_t;

        struct INode : virtual public ISelector, virtual public IReference
        {
            // The name, qualified with its name space ("Std::Width") when asked.
            virtual GenICam::gcstring GetName(bool FullQualified = false) const = 0;
            virtual ENameSpace GetNameSpace() const = 0;
            virtual EVisibility GetVisibility() const = 0;
            // Drops cached values and tells the node's callbacks and dependents.
            virtual void InvalidateNode() = 0;
            virtual bool IsCachable() const = 0;
            virtual EYesNo IsAccessModeCacheable() const = 0;
            virtual ECachingMode GetCachingMode() const = 0;
            // Milliseconds between polls; -1 when the node is not polled.
            virtual int64_t GetPollingTime() const = 0;
            virtual GenICam::gcstring GetToolTip() const = 0;
            virtual GenICam::gcstring GetDescription() const = 0;
            virtual GenICam::gcstring GetDisplayName() const = 0;
            virtual GenICam::gcstring GetDeviceName() const = 0;
            virtual void GetChildren(NodeList_t& Children, ELinkType LinkType = ctReadingChildren) const = 0;
            virtual void GetParents(NodeList_t& Parents) const = 0;
            // The node takes ownership of the callback and destroys it when it is deregistered.
            virtual CallbackHandleType RegisterCallback(CNodeCallback* pCallback) = 0;
            // False when the handle is unknown (never registered here, or already deregistered).
            virtual bool DeregisterCallback(CallbackHandleType hCallback) = 0;
            virtual INodeMap* GetNodeMap() const = 0;
            virtual GenICam::gcstring GetEventID() const = 0;
            virtual bool IsStreamable() const = 0;
            virtual void GetPropertyNames(GenICam::gcstring_vector& PropertyNames) const = 0;
            virtual bool GetProperty(const GenICam::gcstring& PropertyName, GenICam::gcstring& ValueStr,
                                     GenICam::gcstring& AttributeStr) = 0;
            virtual void ImposeAccessMode(EAccessMode ImposedAccessMode) = 0;
            virtual void ImposeVisibility(EVisibility ImposedVisibility) = 0;
            virtual INode* GetAlias() const = 0;
            virtual INode* GetCastAlias() const = 0;
            virtual GenICam::gcstring GetDocuURL() const = 0;
            virtual bool IsDeprecated() const = 0;
            virtual EInterfaceType GetPrincipalInterfaceType() const = 0;
            // A feature is a node reachable from the Root category.
            virtual bool IsFeature() const = 0;

            // A node that exists is never null; comparing with anything but 0 is a logic error.
            bool operator==(int nullPtr) const
            {
                if (nullPtr != 0)
                    TAVRIN_THROW(GENICAM_ERR_LOGICAL, "LogicalErrorException argument must be NULL");
                return false;
            }
            bool operator!=(int nullPtr) const { return !operator==(nullPtr); }
        };
    }
}
