// IEnumEntry over ArvGcEnumEntry.
#include <cstdlib>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    int64_t ArvEnumEntryNode::ValueLocked() const
    {
        return ArvCall(m_name, arv_gc_enum_entry_get_value, ARV_GC_ENUM_ENTRY(m_arv));
    }

    // Takes no lock. GetSymbolic and the enumeration's methods call it while they already hold the
    // core mutex.
    std::string ArvEnumEntryNode::Symbolic() const { return arv_gc_feature_node_get_name(m_arv); }

    int64_t ArvEnumEntryNode::GetValue()
    {
        std::lock_guard lock(m_core->mutex);
        return ValueLocked();
    }

    GenICam::gcstring ArvEnumEntryNode::GetSymbolic() const
    {
        std::lock_guard lock(m_core->mutex);
        return Symbolic();
    }

    double ArvEnumEntryNode::GetNumericValue()
    {
        // A NumericValue property, parsed with strtod, overrides the entry's value. Without it,
        // the integer value is converted, so 3 gives 3.0.
        const std::string text = PropertyText("NumericValue");
        return text.empty() ? static_cast<double>(GetValue()) : std::strtod(text.c_str(), nullptr);
    }

    // Only the exact text "Yes" counts. A missing property gives false.
    bool ArvEnumEntryNode::IsSelfClearing() { return PropertyText("IsSelfClearing") == "Yes"; }

    GenICam::gcstring ArvEnumEntryNode::ToString(bool, bool) { return GetSymbolic(); }

    void ArvEnumEntryNode::FromString(const GenICam::gcstring&, bool)
    {
        // An entry cannot be set by text. Selecting it goes through the enumeration's FromString
        // or SetIntValue instead.
        TAVRIN_THROW(GENICAM_ERR_ACCESS, "Enumeration entry '" + m_name + "' is read-only");
    }
}
