// The nodes of one device (camera, transport layer, interface or stream), looked up by name.
#pragma once

#include <cstdint>

#include "TavGenApi/Container.h"
#include "TavGenApi/GCString.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct INode;
        struct IPort;

        struct INodeMap
        {
            virtual ~INodeMap() = default;
            virtual void GetNodes(NodeList_t& Nodes) const = 0;
            // Null for an unknown name.
            virtual INode* GetNode(const GenICam::gcstring& Name) const = 0;
            virtual void InvalidateNodes() const = 0;
            // Serves the map's registers from pPort: all Port nodes ("Device" by default).
            virtual bool Connect(IPort* pPort, const GenICam::gcstring& PortName) const = 0;
            virtual bool Connect(IPort* pPort) const = 0;
            virtual GenICam::gcstring GetDeviceName() = 0;
            // Tells the map that ElapsedTime milliseconds have passed; nodes whose polling time has
            // run out are invalidated and their callbacks called.
            virtual void Poll(int64_t ElapsedTime) = 0;
            virtual uint64_t GetNumNodes() const = 0;
        };
    }
}
