/*
 * Exposes the SDK's process-wide System object. GetInstance returns the live instance or builds a
 * new one around a fresh SystemState. The instance slot holds it only weakly, so it lives as long
 * as callers keep handles. Discovery, camera and interface lists, arrival and removal handlers and
 * action commands are forwarded to that SystemState, and the logging calls go to the Logger
 * singleton. ReleaseInstance tears down the state and empties the slot, after which GetInstance
 * starts over.
 */
#include "Tavrin/System.h"

#include <mutex>

#include "Tavrin/Exception.h"
#include "sdk/devices/internal/Logger.h"
#include "sdk/devices/internal/SystemState.h"

namespace Tavrin
{
    namespace
    {
        std::mutex& InstanceMutex()
        {
            // Function-local statics are built on first use, so these helpers work no matter when
            // the first call happens.
            static std::mutex mutex;
            return mutex;
        }

        // The singleton lives while handles to it do, or until ReleaseInstance.
        std::weak_ptr<System>& Instance()
        {
            static std::weak_ptr<System> instance;
            return instance;
        }
    }

    SystemPtr System::GetInstance()
    {
        std::lock_guard lock(InstanceMutex());
        // Creation happens under InstanceMutex, so concurrent first calls share one instance.
        std::shared_ptr<System> system = Instance().lock();
        if (!system)
        {
            system.reset(new System(std::make_shared<Detail::SystemState>()));
            Instance() = system;
            TAVRIN_LOG(LOG_LEVEL_INFO, "Tavrin.System", "System instance created.");
        }
        return SystemPtr(std::static_pointer_cast<ISystem>(system));
    }

    System::System(std::shared_ptr<Detail::SystemState> state) : ISystem(&state->TLSystemMap()), m_state(std::move(state)) {}

    System::~System() = default;

    void System::ReleaseInstance()
    {
        std::lock_guard lock(InstanceMutex());
        // Refuses to release while any camera or interface handle is held outside the state. The
        // slot is cleared only if it still points at this object, so releasing a stale handle
        // cannot drop a newer instance. Handles that remain see a released state, whose list
        // methods throw.
        if (m_state->IsInUse())
            TAVRIN_THROW(TAVRIN_ERR_RESOURCE_IN_USE,
                         "Unable to release the system: camera or interface references are still held. Clear camera "
                         "lists and drop camera handles first.");
        m_state->Release();
        if (Instance().lock().get() == this)
            Instance().reset();
        TAVRIN_LOG(LOG_LEVEL_INFO, "Tavrin.System", "System instance released.");
    }

    InterfaceList System::GetInterfaces(bool updateInterface)
    {
        // An empty list also triggers an update. Because UpdateInterfaces returns early once the
        // list is filled, a true flag does not re-enumerate existing interfaces.
        if (updateInterface || m_state->Interfaces().GetSize() == 0)
            m_state->UpdateInterfaces();
        return m_state->Interfaces();
    }

    void System::UpdateInterfaceList() { m_state->UpdateInterfaces(); }

    CameraList System::GetCameras(bool updateInterfaces, bool updateCameras)
    {
        if (updateInterfaces)
            m_state->UpdateInterfaces();
        if (updateCameras)
            m_state->UpdateCameras();
        return m_state->Cameras();
    }

    bool System::UpdateCameras(bool updateInterfaces)
    {
        if (updateInterfaces)
            m_state->UpdateInterfaces();
        return m_state->UpdateCameras();
    }

    // The empty interface id registers the handler for every interface.
    // RegisterInterfaceEventHandler uses the same key, so registering one handler through both
    // methods throws as a duplicate.
    void System::RegisterEventHandler(EventHandler& evtHandlerToRegister) { m_state->RegisterArrivalRemoval(evtHandlerToRegister, {}); }
    void System::UnregisterEventHandler(EventHandler& evtHandlerToUnregister) { m_state->UnregisterArrivalRemoval(evtHandlerToUnregister, {}); }

    void System::RegisterInterfaceEventHandler(EventHandler& evtHandlerToRegister, bool updateInterface)
    {
        if (updateInterface)
            m_state->UpdateInterfaces();
        // Registered on every interface at once: the same arrivals and removals.
        m_state->RegisterArrivalRemoval(evtHandlerToRegister, {});
    }

    void System::UnregisterInterfaceEventHandler(EventHandler& evtHandlerToUnregister)
    {
        m_state->UnregisterArrivalRemoval(evtHandlerToUnregister, {});
    }

    void System::RegisterLoggingEventHandler(LoggingEventHandler& handler) { Detail::Logger::Instance().Register(handler); }
    void System::UnregisterLoggingEventHandler(LoggingEventHandler& handler) { Detail::Logger::Instance().Unregister(handler); }
    void System::UnregisterAllLoggingEventHandlers() { Detail::Logger::Instance().UnregisterAll(); }
    void System::SetLoggingEventPriorityLevel(TavrinLogLevel level) { Detail::Logger::Instance().SetThreshold(level); }
    TavrinLogLevel System::GetLoggingEventPriorityLevel() { return Detail::Logger::Instance().Threshold(); }
    bool System::IsInUse() { return m_state->IsInUse(); }

    void System::SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                                   unsigned long long actionTime, unsigned int* pResultSize, ActionCommandResult results[])
    {
        m_state->SendActionCommand(deviceKey, groupKey, groupMask, actionTime, pResultSize, results, {});
    }

    LibraryVersion System::GetLibraryVersion()
    {
        return {ORLEK_TAVRIN_VERSION_MAJOR, ORLEK_TAVRIN_VERSION_MINOR, ORLEK_TAVRIN_VERSION_TYPE, ORLEK_TAVRIN_VERSION_BUILD};
    }

    GenApi::INodeMap& System::GetTLNodeMap() const { return m_state->TLSystemMap(); }

    // Returns an empty weak pointer for null, or for any ISystem that is not this System class.
    std::weak_ptr<const void> LifetimeOf(const ISystem* system) noexcept
    {
        const auto* own = dynamic_cast<const System*>(system);
        return own ? own->m_lifetime.Get() : std::weak_ptr<const void>{};
    }
}
