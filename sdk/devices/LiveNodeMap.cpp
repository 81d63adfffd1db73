/*
 * Turns a list of LiveFeature descriptions (name, kind, callbacks) into a GenApi node map backed
 * by a virtual port. Describe writes GenICam XML that gives each feature a register slot at its
 * index times 128. Port serves reads and writes on those slots by calling that feature's
 * callbacks, so every node access is computed live. The Live* factories build features of each
 * kind, with booleans and commands carried by integer callbacks.
 */
#include "sdk/devices/internal/LiveNodeMap.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "Tavrin/Exception.h"
#include "sdk/genapi/internal/AravisNodeMap.h"

namespace Tavrin::Detail
{
    namespace
    {
        // Each feature owns one 128-byte slot; integers use its first 8 bytes, strings all 128.
        constexpr int64_t IntegerSize = 8;
        constexpr int64_t StringSize = 128;
        constexpr int64_t Stride = StringSize;

        std::string Escape(const std::string& text)
        {
            std::string out;
            for (char c : text)
                switch (c)
                {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                default: out += c;
                }
            return out;
        }

        std::string Describe(const std::string& deviceName, const std::vector<LiveFeature>& features)
        {
            std::ostringstream xml;
            xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                << "<RegisterDescription ModelName=\"" << Escape(deviceName) << "\" VendorName=\"Tavrin\" "
                << "StandardNameSpace=\"None\" SchemaMajorVersion=\"1\" SchemaMinorVersion=\"1\" "
                << "SchemaSubMinorVersion=\"0\" MajorVersion=\"2\" MinorVersion=\"4\" SubMinorVersion=\"0\" "
                << "ProductGuid=\"00000000-0000-0000-0000-000000000000\" VersionGuid=\"00000000-0000-0000-0000-000000000000\" "
                << "xmlns=\"http://www.genicam.org/GenApi/Version_1_1\">\n  <Category Name=\"Root\" NameSpace=\"Standard\">";
            for (const LiveFeature& f : features)
                xml << "<pFeature>" << f.name << "</pFeature>";
            xml << "</Category>\n";
            // The slot follows the feature's position, e.g. the third feature (i = 2) sits at
            // address 256.
            for (size_t i = 0; i < features.size(); ++i)
            {
                const LiveFeature& f = features[i];
                const int64_t address = static_cast<int64_t>(i) * Stride;
                // A feature is writable exactly when it has an integer setter; commands are always
                // write-only.
                const bool writable = static_cast<bool>(f.setInteger);
                const char* access = f.kind == LiveFeature::Kind::Command ? "WO" : writable ? "RW" : "RO";
                const std::string tip = "<ToolTip>" + Escape(f.toolTip) + "</ToolTip>";
                if (f.kind == LiveFeature::Kind::String)
                {
                    // Strings are always declared read-only; Port::Write would reject them anyway,
                    // having no setter.
                    xml << "  <StringReg Name=\"" << f.name << "\" NameSpace=\"Standard\">" << tip << "<Address>" << address
                        << "</Address><Length>" << StringSize << "</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>\n";
                    continue;
                }
                // Volatile: the value changes without a write, so it must never be cached.
                xml << "  <IntReg Name=\"" << f.name << "Reg\"><Address>" << address << "</Address><Length>" << IntegerSize
                    << "</Length><AccessMode>" << access << "</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable>"
                    << "<Sign>Signed</Sign><Endianess>LittleEndian</Endianess></IntReg>\n";
                switch (f.kind)
                {
                case LiveFeature::Kind::Integer:
                    xml << "  <Integer Name=\"" << f.name << "\" NameSpace=\"Standard\">" << tip << "<pValue>" << f.name
                        << "Reg</pValue></Integer>\n";
                    break;
                case LiveFeature::Kind::Boolean:
                    xml << "  <Boolean Name=\"" << f.name << "\" NameSpace=\"Standard\">" << tip << "<pValue>" << f.name
                        << "Reg</pValue><OnValue>1</OnValue><OffValue>0</OffValue></Boolean>\n";
                    break;
                case LiveFeature::Kind::Command:
                    xml << "  <Command Name=\"" << f.name << "\" NameSpace=\"Standard\">" << tip << "<pValue>" << f.name
                        << "Reg</pValue><CommandValue>1</CommandValue></Command>\n";
                    break;
                case LiveFeature::Kind::Enumeration:
                    xml << "  <Enumeration Name=\"" << f.name << "\" NameSpace=\"Standard\">" << tip;
                    // Each entry's name and integer value become one EnumEntry, in the given
                    // order.
                    for (const auto& [entry, value] : f.entries)
                        xml << "<EnumEntry Name=\"" << entry << "\" NameSpace=\"Standard\"><Value>" << value << "</Value></EnumEntry>";
                    xml << "<pValue>" << f.name << "Reg</pValue></Enumeration>\n";
                    break;
                case LiveFeature::Kind::String: break;
                }
            }
            xml << "  <Port Name=\"Device\" NameSpace=\"Standard\"/>\n</RegisterDescription>\n";
            return xml.str();
        }
    }

