// Objects that stand for a node they are bound to later (the node reference classes and the
// typed enumerations).
#pragma once

#include "TavGenApi/GCString.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct INode;

        struct IReference
        {
            virtual ~IReference() = default;
            // Binds the reference to a node; null unbinds it.
            virtual void SetReference(INode* pBase) = 0;
        };

        // Maps the enumerators of a typed enumeration to the symbolic names of its entries.
        struct IEnumReference
        {
            virtual ~IEnumReference() = default;
            virtual void SetNumEnums(int NumEnums) = 0;
            virtual void SetEnumReference(int Index, GenICam::gcstring Name) = 0;
        };
    }
}
