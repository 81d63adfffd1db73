/*
 * Builds the node graph of a GenICam description on top of Aravis and serves lookups, caching and
 * callbacks on it. Load parses the description, or takes a device's parsed one, and Build runs the
 * passes of Loaded on it in a fixed order, each using what the one before found. Load repeats
 * parse and build until no new faulty nodes appear, and Install swaps the result in under mutex.
 * Lookups read the installed Loaded under the same lock. Poll, NotifyEventData and InvalidateAll
 * reach registered callbacks twice, first inside the lock and then with it released, while
 * m_dispatchDepth and m_graveyard put off destroying callbacks removed in between.
 */
#include "sdk/genapi/internal/NodeMapCore.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "sdk/core/internal/AravisParser.h"
#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/AravisLog.h"
#include "sdk/genapi/internal/CallbackRegistry.h"
#include "sdk/genapi/internal/PortDevice.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    // One build's result: the Aravis objects, the copied descriptions and our nodes with their
    // indexes, all replaced together by Install.
    struct NodeMapCore::Loaded
    {
        ArvGc* genicam = nullptr; // one reference each
        ArvDevice* device = nullptr;
        DescriptionHeader header;
        std::map<std::string, NodeDescription, std::less<>> descriptions;
        // Owns the nodes; byName and byArv hold raw pointers into it and are valid only while it
        // lives.
        std::vector<std::unique_ptr<ArvNodeBase>> nodes; // document order
        std::map<std::string, ArvNodeBase*, std::less<>> byName;
        std::unordered_map<ArvGcFeatureNode*, ArvNodeBase*> byArv;
        XmlDescription::Faults faults; // the nodes that cannot work, and why

        Loaded(ArvGc* genicam_, ArvDevice* device_, const XmlDescription& description, XmlDescription::Faults faults_);
        ~Loaded()
        {
            // Nodes are destroyed first, while the Aravis objects they were bound to still hold
            // the references released below.
            nodes.clear();
            if (genicam)
                g_object_unref(genicam);
            if (device)
                g_object_unref(device);
        }

        // The passes of a build, in this order.
        void MakeNodes(NodeMapCore& core);
        void CollectLinks();
        void InvertLinks();
        void MarkCycles();
        void ResolveNodes();
        void SpreadFaults();
        void MarkFeatures();
        void MarkCachable(bool enabled);

        ArvNodeBase* Add(NodeMapCore& core, ArvGcFeatureNode* arv, std::string name);
        // Null for a name with no node.
        ArvNodeBase* Named(std::string_view name) const
        {
            const auto found = byName.find(name);
            return found == byName.end() ? nullptr : found->second;
        }
    };

    namespace
    {
        bool IsOneOf(std::string_view kind, std::initializer_list<std::string_view> kinds)
        {
            return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        }

        // The order of tests decides the class. Aravis may report a register node as an integer,
        // float or string too, so register kinds are matched by the description's element kind
        // before the plain integer, float and string cases. An IntReg becomes an ArvIntRegNode,
        // while an integer register with no description (empty kind) becomes an ArvIntegerNode.
        // Each return also sets principal, through the comma operator.
        std::unique_ptr<ArvNodeBase> MakeNode(ArvGcFeatureNode* node, std::string_view kind, EInterfaceType& principal)
        {
            const bool isRegister = ARV_IS_GC_REGISTER(node);
            if (ARV_IS_GC_CATEGORY(node))
                return principal = intfICategory, std::make_unique<ArvCategoryNode>();
            if (ARV_IS_GC_ENUMERATION(node))
                return principal = intfIEnumeration, std::make_unique<ArvEnumerationNode>();
            if (ARV_IS_GC_ENUM_ENTRY(node))
                return principal = intfIEnumEntry, std::make_unique<ArvEnumEntryNode>();
            if (ARV_IS_GC_BOOLEAN(node))
                return principal = intfIBoolean, std::make_unique<ArvBooleanNode>();
            if (ARV_IS_GC_COMMAND(node))
                return principal = intfICommand, std::make_unique<ArvCommandNode>();
            if (ARV_IS_GC_PORT(node))
                return principal = intfIPort, std::make_unique<ArvPortNode>();
            if (isRegister && IsOneOf(kind, {"Register", "StructReg"}))
                return principal = intfIRegister, std::make_unique<ArvRegisterNode>();
            if (isRegister && ARV_IS_GC_INTEGER(node) && IsOneOf(kind, {"IntReg", "MaskedIntReg", "StructEntry"}))
                return principal = intfIInteger, std::make_unique<ArvIntRegNode>();
            if (isRegister && ARV_IS_GC_FLOAT(node) && kind == "FloatReg")
                return principal = intfIFloat, std::make_unique<ArvFloatRegNode>();
            if (isRegister && ARV_IS_GC_STRING(node) && kind == "StringReg")
                return principal = intfIString, std::make_unique<ArvStringRegNode>();
            if (ARV_IS_GC_INTEGER(node))
                return principal = intfIInteger, std::make_unique<ArvIntegerNode>();
            if (ARV_IS_GC_FLOAT(node))
                return principal = intfIFloat, std::make_unique<ArvFloatNode>();
            if (ARV_IS_GC_STRING(node))
                return principal = intfIString, std::make_unique<ArvStringNode>();
            if (isRegister)
                return principal = intfIRegister, std::make_unique<ArvRegisterNode>();
            return principal = intfIValue, std::make_unique<ArvValueNode>();
        }

        // Only pValue: the link a write goes through to the node that holds the value.
        bool IsValueLink(ArvGcPropertyNodeType type) { return type == ARV_GC_PROPERTY_NODE_TYPE_P_VALUE; }

        // Links through which a node reads another's value (not ports, category members or
        // the features a selector selects).
        bool IsReadingLink(ArvGcPropertyNodeType type)
        {
            // ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN is excluded as well; CollectLinks gives that type
            // to an enumeration's links to its entries.
            return type != ARV_GC_PROPERTY_NODE_TYPE_P_PORT && type != ARV_GC_PROPERTY_NODE_TYPE_P_FEATURE &&
                   type != ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED && type != ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN;
        }

        // Links through which reading a node's value or checking its access mode reads the other
        // node: the reading links but for the limits (read only when asked for or verifying) and
        // the invalidators (never read).
        bool IsValueSourceLink(ArvGcPropertyNodeType type)
        {
            return IsReadingLink(type) && type != ARV_GC_PROPERTY_NODE_TYPE_P_INVALIDATOR &&
                   type != ARV_GC_PROPERTY_NODE_TYPE_P_MINIMUM && type != ARV_GC_PROPERTY_NODE_TYPE_P_MAXIMUM &&
                   type != ARV_GC_PROPERTY_NODE_TYPE_P_INCREMENT;
        }

        bool IsAccessLink(ArvGcPropertyNodeType type)
        {
            // The links that decide a node's access mode rather than its value.
            return type == ARV_GC_PROPERTY_NODE_TYPE_P_IS_IMPLEMENTED ||
                   type == ARV_GC_PROPERTY_NODE_TYPE_P_IS_AVAILABLE || type == ARV_GC_PROPERTY_NODE_TYPE_P_IS_LOCKED;
        }

        // Links along which reading a node's value or access mode reads the other's value: a
        // cycle of them never ends. Limits are read only when asked for, so Width's maximum
        // may depend on OffsetX while OffsetX's depends on Width; categories, selectors and
        // invalidators may go round; enumeration entries are read on their own.
        bool IsEvaluatingLink(ArvGcPropertyNodeType type)
        {
            // Unlike IsReadingLink, a pPort link counts here, while invalidators and the limit
            // links do not.
            switch (type)
            {
            case ARV_GC_PROPERTY_NODE_TYPE_P_FEATURE:
            case ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED:
            case ARV_GC_PROPERTY_NODE_TYPE_P_INVALIDATOR:
            case ARV_GC_PROPERTY_NODE_TYPE_P_MINIMUM:
            case ARV_GC_PROPERTY_NODE_TYPE_P_MAXIMUM:
            case ARV_GC_PROPERTY_NODE_TYPE_P_INCREMENT:
            case ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN:
                return false;
            default:
                return true;
            }
        }

        // Links along which a node that cannot work keeps its reader from working: all links
        // that read a value, but not those that only invalidate a cache.
        bool IsFaultSpreadingLink(ArvGcPropertyNodeType type)
        {
            // A pMinimum or pMaximum target that cannot work does spread its fault, although it is
            // not a value source.
            return IsReadingLink(type) && type != ARV_GC_PROPERTY_NODE_TYPE_P_INVALIDATOR;
        }

        template <class Visit>
        void ForEachChild(ArvDomNode* parent, Visit visit)
        {
            for (ArvDomNode* child = arv_dom_node_get_first_child(parent); child;
                 child = arv_dom_node_get_next_sibling(child))
                visit(child);
        }

        // True if the node, or any node it reads through reading links, transitively, has an
        // access link. visiting stops the walk at a node already seen, so a cycle ends that branch
        // with false.
        bool HasDynamicAccess(ArvNodeBase* node, std::set<ArvNodeBase*>& visiting)
        {
            if (!visiting.insert(node).second)
                return false;
            for (const auto& [type, target] : node->Links().out)
            {
                if (IsAccessLink(type))
                    return true;
                if (IsReadingLink(type) && HasDynamicAccess(target, visiting))
                    return true;
            }
            return false;
        }
    }

    // The descriptions are copied, so they outlive the XmlDescription the build was given.
    NodeMapCore::Loaded::Loaded(ArvGc* genicam_, ArvDevice* device_, const XmlDescription& description,
                                XmlDescription::Faults faults_)
        : genicam(genicam_), device(device_), header(description.Header()), faults(std::move(faults_))
    {
        for (auto& [name, node] : description.Nodes())
            descriptions.emplace(name, node);
    }

    ArvNodeBase* NodeMapCore::Loaded::Add(NodeMapCore& core, ArvGcFeatureNode* arv, std::string name)
    {
        // A node with no description gets an empty kind and a null description, which MakeNode and
        // Bind take as they are.
        const auto found = descriptions.find(name);
        const NodeDescription* node = found == descriptions.end() ? nullptr : &found->second;
        EInterfaceType principal = intfIValue;
        auto made = MakeNode(arv, node ? std::string_view(node->kind) : std::string_view(), principal);
        made->Bind(core, arv, node, name, principal);
        ArvNodeBase* raw = made.get();
        // For a duplicate name, made is freed on return and the caller gets nullptr; only the
        // nodes kept here are indexed in byArv and stored in nodes.
        if (!byName.emplace(std::move(name), raw).second)
            return nullptr; // a second node of one name stays unreachable by name, as in Aravis
        byArv.emplace(arv, raw);
        nodes.push_back(std::move(made));
        return raw;
    }

    // Our node for each of Aravis's feature nodes, in document order; an enumeration's entries
    // are named "EnumEntry_<Enumeration>_<Entry>".
    void NodeMapCore::Loaded::MakeNodes(NodeMapCore& core)
    {
        // A std::function, as the lambda calls itself for nested elements.
        std::function<void(ArvDomNode*)> walk = [&](ArvDomNode* parent) {
            ForEachChild(parent, [&](ArvDomNode* child) {
                // Property nodes are links, not features, and non-element DOM nodes carry no
                // nodes.
                if (ARV_IS_GC_PROPERTY_NODE(child) || !ARV_IS_DOM_ELEMENT(child))
                    return;
                if (!ARV_IS_GC_FEATURE_NODE(child))
                {
                    walk(child); // groups
                    return;
                }
                auto* arv = ARV_GC_FEATURE_NODE(child);
                const char* arvName = arv_gc_feature_node_get_name(arv);
                // A feature without a name gets no node.
                ArvNodeBase* node = arvName ? Add(core, arv, arvName) : nullptr;
                if (auto* enumeration = dynamic_cast<ArvEnumerationNode*>(node))
                    ForEachChild(child, [&](ArvDomNode* entry) {
                        if (!ARV_IS_GC_ENUM_ENTRY(entry))
                            return;
                        auto* arvEntry = ARV_GC_FEATURE_NODE(entry);
                        const char* entryName = arv_gc_feature_node_get_name(arvEntry);
                        if (!entryName) // the enumeration's fault
                            return;
                        // An entry On of an enumeration Mode is added as "EnumEntry_Mode_On".
                        ArvNodeBase* added = Add(core, arvEntry, "EnumEntry_" + std::string(arvName) + "_" + entryName);
                        // added is null only for a duplicate name, so such an entry is not added
                        // to the enumeration.
                        if (auto* typed = dynamic_cast<ArvEnumEntryNode*>(added))
                            enumeration->AddEntry(typed);
                    });
                else if (!ARV_IS_GC_ENUMERATION(child)) // nested nodes: a StructReg's entries, an address formula
                    walk(child);
            });
        };
        ArvDomElement* root = arv_dom_document_get_document_element(ARV_DOM_DOCUMENT(genicam));
        // Without a root element there is nothing to build, and the build fails here.
        if (!root)
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The GenICam description has no root element");
        walk(ARV_DOM_NODE(root));
    }

    // Each node's links, from Aravis's property nodes. A register that nests the formula of its
    // address reads it as through pAddress; a StructEntry has the links of its StructReg as well.
    void NodeMapCore::Loaded::CollectLinks()
    {
        auto collect = [&](ArvNodeBase& owner, ArvDomNode* element) {
            ForEachChild(element, [&](ArvDomNode* child) {
                ArvGcNode* linked = nullptr;
                // This type stays for nested feature nodes, which have no property of their own.
                ArvGcPropertyNodeType type = ARV_GC_PROPERTY_NODE_TYPE_P_ADDRESS;
                if (ARV_IS_GC_PROPERTY_NODE(child))
                {
                    auto* property = ARV_GC_PROPERTY_NODE(child);
                    type = arv_gc_property_node_get_node_type(property);
                    // Property types ahead of ARV_GC_PROPERTY_NODE_TYPE_P_UNKNONW in Aravis's
                    // enumeration are skipped; only those from it on are taken as links.
                    if (type < ARV_GC_PROPERTY_NODE_TYPE_P_UNKNONW)
                        return;
                    linked = arv_gc_property_node_get_linked_node(property);
                }
                else if (ARV_IS_GC_FEATURE_NODE(child) && !ARV_IS_GC_ENUM_ENTRY(child) && !ARV_IS_GC_STRUCT_ENTRY_NODE(child))
                    linked = ARV_GC_NODE(child);
                // Targets that are not feature nodes, or that have no node of ours (a duplicate
                // name), give no link.
                if (!linked || !ARV_IS_GC_FEATURE_NODE(linked))
                    return;
                const auto target = byArv.find(ARV_GC_FEATURE_NODE(linked));
                if (target != byArv.end())
                    owner.Links().out.emplace_back(type, target->second);
            });
        };
        for (auto& node : nodes)
        {
            ArvDomNode* element = ARV_DOM_NODE(node->Arv());
            collect(*node, element);
            if (ARV_IS_GC_STRUCT_ENTRY_NODE(element))
                collect(*node, arv_dom_node_get_parent_node(element));
            // An enumeration gets a link to each entry, typed ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN.
            // No evaluating, value-source or fault-spreading test accepts that type, but
            // InvertLinks turns it into a dependency.
            if (ARV_IS_GC_ENUMERATION(node->Arv()))
                ForEachChild(element, [&](ArvDomNode* entry) {
                    const auto found = ARV_IS_GC_ENUM_ENTRY(entry) ? byArv.find(ARV_GC_FEATURE_NODE(entry)) : byArv.end();
                    if (found != byArv.end())
                        node->Links().out.emplace_back(ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN, found->second);
                });
        }
    }

    // Parents, selecting features and dependents: the links seen from their targets.
    void NodeMapCore::Loaded::InvertLinks()
    {
        for (auto& node : nodes)
            for (const auto& [type, target] : node->Links().out)
            {
                // For a reading link or an entry link, the reader becomes a dependent of the
                // target. dependents may repeat a node that is linked twice, which Affected
                // filters.
                auto& theirs = target->Links();
                // parents holds each reader once, however many links it has to the target.
                if (std::find(theirs.parents.begin(), theirs.parents.end(), node.get()) == theirs.parents.end())
                    theirs.parents.push_back(node.get());
                // For pSelected the direction flips: the selected feature depends on the selector,
                // so a write to the selector reaches the selected feature through Affected.
                if (type == ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED)
                {
                    theirs.selecting.push_back(node.get());
                    node->Links().dependents.push_back(target); // the selected value follows the selector
                }
                else if (IsReadingLink(type) || type == ARV_GC_PROPERTY_NODE_TYPE_UNKNOWN)
                    theirs.dependents.push_back(node.get());
            }
    }

    // A node whose value or access mode depends on itself cannot work: each node on such a
    // cycle is a fault, named with the cycle.
    void NodeMapCore::Loaded::MarkCycles()
    {
        // A depth-first walk with an explicit stack of frames, so long chains of links cannot
        // exhaust the call stack. OnPath marks the nodes on the current path, and a link to one of
        // them closes a cycle.
        enum class State : uint8_t { Unseen, OnPath, Done };
        std::unordered_map<const ArvNodeBase*, State> states;
        struct Frame
        {
            ArvNodeBase* node;
            size_t next; // the next link to follow
        };
        for (const auto& start : nodes)
        {
            if (states[start.get()] != State::Unseen)
                continue;
            std::vector<Frame> path{{start.get(), 0}};
            states[start.get()] = State::OnPath;
            while (!path.empty())
            {
                // frame and out are not used after path.push_back below, which may move the
                // frames.
                Frame& frame = path.back();
                const auto& out = frame.node->Links().out;
                if (frame.next == out.size())
                {
                    states[frame.node] = State::Done;
                    path.pop_back();
                    continue;
                }
                // Links that are not evaluating are passed over, so a pair of nodes linked only
                // through limits is no cycle.
                const auto& [type, target] = out[frame.next++];
                if (!IsEvaluatingLink(type))
                    continue;
                State& state = states[target];
                // The path Mode -> Gain -> Offset with a link from Offset back to Mode gives "Mode
                // -> Gain -> Offset -> Mode", and each of the three gets that fault. emplace keeps
                // a fault a node already has.
                if (state == State::OnPath)
                {
                    const auto first = std::find_if(path.begin(), path.end(), [&](const Frame& f) { return f.node == target; });
                    std::string cycle;
                    for (auto it = first; it != path.end(); ++it)
                        cycle += it->node->Name() + " -> ";
                    cycle += target->Name();
                    for (auto it = first; it != path.end(); ++it)
                        faults.emplace(it->node->Name(), "is part of the reference cycle " + cycle);
                }
                else if (state == State::Unseen)
                {
                    state = State::OnPath;
                    path.push_back({target, 0});
                }
            }
        }
    }

    // Each node that works learns the nodes its links name; one that fails to is a fault.
    void NodeMapCore::Loaded::ResolveNodes()
    {
        // find hands Resolve lookups by name into byName.
        const ArvNodeBase::NodeFinder find = [&](std::string_view name) { return Named(name); };
        for (auto& node : nodes)
        {
            // Nodes already at fault, from the description or a cycle, are not resolved; a resolve
            // that throws becomes the node's fault.
            if (!faults.count(node->Name()))
                try
                {
                    node->Resolve(find);
                }
                catch (const Tavrin::Exception& e)
                {
                    faults.emplace(node->Name(), std::string("cannot be resolved: ") + e.GetErrorMessage());
                }
            std::set<ArvNodeBase*> visiting;
            // Worked out for every node, faulty or not, with a fresh visiting set each time.
            node->Links().dynamicAccess = HasDynamicAccess(node.get(), visiting);
            // strtoll with base 0 reads "1000" as 1000 and "0x10" as 16. Text it cannot read gives
            // 0, which Poll treats as no polling.
            if (const NodeDescription* d = node->Description())
                if (const NodeProperty* polling = d->Find("PollingTime"))
                    node->Links().pollingTime = std::strtoll(polling->value.c_str(), nullptr, 0);
        }
    }

    // A node that reads one that cannot work cannot work either; each node learns its fault.
    void NodeMapCore::Loaded::SpreadFaults()
    {
        // pending starts with every fault that has a node. A reader enters it only when its fault
        // is new, because emplace then returns true, so each node is queued at most once after the
        // start and the loop ends.
        std::vector<ArvNodeBase*> pending;
        for (const auto& [name, fault] : faults)
            if (ArvNodeBase* node = Named(name))
                pending.push_back(node);
        while (!pending.empty())
        {
            ArvNodeBase* faulty = pending.back();
            pending.pop_back();
            // parents covers every kind of link, so each reader is checked for a fault-spreading
            // link to faulty. If Gain reads a faulty Offset through pValue and Mode is invalidated
            // by Gain, Gain gets "reads 'Offset', ..." and Mode does not.
            for (ArvNodeBase* reader : faulty->Links().parents)
            {
                const auto& out = reader->Links().out;
                const bool reads = std::any_of(out.begin(), out.end(), [&](const auto& link) {
                    return link.second == faulty && IsFaultSpreadingLink(link.first);
                });
                if (reads && faults.emplace(reader->Name(), "reads '" + faulty->Name() + "', which cannot be used").second)
                    pending.push_back(reader);
            }
        }
        // Names in faults that have no node are skipped.
        for (const auto& [name, fault] : faults)
            if (ArvNodeBase* node = Named(name))
                node->SetFault(fault);
    }

    // Features: everything the Root category reaches.
    void NodeMapCore::Loaded::MarkFeatures()
    {
        // Without a Root node, no node is marked as a feature.
        ArvNodeBase* root = Named("Root");
        std::vector<ArvNodeBase*> pending;
        if (root)
            pending.push_back(root);
        while (!pending.empty())
        {
            ArvNodeBase* node = pending.back();
            pending.pop_back();
            // exchange returns the old flag, so a node reached twice through categories is
            // expanded once.
            if (std::exchange(node->Links().isFeature, true))
                continue;
            for (const auto& [type, target] : node->Links().out)
                if (type == ARV_GC_PROPERTY_NODE_TYPE_P_FEATURE)
                    pending.push_back(target);
        }
    }

    namespace
    {
        // Whether a node's own value may be cached. A register says so with Cachable. One that does
        // not say is taken as GenApi's default, WriteThrough, when the host writes it; a read-only
        // one is not cached: only the device changes it, and a description that does not mark such
        // a register (a status, a clock) NoCache is common, so it is read each time.
        bool OwnValueCachable(ArvNodeBase& node)
        {
            // Called only for nodes with a description, which MarkCachable checks first.
            // Cachable="NoCache" gives false and any other value gives true. Without the property,
            // a read-only register gives false, and a writable register or any other node gives
            // true.
            const NodeProperty* mode = node.Description()->Find("Cachable");
            if (mode)
                return mode->value != "NoCache";
            return !ARV_IS_GC_REGISTER(node.Arv()) ||
                   arv_gc_feature_node_get_actual_access_mode(node.Arv()) != ARV_GC_ACCESS_MODE_RO;
        }
    }

    // Whose values may be cached (CachedValue.h), by GenApi's rule that a node is only as
    // cachable as what it reads: not a node that may not be cached itself, nor one that reads
    // such a node for its value or its access mode, directly or through others; nor a node that
    // cannot work. A node with a PollingTime is cached until a Poll expires it, as in GenApi.
    void NodeMapCore::Loaded::MarkCachable(bool enabled)
    {
        enum class State : uint8_t { Unseen, Visiting, Cachable, Uncachable };
        std::unordered_map<const ArvNodeBase*, State> states;
        // A memoized walk: each node is worked out once, and Visiting answers false for a node
        // reached again on the current path.
        std::function<bool(ArvNodeBase*)> cachable = [&](ArvNodeBase* node) {
            switch (states[node])
            {
            case State::Cachable:
                return true;
            case State::Uncachable:
            case State::Visiting: // a cycle: such nodes are faults anyway
                return false;
            case State::Unseen:
                break;
            }
            states[node] = State::Visiting;
            // Short-circuits: a node without a description, or one that does not work, is
            // uncachable whatever it reads, and the loop below stops following links once result
            // is false.
            bool result = node->Description() && node->Works() && OwnValueCachable(*node);
            // Only value-source links count, so a node whose limit or invalidator is uncachable
            // may still be cached. Width reading a writable WidthReg through pValue is cachable;
            // if WidthReg were a read-only register without Cachable, Width would not be.
            for (const auto& [type, target] : node->Links().out)
                if (result && IsValueSourceLink(type))
                    result = cachable(target);
            states[node] = result ? State::Cachable : State::Uncachable;
            return result;
        };
        // With enabled false the walk is not run, and every node is uncachable.
        for (const auto& node : nodes)
            node->SetValueCachable(enabled && cachable(node.get()));
    }

    // m_port starts at the built-in memory port, so a description loaded from XML has registers
    // before Connect.
    NodeMapCore::NodeMapCore(INodeMap& owner, std::string deviceName, NodeMapOptions options)
        : m_owner(owner), m_deviceName(std::move(deviceName)), m_options(options), m_port(&m_memoryPort)
    {
        RouteAravisLog();
    }

    NodeMapCore::~NodeMapCore()
    {
        DropCallbacks();
        m_kept.clear();
        m_generation.store(nullptr);
        m_loaded.reset();
    }

    void NodeMapCore::LoadXml(std::string_view xml)
    {
        const XmlDescription description(xml);
        // The port device is built over m_port and no genicam is given, so Load parses the text;
        // XmlDescription gets its default second argument here, unlike in LoadDevice.
        Install(Load(description, xml, NewPortDevice(m_port), nullptr));
    }

    void NodeMapCore::LoadDevice(ArvDevice* device)
    {
        if (!device)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "No device given");
        ArvGc* genicam = arv_device_get_genicam(device);
        size_t size = 0;
        const char* xml = arv_device_get_genicam_xml(device, &size);
        if (!genicam || !xml)
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The device has no GenICam description");
        // Devices' descriptions are taken as they are: a dangling link must not make a camera
        // unusable.
        const XmlDescription description(std::string_view(xml, size), false);
        // Load, and the Loaded it returns, take over one reference each, so both are referenced
        // here.
        g_object_ref(genicam);
        g_object_ref(device);
        Install(Load(description, std::string_view(xml, size), device, genicam));
    }

    // device and genicam: one reference each, which the result takes over. Aravis gets the
    // description without the links of the nodes that cannot work, so that nothing it evaluates
    // goes through one (round a reference cycle it would go until the stack runs out); without
    // such nodes a device's own engine serves, and without genicam the description is parsed.
    std::unique_ptr<NodeMapCore::Loaded> NodeMapCore::Load(const XmlDescription& description, std::string_view xml,
                                                           ArvDevice* device, ArvGc* genicam)
    {
        // The names whose links Aravis does not get. It starts with the faults the description
        // itself found and grows with each build.
        std::set<std::string, std::less<>> inert;
        for (const auto& [name, fault] : description.NodeFaults())
            inert.insert(name);
        auto parse = [&] {
            const std::string text = description.ForAravis(xml, inert);
            ArvGc* parsed;
            {
                // The parser lock is held only around arv_gc_new.
                std::lock_guard lock(Tavrin::Detail::AravisParserLock());
                parsed = arv_gc_new(device, text.data(), text.size());
            }
            if (!parsed)
            {
                // On failure, the device reference this call was given is released, as no Loaded
                // will take it over.
                g_object_unref(device);
                TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "The GenICam description could not be loaded");
            }
            return parsed;
        };
        // A device's parsed genicam still has the links of the inert nodes, so it is released and
        // the text is parsed instead.
        if (genicam && !inert.empty())
            g_object_unref(std::exchange(genicam, nullptr));
        auto loaded = Build(genicam ? genicam : parse(), device, description, description.NodeFaults());
        // The build finds more: the nodes on reference cycles and those that read such nodes.
        for (;;)
        {
            // Each round adds the faults the build found to inert. When none is new the loop ends;
            // otherwise Aravis parses again without those links and the build reruns with the
            // faults carried over. inert only grows and is bounded by the node names, so the loop
            // ends. For example, a first build finds Mode and Gain on a cycle, the second parse
            // leaves out their links, and if that build finds nothing new the loop stops.
            const size_t known = inert.size();
            for (const auto& [name, fault] : loaded->faults)
                inert.insert(name);
            if (inert.size() == known)
                break;
            auto faults = std::move(loaded->faults);
            // The old Loaded releases its device reference on reset and the new build takes one,
            // so a reference is added first; otherwise the device could be freed between the two.
            g_object_ref(device);
            loaded.reset();
            loaded = Build(parse(), device, description, std::move(faults));
        }
        // Logged once, for the final build's faults.
        for (const auto& [name, fault] : loaded->faults)
            LogGenApiWarning("Node '" + name + "' cannot be used: it " + fault);
        return loaded;
    }

    std::unique_ptr<NodeMapCore::Loaded> NodeMapCore::Build(ArvGc* genicam, ArvDevice* device,
                                                            const XmlDescription& description, XmlDescription::Faults faults)
    {
        // Set before the passes, so every build of a map uses the same policies from m_options.
        arv_gc_set_range_check_policy(genicam, ARV_RANGE_CHECK_POLICY_ENABLE);
        arv_gc_set_register_cache_policy(genicam, m_options.registerCache ? ARV_REGISTER_CACHE_POLICY_ENABLE
                                                                          : ARV_REGISTER_CACHE_POLICY_DISABLE);
        auto loaded = std::make_unique<Loaded>(genicam, device, description, std::move(faults));
        // Order matters. Links are collected before they are inverted, and cycle nodes are marked
        // before resolving so they skip Resolve. Faults spread after resolving so resolve failures
        // spread too, and cachability comes last because it asks Works(), which SetFault decides.
        loaded->MakeNodes(*this);
        loaded->CollectLinks();
        loaded->InvertLinks();
        loaded->MarkCycles();
        loaded->ResolveNodes();
        loaded->SpreadFaults();
        loaded->MarkFeatures();
        loaded->MarkCachable(m_options.valueCache);
        return loaded;
    }

    void NodeMapCore::Install(std::unique_ptr<Loaded> loaded)
    {
        // Declared outside the locked block, so the old build is destroyed after mutex is
        // released.
        std::unique_ptr<Loaded> old;
        {
            std::lock_guard lock(mutex);
            DropCallbacks();
            m_kept.clear();
            old = std::exchange(m_loaded, std::move(loaded));
            InvalidateValues();
            // Whoever still refers to the old nodes sees them gone before they are destroyed.
            m_generation.store(m_loaded ? std::make_shared<const char>() : nullptr);
        }
    }

    // Expires at each Install, which stores a new object (null after Clear), and in the
    // destructor.
    std::weak_ptr<const void> NodeMapCore::Generation() const { return m_generation.load(); }

    void NodeMapCore::Clear() { Install(nullptr); }

    ArvNodeBase* NodeMapCore::Find(std::string_view name) const
    {
        // Connect calls Find and UsePort with mutex held, so mutex must let the same thread lock
        // it again.
        std::lock_guard lock(mutex);
        if (!m_loaded)
            return nullptr;
        const auto found = m_loaded->byName.find(name);
        return found == m_loaded->byName.end() ? nullptr : found->second;
    }

    void NodeMapCore::AllNodes(NodeList_t& nodes) const
    {
        std::lock_guard lock(mutex);
        nodes.clear();
        if (!m_loaded)
            return;
        nodes.reserve(m_loaded->nodes.size());
        for (const auto& node : m_loaded->nodes)
            nodes.push_back(node.get());
    }

    size_t NodeMapCore::NodeCount() const
    {
        std::lock_guard lock(mutex);
        return m_loaded ? m_loaded->nodes.size() : 0;
    }

    const DescriptionHeader& NodeMapCore::Header() const
    {
        static const DescriptionHeader empty;
        std::lock_guard lock(mutex);
        // A static empty header stands for no description; otherwise the reference points into the
        // loaded build.
        return m_loaded ? m_loaded->header : empty;
    }

    ArvGc* NodeMapCore::Genicam() const
    {
        std::lock_guard lock(mutex);
        return m_loaded ? m_loaded->genicam : nullptr;
    }

    bool NodeMapCore::Connect(IPort* port, std::string_view portName)
    {
        std::lock_guard lock(mutex);
        // Only a map built from XML over a port device can be connected, and portName must name a
        // port node.
        if (!m_loaded || !IsPortDevice(m_loaded->device))
            return false; // a device's registers are the device's
        ArvNodeBase* node = Find(portName);
        if (!node || node->GetPrincipalInterfaceType() != intfIPort)
            return false;
        UsePort(port);
        return true;
    }

    void NodeMapCore::UsePort(IPort* port)
    {
        std::lock_guard lock(mutex);
        // Values read through the old port are invalidated, and a port device already built is
        // pointed at the new port too.
        m_port = port;
        InvalidateValues();
        if (m_loaded && IsPortDevice(m_loaded->device))
            SetPortDevicePort(m_loaded->device, port);
    }

    void NodeMapCore::InvalidateAll()
    {
        // Handles are collected inside the lock and called there with cbPostInsideLock, then
        // called again with cbPostOutsideLock after the lock is released.
        std::vector<CallbackHandleType> later;
        {
            std::lock_guard lock(mutex);
            InvalidateValues();
            if (!m_loaded)
                return;
            std::set<ArvNodeBase*> seen;
            for (const auto& [handle, registration] : m_callbacks)
                if (seen.insert(registration.node).second)
                    later.push_back(handle);
            Call(later, cbPostInsideLock);
        }
        CallLater(later);
    }

    CallbackHandleType NodeMapCore::Register(ArvNodeBase& node, CNodeCallback* callback)
    {
        if (!callback)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "No callback given");
        std::lock_guard lock(mutex);
        // weak_from_this requires this core to be owned by a shared_ptr, and the registry gets
        // only a weak reference to it.
        const CallbackHandleType handle = CallbackRegistry::Add(weak_from_this());
        m_callbacks.emplace(handle, Registration{&node, callback});
        // Indexed both by handle and by node, so Notify finds a node's callbacks without scanning
        // them all.
        m_callbacksByNode[&node].push_back(handle);
        return handle;
    }

    bool NodeMapCore::Deregister(CallbackHandleType handle)
    {
        std::lock_guard lock(mutex);
        const auto found = m_callbacks.find(handle);
        // An unknown or already removed handle gives false.
        if (found == m_callbacks.end())
            return false;
        auto& handles = m_callbacksByNode[found->second.node];
        handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
        CNodeCallback* callback = found->second.callback;
        m_callbacks.erase(found);
        CallbackRegistry::Remove(handle);
        // The callback may be running now, so Bury may put off its destruction.
        Bury(callback);
        return true;
    }

    void NodeMapCore::Bury(CNodeCallback* callback)
    {
        // While a dispatch runs, the callback may be the one asking for its removal, so it is
        // destroyed once the outermost dispatch ends.
        if (m_dispatchDepth > 0)
            m_graveyard.push_back(callback);
        else
            callback->Destroy();
    }

    void NodeMapCore::DropCallbacks()
    {
        for (const auto& [handle, registration] : m_callbacks)
        {
            CallbackRegistry::Remove(handle);
            Bury(registration.callback);
        }
        m_callbacks.clear();
        m_callbacksByNode.clear();
    }

    const std::vector<ArvNodeBase*>& NodeMapCore::Affected(ArvNodeBase& node)
    {
        NodeLinks& links = node.Links();
        // Computed once per node and kept in its links; a rebuild makes new nodes and so new
        // links.
        if (links.affectedKnown)
            return links.affected;
        // What a write reaches: the node and the nodes it writes through (pValue), then every
        // node that reads any of those, transitively.
        std::vector<ArvNodeBase*> pending{&node};
        // pending grows while it is walked, giving the closure over pValue: writing Width with
        // pValue WidthReg yields [Width, WidthReg]. Every node that reads either of them is then
        // added, and so on.
        for (size_t i = 0; i < pending.size(); ++i)
            for (const auto& [type, target] : pending[i]->Links().out)
                if (IsValueLink(type) && std::find(pending.begin(), pending.end(), target) == pending.end())
                    pending.push_back(target);
        std::set<ArvNodeBase*> seen(pending.begin(), pending.end());
        std::vector<ArvNodeBase*> affected = pending;
        for (size_t i = 0; i < affected.size(); ++i)
            for (ArvNodeBase* dependent : affected[i]->Links().dependents)
                if (seen.insert(dependent).second)
                    affected.push_back(dependent);
        links.affected = std::move(affected);
        // writtenThrough counts the leading entries of affected that the write goes through.
        links.writtenThrough = pending.size();
        links.affectedKnown = true;
        return links.affected;
    }

    void NodeMapCore::Notify(ArvNodeBase& node, std::vector<CallbackHandleType>& later)
    {
        // Called with mutex held, as Poll and NotifyEventData do; with no callbacks, Affected is
        // not computed.
        if (m_callbacks.empty())
            return;
        // Only the handles this call adds, from first on, are called now, while later keeps them
        // all for the call made outside the lock.
        const size_t first = later.size();
        for (ArvNodeBase* affected : Affected(node))
        {
            const auto found = m_callbacksByNode.find(affected);
            if (found != m_callbacksByNode.end())
                for (CallbackHandleType handle : found->second)
                    if (std::find(later.begin(), later.end(), handle) == later.end())
                        later.push_back(handle);
        }
        Call(std::vector<CallbackHandleType>(later.begin() + first, later.end()), cbPostInsideLock);
    }

    void NodeMapCore::Call(const std::vector<CallbackHandleType>& handles, ECallbackType type)
    {
        // The depth counter puts off destroying callbacks removed during dispatch; the outermost
        // Call or CallLater to finish destroys the graveyard.
        struct Depth
        {
            NodeMapCore& core;
            explicit Depth(NodeMapCore& c) : core(c) { ++core.m_dispatchDepth; }
            ~Depth()
            {
                if (--core.m_dispatchDepth == 0)
                    for (CNodeCallback* dead : std::exchange(core.m_graveyard, {}))
                        dead->Destroy();
            }
        } depth(*this);
        for (CallbackHandleType handle : handles)
        {
            // Each handle is looked up again, as an earlier callback may have deregistered it.
            const auto found = m_callbacks.find(handle);
            if (found != m_callbacks.end())
                (*found->second.callback)(type);
        }
    }

    void NodeMapCore::CallLater(const std::vector<CallbackHandleType>& later)
    {
        if (later.empty())
            return;
        // Pointers are collected under the lock. Callbacks removed after that still run from this
        // list, as the raised m_dispatchDepth keeps them in the graveyard.
        std::vector<CNodeCallback*> callbacks;
        {
            std::lock_guard lock(mutex);
            ++m_dispatchDepth; // keeps them alive while they run unlocked
            for (CallbackHandleType handle : later)
            {
                const auto found = m_callbacks.find(handle);
                if (found != m_callbacks.end())
                    callbacks.push_back(found->second.callback);
            }
        }
        struct Release
        {
            NodeMapCore& core;
            // Relocks to lower the depth, so the graveyard is only touched under mutex.
            ~Release()
            {
                std::lock_guard lock(core.mutex);
                if (--core.m_dispatchDepth == 0)
                    for (CNodeCallback* dead : std::exchange(core.m_graveyard, {}))
                        dead->Destroy();
            }
        } release{*this};
        for (CNodeCallback* callback : callbacks)
            (*callback)(cbPostOutsideLock);
    }

    void NodeMapCore::Poll(int64_t elapsed)
    {
        std::vector<CallbackHandleType> later;
        {
            std::lock_guard lock(mutex);
            if (!m_loaded)
                return;
            for (const auto& node : m_loaded->nodes)
            {
                NodeLinks& links = node->Links();
                // A node without a positive PollingTime is never polled.
                if (links.pollingTime <= 0)
                    continue;
                // Time adds up over calls. With PollingTime 100, Poll(60) leaves 60; the next
                // Poll(60) reaches 120, resets to 0, invalidates and notifies.
                links.pollElapsed += elapsed;
                if (links.pollElapsed < links.pollingTime)
                    continue;
                links.pollElapsed = 0;
                // InvalidateValues drops every cached value, not only this node's.
                InvalidateValues();
                Notify(*node, later);
            }
        }
        CallLater(later);
    }

    void NodeMapCore::NotifyEventData(std::string_view eventName)
    {
        std::vector<CallbackHandleType> later;
        {
            std::lock_guard lock(mutex);
            InvalidateValues(); // the event's data nodes read new values
            // Invalidation happens even when nothing is loaded or no callback is registered, and
            // an empty eventName notifies nothing.
            if (!m_loaded || m_callbacks.empty() || eventName.empty())
                return;
            for (const auto& node : m_loaded->nodes)
            {
                const std::string& name = node->Name();
                // Only names that start with eventName and are longer: for "EventEnd",
                // "EventEndTime" is notified but "EventEnd" itself is not.
                if (name.size() > eventName.size() && name.compare(0, eventName.size(), eventName) == 0)
                    Notify(*node, later);
            }
        }
        CallLater(later);
    }

    std::shared_ptr<void> NodeMapCore::Keep(const std::string& key, std::shared_ptr<void> made)
    {
        std::lock_guard lock(mutex);
        // emplace keeps an existing entry, so the first object kept under a key is returned and
        // later ones are dropped.
        return m_kept.emplace(key, std::move(made)).first->second;
    }
}
