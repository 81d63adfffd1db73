// Small GenICam records.
#pragma once

#include <cstdint>

namespace Tavrin
{
    namespace GenICam
    {
        // A version made of three 16-bit parts, each from 0 to 65535.
        struct Version_t
        {
            uint16_t Major;
            uint16_t Minor;
            uint16_t SubMinor;
        };
    }
}