    class LiveNodeMap::Port : public GenApi::IPort
    {
    public:
        explicit Port(std::vector<LiveFeature> features) : m_features(std::move(features)) {}

        GenApi::EAccessMode GetAccessMode() const override { return GenApi::RW; }

        // A missing getter reads as an empty string or 0. A string is zero-filled and truncated to
        // length-1 bytes, so it always ends in NUL: a 200-character value read at length 128
        // yields 127 characters.
        void Read(void* buffer, int64_t address, int64_t length) override
        {
            const LiveFeature& f = At(address, length);
            if (f.kind == LiveFeature::Kind::String)
            {
                const std::string value = f.getString ? f.getString() : std::string();
                std::memset(buffer, 0, length);
                std::memcpy(buffer, value.data(), std::min<size_t>(value.size(), length - 1));
                return;
            }
            const int64_t value = f.getInteger ? f.getInteger() : 0;
            std::memset(buffer, 0, length);
            std::memcpy(buffer, &value, std::min<int64_t>(length, IntegerSize));
        }

        // A feature without a setter throws GENICAM_ERR_ACCESS; at most 8 bytes of the buffer are
        // used.
        void Write(const void* buffer, int64_t address, int64_t length) override
        {
            const LiveFeature& f = At(address, length);
            if (!f.setInteger)
                TAVRIN_THROW(GENICAM_ERR_ACCESS, "Feature '" + f.name + "' is read-only.");
            int64_t value = 0;
            std::memcpy(&value, buffer, std::min<int64_t>(length, IntegerSize));
            f.setInteger(value);
        }

    private:
        // The access must stay inside one feature's slot: address 130 with length 8 is feature 1
        // at offset 2 and passes, while address 125 with length 8 ends at 133 and throws.
        const LiveFeature& At(int64_t address, int64_t length) const
        {
            const int64_t index = address / Stride;
            if (address < 0 || index >= static_cast<int64_t>(m_features.size()) || address % Stride + length > Stride)
                TAVRIN_THROW(GENICAM_ERR_ACCESS, "No transport-layer register at address " + std::to_string(address) + ".");
            return m_features[index];
        }

        std::vector<LiveFeature> m_features;
    };

    // The XML is built before the features are moved into the port, since Describe reads them.
    LiveNodeMap::LiveNodeMap(std::string deviceName, std::vector<LiveFeature> features)
    {
        const std::string xml = Describe(deviceName, features);
        m_port = std::make_unique<Port>(std::move(features));
        m_map = GenApi::Internal::CreateNodeMapFromXml(xml, *m_port, deviceName);
    }

    LiveNodeMap::~LiveNodeMap()
    {
        m_map.reset(); // before the port it reads through
    }

    GenApi::INodeMap& LiveNodeMap::Map() const { return *m_map; }

    LiveFeature LiveInteger(std::string name, std::function<int64_t()> get, std::function<void(int64_t)> set)
    {
        return {std::move(name), LiveFeature::Kind::Integer, std::move(get), {}, std::move(set), {}, {}};
    }

    // Any non-zero write sets true, and reads give 0 or 1; without `set` the boolean is read-only.
    LiveFeature LiveBoolean(std::string name, std::function<bool()> get, std::function<void(bool)> set)
    {
        std::function<void(int64_t)> setter;
        if (set)
            setter = [set = std::move(set)](int64_t v) { set(v != 0); };
        return {std::move(name), LiveFeature::Kind::Boolean, [get = std::move(get)] { return int64_t{get()}; }, {},
                std::move(setter), {}, {}};
    }

    LiveFeature LiveString(std::string name, std::function<std::string()> get)
    {
        return {std::move(name), LiveFeature::Kind::String, {}, std::move(get), {}, {}, {}};
    }

    LiveFeature LiveEnumeration(std::string name, std::vector<std::pair<std::string, int64_t>> entries,
                                std::function<int64_t()> get, std::function<void(int64_t)> set)
    {
        return {std::move(name), LiveFeature::Kind::Enumeration, std::move(get), {}, std::move(set), std::move(entries), {}};
    }

    // A command always reads 0, and writing any value runs it.
    LiveFeature LiveCommand(std::string name, std::function<void()> execute)
    {
        return {std::move(name), LiveFeature::Kind::Command, [] { return int64_t{0}; }, {},
                [execute = std::move(execute)](int64_t) { execute(); }, {}, {}};
    }
}
