#include "TavGenApi/NodeLookup.h"

#include "sdk/genapi/internal/NodeMapCore.h"
#include "TavGenApi/NodeMap.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi
{
    namespace Detail
    {
        std::shared_ptr<void> KeepWithMap(INodeMap& nodeMap, const std::string& key, std::shared_ptr<void> made)
        {
            INodeMap* map = &nodeMap;
            // A NodeMap wrapper is unwrapped to the map it forwards to; with nothing loaded that
            // is null and the next check throws.
            if (auto* reference = dynamic_cast<NodeMap*>(map))
                map = reference->_Ptr;
            auto* ours = dynamic_cast<Internal::AravisNodeMap*>(map);
            if (!ours)
                TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Stand-in nodes need a node map of this SDK");
            // If the key is already kept, the kept object is returned and made is dropped.
            return ours->Core().Keep(key, std::move(made));
        }
    }

    namespace
    {
        template <class Interface, class Reference>
        Interface& OrAbsent(INodeMap& nodeMap, const char* name)
        {
            if (auto* node = dynamic_cast<Interface*>(nodeMap.GetNode(name)))
                return *node;
            // Stand-ins are per name and kind, so one kind asked for a node of another is NI too.
            const std::string key = std::string(typeid(Interface).name()) + '\n' + name;
            auto kept = Detail::KeepWithMap(nodeMap, key, std::make_shared<Reference>());
            // The cast relies on every object kept under such a key having been made here as
            // Reference.
            return *std::static_pointer_cast<Reference>(kept);
        }
    }

    IInteger& IntegerOrAbsent(INodeMap& m, const char* n) { return OrAbsent<IInteger, IntegerNode>(m, n); }
    IFloat& FloatOrAbsent(INodeMap& m, const char* n) { return OrAbsent<IFloat, FloatNode>(m, n); }
    IBoolean& BooleanOrAbsent(INodeMap& m, const char* n) { return OrAbsent<IBoolean, BooleanNode>(m, n); }
    ICommand& CommandOrAbsent(INodeMap& m, const char* n) { return OrAbsent<ICommand, CommandNode>(m, n); }
    IString& StringOrAbsent(INodeMap& m, const char* n) { return OrAbsent<IString, StringNode>(m, n); }
    IRegister& RegisterOrAbsent(INodeMap& m, const char* n) { return OrAbsent<IRegister, RegisterNode>(m, n); }
    IEnumeration& EnumerationOrAbsent(INodeMap& m, const char* n) { return OrAbsent<IEnumeration, EnumNode>(m, n); }
    ICategory& CategoryOrAbsent(INodeMap& m, const char* n) { return OrAbsent<ICategory, CategoryNode>(m, n); }
}
