/*
 * Implements GenApi's node map by forwarding node lookup, invalidation, port connection, polling
 * and header queries to a shared NodeMapCore, and adds the description loaders and preprocessing
 * entry points. A description comes from a file, a string, a zipped file or zip bytes, and every
 * loader ends in the core's LoadXml. Injection first merges a second description into the target
 * through XmlDescription. The preprocess and merge methods write the resulting XML to an output
 * file instead of loading it. The two factories at the end build a map from a live Aravis device,
 * or from XML bound to a caller's port.
 */
#include "sdk/genapi/internal/AravisNodeMap.h"

#include <fstream>
#include <sstream>

#include "sdk/genapi/internal/NodeMapCore.h"
#include "sdk/genapi/internal/PortDevice.h"
#include "Tavrin/Exception.h"
#include "sdk/genapi/internal/XmlDescription.h"
#include "sdk/genapi/internal/ZipDescription.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // Reads the whole file as bytes. A file that cannot be opened throws as an invalid
        // argument, and a stream failure while reading throws as a run-time error.
        std::string ReadFile(const std::string& path)
        {
            std::ifstream file(path, std::ios::binary);
            if (!file)
                TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Cannot open the file '" + path + "'");
            std::ostringstream content;
            content << file.rdbuf();
            if (file.bad())
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "Cannot read the file '" + path + "'");
            // Calling str() on an rvalue stream moves its buffer out instead of copying it.
            return std::move(content).str();
        }

        void WriteFile(const std::string& path, const std::string& content)
        {
            // trunc replaces any earlier content; a failure to open or to write the whole string
            // throws.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            if (!file || !file.write(content.data(), static_cast<std::streamsize>(content.size())))
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "Cannot write the file '" + path + "'");
        }

        // Parses both descriptions, merges the inject into the target and serializes the result;
        // the two injecting loaders and MergeXMLFiles all share this path.
        std::string Injected(const std::string& target, const std::string& inject)
        {
            XmlDescription description(target);
            description.Inject(XmlDescription(inject));
            return description.ToString();
        }
    }

    // The core gets a reference back to this map along with the device name and options.
    AravisNodeMap::AravisNodeMap(std::string deviceName, NodeMapOptions options)
        : m_core(std::make_shared<NodeMapCore>(*this, std::move(deviceName), options))
    {
    }

    AravisNodeMap::~AravisNodeMap() = default;

    void AravisNodeMap::GetNodes(NodeList_t& Nodes) const { m_core->AllNodes(Nodes); }

    INode* AravisNodeMap::GetNode(const GenICam::gcstring& Name) const { return m_core->Find(Name.str()); }

    void AravisNodeMap::InvalidateNodes() const { m_core->InvalidateAll(); }

    bool AravisNodeMap::Connect(IPort* pPort, const GenICam::gcstring& PortName) const
    {
        return m_core->Connect(pPort, PortName.str());
    }

    // Without a port name, the port is bound under "Device".
    bool AravisNodeMap::Connect(IPort* pPort) const { return m_core->Connect(pPort, "Device"); }

    GenICam::gcstring AravisNodeMap::GetDeviceName() { return m_core->DeviceName(); }

    void AravisNodeMap::Poll(int64_t ElapsedTime) { m_core->Poll(ElapsedTime); }
    void AravisNodeMap::NotifyEventData(const char* eventName) const { m_core->NotifyEventData(eventName); }

    uint64_t AravisNodeMap::GetNumNodes() const { return m_core->NodeCount(); }

    void AravisNodeMap::LoadXMLFromFile(const GenICam::gcstring& FileName) { m_core->LoadXml(ReadFile(FileName)); }

    void AravisNodeMap::LoadXMLFromFileInject(const GenICam::gcstring& TargetFileName,
                                              const GenICam::gcstring& InjectFileName)
    {
        // Both files are read before any parsing, so a missing inject file fails before the target
        // is parsed.
        m_core->LoadXml(Injected(ReadFile(TargetFileName), ReadFile(InjectFileName)));
    }

    void AravisNodeMap::LoadXMLFromString(const GenICam::gcstring& XMLData) { m_core->LoadXml(XMLData.str()); }

    void AravisNodeMap::LoadXMLFromStringInject(const GenICam::gcstring& TargetXMLData,
                                                const GenICam::gcstring& InjectXMLData)
    {
        m_core->LoadXml(Injected(TargetXMLData, InjectXMLData));
    }

    // The zip file is read whole into memory, and XmlFromZip then takes the description out of
    // those bytes.
    void AravisNodeMap::LoadXMLFromZIPFile(const GenICam::gcstring& ZipFileName)
    {
        const std::string zip = ReadFile(ZipFileName);
        m_core->LoadXml(XmlFromZip(zip.data(), zip.size()));
    }

    void AravisNodeMap::LoadXMLFromZIPData(const void* zipData, size_t zipSize)
    {
        m_core->LoadXml(XmlFromZip(zipData, zipSize));
    }

    void AravisNodeMap::PreprocessXMLFromFile(const GenICam::gcstring& XMLFileName,
                                              const GenICam::gcstring& StyleSheetFileName,
                                              const GenICam::gcstring& OutputFileName, const uint32_t)
    {
        // XSL style sheets are rejected and the trailing flags argument is ignored, so the output
        // is only the description parsed and re-serialized by XmlDescription.
        if (!StyleSheetFileName.empty())
            TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "XSL style sheets are not supported");
        WriteFile(OutputFileName, XmlDescription(ReadFile(XMLFileName)).ToString());
    }

    void AravisNodeMap::PreprocessXMLFromZIPFile(const GenICam::gcstring& ZIPFileName,
                                                 const GenICam::gcstring& StyleSheetFileName,
                                                 const GenICam::gcstring& OutputFileName, const uint32_t)
    {
        if (!StyleSheetFileName.empty())
            TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "XSL style sheets are not supported");
        const std::string zip = ReadFile(ZIPFileName);
        WriteFile(OutputFileName, XmlDescription(XmlFromZip(zip.data(), zip.size())).ToString());
    }

    void AravisNodeMap::MergeXMLFiles(const GenICam::gcstring& TargetFileName,
                                      const GenICam::gcstring& InjectedFileName,
                                      const GenICam::gcstring& OutputFileName)
    {
        WriteFile(OutputFileName, Injected(ReadFile(TargetFileName), ReadFile(InjectedFileName)));
    }

    void AravisNodeMap::ExtractIndependentSubtree(const GenICam::gcstring& XMLData,
                                                  const GenICam::gcstring& InjectXMLData,
                                                  const GenICam::gcstring& SubTreeRootNodeName,
                                                  GenICam::gcstring& ExtractedSubtree)
    {
        XmlDescription description(XMLData.str());
        // The inject is optional: with empty InjectXMLData the subtree is extracted from the
        // target alone.
        if (!InjectXMLData.empty())
            description.Inject(XmlDescription(InjectXMLData.str()));
        ExtractedSubtree = description.ExtractSubtree(SubTreeRootNodeName);
    }

    void AravisNodeMap::GetSupportedSchemaVersions(GenICam::gcstring_vector& SchemaVersions) const
    {
        // Reports the same two schema versions whatever description is loaded.
        SchemaVersions.assign({"1.0", "1.1"});
    }

    void AravisNodeMap::ClearAllNodes() { m_core->Clear(); }

    GenICam::gcstring AravisNodeMap::GetModelName() { return m_core->Header().modelName; }
    GenICam::gcstring AravisNodeMap::GetVendorName() { return m_core->Header().vendorName; }
    GenICam::gcstring AravisNodeMap::GetToolTip() { return m_core->Header().toolTip; }
    GenICam::gcstring AravisNodeMap::GetStandardNameSpace() { return m_core->Header().standardNameSpace; }
    GenICam::gcstring AravisNodeMap::GetProductGuid() { return m_core->Header().productGuid; }
    GenICam::gcstring AravisNodeMap::GetVersionGuid() { return m_core->Header().versionGuid; }
    void AravisNodeMap::GetSchemaVersion(GenICam::Version_t& Version) { Version = m_core->Header().schemaVersion; }
    void AravisNodeMap::GetDeviceVersion(GenICam::Version_t& Version) { Version = m_core->Header().deviceVersion; }

    void AravisNodeMap::GetGenApiVersion(GenICam::Version_t& Version, uint16_t& Build)
    {
        // The SDK's own version stands in the GenApi version, with its tweak number as the build.
        Version = {TAVRIN_VERSION_MAJOR, TAVRIN_VERSION_MINOR, TAVRIN_VERSION_PATCH};
        Build = TAVRIN_VERSION_TWEAK;
    }

    void AravisNodeMap::LoadFromDevice(ArvDevice* device) { m_core->LoadDevice(device); }

    // The same recursive mutex the node classes lock, so a caller can hold it across several node
    // calls.
    std::recursive_mutex& AravisNodeMap::Mutex() const { return m_core->mutex; }

    ArvGc* AravisNodeMap::Genicam() const { return m_core->Genicam(); }

    std::unique_ptr<AravisNodeMap> CreateNodeMapForDevice(ArvDevice* device, const std::string& deviceName,
                                                          NodeMapOptions options)
    {
        auto map = std::make_unique<AravisNodeMap>(deviceName, options);
        // Loading happens right after construction, so the returned map already holds the device's
        // description.
        map->LoadFromDevice(device);
        return map;
    }

    std::unique_ptr<AravisNodeMap> CreateNodeMapFromXml(std::string_view xml, IPort& port,
                                                        const std::string& deviceName, NodeMapOptions options)
    {
        auto map = std::make_unique<AravisNodeMap>(deviceName, options);
        // The port is handed to the core before the XML is loaded.
        map->Core().UsePort(&port);
        map->Core().LoadXml(xml);
        return map;
    }
}
