// A node map that a program creates and fills from a GenICam description (file, text or zip).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "TavGenApi/IDeviceInfo.h"
#include "TavGenApi/INodeMapDyn.h"

namespace Tavrin
{
    namespace GenApi
    {
        class NodeMap : virtual public INodeMap, virtual public IDeviceInfo
        {
        public:
            NodeMap();
            explicit NodeMap(GenICam::gcstring DeviceName);
            NodeMap(const NodeMap&) = delete;
            NodeMap& operator=(const NodeMap&) = delete;
            ~NodeMap() override;

            // Drops the loaded nodes; the map is empty afterwards.
            void Destroy();

            // Each loader replaces what was loaded before. On failure the map is left empty.
            void LoadXMLFromFile(GenICam::gcstring FileName);
            void LoadXMLFromFileInject(GenICam::gcstring TargetFileName, GenICam::gcstring InjectFileName);
            void LoadXMLFromString(const GenICam::gcstring& XMLData);
            void LoadXMLFromStringInject(const GenICam::gcstring& TargetXMLDataconst,
                                         const GenICam::gcstring& InjectXMLData);
            void LoadXMLFromZIPFile(GenICam::gcstring ZipFileName);
            void LoadXMLFromZIPData(const void* zipData, size_t zipSize);
            void GetSupportedSchemaVersions(GenICam::gcstring_vector& SchemaVersions) const;
            void* GetNodeMapHandle() const;
            // Maps are never cached on disk, so there is nothing to clear.
            static bool ClearXMLCache();

            // INodeMap (an unloaded map is empty)
            void GetNodes(NodeList_t& Nodes) const override;
            INode* GetNode(const GenICam::gcstring& key) const override;
            void InvalidateNodes() const override;
            bool Connect(IPort* pPort, const GenICam::gcstring& PortName) const override;
            bool Connect(IPort* pPort) const override;
            GenICam::gcstring GetDeviceName() override;
            void Poll(int64_t ElapsedTime) override;
            uint64_t GetNumNodes() const override;

            // IDeviceInfo
            GenICam::gcstring GetModelName() override;
            GenICam::gcstring GetVendorName() override;
            GenICam::gcstring GetToolTip() override;
            GenICam::gcstring GetStandardNameSpace() override;
            void GetGenApiVersion(GenICam::Version_t& Version, uint16_t& Build) override;
            void GetSchemaVersion(GenICam::Version_t& Version) override;
            void GetDeviceVersion(GenICam::Version_t& Version) override;
            GenICam::gcstring GetProductGuid() override;
            GenICam::gcstring GetVersionGuid() override;

            // The map this object stands for: the one it loaded, or one assigned from outside
            // (which it does not own).
            INodeMap* _Ptr = nullptr;

        private:
            std::shared_ptr<INodeMapDyn> Loadable();
            IDeviceInfo* Info() const;

            GenICam::gcstring m_deviceName;
            std::shared_ptr<INodeMapDyn> m_owned;
            // Serialises replacing the owned map: loads may run on several threads at once.
            std::mutex m_replacing;
        };

        using CNodeMapRef = NodeMap;
    }
}
