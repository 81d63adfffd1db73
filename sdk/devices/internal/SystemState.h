// The system's inner state: discovery, the cameras and interfaces it has made, the
// arrival/removal handlers and the poller that notices cameras coming and going.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Tavrin/CameraList.h"
#include "Tavrin/EventHandler.h"
#include "Tavrin/InterfaceList.h"
#include "sdk/devices/internal/Discovery.h"
#include "sdk/devices/internal/LiveNodeMap.h"

namespace Tavrin
{
    class Camera;
    class Interface;
}

namespace Tavrin::Detail
{
    class SystemState : public std::enable_shared_from_this<SystemState>
    {
    public:
        SystemState();
        ~SystemState();

        GenApi::INodeMap& TLSystemMap() const { return m_tlSystem->Map(); }

        // True when the set of cameras changed.
        bool UpdateCameras();
        void UpdateInterfaces();
        CameraList Cameras(const std::string& interfaceId = {}) const;
        InterfaceList Interfaces() const;
        // A camera (of the interface, or any) is referenced outside the system.
        bool IsInUse(const std::string& interfaceId = {}) const;
        // Drops every camera and interface and stops the poller.
        void Release();
        bool IsReleased() const;

        // Arrival and removal handlers; an empty interface id means every interface.
        void RegisterArrivalRemoval(EventHandler& handler, const std::string& interfaceId);
        void UnregisterArrivalRemoval(EventHandler& handler, const std::string& interfaceId);

        void SendActionCommand(unsigned int deviceKey, unsigned int groupKey, unsigned int groupMask,
                               unsigned long long actionTime, unsigned int* resultSize, ActionCommandResult* results,
                               const std::string& interfaceId) const;

    private:
        struct Registration
        {
            EventHandler* handler;
            std::string interfaceId;
        };

        void Notify(bool arrival, const DeviceInfo& info);
        void StartPollerIfNeeded();
        void StopPoller();
        void Poll();
        std::unique_ptr<LiveNodeMap> MakeTLSystemMap();

        Discovery m_discovery;
        mutable std::recursive_mutex m_mutex;
        std::map<std::string, std::shared_ptr<Camera>> m_cameras; // by device id, in discovery order below
        std::vector<std::string> m_order;
        std::vector<std::shared_ptr<Interface>> m_interfaces;
        bool m_released = false;
        bool m_enumerated = false; // the cameras found by the first look are not arrivals

        std::mutex m_handlerMutex;
        std::vector<Registration> m_handlers;

        std::mutex m_pollMutex;
        std::condition_variable m_pollWake;
        std::thread m_poller;
        bool m_polling = false;

        int64_t m_interfaceSelector = 0;
        std::unique_ptr<LiveNodeMap> m_tlSystem;
    };
}
