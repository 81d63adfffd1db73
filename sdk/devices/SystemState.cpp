/*
 * Holds the shared state behind System: discovery settings, the interfaces, the cameras keyed by
 * id, m_order (which keeps the cameras in discovery order), the arrival and removal handler
 * registrations, and a poller thread. UpdateCameras compares a fresh enumeration with the known
 * cameras, creates and drops camera objects, and notifies handlers after the locks are released.
 * Registering the first handler starts the poller, which calls UpdateCameras every PollInterval,
 * and removing the last handler stops it. m_mutex guards cameras and interfaces, m_handlerMutex
 * the registrations and m_pollMutex the poller. Release stops everything, and list methods throw
 * NOT_INITIALIZED afterwards.
 */
#include "sdk/devices/internal/SystemState.h"

#include <cxxabi.h>
#include <algorithm>
#include <chrono>

#include "Tavrin/Camera.h"
#include "Tavrin/DeviceArrivalEventHandler.h"
#include "Tavrin/DeviceRemovalEventHandler.h"
#include "Tavrin/Exception.h"
#include "Tavrin/Interface.h"
#include "sdk/devices/internal/CameraFactory.h"
#include "sdk/devices/internal/Gvcp.h"
#include "sdk/devices/internal/InterfaceState.h"
#include "sdk/devices/internal/ListAccess.h"
#include "sdk/devices/internal/Logger.h"

namespace Tavrin::Detail
{
    namespace
    {
        constexpr const char* Category = "Tavrin.System";
        constexpr auto PollInterval = std::chrono::milliseconds(500);
    }

    SystemState::SystemState() : m_discovery(DiscoverySettings::FromEnvironment()), m_tlSystem(MakeTLSystemMap()) {}

    // Release stops the poller before the object is destroyed, because that thread calls into this
    // object.
    SystemState::~SystemState() { Release(); }

    bool SystemState::IsReleased() const
    {
        std::lock_guard lock(m_mutex);
        return m_released;
    }

