// A node with a value that can be shown and set as text.
#pragma once

#include "TavGenApi/INode.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IValue : virtual public INode
        {
            virtual INode* GetNode() = 0;
            virtual GenICam::gcstring ToString(bool Verify = false, bool IgnoreCache = false) = 0;
            virtual void FromString(const GenICam::gcstring& ValueStr, bool Verify = true) = 0;
            virtual bool IsValueCacheValid() const = 0;
        };
    }
}
