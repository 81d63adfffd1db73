// An Aravis device whose memory is an IPort: lets Aravis's GenICam engine run over any port
// (memory, a transport layer's live registers, a port connected by the program).
#pragma once

#include <arv.h>

#include "TavGenApi/IPort.h"

namespace Tavrin::GenApi::Internal
{
    // A new device (one reference, for g_object_unref) reading and writing through port.
    ArvDevice* NewPortDevice(IPort* port);
    void SetPortDevicePort(ArvDevice* device, IPort* port);
    bool IsPortDevice(ArvDevice* device);
}
