/*
 * InterfaceState holds an interface's id, a weak link to its system and a transport-layer node map
 * whose features are computed live from that state. Interface is the public handle: each call goes
 * through InterfaceState::System(), which throws once the system has expired or been released. The
 * node map's DeviceSelector picks a camera from the system's list for this id, and the Device*
 * strings read that camera's info. The action keys are stored in the state, and the ActionCommand
 * feature sends them.
 */
#include "Tavrin/Interface.h"

#include "Tavrin/Camera.h"
#include "Tavrin/Exception.h"
#include "sdk/devices/internal/CameraFactory.h"
#include "sdk/devices/internal/Discovery.h"
#include "sdk/devices/internal/InterfaceState.h"
#include "sdk/devices/internal/SystemState.h"

namespace Tavrin
{
    namespace Detail
    {
        // The map is built here, and its callbacks capture `this`; the state owns the map, so they
        // never outlive it.
        InterfaceState::InterfaceState(std::string id, std::weak_ptr<SystemState> system)
            : m_id(std::move(id)), m_system(std::move(system)), m_tlInterface(MakeTLInterfaceMap())
        {
        }

        std::shared_ptr<Interface> InterfaceState::MakeInterface(std::shared_ptr<InterfaceState> state)
        {
            // The deleter holds an extra reference to the state, so the state stays alive until
            // the Interface object has been deleted.
            return std::shared_ptr<Interface>(new Interface(state), [state](Interface* iface) { delete iface; });
        }

        // After the system is released or destroyed this throws NOT_AVAILABLE, so every forwarding
        // call on the interface fails the same way.
        std::shared_ptr<SystemState> InterfaceState::System() const
        {
            auto system = m_system.lock();
            if (!system || system->IsReleased())
                TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "The system of interface '" + m_id + "' has been released.");
            return system;
        }

        std::unique_ptr<LiveNodeMap> InterfaceState::MakeTLInterfaceMap()
        {
            // Any id other than the two known interface ids is reported as a custom interface
            // type.
            const int64_t type = m_id == GigEVisionInterfaceId   ? InterfaceType_GigEVision
                                 : m_id == USB3VisionInterfaceId ? InterfaceType_USB3Vision
                                                                 : InterfaceType_Custom;
            // The camera DeviceSelector points at, or nothing.
            auto selected = [this]() -> CameraPtr {
                const CameraList cameras = System()->Cameras(m_id);
                // A negative or out-of-range selector gives no camera, so the Device* strings read
                // empty.
                if (m_deviceSelector < 0 || m_deviceSelector >= cameras.GetSize())
                    return nullptr;
                return cameras.GetByIndex(static_cast<unsigned int>(m_deviceSelector));
            };
            // The member pointer chooses which DeviceInfo field the returned getter reads.
            auto selectedInfo = [selected](std::string DeviceInfo::*field) {
                return [selected, field] {
                    const CameraPtr camera = selected();
                    return camera ? CameraAccess::State(*camera).Info().*field : std::string();
                };
            };
            // These capture the state's field by reference, so the feature reads and writes the
            // stored value directly.
            auto setting = [](int64_t& value) { return [&value](int64_t v) { value = v; }; };
            auto reading = [](const int64_t& value) { return [&value] { return value; }; };
            std::vector<LiveFeature> features = {
                LiveString("InterfaceID", [this] { return m_id; }),
                LiveString("InterfaceDisplayName", [this] { return m_id; }),
                LiveEnumeration<InterfaceTypeEnum>("InterfaceType", [type] { return type; }),
                LiveCommand("DeviceUpdateList", [this] { System()->UpdateCameras(); }),
                LiveInteger("DeviceCount", [this] { return int64_t{System()->Cameras(m_id).GetSize()}; }),
                LiveInteger("DeviceSelector", reading(m_deviceSelector), setting(m_deviceSelector)),
                LiveString("DeviceID", selectedInfo(&DeviceInfo::id)),
                LiveString("DeviceSerialNumber", selectedInfo(&DeviceInfo::serialNumber)),
                LiveString("DeviceVendorName", selectedInfo(&DeviceInfo::vendor)),
                LiveString("DeviceModelName", selectedInfo(&DeviceInfo::model)),
                LiveInteger("GevActionDeviceKey", reading(m_actionDeviceKey), setting(m_actionDeviceKey)),
                LiveInteger("GevActionGroupKey", reading(m_actionGroupKey), setting(m_actionGroupKey)),
                LiveInteger("GevActionGroupMask", reading(m_actionGroupMask), setting(m_actionGroupMask)),
                LiveInteger("GevActionTime", reading(m_actionTime), setting(m_actionTime)),
                LiveCommand("ActionCommand", [this] {
                    // The stored 64-bit keys are cast to unsigned int, and no per-device results
                    // are collected.
                    System()->SendActionCommand(static_cast<unsigned int>(m_actionDeviceKey), static_cast<unsigned int>(m_actionGroupKey),
                                                static_cast<unsigned int>(m_actionGroupMask), static_cast<unsigned long long>(m_actionTime),
                                                nullptr, nullptr, m_id);
                }),
            };
            return std::make_unique<LiveNodeMap>("TLInterface", std::move(features));
        }
    }

    // The base is initialised before m_state, so `state` has not yet been moved from when TLMap()
    // is called.
    Interface::Interface(std::shared_ptr<Detail::InterfaceState> state) : IInterface(&state->TLMap()), m_state(std::move(state)) {}
    Interface::~Interface() = default;

    // Refreshes the system's camera list first only when asked to.
    CameraList Interface::GetCameras(bool updateCameras) const
    {
        auto system = m_state->System();
        if (updateCameras)
            system->UpdateCameras();
        return system->Cameras(m_state->Id());
    }

    bool Interface::UpdateCameras() { return m_state->System()->UpdateCameras(); }
    GenApi::INodeMap& Interface::GetTLNodeMap() const { return m_state->TLMap(); }

    void Interface::RegisterEventHandler(EventHandler& evtHandlerToRegister)
    {
        m_state->System()->RegisterArrivalRemoval(evtHandlerToRegister, m_state->Id());
    }

    void Interface::UnregisterEventHandler(EventHandler& evtHandlerToUnregister)
    {
        m_state->System()->UnregisterArrivalRemoval(evtHandlerToUnregister, m_state->Id());
    }

    bool Interface::IsInUse() const
    {
        return m_state->System()->IsInUse(m_state->Id());
    }

    void Interface::SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                                      unsigned long long actionTime, unsigned int* pResultSize,
                                      ActionCommandResult results[]) const
    {
        m_state->System()->SendActionCommand(deviceKey, groupKey, groupMask, actionTime, pResultSize, results, m_state->Id());
    }

    // Valid means the system is still reachable; only the SDK's Exception is caught.
    bool Interface::IsValid() const
    {
        try
        {
            m_state->System();
            return true;
        }
        catch (const Exception&)
        {
            return false;
        }
    }

    // Only the SDK's own Interface carries a lifetime token; null or any other IInterface gives an
    // empty weak pointer.
    std::weak_ptr<const void> LifetimeOf(const IInterface* interface) noexcept
    {
        const auto* own = dynamic_cast<const Interface*>(interface);
        return own ? own->m_lifetime.Get() : std::weak_ptr<const void>{};
    }
}
