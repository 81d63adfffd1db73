// IEnumeration over ArvGcEnumeration; its entries are nodes of their own.
#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "sdk/genapi/internal/ValueText.h"
#include "Tavrin/Exception.h"
#include "TavGenApi/Access.h"

namespace Tavrin::GenApi::Internal
{
    int64_t ArvEnumerationNode::ReadLocked(bool ignoreCache)
    {
        // A cached value is returned only while the generation it was kept under is still current.
        // The generation is read before the device read, so the kept value is tied to the state
        // the read started from.
        const uint64_t generation = ValueGeneration();
        if (!ignoreCache && m_cache.Fresh(generation)) [[likely]]
            return m_cache.Value();
        // Access is checked only when the device is actually read. A fresh cache entry stands for
        // an earlier successful check.
        RequireReadable();
        const int64_t value = ArvCall(m_name, arv_gc_enumeration_get_int_value, ARV_GC_ENUMERATION(m_arv));
        m_cache.Keep(m_valueCachable, generation, value);
        return value;
    }

    bool ArvEnumerationNode::IsValueCacheValid() const { return IsFresh(m_cache); }

    // Linear search by integer value. If two entries share a value, the first one wins. Returns
    // nullptr when no entry matches. The caller must already hold the core mutex.
    ArvEnumEntryNode* ArvEnumerationNode::FindLocked(int64_t value) const
    {
        for (ArvEnumEntryNode* entry : m_entries)
            if (entry->ValueLocked() == value)
                return entry;
        return nullptr;
    }

    void ArvEnumerationNode::GetSymbolics(StringList_t& Symbolics)
    {
        std::lock_guard lock(m_core->mutex);
        Symbolics.clear();
        // Entries that are NI or NA are left out of the symbolic list, while GetEntries returns
        // every entry whatever its availability.
        for (ArvEnumEntryNode* entry : m_entries)
            if (IsAvailable(entry->AccessModeLocked()))
                Symbolics.push_back(entry->Symbolic());
    }

    void ArvEnumerationNode::GetEntries(NodeList_t& Entries)
    {
        std::lock_guard lock(m_core->mutex);
        Entries.assign(m_entries.begin(), m_entries.end());
    }

    void ArvEnumerationNode::SetIntValue(int64_t Value, bool)
    {
        WriteAndNotify([&] {
            // Both checks run before anything reaches Aravis. An unknown value throws
            // INVALID_ARGUMENT; an entry that exists but is unavailable throws ACCESS.
            ArvEnumEntryNode* entry = FindLocked(Value);
            if (!entry)
                TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT,
                             "Enumeration '" + m_name + "' has no entry with the value " + std::to_string(Value));
            if (!IsAvailable(entry->AccessModeLocked()))
                TAVRIN_THROW(GENICAM_ERR_ACCESS, "Entry '" + entry->Symbolic() + "' of enumeration '" + m_name +
                                                     "' is not available");
            ArvCall(m_name, arv_gc_enumeration_set_int_value, ARV_GC_ENUMERATION(m_arv), Value);
        });
    }

    int64_t ArvEnumerationNode::GetIntValue(bool, bool IgnoreCache)
    {
        std::lock_guard lock(m_core->mutex);
        return ReadLocked(IgnoreCache);
    }

    IEnumEntry* ArvEnumerationNode::GetEntryByName(const GenICam::gcstring& Symbolic)
    {
        std::lock_guard lock(m_core->mutex);
        // Matches the symbolic name exactly, including case. The entry is returned whether or not
        // it is available.
        for (ArvEnumEntryNode* entry : m_entries)
            if (entry->Symbolic() == Symbolic.str())
                return entry;
        return nullptr;
    }

    IEnumEntry* ArvEnumerationNode::GetEntry(const int64_t IntValue)
    {
        std::lock_guard lock(m_core->mutex);
        return FindLocked(IntValue);
    }

    IEnumEntry* ArvEnumerationNode::GetCurrentEntry(bool, bool IgnoreCache)
    {
        std::lock_guard lock(m_core->mutex);
        // Returns nullptr when the device holds a value that no entry carries, whereas ToString
        // throws in that case.
        return FindLocked(ReadLocked(IgnoreCache));
    }

    GenICam::gcstring ArvEnumerationNode::ToString(bool, bool IgnoreCache)
    {
        std::lock_guard lock(m_core->mutex);
        const int64_t value = ReadLocked(IgnoreCache);
        if (ArvEnumEntryNode* entry = FindLocked(value))
            return entry->Symbolic();
        TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE,
                     "Enumeration '" + m_name + "' holds the value " + std::to_string(value) + ", which has no entry");
    }

    void ArvEnumerationNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        const std::string text = Trimmed(ValueStr);
        // GetEntryByName takes the lock itself. SetIntValue then rechecks availability, so text
        // naming an unavailable entry still fails with ACCESS.
        IEnumEntry* entry = GetEntryByName(text);
        if (!entry)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Enumeration '" + m_name + "' has no entry '" + text + "'");
        SetIntValue(entry->GetValue(), Verify);
    }
}
