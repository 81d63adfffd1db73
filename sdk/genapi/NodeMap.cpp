/*
 * NodeMap forwards GenApi node map calls to the AravisNodeMap it owns through m_owned, reached
 * through the raw _Ptr. Every load makes a fresh map with Loadable and swaps it in under
 * m_replacing. Queries made with nothing loaded return null, zero, false or empty values. Device
 * information comes from a cross-cast of _Ptr to IDeviceInfo, and the version answers that do not
 * depend on a description come from a temporary AravisNodeMap.
 */
#include "TavGenApi/NodeMap.h"

#include <utility>

#include "Tavrin/Exception.h"
#include "sdk/genapi/internal/AravisNodeMap.h"

namespace Tavrin::GenApi
{
    NodeMap::NodeMap() : NodeMap(GenICam::gcstring("Device")) {}

    NodeMap::NodeMap(GenICam::gcstring DeviceName) : m_deviceName(std::move(DeviceName)) {}

    NodeMap::~NodeMap() = default;

    void NodeMap::Destroy()
    {
        // Declared before the lock guard, so it is destroyed after the guard: the map is freed
        // with m_replacing already released.
        std::shared_ptr<INodeMapDyn> gone;  // freed once the lock is let go
        std::lock_guard lock(m_replacing);
        // _Ptr is cleared only if it still points at the owned map.
        if (_Ptr == m_owned.get())
            _Ptr = nullptr;
        gone = std::move(m_owned);
    }

    std::shared_ptr<INodeMapDyn> NodeMap::Loadable()
    {
        // A failed load must not leave the previous nodes reachable as if they were the new ones.
        // Each load fills a map of its own and holds it to the end: a load started on another
        // thread meanwhile replaces it here, but does not free it under the load.
        std::shared_ptr<INodeMapDyn> map = std::make_shared<Internal::AravisNodeMap>(m_deviceName.str());
        std::shared_ptr<INodeMapDyn> replaced;  // freed once the lock is let go
        std::lock_guard lock(m_replacing);
        // _Ptr points at the new, still empty map before the load starts, so a load that throws
        // leaves that empty map in place.
        replaced = std::exchange(m_owned, map);
        _Ptr = map.get();
        return map;
    }

    // Null when nothing is loaded or the map has no device information.
    IDeviceInfo* NodeMap::Info() const { return dynamic_cast<IDeviceInfo*>(_Ptr); }

    void NodeMap::LoadXMLFromFile(GenICam::gcstring FileName) { Loadable()->LoadXMLFromFile(FileName); }
    void NodeMap::LoadXMLFromFileInject(GenICam::gcstring TargetFileName, GenICam::gcstring InjectFileName)
    {
        Loadable()->LoadXMLFromFileInject(TargetFileName, InjectFileName);
    }
    void NodeMap::LoadXMLFromString(const GenICam::gcstring& XMLData) { Loadable()->LoadXMLFromString(XMLData); }
    void NodeMap::LoadXMLFromStringInject(const GenICam::gcstring& TargetXMLDataconst,
                                          const GenICam::gcstring& InjectXMLData)
    {
        Loadable()->LoadXMLFromStringInject(TargetXMLDataconst, InjectXMLData);
    }
    void NodeMap::LoadXMLFromZIPFile(GenICam::gcstring ZipFileName) { Loadable()->LoadXMLFromZIPFile(ZipFileName); }
    void NodeMap::LoadXMLFromZIPData(const void* zipData, size_t zipSize)
    {
        Loadable()->LoadXMLFromZIPData(zipData, zipSize);
    }

    void NodeMap::GetSupportedSchemaVersions(GenICam::gcstring_vector& SchemaVersions) const
    {
        // Answered by a fresh AravisNodeMap, so it works before any load.
        Internal::AravisNodeMap().GetSupportedSchemaVersions(SchemaVersions);
    }

    void* NodeMap::GetNodeMapHandle() const { return _Ptr; }

    // Nothing is cached here, and the call always reports success.
    bool NodeMap::ClearXMLCache() { return true; }

    void NodeMap::GetNodes(NodeList_t& Nodes) const
    {
        // Cleared first, so the list is empty when nothing is loaded.
        Nodes.clear();
        if (_Ptr)
            _Ptr->GetNodes(Nodes);
    }

    INode* NodeMap::GetNode(const GenICam::gcstring& key) const { return _Ptr ? _Ptr->GetNode(key) : nullptr; }

    void NodeMap::InvalidateNodes() const
    {
        if (_Ptr)
            _Ptr->InvalidateNodes();
    }

    bool NodeMap::Connect(IPort* pPort, const GenICam::gcstring& PortName) const
    {
        return _Ptr && _Ptr->Connect(pPort, PortName);
    }

    bool NodeMap::Connect(IPort* pPort) const { return _Ptr && _Ptr->Connect(pPort); }

    // Without a loaded map, the name given at construction ("Device" by default) is returned.
    GenICam::gcstring NodeMap::GetDeviceName() { return _Ptr ? _Ptr->GetDeviceName() : m_deviceName; }

    void NodeMap::Poll(int64_t ElapsedTime)
    {
        if (_Ptr)
            _Ptr->Poll(ElapsedTime);
    }

    uint64_t NodeMap::GetNumNodes() const { return _Ptr ? _Ptr->GetNumNodes() : 0; }

    GenICam::gcstring NodeMap::GetModelName() { return Info() ? Info()->GetModelName() : ""; }
    GenICam::gcstring NodeMap::GetVendorName() { return Info() ? Info()->GetVendorName() : ""; }
    GenICam::gcstring NodeMap::GetToolTip() { return Info() ? Info()->GetToolTip() : ""; }
    GenICam::gcstring NodeMap::GetStandardNameSpace() { return Info() ? Info()->GetStandardNameSpace() : ""; }
    GenICam::gcstring NodeMap::GetProductGuid() { return Info() ? Info()->GetProductGuid() : ""; }
    GenICam::gcstring NodeMap::GetVersionGuid() { return Info() ? Info()->GetVersionGuid() : ""; }

    void NodeMap::GetGenApiVersion(GenICam::Version_t& Version, uint16_t& Build)
    {
        Internal::AravisNodeMap().GetGenApiVersion(Version, Build);
    }

    void NodeMap::GetSchemaVersion(GenICam::Version_t& Version)
    {
        // Set to 0.0.0 first, so the caller gets a defined value when no device information is
        // loaded.
        Version = {0, 0, 0};
        if (Info())
            Info()->GetSchemaVersion(Version);
    }

    void NodeMap::GetDeviceVersion(GenICam::Version_t& Version)
    {
        Version = {0, 0, 0};
        if (Info())
            Info()->GetDeviceVersion(Version);
    }
}
