// What an interface object stands on: its id and the system that finds its cameras.
#pragma once

#include <memory>
#include <string>

#include "Tavrin/Interface.h"
#include "sdk/devices/internal/LiveNodeMap.h"

namespace Tavrin::Detail
{
    class SystemState;

    class InterfaceState
    {
    public:
        InterfaceState(std::string id, std::weak_ptr<SystemState> system);
        static std::shared_ptr<Interface> MakeInterface(std::shared_ptr<InterfaceState> state);

        const std::string& Id() const { return m_id; }
        GenApi::INodeMap& TLMap() const { return m_tlInterface->Map(); }
        // Throws TAVRIN_ERR_NOT_AVAILABLE once the system is gone.
        std::shared_ptr<SystemState> System() const;

    private:
        std::unique_ptr<LiveNodeMap> MakeTLInterfaceMap();

        const std::string m_id;
        const std::weak_ptr<SystemState> m_system;
        int64_t m_deviceSelector = 0;
        int64_t m_actionDeviceKey = 0;
        int64_t m_actionGroupKey = 0;
        int64_t m_actionGroupMask = 0;
        int64_t m_actionTime = 0;
        std::unique_ptr<LiveNodeMap> m_tlInterface;
    };
}
