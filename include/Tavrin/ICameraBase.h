// What every camera offers: life cycle, node maps, acquisition, buffers and events.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TavGenApi/GCString.h"
#include "TavGenApi/Types.h"
#include "Tavrin/EventHandler.h"
#include "Tavrin/ImagePtr.h"
#include "Tavrin/TavrinDefs.h"
#include "Tavrin/TransportLayerDevice.h"
#include "Tavrin/TransportLayerStream.h"

namespace Tavrin
{
    class ICameraBase
    {
    public:
        virtual ~ICameraBase() = default;

        // Connects to the camera, reads its GenICam description and builds the node map.
        virtual void Init() = 0;
        virtual void DeInit() = 0;
        virtual bool IsInitialized() = 0;
        // False once the camera has gone (unplugged, connection lost).
        virtual bool IsValid() = 0;
        // The device's node map; TAVRIN_ERR_NOT_INITIALIZED before Init.
        virtual GenApi::INodeMap& GetNodeMap() const = 0;
        virtual GenApi::INodeMap& GetTLDeviceNodeMap() const = 0;
        virtual GenApi::INodeMap& GetTLStreamNodeMap() const = 0;
        virtual GenApi::EAccessMode GetAccessMode() const = 0;

        virtual void BeginAcquisition() = 0;
        virtual void EndAcquisition() = 0;

        virtual BufferOwnership GetBufferOwnership() const = 0;
        virtual void SetBufferOwnership(const BufferOwnership mode) = 0;
        virtual uint64_t GetUserBufferCount() const = 0;
        virtual uint64_t GetUserBufferSize() const = 0;
        virtual uint64_t GetUserBufferTotalSize() const = 0;
        // One block that the stream cuts into as many payload-sized buffers as fit.
        virtual void SetUserBuffers(void* const pMemBuffers, uint64_t totalSize) = 0;
        virtual void SetUserBuffers(void** const ppMemBuffers, const uint64_t bufferCount, const uint64_t bufferSize) = 0;

        // Waits up to grabTimeout milliseconds (EVENT_TIMEOUT_INFINITE: forever) for the next
        // image of the stream; TAVRIN_ERR_TIMEOUT when none came.
        virtual ImagePtr GetNextImage(uint64_t grabTimeout = EVENT_TIMEOUT_INFINITE, uint64_t streamID = 0) = 0;
        virtual GenICam::gcstring GetUniqueID() = 0;
        virtual bool IsStreaming() = 0;
        virtual GenICam::gcstring GetGuiXml() const = 0;

        // Image handlers, or device-event handlers for every event of the device.
        virtual void RegisterEventHandler(EventHandler& evtHandlerToRegister) = 0;
        // A device-event handler for the one event named.
        virtual void RegisterEventHandler(EventHandler& evtHandlerToRegister, const GenICam::gcstring& eventName) = 0;
        virtual void UnregisterEventHandler(EventHandler& evtHandlerToUnregister) = 0;

        virtual unsigned int GetNumImagesInUse() = 0;
        virtual unsigned int GetNumDataStreams() = 0;
        virtual unsigned int DiscoverMaxPacketSize() = 0;
        virtual void ForceIP() = 0;

        // Raw access to the device's register space.
        virtual void ReadPort(uint64_t iAddress, void* pBuffer, size_t iSize) = 0;
        virtual void WritePort(uint64_t iAddress, const void* pBuffer, size_t iSize) = 0;

        TransportLayerDevice TLDevice;
        TransportLayerStream TLStream;

    protected:
        ICameraBase(GenApi::INodeMap* tlDeviceNodeMap, GenApi::INodeMap* tlStreamNodeMap)
            : TLDevice(tlDeviceNodeMap), TLStream(tlStreamNodeMap) {}
        ICameraBase(const ICameraBase&) = delete;
        ICameraBase& operator=(const ICameraBase&) = delete;
    };
}
