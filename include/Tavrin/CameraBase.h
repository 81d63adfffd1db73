// The SDK's camera implementation; Camera adds the quick properties on top of it.
#pragma once

#include <memory>

#include "Tavrin/ICameraBase.h"
#include "Tavrin/ObjectLifetime.h"

namespace Tavrin
{
    namespace Detail
    {
        // Held through std::shared_ptr by CameraBase and handed in by the constructor.
        class CameraState;
        struct CameraAccess;
    }

    // Implements every ICameraBase operation over the shared CameraState; Camera derives from it
    // and overrides Init again.
    class CameraBase : public ICameraBase
    {
    public:
        ~CameraBase() override;

        void Init() override;
        void DeInit() override;
        bool IsInitialized() override;
        bool IsValid() override;
        GenApi::INodeMap& GetNodeMap() const override;
        GenApi::INodeMap& GetTLDeviceNodeMap() const override;
        GenApi::INodeMap& GetTLStreamNodeMap() const override;
        GenApi::EAccessMode GetAccessMode() const override;
        void BeginAcquisition() override;
        void EndAcquisition() override;
        BufferOwnership GetBufferOwnership() const override;
        void SetBufferOwnership(const BufferOwnership mode) override;
        uint64_t GetUserBufferCount() const override;
        uint64_t GetUserBufferSize() const override;
        uint64_t GetUserBufferTotalSize() const override;
        // Takes one contiguous block described by its total size in bytes.
        void SetUserBuffers(void* const pMemBuffers, uint64_t totalSize) override;
        // Takes bufferCount separate buffers, each bufferSize bytes long.
        void SetUserBuffers(void** const ppMemBuffers, const uint64_t bufferCount, const uint64_t bufferSize) override;
        // Without arguments, it waits without limit on data stream 0.
        ImagePtr GetNextImage(uint64_t grabTimeout = EVENT_TIMEOUT_INFINITE, uint64_t streamID = 0) override;
        GenICam::gcstring GetUniqueID() override;
        bool IsStreaming() override;
        GenICam::gcstring GetGuiXml() const override;
        void RegisterEventHandler(EventHandler& evtHandlerToRegister) override;
        void RegisterEventHandler(EventHandler& evtHandlerToRegister, const GenICam::gcstring& eventName) override;
        void UnregisterEventHandler(EventHandler& evtHandlerToUnregister) override;
        unsigned int GetNumImagesInUse() override;
        unsigned int GetNumDataStreams() override;
        unsigned int DiscoverMaxPacketSize() override;
        void ForceIP() override;
        void ReadPort(uint64_t iAddress, void* pBuffer, size_t iSize) override;
        void WritePort(uint64_t iAddress, const void* pBuffer, size_t iSize) override;

    protected:
        // Protected, so only derived classes such as Camera can construct one, and they must
        // supply the state.
        explicit CameraBase(std::shared_ptr<Detail::CameraState> state);

        // Shared ownership: the CameraState lives as long as any holder of this shared_ptr does.
        std::shared_ptr<Detail::CameraState> m_state;

    private:
        friend struct Detail::CameraAccess;
        // Lets LifetimeOf read m_lifetime to give out the std::weak_ptr<const void> that
        // GenApi::CPointer stores and checks in CheckAlive.
        friend std::weak_ptr<const void> LifetimeOf(const ICameraBase* camera) noexcept;
        // The source of the camera's lifetime handed out by LifetimeOf; Detail::CameraAccess can
        // reach it too.
        ObjectLifetime m_lifetime;
    };
}
