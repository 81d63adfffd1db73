// An enumeration feature: an integer value with named entries.
#pragma once

#include <cstdint>

#include "TavGenApi/IEnumEntry.h"
#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IEnumeration : virtual public IValue
        {
            // The symbolic names of the entries that are currently available.
            virtual void GetSymbolics(StringList_t& Symbolics) = 0;
            virtual void GetEntries(NodeList_t& Entries) = 0;
            virtual void SetIntValue(int64_t Value, bool Verify = true) = 0;
            virtual IEnumeration& operator=(const GenICam::gcstring& ValueStr)
            {
                FromString(ValueStr);
                return *this;
            }
            virtual int64_t GetIntValue(bool Verify = false, bool IgnoreCache = false) = 0;
            // The symbolic name of the current value.
            virtual GenICam::gcstring operator*() { return ToString(); }
            virtual IEnumEntry* GetEntryByName(const GenICam::gcstring& Symbolic) = 0;
            virtual IEnumEntry* GetEntry(const int64_t IntValue) = 0;
            // Null when the current value has no entry.
            virtual IEnumEntry* GetCurrentEntry(bool Verify = false, bool IgnoreCache = false) = 0;
        };
    }
}
