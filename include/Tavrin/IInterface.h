// A transport-layer interface (the simulator, a network card for GigE Vision, the USB3
// Vision host) and the cameras found on it.
#pragma once

#include "Tavrin/CameraList.h"
#include "Tavrin/EventHandler.h"
#include "Tavrin/TavrinDefs.h"
#include "Tavrin/TransportLayerInterface.h"

namespace Tavrin
{
    class IInterface
    {
    public:
        virtual ~IInterface() = default;

        virtual CameraList GetCameras(bool updateCameras = true) const = 0;
        // True when the set of cameras on this interface changed.
        virtual bool UpdateCameras() = 0;
        virtual GenApi::INodeMap& GetTLNodeMap() const = 0;
        // Arrival and removal handlers for this interface's cameras.
        virtual void RegisterEventHandler(EventHandler& evtHandlerToRegister) = 0;
        virtual void UnregisterEventHandler(EventHandler& evtHandlerToUnregister) = 0;
        virtual bool IsInUse() const = 0;
        virtual void SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                                       unsigned long long actionTime = 0, unsigned int* pResultSize = 0,
                                       ActionCommandResult results[] = nullptr) const = 0;
        virtual bool IsValid() const = 0;

        TransportLayerInterface TLInterface;

    protected:
        explicit IInterface(GenApi::INodeMap* tlInterfaceNodeMap) : TLInterface(tlInterfaceNodeMap) {}
        IInterface(const IInterface&) = delete;
        IInterface& operator=(const IInterface&) = delete;
    };
}