    void SystemState::Release()
    {
        // Stopping first means no discovery pass is running during teardown, unless Release runs
        // on the poller thread itself, in which case StopPoller detaches it.
        StopPoller();
        std::map<std::string, std::shared_ptr<Camera>> cameras;
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
            // Camera objects move into a local map and are destroyed when it goes out of scope,
            // after m_mutex is released.
            cameras.swap(m_cameras);
            m_order.clear();
            m_interfaces.clear();
        }
        {
            std::lock_guard lock(m_handlerMutex);
            m_handlers.clear();
        }
        // Cameras are destroyed (and de-initialized) outside the lock.
    }

    void SystemState::UpdateInterfaces()
    {
        std::lock_guard lock(m_mutex);
        if (m_released)
            TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "The system has been released.");
        // Interfaces are built once; later calls return early while the list is non-empty.
        if (!m_interfaces.empty())
            return;
        // Interfaces hold the system weakly; the System object shares this state's ownership.
        for (const std::string& id : m_discovery.InterfaceIds())
            m_interfaces.push_back(InterfaceState::MakeInterface(std::make_shared<InterfaceState>(id, weak_from_this())));
    }

    bool SystemState::UpdateCameras()
    {
        std::set<std::string> open;
        {
            std::lock_guard lock(m_mutex);
            if (m_released)
                TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "The system has been released.");
            // The ids of cameras that are open and still valid are passed to Enumerate.
            for (const auto& [id, camera] : m_cameras)
                if (camera->IsInitialized() && camera->IsValid())
                    open.insert(id);
        }
        // Enumeration may wait on the network: done without the lock.
        std::vector<DeviceInfo> found = m_discovery.Enumerate(open);

        std::vector<DeviceInfo> arrived;
        std::vector<DeviceInfo> removed;
        bool changed = false;
        {
            std::lock_guard lock(m_mutex);
            // Release may have run while enumeration was waiting; in that case nothing changes and
            // false is returned.
            if (m_released)
                return false;
            const bool firstLook = !m_enumerated;
            m_enumerated = true;
            // A known camera survives only if it is still valid and its id was found. Otherwise it
            // leaves both m_cameras and m_order, and it is reported as removed only if its state
            // was still valid.
            for (auto it = m_order.begin(); it != m_order.end();)
            {
                auto& camera = m_cameras.at(*it);
                const bool present = camera->IsValid() &&
                                     std::any_of(found.begin(), found.end(), [&](const DeviceInfo& d) { return d.id == *it; });
                if (present)
                {
                    ++it;
                    continue;
                }
                CameraState& state = CameraAccess::State(*camera);
                if (state.IsValid())
                    removed.push_back(state.Info()); // gone without a word: tell the handlers now
                state.SetRemovalCallback({});
                state.MarkRemoved();
                m_cameras.erase(*it);
                it = m_order.erase(it);
            }
            for (DeviceInfo& info : found)
            {
                if (m_cameras.count(info.id))
                    continue;
                auto state = std::make_shared<CameraState>(info);
                std::weak_ptr<SystemState> self = weak_from_this();
                const DeviceInfo copy = info;
                // The callback holds the system weakly and keeps its own copy of the info, so it
                // neither keeps the state alive nor depends on found.
                state->SetRemovalCallback([self, copy] {
                    if (auto system = self.lock())
                        system->Notify(false, copy);
                });
                m_cameras.emplace(info.id, CameraFactory::Make(state));
                m_order.push_back(info.id);
                arrived.push_back(std::move(info));
            }
            // The first pass reports no arrivals but still returns true if it found cameras. For
            // example, a first pass that finds two cameras gives no events and returns true; a
            // later pass that finds a third raises one arrival and returns true.
            if (firstLook)
            {
                changed = !arrived.empty();
                arrived.clear();
            }
        }
        // Handlers are notified after m_mutex is released, arrivals first and then removals.
        for (const DeviceInfo& info : arrived)
        {
            TAVRIN_LOG(LOG_LEVEL_INFO, "Tavrin.Discovery", "Camera arrived: " + info.id + " (" + info.serialNumber + ")");
            Notify(true, info);
        }
        for (const DeviceInfo& info : removed)
        {
            TAVRIN_LOG(LOG_LEVEL_INFO, "Tavrin.Discovery", "Camera removed: " + info.id);
            Notify(false, info);
        }
        return changed || !arrived.empty() || !removed.empty();
    }

    CameraList SystemState::Cameras(const std::string& interfaceId) const
    {
        std::lock_guard lock(m_mutex);
        if (m_released)
            TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "The system has been released.");
        CameraList list;
        for (const std::string& id : m_order)
        {
            const auto& camera = m_cameras.at(id);
            // An empty interface id selects every camera, in discovery order.
            if (interfaceId.empty() || CameraAccess::State(*camera).Info().interfaceId == interfaceId)
                ListAccess::Add(list, CameraPtr(camera));
        }
        return list;
    }

    InterfaceList SystemState::Interfaces() const
    {
        std::lock_guard lock(m_mutex);
        if (m_released)
            TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "The system has been released.");
        InterfaceList list;
        for (const auto& iface : m_interfaces)
            ListAccess::Add(list, InterfacePtr(std::static_pointer_cast<IInterface>(iface)));
        return list;
    }

    bool SystemState::IsInUse(const std::string& interfaceId) const
    {
        std::lock_guard lock(m_mutex);
        // A use count above one means something besides m_cameras holds the camera, such as a
        // handle or a CameraList entry. Interfaces are counted only when no interface id is given.
        // After Release both containers are empty, so the result is false.
        for (const auto& [id, camera] : m_cameras)
            if (camera.use_count() > 1 &&
                (interfaceId.empty() || CameraAccess::State(*camera).Info().interfaceId == interfaceId))
                return true;
        if (interfaceId.empty())
            for (const auto& iface : m_interfaces)
                if (iface.use_count() > 1)
                    return true;
        return false;
    }

    void SystemState::RegisterArrivalRemoval(EventHandler& handler, const std::string& interfaceId)
    {
        // The handler must implement arrival, removal or both, and the same handler may be
        // registered once per interface id.
        if (!dynamic_cast<IDeviceArrivalEventHandler*>(&handler) && !dynamic_cast<IDeviceRemovalEventHandler*>(&handler))
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Only arrival, removal and interface event handlers can be registered here.");
        {
            std::lock_guard lock(m_handlerMutex);
            for (const Registration& r : m_handlers)
                if (r.handler == &handler && r.interfaceId == interfaceId)
                    TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The event handler is already registered.");
            m_handlers.push_back({&handler, interfaceId});
        }
        // The poller is started outside m_handlerMutex, and the call returns at once when it is
        // already running.
        StartPollerIfNeeded();
    }

    void SystemState::UnregisterArrivalRemoval(EventHandler& handler, const std::string& interfaceId)
    {
        bool empty;
        {
            std::lock_guard lock(m_handlerMutex);
            const auto it = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Registration& r) {
                return r.handler == &handler && r.interfaceId == interfaceId;
            });
            if (it == m_handlers.end())
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "The event handler is not registered.");
            m_handlers.erase(it);
            empty = m_handlers.empty();
        }
        // The last unregistration stops the poller.
        if (empty)
            StopPoller();
    }

    void SystemState::Notify(bool arrival, const DeviceInfo& info)
    {
        std::vector<Registration> handlers;
        {
            std::lock_guard lock(m_handlerMutex);
            handlers = m_handlers;
        }
        // Handlers receive the serial number as a number rather than the device id.
        const uint64_t serial = SerialNumberValue(info.serialNumber);
        for (const Registration& r : handlers)
        {
            // Handlers registered for one interface skip devices on other interfaces. A handler
            // that implements only one of the two handler types is skipped for the other event.
            if (!r.interfaceId.empty() && r.interfaceId != info.interfaceId)
                continue;
            try
            {
                if (arrival)
                {
                    if (auto* handler = dynamic_cast<IDeviceArrivalEventHandler*>(r.handler))
                        handler->OnDeviceArrival(serial);
                }
                else if (auto* handler = dynamic_cast<IDeviceRemovalEventHandler*>(r.handler))
                    handler->OnDeviceRemoval(serial);
            }
            catch (const abi::__forced_unwind&)
            {
                throw; // the thread is being ended (the interpreter shuts down under a handler): let it
            }
            catch (...)
            {
                TAVRIN_LOG(LOG_LEVEL_ERROR, Category, "An arrival or removal handler failed.", info.id);
            }
        }
    }

    void SystemState::StartPollerIfNeeded()
    {
        std::lock_guard lock(m_pollMutex);
        if (m_polling)
            return;
        m_polling = true;
        // The thread captures this, so StopPoller must run before the object is destroyed; Release
        // and the destructor both do that.
        m_poller = std::thread([this] {
            NameThisThread("tavrin-discover");
            Poll();
        });
    }

    void SystemState::StopPoller()
    {
        std::thread poller;
        {
            std::lock_guard lock(m_pollMutex);
            m_polling = false;
            poller = std::move(m_poller);
        }
        m_pollWake.notify_all();
        // A thread cannot join itself. When a handler on the poller thread unregisters the last
        // registration, the thread is detached instead, and its loop ends once it sees m_polling
        // false.
        if (poller.joinable() && poller.get_id() != std::this_thread::get_id())
            poller.join();
        else if (poller.joinable())
            poller.detach();
    }

    void SystemState::Poll()
    {
        std::unique_lock lock(m_pollMutex);
        while (m_polling)
        {
            // The poll lock is dropped during the pass so StopPoller is not blocked. Failures are
            // logged and polling continues, and the predicate lets the wait end early when
            // stopping.
            lock.unlock();
            try
            {
                UpdateCameras();
            }
            catch (const std::exception& e)
            {
                TAVRIN_LOG(LOG_LEVEL_WARN, "Tavrin.Discovery", std::string("Discovery failed: ") + e.what());
            }
            lock.lock();
            m_pollWake.wait_for(lock, PollInterval, [this] { return !m_polling; });
        }
    }

    void SystemState::SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                                        unsigned long long actionTime, unsigned int* resultSize,
                                        ActionCommandResult* results, const std::string& interfaceId) const
    {
        std::vector<std::shared_ptr<Camera>> cameras;
        {
            std::lock_guard lock(m_mutex);
            if (m_released)
                TAVRIN_THROW(TAVRIN_ERR_NOT_INITIALIZED, "The system has been released.");
            for (const std::string& id : m_order)
                cameras.push_back(m_cameras.at(id));
        }
        // Results are written only when both resultSize and results are given. acknowledge counts
        // every reply, even beyond capacity.
        const unsigned int capacity = (resultSize && results) ? *resultSize : 0;
        unsigned int received = 0;
        auto acknowledge = [&](uint32_t address, ActionCommandStatus status) {
            if (received < capacity)
                results[received] = {address, status};
            ++received;
        };
        for (const auto& camera : cameras)
        {
            CameraState& state = CameraAccess::State(*camera);
            const DeviceInfo& info = state.Info();
            // An empty interface id means every camera.
            if (!interfaceId.empty() && info.interfaceId != interfaceId)
                continue;
            if (info.transport == Transport::Simulated)
            {
                // Simulated cameras belong to every group: the action fires their trigger.
                state.FireSimulatedTrigger();
                // Simulated cameras acknowledge with address 0.
                acknowledge(0, ACTION_COMMAND_STATUS_OK);
            }
            else if (info.transport == Transport::GigEVision && !info.address.empty())
            {
                // Unicast to each known camera: action commands are never broadcast here.
                const auto status = Gvcp::SendActionCommand(info.address, deviceKey, groupKey, groupMask, actionTime,
                                                            std::chrono::milliseconds(200));
                // Nothing is counted when a camera does not reply within 200 ms. Cameras are asked
                // one after another, so each silent one adds that wait.
                if (status)
                {
                    // The dotted address is packed into 32 bits with the first octet in the top
                    // byte.
                    unsigned a = 0, b = 0, c = 0, d = 0;
                    std::sscanf(info.address.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
                    // Status 0 maps to OK; any other value passes through as the raw device
                    // status.
                    acknowledge((a << 24) | (b << 16) | (c << 8) | d,
                                *status == 0 ? ACTION_COMMAND_STATUS_OK : static_cast<ActionCommandStatus>(*status));
                }
            }
        }
        // Reports at most capacity entries, and the total count when there is no result array. For
        // example, three replies into a capacity of 2 report 2, and with results null they report
        // 3.
        if (resultSize)
            *resultSize = std::min(received, capacity == 0 ? received : capacity);
        TAVRIN_LOG(LOG_LEVEL_DEBUG, Category, "Action command sent; " + std::to_string(received) + " acknowledgements.");
    }

    std::unique_ptr<LiveNodeMap> SystemState::MakeTLSystemMap()
    {
        const DiscoverySettings& settings = m_discovery.Settings();
        auto selectedInterface = [this]() -> std::string {
            const auto ids = m_discovery.InterfaceIds();
            // A selector outside the range of interface ids gives an empty id; with two
            // interfaces, a selector of 2 is out of range.
            return m_interfaceSelector >= 0 && m_interfaceSelector < static_cast<int64_t>(ids.size()) ? ids[m_interfaceSelector] : "";
        };
        // The getters capture this and a reference to the discovery settings, so the map must not
        // outlive this SystemState. InterfaceID and InterfaceDisplayName both show the selected
        // interface's id.
        std::vector<LiveFeature> features = {
            LiveString("TLID", [] { return std::string("Tavrin"); }),
            LiveString("TLVendorName", [] { return std::string("Tavrin"); }),
            LiveString("TLModelName", [] { return std::string("Tavrin Producer"); }),
            LiveString("TLVersion", [] { return std::string("2.4.0.144"); }),
            LiveString("TLDisplayName", [] { return std::string("Tavrin Producer 2.4.0.144"); }),
            LiveEnumeration<TLTypeEnum>("TLType", [] { return int64_t{TLType_Mixed}; }),
            LiveInteger("GenTLVersionMajor", [] { return int64_t{1}; }),
            LiveInteger("GenTLVersionMinor", [] { return int64_t{5}; }),
            LiveBoolean("EnumerateGEVInterfaces", [&settings] { return settings.gigEVisionBroadcast; }),
            LiveBoolean("EnumerateUSBInterfaces", [&settings] { return settings.usb3Vision; }),
            LiveCommand("InterfaceUpdateList", [this] { UpdateInterfaces(); }),
            LiveInteger("InterfaceSelector", [this] { return m_interfaceSelector; }, [this](int64_t v) { m_interfaceSelector = v; }),
            LiveString("InterfaceID", selectedInterface),
            LiveString("InterfaceDisplayName", selectedInterface),
        };
        return std::make_unique<LiveNodeMap>("TLSystem", std::move(features));
    }
}
