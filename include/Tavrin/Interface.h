// The SDK's transport-layer interface.
#pragma once

#include <memory>

#include "Tavrin/IInterface.h"
#include "Tavrin/ObjectLifetime.h"
#include "Tavrin/InterfacePtr.h"

namespace Tavrin
{
    namespace Detail { class InterfaceState; }

    // Delegates every IInterface operation to a shared state object, and carries a lifetime token
    // for holders of raw pointers.
    class Interface : public IInterface
    {
    public:
        // Ends m_lifetime, so weak pointers from LifetimeOf for this interface expire; the state
        // itself lives on while others share it.
        ~Interface() override;

        CameraList GetCameras(bool updateCameras = true) const override;
        bool UpdateCameras() override;
        GenApi::INodeMap& GetTLNodeMap() const override;
        void RegisterEventHandler(EventHandler& evtHandlerToRegister) override;
        void UnregisterEventHandler(EventHandler& evtHandlerToUnregister) override;
        bool IsInUse() const override;
        void SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                               unsigned long long actionTime = 0, unsigned int* pResultSize = 0,
                               ActionCommandResult results[] = nullptr) const override;
        bool IsValid() const override;

    private:
        friend class Detail::InterfaceState;
        // Private, so only InterfaceState, as a friend, can create an Interface around an existing
        // state.
        explicit Interface(std::shared_ptr<Detail::InterfaceState> state);
        friend std::weak_ptr<const void> LifetimeOf(const IInterface* interface) noexcept;
        // Shared rather than owned, so the state can outlive this Interface object.
        std::shared_ptr<Detail::InterfaceState> m_state;
        ObjectLifetime m_lifetime;
    };
}
