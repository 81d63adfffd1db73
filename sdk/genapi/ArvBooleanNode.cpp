// IBoolean over ArvGcBoolean.
#include <algorithm>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "sdk/genapi/internal/ValueText.h"

namespace Tavrin::GenApi::Internal
{
    void ArvBooleanNode::SetValue(bool Value, bool)
    {
        // The Aravis setter runs inside WriteAndNotify, and ArvCall reports a failure under the
        // node's name; the Verify flag is ignored.
        WriteAndNotify([&] {
            ArvCall(m_name, arv_gc_boolean_set_value, ARV_GC_BOOLEAN(m_arv), Value);
        });
    }

    bool ArvBooleanNode::GetValue(bool, bool IgnoreCache) const
    {
        // A cached value is returned only while the generation it was kept at is current and
        // IgnoreCache is false. Otherwise readability is checked, the value is read from Aravis,
        // and it is kept when the node is cachable.
        std::lock_guard lock(m_core->mutex);
        const uint64_t generation = ValueGeneration();
        if (!IgnoreCache && m_cache.Fresh(generation)) [[likely]]
            return m_cache.Value();
        RequireReadable();
        const bool value = ArvCall(m_name, arv_gc_boolean_get_value, ARV_GC_BOOLEAN(m_arv));
        m_cache.Keep(m_valueCachable, generation, value);
        return value;
    }

    bool ArvBooleanNode::IsValueCacheValid() const { return IsFresh(m_cache); }

    GenICam::gcstring ArvBooleanNode::ToString(bool Verify, bool IgnoreCache)
    {
        // "1" and "0" are what FromString accepts back.
        return GetValue(Verify, IgnoreCache) ? "1" : "0";
    }

    void ArvBooleanNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        // After trimming and lowering the case, " TRUE " becomes "true" and sets true; 1/yes and
        // 0/false/no work the same way, and any other text throws.
        std::string text = Trimmed(ValueStr);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "1" || text == "true" || text == "yes")
            SetValue(true, Verify);
        else if (text == "0" || text == "false" || text == "no")
            SetValue(false, Verify);
        else
            ThrowNotA("a boolean", text, m_name);
    }
}
