// IInteger over ArvGcInteger: Integer, IntReg, MaskedIntReg, StructEntry, IntConverter, IntSwissKnife.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "sdk/genapi/internal/NumericLimits.h"
#include "sdk/genapi/internal/ValueText.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        using Limits = NumericLimits<int64_t>;
    }

    // Checks run in order: minimum, maximum, then either membership in ValidValueSet or the
    // increment grid. A node with a valid set is never checked against its increment.
    void ArvIntegerNode::CheckValue(int64_t value)
    {
        const int64_t min = MinLocked(), max = MaxLocked();
        if (value < min)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is below the minimum " + std::to_string(min));
        if (value > max)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is above the maximum " + std::to_string(max));
        if (m_description && m_description->Find("ValidValueSet"))
        {
            // The unbounded list is enough, because the range was already checked above.
            const auto valid = GetListOfValidValues(false);
            if (std::find(valid.begin(), valid.end(), value) == valid.end())
                TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                           "' is not one of its valid values");
            return;
        }
        const int64_t inc = IncLocked();
        // For example, with min 2 and inc 4, the values 2, 6 and 10 pass, but 8 throws since
        // (8-2)%4 is 2. An increment of 1 or less skips the check.
        if (inc > 1 && (value - min) % inc != 0)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is not the minimum " + std::to_string(min) +
                                                       " plus a multiple of the increment " + std::to_string(inc));
    }

    void ArvIntegerNode::SetValue(int64_t Value, bool Verify)
    {
        WriteAndNotify([&] {
            // Verification happens inside the write callback, before the Aravis write.
            if (Verify)
                CheckValue(Value);
            ArvCall(m_name, arv_gc_integer_set_value, Gc(), Value);
        });
    }

    int64_t ArvIntegerNode::GetValue(bool Verify, bool IgnoreCache)
    {
        std::lock_guard lock(m_core->mutex);
        const uint64_t generation = ValueGeneration();
        // Verify or IgnoreCache forces a device read. Otherwise a value kept under the current
        // generation is returned.
        if (!(Verify | IgnoreCache) && m_cache.Fresh(generation)) [[likely]]
            return m_cache.Value();
        RequireReadable();
        const int64_t value = ValueLocked();
        // A read value that fails the checks throws here and is not cached.
        if (Verify)
            CheckValue(value);
        m_cache.Keep(m_valueCachable, generation, value);
        return value;
    }

    bool ArvIntegerNode::IsValueCacheValid() const { return IsFresh(m_cache); }

    void ArvIntegerNode::Resolve(const NodeFinder& find)
    {
        const std::string_view kind = m_description ? std::string_view(m_description->kind) : std::string_view();
        // An IntSwissKnife takes its value from a Formula, and its min, max and inc all use the
        // Type source.
        if (kind == "IntSwissKnife")
        {
            m_formula = std::make_unique<Formula>(*m_description, find);
            m_minSource = m_maxSource = m_incSource = LimitSource::Type;
            return;
        }
        // MaskedIntReg and StructEntry read their value, min and max through Aravis. Only their
        // increment uses the Type source.
        if (kind == "MaskedIntReg" || kind == "StructEntry")
        {
            m_incSource = LimitSource::Type;
            return;
        }
        if (kind != "Integer")
            return;
        // Forwarding needs an Integer whose pValue target is an ArvIntegerNode. If there is no
        // such target, value and limits all stay with Aravis.
        m_valueNode = dynamic_cast<ArvIntegerNode*>(PValueTarget(m_links));
        if (!m_valueNode)
            return;
        // An indexed pValue is not read through, but the limit sources below still apply.
        if (!IsIndexed(m_links))
            m_readThrough = m_valueNode;
        m_minSource = LimitSourceOf(*m_description, "Min", "pMin");
        m_maxSource = LimitSourceOf(*m_description, "Max", "pMax");
        m_incSource = LimitSourceOf(*m_description, "Inc", "pInc");
    }

    int64_t ArvIntegerNode::ValueLocked()
    {
        // The order matters: a formula comes first, then read-through, then Aravis.
        if (m_formula)
            return m_formula->Integer(m_name);
        if (m_readThrough)
            return m_readThrough->ValueLocked();
        return ArvCall(m_name, arv_gc_integer_get_value, Gc());
    }

    int64_t ArvIntegerNode::MinLocked()
    {
        return Limits::Read(m_minSource, Limits::kLowest, m_valueNode, &ArvIntegerNode::MinLocked,
                            [&] { return ArvCall(m_name, arv_gc_integer_get_min, Gc()); });
    }

    int64_t ArvIntegerNode::MaxLocked()
    {
        return Limits::Read(m_maxSource, Limits::kHighest, m_valueNode, &ArvIntegerNode::MaxLocked,
                            [&] { return ArvCall(m_name, arv_gc_integer_get_max, Gc()); });
    }

    int64_t ArvIntegerNode::IncLocked()
    {
        // The fallback increment is 1, and CheckValue treats 1 as having no grid.
        return Limits::Read(m_incSource, int64_t{1}, m_valueNode, &ArvIntegerNode::IncLocked,
                            [&] { return ArvCall(m_name, arv_gc_integer_get_inc, Gc()); });
    }

    int64_t ArvIntegerNode::GetMin()
    {
        std::lock_guard lock(m_core->mutex);
        return MinLocked();
    }

    int64_t ArvIntegerNode::GetMax()
    {
        std::lock_guard lock(m_core->mutex);
        return MaxLocked();
    }

    EIncMode ArvIntegerNode::GetIncMode()
    {
        // Unlike the float node, an integer without ValidValueSet always reports a fixed
        // increment, falling back to 1.
        return m_description && m_description->Find("ValidValueSet") ? listIncrement : fixedIncrement;
    }

    int64_t ArvIntegerNode::GetInc()
    {
        std::lock_guard lock(m_core->mutex);
        return IncLocked();
    }

    int64_autovector_t ArvIntegerNode::GetListOfValidValues(bool bounded)
    {
        std::vector<int64_t> values;
        const NodeProperty* set = m_description ? m_description->Find("ValidValueSet") : nullptr;
        if (!set)
            return values;
        // Pieces that ParseInteger rejects are skipped rather than added, so "4;x;8" gives {4, 8}.
        std::string text = set->value;
        for (size_t start = 0; start < text.size();)
        {
            size_t end = text.find(';', start);
            if (end == std::string::npos)
                end = text.size();
            int64_t value = 0;
            if (ParseInteger(text.substr(start, end - start), value))
                values.push_back(value);
            start = end + 1;
        }
        if (bounded)
        {
            // GetMin and GetMax each take the lock. For example, {2;4;16} with range [0,10] leaves
            // {2, 4}.
            const int64_t min = GetMin(), max = GetMax();
            std::erase_if(values, [&](int64_t v) { return v < min || v > max; });
        }
        return values;
    }

    ERepresentation ArvIntegerNode::GetRepresentation()
    {
        std::lock_guard lock(m_core->mutex);
        return FromArv(arv_gc_integer_get_representation(Gc()));
    }

    GenICam::gcstring ArvIntegerNode::GetUnit()
    {
        std::lock_guard lock(m_core->mutex);
        const char* unit = arv_gc_integer_get_unit(Gc());
        return unit ? unit : "";
    }

    void ArvIntegerNode::ImposeMin(int64_t Value)
    {
        std::lock_guard lock(m_core->mutex);
        ArvCall(m_name, arv_gc_integer_impose_min, Gc(), Value);
    }

    void ArvIntegerNode::ImposeMax(int64_t Value)
    {
        std::lock_guard lock(m_core->mutex);
        ArvCall(m_name, arv_gc_integer_impose_max, Gc(), Value);
    }

    GenICam::gcstring ArvIntegerNode::ToString(bool Verify, bool IgnoreCache)
    {
        const int64_t value = GetValue(Verify, IgnoreCache);
        // Hex, IPv4 and MAC formats use the bit pattern, so -1 in hex prints as
        // 0xFFFFFFFFFFFFFFFF.
        const auto u = static_cast<uint64_t>(value);
        char text[32];
        // The representation is read under its own lock after GetValue has released the lock.
        switch (GetRepresentation())
        {
        case HexNumber:
            std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(u));
            break;
        case IPV4Address:
            // Uses the low 32 bits with the most significant byte first, so 0xC0A80001 prints as
            // 192.168.0.1. Higher bits are ignored.
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(u >> 24 & 255), unsigned(u >> 16 & 255),
                          unsigned(u >> 8 & 255), unsigned(u & 255));
            break;
        case MACAddress:
            // Uses the low 48 bits, six bytes with the highest first. Bits above 48 are ignored.
            std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", unsigned(u >> 40 & 255),
                          unsigned(u >> 32 & 255), unsigned(u >> 24 & 255), unsigned(u >> 16 & 255),
                          unsigned(u >> 8 & 255), unsigned(u & 255));
            break;
        default:
            // Every other representation prints as signed decimal.
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        }
        return text;
    }

    void ArvIntegerNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        int64_t value = 0;
        const std::string text = Trimmed(ValueStr);
        // Text that ParseInteger rejects throws before any write takes place.
        if (!ParseInteger(text, value))
            ThrowNotA("an integer", text, m_name);
        SetValue(value, Verify);
    }
}
