// A GenICam description as a checked XML document: what Aravis does not keep (the header,
// properties it does not parse, aliases) and the document operations (inject, extract).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TavGenApi/GCTypes.h"

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace Tavrin::GenApi::Internal
{
    struct NodeProperty
    {
        std::string name;       // element tag, e.g. "pValue", "ToolTip"
        std::string value;      // its text
        std::string attributes; // "Key=Value" pairs joined by blanks, e.g. "Name=X"
    };

    struct NodeDescription
    {
        std::string kind; // element tag, e.g. "Integer"
        std::string name;
        std::string nameSpace;
        std::vector<NodeProperty> properties;

        // The first property of that name, or null.
        const NodeProperty* Find(std::string_view property) const;
    };

    struct DescriptionHeader
    {
        std::string modelName, vendorName, toolTip, standardNameSpace, productGuid, versionGuid;
        GenICam::Version_t schemaVersion{0, 0, 0};
        GenICam::Version_t deviceVersion{0, 0, 0};
    };

    class XmlDescription
    {
    public:
        // Parses the document; throws Tavrin::Exception unless it is well-formed XML with a
        // RegisterDescription root of a schema version we read. Nodes that cannot work (a
        // register without its port, address or length, a formula without its formula, with
        // checkLinks a link to an unknown node) are not refused: Faults() names them.
        explicit XmlDescription(std::string_view xml, bool checkLinks = true);
        ~XmlDescription();
        XmlDescription(XmlDescription&&) noexcept;

        // Adds the nodes of other, replacing nodes of the same name.
        void Inject(const XmlDescription& other);
        // The description of the node named root and everything it links to.
        std::string ExtractSubtree(const std::string& root) const;
        std::string ToString() const;
        // The text to give Aravis: the document itself, or, when it has nodes of the IEEE 1394
        // kinds Aravis does not know (ConfRom, TextDesc, IntKey, SmartFeature, AdvFeatureLock),
        // a copy in which each is a stand-in Integer or String of the same name, so that it
        // exists as a node (reported as not implemented) instead of disappearing.
        // The nodes named in inert lose their links and lengths in that copy, so that Aravis
        // never evaluates through them.
        std::string ForAravis(std::string_view original, const std::set<std::string, std::less<>>& inert = {}) const;

        // Node name -> what keeps that node from working ("has no pPort").
        using Faults = std::map<std::string, std::string, std::less<>>;
        const Faults& NodeFaults() const noexcept { return m_faults; }

        DescriptionHeader Header() const;
        // Every node (enumeration entries under "EnumEntry_<Enumeration>_<Entry>").
        std::map<std::string, NodeDescription> Nodes() const;

    private:
        void Index();
        void CheckLinks();

        struct DocDeleter
        {
            void operator()(xmlDoc* doc) const;
        };
        std::unique_ptr<xmlDoc, DocDeleter> m_doc;
        std::map<std::string, xmlNode*> m_nodes; // top-level node elements by name
        Faults m_faults;
        bool m_checkLinks = true;
    };

    // Whether an element tag names a link to another node (pValue, pFeature, pIsLocked ...).
    bool IsLinkProperty(std::string_view tag);

    // Whether nodes of this kind are IEEE 1394 configuration-ROM and smart-feature nodes,
    // which no transport of this SDK implements.
    bool IsIeee1394Kind(std::string_view kind);
}
