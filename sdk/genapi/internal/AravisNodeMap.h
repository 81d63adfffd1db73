// Node maps over Aravis's GenICam engine, for the SDK's own device and transport-layer code.
#pragma once

#include "sdk/genapi/internal/Tracked.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "TavGenApi/IDeviceInfo.h"
#include "TavGenApi/INodeMapDyn.h"
#include "TavGenApi/IPort.h"

typedef struct _ArvDevice ArvDevice;
typedef struct _ArvGc ArvGc;

namespace Tavrin::GenApi::Internal
{
    class NodeMapCore;

    struct NodeMapOptions
    {
        // Let Aravis cache register values (write-through registers are then never re-read).
        bool registerCache = false;
        // Serve repeated reads of numeric, boolean and enumeration nodes from the nodes' own
        // cache by GenApi's caching rules (CachedValue.h); off, every read enters Aravis.
        bool valueCache = true;
    };

    // A GenICam node map. All node access is serialised by one recursive mutex per map.
    class AravisNodeMap : virtual public INodeMapDyn, virtual public IDeviceInfo, public Tracked
    {
    public:
        // An empty map; load it with the INodeMapDyn operations. Its registers are served by
        // an internal memory port until Connect gives it another.
        explicit AravisNodeMap(std::string deviceName = "Device", NodeMapOptions options = {});
        ~AravisNodeMap() override;
        AravisNodeMap(const AravisNodeMap&) = delete;
        AravisNodeMap& operator=(const AravisNodeMap&) = delete;

        // INodeMap
        void GetNodes(NodeList_t& Nodes) const override;
        INode* GetNode(const GenICam::gcstring& Name) const override;
        void InvalidateNodes() const override;
        bool Connect(IPort* pPort, const GenICam::gcstring& PortName) const override;
        bool Connect(IPort* pPort) const override;
        GenICam::gcstring GetDeviceName() override;
        void Poll(int64_t ElapsedTime) override;
        // Calls the callbacks of the data nodes of an event that arrived (NodeMapCore::NotifyEventData).
        void NotifyEventData(const char* eventName) const;
        uint64_t GetNumNodes() const override;

        // INodeMapDyn
        void LoadXMLFromFile(const GenICam::gcstring& FileName) override;
        void LoadXMLFromFileInject(const GenICam::gcstring& TargetFileName, const GenICam::gcstring& InjectFileName) override;
        void LoadXMLFromString(const GenICam::gcstring& XMLData) override;
        void LoadXMLFromStringInject(const GenICam::gcstring& TargetXMLData, const GenICam::gcstring& InjectXMLData) override;
        void LoadXMLFromZIPFile(const GenICam::gcstring& ZipFileName) override;
        void LoadXMLFromZIPData(const void* zipData, size_t zipSize) override;
        void PreprocessXMLFromFile(const GenICam::gcstring& XMLFileName, const GenICam::gcstring& StyleSheetFileName,
                                   const GenICam::gcstring& OutputFileName, const uint32_t XMLValidation = 0) override;
        void PreprocessXMLFromZIPFile(const GenICam::gcstring& ZIPFileName, const GenICam::gcstring& StyleSheetFileName,
                                      const GenICam::gcstring& OutputFileName, const uint32_t XMLValidation = 0) override;
        void MergeXMLFiles(const GenICam::gcstring& TargetFileName, const GenICam::gcstring& InjectedFileName,
                           const GenICam::gcstring& OutputFileName) override;
        void ExtractIndependentSubtree(const GenICam::gcstring& XMLData, const GenICam::gcstring& InjectXMLData,
                                       const GenICam::gcstring& SubTreeRootNodeName,
                                       GenICam::gcstring& ExtractedSubtree) override;
        void GetSupportedSchemaVersions(GenICam::gcstring_vector& SchemaVersions) const override;
        void ClearAllNodes() override;

        // IDeviceInfo (from the description's RegisterDescription element)
        GenICam::gcstring GetModelName() override;
        GenICam::gcstring GetVendorName() override;
        GenICam::gcstring GetToolTip() override;
        GenICam::gcstring GetStandardNameSpace() override;
        void GetGenApiVersion(GenICam::Version_t& Version, uint16_t& Build) override;
        void GetSchemaVersion(GenICam::Version_t& Version) override;
        void GetDeviceVersion(GenICam::Version_t& Version) override;
        GenICam::gcstring GetProductGuid() override;
        GenICam::gcstring GetVersionGuid() override;

        // Loads the device's own GenICam (arv_device_get_genicam); the map keeps a reference
        // to the device, and its registers are the device's.
        void LoadFromDevice(ArvDevice* device);
        // Hold it to make several node operations one atomic step.
        std::recursive_mutex& Mutex() const;
        // The engine behind the map (null before loading), for measurements and tests.
        ArvGc* Genicam() const;
        // Until the map is destroyed.
        std::weak_ptr<const void> Lifetime() const noexcept override { return m_lifetime; }
        NodeMapCore& Core() const { return *m_core; }

    private:
        std::shared_ptr<NodeMapCore> m_core;
        std::shared_ptr<const char> m_lifetime = std::make_shared<const char>();
    };

    // A node map over the device's own GenICam description.
    std::unique_ptr<AravisNodeMap> CreateNodeMapForDevice(ArvDevice* device, const std::string& deviceName = "Device",
                                                          NodeMapOptions options = {});
    // A node map from a GenICam description whose registers port serves (the port is not
    // owned and must outlive the map, or be replaced with Connect first).
    std::unique_ptr<AravisNodeMap> CreateNodeMapFromXml(std::string_view xml, IPort& port,
                                                        const std::string& deviceName = "Device",
                                                        NodeMapOptions options = {});
}
