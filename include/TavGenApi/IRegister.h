// A block of device memory read and written as bytes.
#pragma once

#include <cstdint>

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IRegister : virtual public IValue
        {
            virtual void Set(const uint8_t* pBuffer, int64_t Length, bool Verify = true) = 0;
            virtual void Get(uint8_t* pBuffer, int64_t Length, bool Verify = false, bool IgnoreCache = false) = 0;
            virtual int64_t GetLength() = 0;
            virtual int64_t GetAddress() = 0;
        };
    }
}
