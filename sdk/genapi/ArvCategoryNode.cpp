// ICategory over ArvGcCategory.
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"

namespace Tavrin::GenApi::Internal
{
    // Keeps only pFeature links whose target is an IValue. The list is cleared first, so no
    // entries from the caller remain.
    void ArvCategoryNode::GetFeatures(FeatureList_t& Features) const
    {
        std::lock_guard lock(m_core->mutex);
        Features.clear();
        for (const auto& [type, target] : m_links.out)
            if (type == ARV_GC_PROPERTY_NODE_TYPE_P_FEATURE)
                if (auto* value = dynamic_cast<IValue*>(target))
                    Features.push_back(value);
    }

    GenICam::gcstring ArvCategoryNode::ToString(bool, bool)
    {
        std::lock_guard lock(m_core->mutex);
        // Throws for a faulty or unreadable node. Otherwise a category has no value text, so the
        // result is always empty.
        RequireReadable();
        return "";
    }
}
