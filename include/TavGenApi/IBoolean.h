// A boolean feature.
#pragma once

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IBoolean : virtual public IValue
        {
            virtual void SetValue(bool Value, bool Verify = true) = 0;
            // Assignment always writes with Verify true. Call SetValue directly to skip
            // verification.
            virtual void operator=(bool Value) { SetValue(Value); }
            virtual bool GetValue(bool Verify = false, bool IgnoreCache = false) const = 0;
            // The call operator reads with the defaults: no verification, cache allowed.
            virtual bool operator()() const { return GetValue(); }
        };
    }
}
