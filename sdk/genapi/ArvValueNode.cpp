// IValue for any node: its value as Aravis writes it as text; the pValue rules numeric nodes share.
#include <algorithm>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"

namespace Tavrin::GenApi::Internal
{
    // Returns the target of the last pValue link among the outgoing links, or null when there is
    // none.
    ArvNodeBase* PValueTarget(const NodeLinks& links)
    {
        ArvNodeBase* found = nullptr;
        for (const auto& [type, target] : links.out)
            if (type == ARV_GC_PROPERTY_NODE_TYPE_P_VALUE)
                found = target;
        return found;
    }

    // True when any outgoing link is a pIndex link.
    bool IsIndexed(const NodeLinks& links)
    {
        return std::any_of(links.out.begin(), links.out.end(),
                           [](const auto& link) { return link.first == ARV_GC_PROPERTY_NODE_TYPE_P_INDEX; });
    }

    // Gives Own when the description carries either named property, and Value otherwise. For
    // example, a description with only a pMin property, asked about "Min" and "pMin", gives Own.
    LimitSource LimitSourceOf(const NodeDescription& description, const char* value, const char* pointer)
    {
        return description.Find(value) || description.Find(pointer) ? LimitSource::Own : LimitSource::Value;
    }

    GenICam::gcstring ArvValueNode::ToString(bool, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        const char* text = ArvCall(m_name, arv_gc_feature_node_get_value_as_string, m_arv);
        // Aravis formats the text itself; a null result becomes an empty string.
        return text ? text : "";
    }

    void ArvValueNode::FromString(const GenICam::gcstring& ValueStr, bool)
    {
        // Verify is ignored, and Aravis parses the text inside WriteAndNotify.
        WriteAndNotify([&] {
            ArvCall(m_name, arv_gc_feature_node_set_value_from_string, m_arv, ValueStr.c_str());
        });
    }
}
