// Lookups that always give a node: the map's node of that name and kind, or a stand-in whose
// access mode is NI (so IsImplemented / IsAvailable are false and every other operation throws
// GENICAM_ERR_ACCESS). Stand-ins belong to the map and live as long as it does; asking twice
// gives the same object.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <typeinfo>

#include "TavGenApi/IEnumerationT.h"
#include "TavGenApi/INodeMap.h"
#include "TavGenApi/NodeRefs.h"

namespace Tavrin
{
    namespace GenApi
    {
        IInteger& IntegerOrAbsent(INodeMap& nodeMap, const char* name);
        IFloat& FloatOrAbsent(INodeMap& nodeMap, const char* name);
        IBoolean& BooleanOrAbsent(INodeMap& nodeMap, const char* name);
        ICommand& CommandOrAbsent(INodeMap& nodeMap, const char* name);
        IString& StringOrAbsent(INodeMap& nodeMap, const char* name);
        IRegister& RegisterOrAbsent(INodeMap& nodeMap, const char* name);
        IEnumeration& EnumerationOrAbsent(INodeMap& nodeMap, const char* name);
        ICategory& CategoryOrAbsent(INodeMap& nodeMap, const char* name);

        namespace Detail
        {
            // Objects kept alive with a node map, by key. Returns the object already kept under
            // key, or keeps and returns `made`.
            std::shared_ptr<void> KeepWithMap(INodeMap& nodeMap, const std::string& key, std::shared_ptr<void> made);
        }

        // The typed enumeration of feature `name`: symbolics[n] is the entry name of the
        // enumerator n. Bound to the map's enumeration when it has one, NI otherwise.
        template <class EnumT>
        IEnumerationT<EnumT>& TypedEnumerationOrAbsent(INodeMap& nodeMap, const char* name,
                                                       std::span<const char* const> symbolics)
        {
            const std::string key = std::string(typeid(EnumT).name()) + '\n' + name;
            auto made = std::make_shared<CEnumerationTRef<EnumT>>();
            auto kept = std::static_pointer_cast<CEnumerationTRef<EnumT>>(Detail::KeepWithMap(nodeMap, key, made));
            if (kept == made)
            {
                kept->SetNumEnums(static_cast<int>(symbolics.size()));
                for (size_t i = 0; i < symbolics.size(); ++i)
                    kept->SetEnumReference(static_cast<int>(i), symbolics[i]);
                kept->SetReference(dynamic_cast<IEnumeration*>(nodeMap.GetNode(name)));
            }
            return *kept;
        }
    }
}
