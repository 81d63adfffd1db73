// The process-wide system singleton.
#pragma once

#include <memory>

#include "Tavrin/ISystem.h"
#include "Tavrin/ObjectLifetime.h"
#include "Tavrin/SystemPtr.h"

namespace Tavrin
{
    namespace Detail { class SystemState; }

    // Its constructor is private, so the only System a caller gets is the one GetInstance hands
    // out inside a SystemPtr; all its state sits in the shared Detail::SystemState passed to that
    // constructor.
    class System : public ISystem
    {
    public:
        // The one system of the process; each call adds a reference to it.
        static SystemPtr GetInstance();

        ~System() override;

        void ReleaseInstance() override;
        InterfaceList GetInterfaces(bool updateInterface = true) override;
        void UpdateInterfaceList() override;
        // Both update flags default to true, so a call with no arguments asks for both updates.
        CameraList GetCameras(bool updateInterfaces = true, bool updateCameras = true) override;
        bool UpdateCameras(bool updateInterfaces = true) override;
        void RegisterEventHandler(EventHandler& evtHandlerToRegister) override;
        void UnregisterEventHandler(EventHandler& evtHandlerToUnregister) override;
        void RegisterInterfaceEventHandler(EventHandler& evtHandlerToRegister, bool updateInterface = true) override;
        void UnregisterInterfaceEventHandler(EventHandler& evtHandlerToUnregister) override;
        void RegisterLoggingEventHandler(LoggingEventHandler& handler) override;
        void UnregisterLoggingEventHandler(LoggingEventHandler& handler) override;
        void UnregisterAllLoggingEventHandlers() override;
        void SetLoggingEventPriorityLevel(TavrinLogLevel level) override;
        TavrinLogLevel GetLoggingEventPriorityLevel() override;
        bool IsInUse() override;
        // actionTime defaults to 0 and both result pointers to null, so a caller that wants no
        // per-device answers can pass only the three keys.
        void SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                               unsigned long long actionTime = 0, unsigned int* pResultSize = 0,
                               ActionCommandResult results[] = nullptr) override;
        LibraryVersion GetLibraryVersion() override;
        GenApi::INodeMap& GetTLNodeMap() const override;

    private:
        explicit System(std::shared_ptr<Detail::SystemState> state);
        // LifetimeOf is a friend so it can read m_lifetime; the binding's wrappers of a System
        // keep the weak pointer it returns and check it on every use.
        friend std::weak_ptr<const void> LifetimeOf(const ISystem* system) noexcept;
        std::shared_ptr<Detail::SystemState> m_state;
        ObjectLifetime m_lifetime;
    };
}
