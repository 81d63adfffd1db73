// The system: the root of the SDK, which finds interfaces and cameras, delivers arrival,
// removal and logging events, and sends action commands.
#pragma once

#include "Tavrin/CameraList.h"
#include "Tavrin/EventHandler.h"
#include "Tavrin/InterfaceList.h"
#include "Tavrin/LoggingEventHandler.h"
#include "Tavrin/TavrinDefs.h"
#include "Tavrin/TransportLayerSystem.h"

namespace Tavrin
{
    class ISystem
    {
    public:
        virtual ~ISystem() = default;

        // Refused with TAVRIN_ERR_RESOURCE_IN_USE while a camera handle or list is held.
        virtual void ReleaseInstance() = 0;
        virtual InterfaceList GetInterfaces(bool updateInterface = true) = 0;
        virtual void UpdateInterfaceList() = 0;
        virtual CameraList GetCameras(bool updateInterfaces = true, bool updateCameras = true) = 0;
        // True when the set of cameras changed.
        virtual bool UpdateCameras(bool updateInterfaces = true) = 0;
        // Arrival and removal handlers on every interface.
        virtual void RegisterEventHandler(EventHandler& evtHandlerToRegister) = 0;
        virtual void UnregisterEventHandler(EventHandler& evtHandlerToUnregister) = 0;
        // Handlers told when interfaces come and go.
        virtual void RegisterInterfaceEventHandler(EventHandler& evtHandlerToRegister, bool updateInterface = true) = 0;
        virtual void UnregisterInterfaceEventHandler(EventHandler& evtHandlerToUnregister) = 0;
        virtual void RegisterLoggingEventHandler(LoggingEventHandler& handler) = 0;
        virtual void UnregisterLoggingEventHandler(LoggingEventHandler& handler) = 0;
        virtual void UnregisterAllLoggingEventHandlers() = 0;
        virtual void SetLoggingEventPriorityLevel(TavrinLogLevel level) = 0;
        virtual TavrinLogLevel GetLoggingEventPriorityLevel() = 0;
        virtual bool IsInUse() = 0;
        // pResultSize: in, the number of acknowledgements expected; out, the number received.
        // results: filled from index 0; ignored when pResultSize is null or zero.
        virtual void SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                                       unsigned long long actionTime = 0, unsigned int* pResultSize = 0,
                                       ActionCommandResult results[] = nullptr) = 0;
        virtual LibraryVersion GetLibraryVersion() = 0;
        virtual GenApi::INodeMap& GetTLNodeMap() const = 0;

        TransportLayerSystem TLSystem;

    protected:
        explicit ISystem(GenApi::INodeMap* tlSystemNodeMap) : TLSystem(tlSystemNodeMap) {}
        ISystem(const ISystem&) = delete;
        ISystem& operator=(const ISystem&) = delete;
    };
}
