/*
 * Parses a GenICam register description with libxml2, indexes its named nodes, and records schema
 * faults per node so that nodes are kept from use before Aravis meets them. The constructor
 * validates the document and calls Index, which fills m_nodes (name to element) and m_faults (name
 * to message); CheckLinks optionally adds faults for unknown link targets. ForAravis rewrites a
 * copy for the engine, Inject splices in another description's nodes, ExtractSubtree copies out a
 * node with all it links to, and Header, Nodes and ToString report. m_nodes points into m_doc, so
 * every edit must be followed by Index.
 */
#include "sdk/genapi/internal/XmlDescription.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <set>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // The name is owned by libxml, so the view is valid only while the node exists.
        std::string_view Tag(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

        std::string Attribute(const xmlNode* node, const char* name)
        {
            // xmlGetProp returns a copy that must be freed. A missing attribute also comes back as
            // an empty string, so the two cases look alike to callers.
            xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
            if (!value)
                return {};
            std::string text(reinterpret_cast<const char*>(value));
            xmlFree(value);
            return text;
        }

        std::string Text(const xmlNode* node)
        {
            // xmlNodeGetContent joins the text of all descendants; the result is copied, freed and
            // trimmed of outer whitespace.
            xmlChar* value = xmlNodeGetContent(node);
            if (!value)
                return {};
            std::string text(reinterpret_cast<const char*>(value));
            xmlFree(value);
            const auto first = text.find_first_not_of(" \t\r\n");
            if (first == std::string::npos)
                return {};
            return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
        }

        bool IsElement(const xmlNode* node) { return node->type == XML_ELEMENT_NODE; }

        template <class Visit>
        void ForEachElement(const xmlNode* parent, Visit visit)
        {
            for (xmlNode* child = parent->children; child; child = child->next)
                if (IsElement(child))
                    visit(child);
        }

        // The element tags of the schema that declare nodes. Most sit under the root or inside
        // Group elements; a StructReg (which has no name of its own) holds its StructEntry nodes,
        // and a register may give its address as a named IntSwissKnife inside it.
        bool IsNodeKind(std::string_view tag)
        {
            static const std::set<std::string_view> kinds = {
                "Node",         "Category",   "Integer",      "IntReg",        "MaskedIntReg", "IntConverter",
                "IntSwissKnife", "Float",     "FloatReg",     "Converter",     "SwissKnife",   "Boolean",
                "Command",      "Enumeration", "String",      "StringReg",     "Register",     "StructReg",
                "StructEntry",  "Port",       "ConfRom",      "TextDesc",      "IntKey",       "AdvFeatureLock",
                "SmartFeature",
            };
            return kinds.count(tag) != 0;
        }

        bool HasName(const xmlNode* element) { return xmlHasProp(element, reinterpret_cast<const xmlChar*>("Name")); }

        // Visits every named node element, outer ones before the nodes nested in them
        // (enumeration entries are part of their enumeration and not visited).
        template <class Visit>
        void ForEachNodeElement(const xmlNode* parent, Visit visit)
        {
            ForEachElement(parent, [&](xmlNode* child) {
                const std::string_view tag = Tag(child);
                // A Group only groups: its children are searched, but the Group itself is never
                // visited.
                if (tag == "Group")
                    ForEachNodeElement(child, visit);
                else if (IsNodeKind(tag))
                {
                    // An unnamed node element, such as a StructReg, is not visited, but the nodes
                    // nested in it still are.
                    if (HasName(child))
                        visit(child);
                    ForEachNodeElement(child, visit);
                }
            });
        }

        // The element a nested node is part of (itself for a node under the root or a Group).
        const xmlNode* OutermostNode(const xmlNode* element)
        {
            // Climbs while the parent is a node-kind element and stops at the root, a Group or any
            // other element. A StructEntry inside a StructReg inside a Group returns the
            // StructReg.
            for (const xmlNode* parent = element->parent; parent && parent->type == XML_ELEMENT_NODE &&
                                                           IsNodeKind(Tag(parent));
                 parent = parent->parent)
                element = parent;
            return element;
        }

        // Aravis allocates a register's Length in one piece on first access, so a nonsensical
        // Length must keep the node from use before it gets there.
        void CheckRegisterLength(const xmlNode* element, std::string& fault)
        {
            const std::string_view kind = Tag(element);
            // Integer and float registers may span at most 8 bytes; StringReg and Register may
            // span up to 1 << 26 bytes.
            const bool integer = kind == "IntReg" || kind == "MaskedIntReg" || kind == "FloatReg" || kind == "StructReg";
            if (!integer && kind != "StringReg" && kind != "Register")
                return;
            const long long limit = integer ? 8 : 1ll << 26;
            ForEachElement(element, [&](xmlNode* child) {
                if (Tag(child) != "Length")
                    return;
                const std::string text = Text(child);
                char* end = nullptr;
                errno = 0;
                const long long length = std::strtoll(text.c_str(), &end, 0);
                // Only the first fault is kept. A Length given through pLength has no Length child
                // and is not checked here.
                if ((text.empty() || *end != '\0' || errno != 0 || length < 1 || length > limit) && fault.empty())
                    fault = "has the invalid Length '" + text + "' (1 to " + std::to_string(limit) + " bytes)";
            });
        }

        // The elements the schema requires of each kind, as alternatives: a node without them
        // is kept from use here rather than found out by Aravis on first use.
        void CheckRequiredElements(const xmlNode* element, std::string& fault)
        {
            using Alternatives = std::initializer_list<std::string_view>;
            const std::string_view kind = Tag(element);
            auto require = [&](Alternatives alternatives) {
                bool found = false;
                ForEachElement(element, [&](xmlNode* child) {
                    // A requirement is met if any child carries one of the alternative tags.
                    found = found || std::find(alternatives.begin(), alternatives.end(), Tag(child)) != alternatives.end();
                });
                if (found || !fault.empty())
                    return;
                std::string names;
                for (std::string_view alternative : alternatives)
                    names += (names.empty() ? "" : " or ") + std::string(alternative);
                // Only the first unmet requirement is reported. An IntReg with no address element
                // gets "has no Address or pAddress or IntSwissKnife or pIndex".
                fault = "has no " + names;
            };
            const bool isRegister = kind == "IntReg" || kind == "MaskedIntReg" || kind == "FloatReg" ||
                                    kind == "StringReg" || kind == "Register" || kind == "StructReg";
            if (isRegister)
            {
                require({"Address", "pAddress", "IntSwissKnife", "pIndex"});
                require({"Length", "pLength"});
                require({"pPort"});
            }
            // These kind checks come in addition to the register checks above, so a MaskedIntReg
            // can fail on either set.
            if (kind == "MaskedIntReg")
                require({"Bit", "LSB", "MSB"});
            else if (kind == "StructEntry")
                require({"Bit", "LSB", "MSB"});
            else if (kind == "IntSwissKnife" || kind == "SwissKnife")
                require({"Formula"});
            else if (kind == "Converter" || kind == "IntConverter")
            {
                require({"FormulaTo"});
                require({"FormulaFrom"});
                require({"pValue"});
            }
            else if (kind == "Integer" || kind == "Float")
                require({"Value", "pValue", "pValueCopy", "pIndex"});
            else if (kind == "Boolean" || kind == "Enumeration")
                require({"Value", "pValue"});
            else if (kind == "String")
                require({"Value", "pValue"});
            else if (kind == "Command")
            {
                require({"pValue", "Value"});
                require({"CommandValue", "pCommandValue"});
            }
            else if (kind == "EnumEntry")
                require({"Value"});
        }

        uint16_t VersionPart(const xmlNode* root, const char* name)
        {
            const std::string text = Attribute(root, name);
            // A missing attribute reads as 0; otherwise the leading decimal digits are read.
            return text.empty() ? 0 : static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
        }

        NodeDescription Describe(const xmlNode* element, std::string name)
        {
            NodeDescription node;
            node.kind = Tag(element);
            node.name = std::move(name);
            node.nameSpace = Attribute(element, "NameSpace");
            ForEachElement(element, [&](xmlNode* child) {
                // Nested nodes and entries are described on their own, so only the element's plain
                // properties are recorded here. Each property's attributes become a
                // space-separated name=value list.
                if (Tag(child) == "EnumEntry" || IsNodeKind(Tag(child)))
                    return;
                NodeProperty property{std::string(Tag(child)), Text(child), {}};
                for (xmlAttr* attribute = child->properties; attribute; attribute = attribute->next)
                {
                    if (!property.attributes.empty())
                        property.attributes += ' ';
                    property.attributes += reinterpret_cast<const char*>(attribute->name);
                    property.attributes += '=' + Attribute(child, reinterpret_cast<const char*>(attribute->name));
                }
                node.properties.push_back(std::move(property));
            });
            return node;
        }

        std::string Serialize(xmlDoc* doc)
        {
            xmlChar* text = nullptr;
            int size = 0;
            // The 1 asks for indented output. On failure text stays null, which the next line
            // turns into an exception.
            xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
            if (!text)
                TAVRIN_THROW(GENICAM_ERR_BAD_ALLOCATION, "Cannot serialise the GenICam description");
            // Uses the reported size rather than searching for a terminator.
            std::string result(reinterpret_cast<const char*>(text), size);
            xmlFree(text);
            return result;
        }
    }

    bool IsLinkProperty(std::string_view tag)
    {
        // A link is a tag of 'p' followed by an uppercase letter, such as pValue or pPort, but not
        // "port" and not "p".
        return tag.size() > 1 && tag[0] == 'p' && tag[1] >= 'A' && tag[1] <= 'Z';
    }

    bool IsIeee1394Kind(std::string_view kind)
    {
        return kind == "ConfRom" || kind == "TextDesc" || kind == "IntKey" || kind == "SmartFeature" ||
               kind == "AdvFeatureLock";
    }

    // Returns the original text untouched when nothing needs rewriting. Otherwise it edits a deep
    // copy, so m_doc and the pointers in m_nodes stay on the unchanged tree. inert names nodes, or
    // entries as EnumEntry_<node>_<entry> (the key Index uses for entry faults), whose links and
    // Length are stripped.
    std::string XmlDescription::ForAravis(std::string_view original, const std::set<std::string, std::less<>>& inert) const
    {
        std::vector<xmlNode*> standIns, inertElements;
        for (const auto& [name, element] : m_nodes)
        {
            if (IsIeee1394Kind(Tag(element)))
                standIns.push_back(element);
            if (inert.count(name))
                inertElements.push_back(element);
            ForEachElement(element, [&, &name = name](xmlNode* child) {
                if (Tag(child) == "EnumEntry" && inert.count("EnumEntry_" + name + "_" + Attribute(child, "Name")))
                    inertElements.push_back(child);
            });
        }
        if (standIns.empty() && inertElements.empty())
            return std::string(original);
        // The 1 asks for a recursive copy of the whole document.
        std::unique_ptr<xmlDoc, DocDeleter> copy(xmlCopyDoc(m_doc.get(), 1));
        if (!copy)
            TAVRIN_THROW(GENICAM_ERR_BAD_ALLOCATION, "Cannot copy the GenICam description");
        // The same nodes by position in the copy.
        std::vector<xmlNode*> originals, copies;
        std::function<void(xmlNode*, std::vector<xmlNode*>&)> collect = [&](xmlNode* parent, std::vector<xmlNode*>& into) {
            for (xmlNode* child = parent->children; child; child = child->next)
                if (IsElement(child))
                {
                    into.push_back(child);
                    collect(child, into);
                }
        };
        // Both trees are walked in the same document order, so the nth element of one is the nth
        // element of the other, as long as neither has been edited yet.
        collect(xmlDocGetRootElement(m_doc.get()), originals);
        collect(xmlDocGetRootElement(copy.get()), copies);
        auto copyOf = [&](const xmlNode* element) {
            // Each lookup is a linear search over every element of the document.
            return copies[static_cast<size_t>(std::find(originals.begin(), originals.end(), element) - originals.begin())];
        };
        // Drops the children of node for which drop is true.
        auto prune = [](xmlNode* node, auto drop) {
            for (xmlNode* child = node->children; child;)
            {
                xmlNode* next = child->next;
                // Non-element children get an empty tag. The first predicate below drops them, and
                // the second keeps them.
                if (drop(IsElement(child) ? Tag(child) : std::string_view()))
                {
                    // The node is unlinked before it is freed so that the parent's child list
                    // stays intact.
                    xmlUnlinkNode(child);
                    xmlFreeNode(child);
                }
                child = next;
            }
        };
        // Copies are taken before any is changed: pruning shifts nothing, but renaming must not
        // make a stand-in's children count twice.
        std::vector<xmlNode*> inertCopies;
        for (xmlNode* element : inertElements)
            inertCopies.push_back(copyOf(element));
        for (xmlNode* element : standIns)
        {
            xmlNode* node = copyOf(element);
            const bool text = Tag(node) == "TextDesc";
            // Keep what describes the node; drop what only a 1394 parser reads.
            prune(node, [](std::string_view tag) {
                return tag != "ToolTip" && tag != "Description" && tag != "DisplayName" && tag != "Visibility";
            });
            // TextDesc becomes a String and the other IEEE 1394 kinds become Integers. After
            // pruning only their descriptive children remain, plus this new constant Value.
            xmlNodeSetName(node, reinterpret_cast<const xmlChar*>(text ? "String" : "Integer"));
            xmlNewChild(node, nullptr, reinterpret_cast<const xmlChar*>("Value"), reinterpret_cast<const xmlChar*>(text ? "" : "0"));
        }
        for (xmlNode* node : inertCopies)
            prune(node, [](std::string_view tag) { return IsLinkProperty(tag) || tag == "Length"; });
        return Serialize(copy.get());
    }

    const NodeProperty* NodeDescription::Find(std::string_view property) const
    {
        // Returns the first property with that tag, or null; later repeats of the tag are never
        // returned.
        for (const auto& p : properties)
            if (p.name == property)
                return &p;
        return nullptr;
    }

    void XmlDescription::DocDeleter::operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }

    XmlDescription::XmlDescription(std::string_view xml, bool checkLinks)
    {
        if (xml.empty())
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "The GenICam description is empty");
        // The size limit exists because xmlCtxtReadMemory takes its length as an int.
        if (xml.size() > static_cast<size_t>(INT32_MAX))
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "The GenICam description is too large");
        xmlParserCtxtPtr context = xmlNewParserCtxt();
        if (!context)
            TAVRIN_THROW(GENICAM_ERR_BAD_ALLOCATION, "Cannot create an XML parser");
        // No network access and no entity expansion from outside the document.
        xmlDoc* doc = xmlCtxtReadMemory(context, xml.data(), static_cast<int>(xml.size()), "description.xml", nullptr,
                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
        std::string parseError;
        if (!doc)
        {
            // The error belongs to the context, so its text is copied before the context is freed
            // below.
            const xmlError* error = xmlCtxtGetLastError(context);
            parseError = error && error->message ? error->message : "unknown error";
            while (!parseError.empty() && (parseError.back() == '\n' || parseError.back() == ' '))
                parseError.pop_back();
            parseError += " (line " + std::to_string(error ? error->line : 0) + ")";
        }
        xmlFreeParserCtxt(context);
        if (!doc)
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The GenICam description is not well-formed XML: " + parseError);
        // From here m_doc owns the document, so the checks that follow free it if they throw.
        m_doc.reset(doc);
        // GenICam descriptions have no use for a DTD, and the engine parses the text again with
        // its own parser: entity definitions are refused rather than trusted to either.
        if (doc->intSubset || doc->extSubset)
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The GenICam description has a document type declaration");
        const xmlNode* root = xmlDocGetRootElement(doc);
        if (!root || Tag(root) != "RegisterDescription")
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The GenICam description has no RegisterDescription root element");
        // Only the major version is checked: any 1.x passes, and a missing attribute reads as 0
        // and passes too.
        if (const uint16_t major = VersionPart(root, "SchemaMajorVersion"); major > 1)
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The GenICam description has the schema version " + std::to_string(major) +
                                                   "." + std::to_string(VersionPart(root, "SchemaMinorVersion")) +
                                                   ", which this SDK cannot read (1.0 and 1.1)");
        // Kept so that the re-index after Inject applies the same link checking.
        m_checkLinks = checkLinks;
        Index();
    }

    XmlDescription::~XmlDescription() = default;
    XmlDescription::XmlDescription(XmlDescription&&) noexcept = default;

    void XmlDescription::Index()
    {
        // Both maps are cleared because Index runs again after Inject edits the tree.
        m_nodes.clear();
        m_faults.clear();
        ForEachNodeElement(xmlDocGetRootElement(m_doc.get()), [&](xmlNode* element) {
            const std::string name = Attribute(element, "Name");
            // The first node of a name wins, and a later duplicate gets no fault entry.
            if (!m_nodes.emplace(name, element).second)
                return; // a second node of one name is unreachable by name, as in Aravis
            std::string fault;
            CheckRegisterLength(element, fault);
            CheckRequiredElements(element, fault);
            // A StructReg has no name and is never visited itself, so its Length and required
            // elements are checked with each of its entries, and any fault is charged to the
            // entry.
            if (Tag(element) == "StructEntry" && element->parent) // the entry's register
            {
                CheckRegisterLength(element->parent, fault);
                CheckRequiredElements(element->parent, fault);
            }
            ForEachElement(element, [&](xmlNode* child) {
                if (Tag(child) != "EnumEntry")
                    return;
                // A nameless entry makes its whole enumeration faulty, because the entry cannot be
                // given a key of its own.
                if (Attribute(child, "Name").empty())
                {
                    if (fault.empty())
                        fault = "has an entry without a name";
                    return;
                }
                std::string entryFault;
                CheckRequiredElements(child, entryFault);
                if (!entryFault.empty())
                    m_faults.emplace("EnumEntry_" + name + "_" + Attribute(child, "Name"), std::move(entryFault));
            });
            if (!fault.empty())
                m_faults.emplace(name, std::move(fault));
        });
        if (m_checkLinks)
            CheckLinks();
    }

    void XmlDescription::CheckLinks()
    {
        for (const auto& [name, element] : m_nodes)
        {
            // Adds a fault for the first link, per node, whose text names no indexed node; emplace
            // keeps an existing fault for that name.
            auto checkLinks = [&](const xmlNode* owner, const std::string& node) {
                ForEachElement(owner, [&](xmlNode* child) {
                    if (!IsLinkProperty(Tag(child)))
                        return;
                    const std::string target = Text(child);
                    if (!m_nodes.count(target))
                        m_faults.emplace(node, "links (" + std::string(Tag(child)) + ") to the unknown node '" + target + "'");
                });
            };
            checkLinks(element, name);
            // Entries' links are checked under their EnumEntry_ keys.
            ForEachElement(element, [&, &name = name](xmlNode* child) {
                if (Tag(child) == "EnumEntry" && !Attribute(child, "Name").empty())
                    checkLinks(child, "EnumEntry_" + name + "_" + Attribute(child, "Name"));
            });
        }
    }

    // Copies each node of other, whole with its outermost element and only once per element. An
    // element whose name matches a node here replaces that node's element, which is then freed;
    // any other element is appended to the root. The re-index at the end is required, because the
    // freed elements leave m_nodes dangling.
    void XmlDescription::Inject(const XmlDescription& other)
    {
        xmlNode* root = xmlDocGetRootElement(m_doc.get());
        std::set<const xmlNode*> injected;
        for (const auto& [name, nodeElement] : other.m_nodes)
        {
            const xmlNode* element = OutermostNode(nodeElement);
            if (!injected.insert(element).second)
                continue;
            // An unnamed outer element such as a StructReg has no name to match, so it is always
            // appended.
            const auto existing = HasName(element) ? m_nodes.find(Attribute(element, "Name")) : m_nodes.end();
            xmlNode* copy = xmlDocCopyNode(const_cast<xmlNode*>(element), m_doc.get(), 1);
            if (!copy)
                TAVRIN_THROW(GENICAM_ERR_BAD_ALLOCATION, "Cannot copy an injected node");
            if (existing != m_nodes.end())
            {
                // xmlReplaceNode unlinks the old element, which is then freed here.
                xmlReplaceNode(existing->second, copy);
                xmlFreeNode(existing->second);
            }
            else
                xmlAddChild(root, copy);
        }
        Index();
    }

    std::string XmlDescription::ExtractSubtree(const std::string& rootName) const
    {
        if (!m_nodes.count(rootName))
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "The description has no node '" + rootName + "'");
        std::set<std::string> reached;
        std::vector<std::string> pending{rootName};
        // A depth-first walk over link targets, starting from rootName.
        while (!pending.empty())
        {
            const std::string name = pending.back();
            pending.pop_back();
            // reached both removes duplicates and ends cycles; unknown targets are dropped without
            // a fault.
            if (!m_nodes.count(name) || !reached.insert(name).second)
                continue; // a link to an unknown node
            // A nested node comes with the node it is part of, and with everything that links to:
            // its entries', its nested nodes' and (for a StructEntry) its register's links.
            std::function<void(const xmlNode*)> follow = [&](const xmlNode* owner) {
                ForEachElement(owner, [&](xmlNode* child) {
                    if (IsLinkProperty(Tag(child)))
                        pending.push_back(Text(child));
                    else if (Tag(child) == "EnumEntry" || IsNodeKind(Tag(child)))
                        follow(child);
                });
            };
            // Starting from the outermost element also pulls in the links of the element a nested
            // node sits inside.
            follow(OutermostNode(m_nodes.at(name)));
        }
        std::unique_ptr<xmlDoc, DocDeleter> doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
        // The 2 copies the root's attributes and namespaces but not its children, so the new
        // document keeps the header and receives only reached nodes.
        xmlNode* root = xmlDocCopyNode(xmlDocGetRootElement(m_doc.get()), doc.get(), 2);
        xmlDocSetRootElement(doc.get(), root);
        std::set<const xmlNode*> copied;
        for (const auto& [name, element] : m_nodes)
            if (reached.count(name))
                if (const xmlNode* outermost = OutermostNode(element); copied.insert(outermost).second)
                    xmlAddChild(root, xmlDocCopyNode(const_cast<xmlNode*>(outermost), doc.get(), 1));
        return Serialize(doc.get());
    }

    // Reflects the current tree, including anything Inject added.
    std::string XmlDescription::ToString() const { return Serialize(m_doc.get()); }

    DescriptionHeader XmlDescription::Header() const
    {
        const xmlNode* root = xmlDocGetRootElement(m_doc.get());
        DescriptionHeader header;
        // Missing attributes come back as empty strings, and missing version parts as 0.
        header.modelName = Attribute(root, "ModelName");
        header.vendorName = Attribute(root, "VendorName");
        header.toolTip = Attribute(root, "ToolTip");
        header.standardNameSpace = Attribute(root, "StandardNameSpace");
        header.productGuid = Attribute(root, "ProductGuid");
        header.versionGuid = Attribute(root, "VersionGuid");
        header.schemaVersion = {VersionPart(root, "SchemaMajorVersion"), VersionPart(root, "SchemaMinorVersion"),
                                VersionPart(root, "SchemaSubMinorVersion")};
        header.deviceVersion = {VersionPart(root, "MajorVersion"), VersionPart(root, "MinorVersion"),
                                VersionPart(root, "SubMinorVersion")};
        return header;
    }

    std::map<std::string, NodeDescription> XmlDescription::Nodes() const
    {
        std::map<std::string, NodeDescription> nodes;
        for (const auto& [name, element] : m_nodes)
        {
            // Each enumeration entry is listed beside the nodes under its EnumEntry_ key. emplace
            // keeps the first description if a name repeats.
            nodes.emplace(name, Describe(element, name));
            ForEachElement(element, [&, &name = name](xmlNode* child) {
                if (Tag(child) != "EnumEntry" || Attribute(child, "Name").empty())
                    return;
                const std::string entryName = "EnumEntry_" + name + "_" + Attribute(child, "Name");
                nodes.emplace(entryName, Describe(child, entryName));
            });
        }
        return nodes;
    }
}
