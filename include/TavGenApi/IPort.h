// The memory of a device (or of anything that serves registers) as the node map reaches it.
#pragma once

#include <cstdint>

#include "TavGenApi/IBase.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct IPort : virtual public IBase
        {
            // Both throw Tavrin::Exception on failure (GENICAM_ERR_ACCESS for an address the port
            // does not serve, GENICAM_ERR_TIMEOUT / GENICAM_ERR_RUN_TIME for transport errors).
            virtual void Read(void* pBuffer, int64_t Address, int64_t Length) = 0;
            virtual void Write(const void* pBuffer, int64_t Address, int64_t Length) = 0;
        };
    }
}
