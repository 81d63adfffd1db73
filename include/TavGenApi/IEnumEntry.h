// One entry of an enumeration feature.
#pragma once

#include <cstdint>

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IEnumEntry : virtual public IValue
        {
            // GetValue is the integer written to the enumeration when this entry is selected, as
            // CEnumerationTRef::SetValue does.
            virtual int64_t GetValue() = 0;
            virtual GenICam::gcstring GetSymbolic() const = 0;
            virtual double GetNumericValue() = 0;
            virtual bool IsSelfClearing() = 0;
        };
    }
}
