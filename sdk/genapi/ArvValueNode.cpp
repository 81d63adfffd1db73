// IValue for any node: its value as Aravis writes it as text.
#include "genapi/internal/ArvError.h"
#include "genapi/internal/ArvNodes.h"
#include "genapi/internal/NodeMapCore.h"

namespace Tavrin::GenApi::Internal
{
    GenICam::gcstring ArvValueNode::ToString(bool, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        const char* text = ArvCall(m_name, arv_gc_feature_node_get_value_as_string, m_arv);
        return text ? text : "";
    }

    void ArvValueNode::FromString(const GenICam::gcstring& ValueStr, bool)
    {
        WriteAndNotify([&] {
            ArvCall(m_name, arv_gc_feature_node_set_value_from_string, m_arv, ValueStr.c_str());
        });
    }
}
