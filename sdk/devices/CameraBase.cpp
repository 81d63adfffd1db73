/*
 * Implements the public camera interface by handing each call to a shared CameraState. The only
 * logic of its own is checking and carving user buffer memory. The constructor gives ICameraBase
 * the state's transport-layer maps before the pointer is moved into m_state; base classes
 * initialize before members, so state is still valid when it is read. LifetimeOf returns a
 * CameraBase's m_lifetime handle, or an empty weak pointer for any other ICameraBase
 * implementation.
 */
#include "Tavrin/CameraBase.h"

#include "sdk/devices/internal/CameraState.h"

namespace Tavrin
{
    CameraBase::CameraBase(std::shared_ptr<Detail::CameraState> state)
        : ICameraBase(&state->TLDeviceMap(), &state->TLStreamMap()), m_state(std::move(state))
    {
    }

    CameraBase::~CameraBase() = default;

    // CameraState::Init returns at once on a camera that is already initialized, so calling this
    // twice is harmless.
    void CameraBase::Init() { m_state->Init(); }
    void CameraBase::DeInit() { m_state->DeInit(); }
    bool CameraBase::IsInitialized() { return m_state->IsInitialized(); }
    bool CameraBase::IsValid() { return m_state->IsValid(); }
    GenApi::INodeMap& CameraBase::GetNodeMap() const { return m_state->DeviceMap(); }
    GenApi::INodeMap& CameraBase::GetTLDeviceNodeMap() const { return m_state->TLDeviceMap(); }
    GenApi::INodeMap& CameraBase::GetTLStreamNodeMap() const { return m_state->TLStreamMap(); }
    GenApi::EAccessMode CameraBase::GetAccessMode() const { return m_state->AccessMode(); }
    void CameraBase::BeginAcquisition() { m_state->BeginAcquisition(); }
    void CameraBase::EndAcquisition() { m_state->EndAcquisition(); }
    BufferOwnership CameraBase::GetBufferOwnership() const { return m_state->Ownership(); }
    void CameraBase::SetBufferOwnership(const BufferOwnership mode) { m_state->SetOwnership(mode); }
    uint64_t CameraBase::GetUserBufferCount() const { return m_state->UserBufferCount(); }
    uint64_t CameraBase::GetUserBufferSize() const { return m_state->UserBufferSize(); }
    // This is computed from count and size, so it is zero before any user buffers are set. For
    // one-block memory it counts only the whole payloads carved out, not the block's leftover
    // bytes.
    uint64_t CameraBase::GetUserBufferTotalSize() const { return m_state->UserBufferCount() * m_state->UserBufferSize(); }

    void CameraBase::SetUserBuffers(void* const pMemBuffers, uint64_t totalSize)
    {
        if (!pMemBuffers || totalSize == 0)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "User buffer memory is null or empty.");
        if (!IsInitialized())
            TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "The camera must be initialized to size user buffers by its payload.");
        // One block is cut into as many payload-sized buffers as fit.
        auto* payload = dynamic_cast<GenApi::IInteger*>(GetNodeMap().GetNode("PayloadSize"));
        const uint64_t size = payload ? static_cast<uint64_t>(payload->GetValue()) : 0;
        if (size == 0 || totalSize < size)
            TAVRIN_THROW(TAVRIN_ERR_BUFFER_TOO_SMALL, "User memory of " + std::to_string(totalSize) +
                                                          " bytes holds no payload of " + std::to_string(size) + " bytes.");
        std::vector<Detail::FrameBuffer> buffers;
        auto* base = static_cast<uint8_t*>(pMemBuffers);
        // Cuts whole payload-sized slices from the start. For example, 10,000 bytes with a
        // 3,000-byte payload gives buffers at offsets 0, 3,000 and 6,000, and the last 1,000 bytes
        // stay unused.
        for (uint64_t offset = 0; offset + size <= totalSize; offset += size)
            buffers.push_back({base + offset, size, nullptr, nullptr});
        m_state->SetUserBuffers(std::move(buffers), size);
    }

    // Takes caller-allocated buffers that share one size. Every pointer is checked before the
    // state is touched, so a null entry leaves the earlier user buffers in place.
    void CameraBase::SetUserBuffers(void** const ppMemBuffers, const uint64_t bufferCount, const uint64_t bufferSize)
    {
        if (!ppMemBuffers || bufferCount == 0 || bufferSize == 0)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "User buffers are null or empty.");
        std::vector<Detail::FrameBuffer> buffers;
        for (uint64_t i = 0; i < bufferCount; ++i)
        {
            if (!ppMemBuffers[i])
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "User buffer " + std::to_string(i) + " is null.");
            buffers.push_back({static_cast<uint8_t*>(ppMemBuffers[i]), bufferSize, nullptr, nullptr});
        }
        m_state->SetUserBuffers(std::move(buffers), bufferSize);
    }

    ImagePtr CameraBase::GetNextImage(uint64_t grabTimeout, uint64_t streamID)
    {
        return m_state->GetNextImage(grabTimeout, streamID);
    }

    GenICam::gcstring CameraBase::GetUniqueID() { return m_state->Info().id.c_str(); }
    bool CameraBase::IsStreaming() { return m_state->IsStreaming(); }
    GenICam::gcstring CameraBase::GetGuiXml() const { return m_state->GuiXml(); }
    // An empty name registers for every device event; CameraState rejects a non-empty name for
    // image handlers.
    void CameraBase::RegisterEventHandler(EventHandler& evtHandlerToRegister) { m_state->RegisterHandler(evtHandlerToRegister, {}); }

    void CameraBase::RegisterEventHandler(EventHandler& evtHandlerToRegister, const GenICam::gcstring& eventName)
    {
        m_state->RegisterHandler(evtHandlerToRegister, eventName.c_str());
    }

    void CameraBase::UnregisterEventHandler(EventHandler& evtHandlerToUnregister) { m_state->UnregisterHandler(evtHandlerToUnregister); }
    unsigned int CameraBase::GetNumImagesInUse() { return m_state->ImagesInUse(); }
    // Fixed at one, matching CameraState::GetNextImage, which accepts only stream 0.
    unsigned int CameraBase::GetNumDataStreams() { return 1; }
    unsigned int CameraBase::DiscoverMaxPacketSize() { return m_state->DiscoverMaxPacketSize(); }

    void CameraBase::ForceIP()
    {
        // Forcing an address is a broadcast on the camera's network, which this SDK never sends.
        TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "ForceIP is not supported: it needs a network broadcast.");
    }

    void CameraBase::ReadPort(uint64_t iAddress, void* pBuffer, size_t iSize) { m_state->ReadPort(iAddress, pBuffer, iSize); }
    void CameraBase::WritePort(uint64_t iAddress, const void* pBuffer, size_t iSize) { m_state->WritePort(iAddress, pBuffer, iSize); }

    std::weak_ptr<const void> LifetimeOf(const ICameraBase* camera) noexcept
    {
        const auto* own = dynamic_cast<const CameraBase*>(camera);
        return own ? own->m_lifetime.Get() : std::weak_ptr<const void>{};
    }
}
