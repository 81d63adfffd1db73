// The root of every GenApi interface: something with an access mode.
#pragma once

#include "TavGenApi/Types.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IBase
        {
            virtual ~IBase() = default;
            virtual EAccessMode GetAccessMode() const = 0;
        };
    }
}
