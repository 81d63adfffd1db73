// A string feature.
#pragma once

#include <cstdint>

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IString : virtual public IValue
        {
            virtual void SetValue(const GenICam::gcstring& Value, bool Verify = true) = 0;
            // `s = value` forwards to SetValue with Verify true and returns this interface for
            // chaining.
            virtual IString& operator=(const GenICam::gcstring& Value)
            {
                SetValue(Value);
                return *this;
            }
            virtual GenICam::gcstring GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
            // Each shorthand returns a new gcstring from GetValue with Verify false and
            // IgnoreCache false.
            virtual GenICam::gcstring operator()() { return GetValue(); }
            virtual GenICam::gcstring operator*() { return GetValue(); }
            virtual int64_t GetMaxLength() = 0;
        };
    }
}
