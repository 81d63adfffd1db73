// IFloat over ArvGcFloat: Float, FloatReg, Converter, SwissKnife.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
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
        using Limits = NumericLimits<double>;
    }

    // Checks the value against the range and, when the description declares Inc or pInc, against
    // the increment grid that starts at the minimum. NaN fails the range check because every
    // comparison with NaN is false.
    void ArvFloatNode::CheckValue(double value)
    {
        const double min = MinLocked(), max = MaxLocked();
        if (std::isnan(value) || value < min || value > max)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is outside [" + std::to_string(min) + ", " +
                                                       std::to_string(max) + "]");
        if (m_description && (m_description->Find("Inc") || m_description->Find("pInc")))
        {
            const double inc = ArvCall(m_name, arv_gc_float_get_inc, Gc());
            // A zero or negative increment turns the grid check off.
            if (inc > 0)
            {
                // For example, with min 0 and inc 0.5, the value 1.25 gives 2.5 steps and throws,
                // while 1.5 gives 3 steps and passes. The 1e-6 tolerance scales with the step
                // count, so large values are not rejected because of rounding.
                const double steps = (value - min) / inc;
                if (std::fabs(steps - std::round(steps)) > 1e-6 * std::max(1.0, std::fabs(steps)))
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                               "' is not the minimum plus a multiple of the increment " +
                                                               std::to_string(inc));
            }
        }
    }

    void ArvFloatNode::SetValue(double Value, bool Verify)
    {
        WriteAndNotify([&] {
            // Verification runs inside the write callback, before the Aravis write. Without
            // Verify, the range is left to Aravis.
            if (Verify)
                CheckValue(Value);
            ArvCall(m_name, arv_gc_float_set_value, Gc(), Value);
        });
    }

    double ArvFloatNode::GetValue(bool Verify, bool IgnoreCache)
    {
        std::lock_guard lock(m_core->mutex);
        const uint64_t generation = ValueGeneration();
        // Verify or IgnoreCache forces a real read. The bitwise | on two bools acts like ||.
        if (!(Verify | IgnoreCache) && m_cache.Fresh(generation)) [[likely]]
            return m_cache.Value();
        RequireReadable();
        const double value = ValueLocked();
        // A read value outside the limits throws here and is therefore never cached.
        if (Verify)
            CheckValue(value);
        m_cache.Keep(m_valueCachable, generation, value);
        return value;
    }

    bool ArvFloatNode::IsValueCacheValid() const { return IsFresh(m_cache); }

    void ArvFloatNode::Resolve(const NodeFinder& find)
    {
        const std::string_view kind = m_description ? std::string_view(m_description->kind) : std::string_view();
        // A SwissKnife builds a Formula from its description and find. Its value then comes from
        // that formula, and both limits use the Type source.
        if (kind == "SwissKnife")
        {
            m_formula = std::make_unique<Formula>(*m_description, find);
            m_minSource = m_maxSource = LimitSource::Type;
            return;
        }
        // Only a Float kind gets forwarding. FloatReg, Converter and the other kinds keep reading
        // through Aravis.
        if (kind != "Float")
            return;
        m_valueNode = dynamic_cast<ArvFloatNode*>(PValueTarget(m_links));
        if (!m_valueNode)
            return;
        // An indexed pValue is not read through. The limits still follow m_valueNode either way,
        // according to their limit sources.
        if (!IsIndexed(m_links))
            m_readThrough = m_valueNode;
        m_minSource = LimitSourceOf(*m_description, "Min", "pMin");
        m_maxSource = LimitSourceOf(*m_description, "Max", "pMax");
    }

    double ArvFloatNode::ValueLocked()
    {
        // The order matters: a formula comes first, then read-through to the pValue node, then
        // Aravis itself.
        if (m_formula)
            return m_formula->Float(m_name);
        if (m_readThrough)
            return m_readThrough->ValueLocked();
        return ArvCall(m_name, arv_gc_float_get_value, Gc());
    }

    double ArvFloatNode::MinLocked()
    {
        // Read chooses, according to m_minSource, among the kLowest fallback, the pValue node's
        // own MinLocked and the Aravis minimum.
        return Limits::Read(m_minSource, Limits::kLowest, m_valueNode, &ArvFloatNode::MinLocked,
                            [&] { return ArvCall(m_name, arv_gc_float_get_min, Gc()); });
    }

    double ArvFloatNode::MaxLocked()
    {
        // Same choice as for the minimum, driven by m_maxSource, with kHighest as the fallback.
        return Limits::Read(m_maxSource, Limits::kHighest, m_valueNode, &ArvFloatNode::MaxLocked,
                            [&] { return ArvCall(m_name, arv_gc_float_get_max, Gc()); });
    }

    double ArvFloatNode::GetMin()
    {
        std::lock_guard lock(m_core->mutex);
        return MinLocked();
    }

    double ArvFloatNode::GetMax()
    {
        std::lock_guard lock(m_core->mutex);
        return MaxLocked();
    }

    // Decided from the description alone, without the lock. A node without a description has no
    // increment.
    bool ArvFloatNode::HasInc() { return m_description && (m_description->Find("Inc") || m_description->Find("pInc")); }

    EIncMode ArvFloatNode::GetIncMode()
    {
        if (HasInc())
            return fixedIncrement;
        // Inc wins over ValidValueSet when both are present. With neither, the mode is
        // noIncrement.
        return m_description && m_description->Find("ValidValueSet") ? listIncrement : noIncrement;
    }

    double ArvFloatNode::GetInc()
    {
        // Throws before taking the lock for a node that declares no increment.
        if (!HasInc())
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Node '" + m_name + "' has no increment");
        std::lock_guard lock(m_core->mutex);
        return ArvCall(m_name, arv_gc_float_get_inc, Gc());
    }

    double_autovector_t ArvFloatNode::GetListOfValidValues(bool bounded)
    {
        std::vector<double> values;
        const NodeProperty* set = m_description ? m_description->Find("ValidValueSet") : nullptr;
        if (!set)
            return values;
        const std::string& text = set->value;
        // ValidValueSet is split on ';' and each piece goes through strtod. An empty or unparsable
        // piece between separators becomes 0.0, while a final ';' adds nothing because the loop
        // stops at the end of the text.
        for (size_t start = 0; start < text.size();)
        {
            size_t end = text.find(';', start);
            if (end == std::string::npos)
                end = text.size();
            values.push_back(std::strtod(text.substr(start, end - start).c_str(), nullptr));
            start = end + 1;
        }
        if (bounded)
        {
            // With bounded set, values outside the current limits are dropped. For example,
            // {0.5;1;8} with range [1,4] leaves {1}.
            const double min = GetMin(), max = GetMax();
            std::erase_if(values, [&](double v) { return v < min || v > max; });
        }
        return values;
    }

    ERepresentation ArvFloatNode::GetRepresentation()
    {
        std::lock_guard lock(m_core->mutex);
        return FromArv(arv_gc_float_get_representation(Gc()));
    }

    GenICam::gcstring ArvFloatNode::GetUnit() const
    {
        std::lock_guard lock(m_core->mutex);
        const char* unit = arv_gc_float_get_unit(Gc());
        return unit ? unit : "";
    }

    EDisplayNotation ArvFloatNode::GetDisplayNotation() const
    {
        std::lock_guard lock(m_core->mutex);
        const ArvGcDisplayNotation notation = arv_gc_float_get_display_notation(Gc());
        // UNDEFINED becomes fnAutomatic. Other notations are cast directly, so the two enums must
        // keep matching values.
        return notation == ARV_GC_DISPLAY_NOTATION_UNDEFINED ? fnAutomatic : static_cast<EDisplayNotation>(notation);
    }

    int64_t ArvFloatNode::GetDisplayPrecision() const
    {
        std::lock_guard lock(m_core->mutex);
        return arv_gc_float_get_display_precision(Gc());
    }

    void ArvFloatNode::ImposeMin(double Value)
    {
        std::lock_guard lock(m_core->mutex);
        ArvCall(m_name, arv_gc_float_impose_min, Gc(), Value);
    }

    void ArvFloatNode::ImposeMax(double Value)
    {
        std::lock_guard lock(m_core->mutex);
        ArvCall(m_name, arv_gc_float_impose_max, Gc(), Value);
    }

    GenICam::gcstring ArvFloatNode::ToString(bool Verify, bool IgnoreCache)
    {
        char text[64];
        // to_chars writes the shortest text that reads back to the same double, so 0.1 gives
        // "0.1". One byte is held back for the terminator.
        const auto result = std::to_chars(text, text + sizeof text - 1, GetValue(Verify, IgnoreCache));
        *result.ptr = '\0';
        return text;
    }

    void ArvFloatNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        const std::string text = Trimmed(ValueStr);
        // errno is cleared so that only this call can report a range error: "1e999" sets ERANGE
        // and throws. Empty text or trailing characters also throw.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || errno || *end)
            ThrowNotA("a number", text, m_name);
        SetValue(value, Verify);
    }
}
