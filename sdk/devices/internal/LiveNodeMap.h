// Node maps whose values the SDK computes when they are read: the transport-layer maps of
// the system, interfaces, devices and streams. Each feature is described with its getter
// (and setter, if writable); the GenICam description and the registers behind it are made
// from that list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TavGenApi/INodeMap.h"
#include "TavGenApi/IPort.h"
#include "sdk/devices/internal/EnumSymbolics.h"

namespace Tavrin::Detail
{
    struct LiveFeature
    {
        enum class Kind { Integer, Boolean, String, Enumeration, Command };

        std::string name;
        Kind kind;
        std::function<int64_t()> getInteger;            // Integer, Boolean, Enumeration
        std::function<std::string()> getString;         // String
        std::function<void(int64_t)> setInteger;        // writable Integer/Boolean/Enumeration; Command
        std::vector<std::pair<std::string, int64_t>> entries; // Enumeration
        std::string toolTip;
    };

    // Shorthands for the feature tables.
    LiveFeature LiveInteger(std::string name, std::function<int64_t()> get, std::function<void(int64_t)> set = {});
    LiveFeature LiveBoolean(std::string name, std::function<bool()> get, std::function<void(bool)> set = {});
    LiveFeature LiveString(std::string name, std::function<std::string()> get);
    LiveFeature LiveEnumeration(std::string name, std::vector<std::pair<std::string, int64_t>> entries,
                                std::function<int64_t()> get, std::function<void(int64_t)> set = {});
    LiveFeature LiveCommand(std::string name, std::function<void()> execute);

    // An enumeration with every entry of EnumT, named as the feature headers name them.
    template <class EnumT>
    LiveFeature LiveEnumeration(std::string name, std::function<int64_t()> get, std::function<void(int64_t)> set = {})
    {
        std::vector<std::pair<std::string, int64_t>> entries;
        const auto symbolics = EnumSymbolics<EnumT>::Names();
        for (size_t value = 0; value < symbolics.size(); ++value)
            if (*symbolics[value])
                entries.emplace_back(symbolics[value], static_cast<int64_t>(value));
        return LiveEnumeration(std::move(name), std::move(entries), std::move(get), std::move(set));
    }

    class LiveNodeMap
    {
    public:
        LiveNodeMap(std::string deviceName, std::vector<LiveFeature> features);
        ~LiveNodeMap();
        LiveNodeMap(const LiveNodeMap&) = delete;
        LiveNodeMap& operator=(const LiveNodeMap&) = delete;

        GenApi::INodeMap& Map() const;

    private:
        class Port;
        std::unique_ptr<Port> m_port;
        std::unique_ptr<GenApi::INodeMap> m_map;
    };
}
