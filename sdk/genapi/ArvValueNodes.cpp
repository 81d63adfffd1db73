/*
 * Implements the GenApi value interfaces (integer, float, boolean, command, string, enumeration
 * and entry, category, register, port) on Aravis GenICam nodes, plus the text helpers they share.
 * Each node reaches shared node-map state through m_core: most value reads lock its mutex and call
 * RequireReadable, while writes go through WriteAndNotify, which checks writability, runs the
 * Aravis setter and gathers callbacks to run once the lock is released. Aravis calls that report a
 * GError hand it to Check with the node's name. Limits come from Aravis, while ValidValueSet, Inc
 * and pInc are read from the node's description.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ArvError.h"
#include "ArvNodes.h"
#include "NodeMapCore.h"
#include "Tavrin/Exception.h"
#include "TavGenApi/Access.h"

namespace Tavrin::GenApi::Internal
{
    // Callback handles are gathered while the mutex is held and run by CallLater only after the
    // inner scope releases it, so no callback runs under the lock. If RequireWritable or write()
    // throws, Notify and CallLater are skipped and nothing is reported as changed.
    template <class Write>
    void ArvNodeBase::WriteAndNotify(Write write)
    {
        std::vector<CallbackHandleType> later;
        {
            std::lock_guard lock(m_core->mutex);
            RequireWritable();
            write();
            m_core->Notify(*this, later);
        }
        m_core->CallLater(later);
    }

    namespace
    {
        // An undefined Aravis representation becomes PureNumber. Any other value is cast straight
        // across, which requires both enums to number their members alike.
        ERepresentation FromArv(ArvGcRepresentation representation)
        {
            return representation == ARV_GC_REPRESENTATION_UNDEFINED ? PureNumber
                                                                     : static_cast<ERepresentation>(representation);
        }

        // Strips spaces, tabs, CR and LF from both ends: "  42\n" gives "42", and an empty or
        // all-blank text gives an empty string.
        std::string Trimmed(const GenICam::gcstring& text)
        {
            const std::string& s = text.str();
            const auto first = s.find_first_not_of(" \t\r\n");
            if (first == std::string::npos)
                return {};
            return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
        }

        // Callers rely on this never returning, so code after a ThrowNotA call runs only for valid
        // input.
        [[noreturn]] void ThrowNotA(const char* what, const std::string& text, const std::string& node)
        {
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "'" + text + "' is not " + what + " (node '" + node + "')");
        }

        // Dotted quads and colon-separated MAC addresses as well as decimal and 0x numbers.
        bool ParseInteger(const std::string& text, int64_t& value)
        {
            // An empty text is rejected here because strtoll on an empty string would leave end at
            // the terminator and report 0 without error.
            if (text.empty())
                return false;
            // A colon anywhere selects the MAC path even if a dot is also present. Otherwise a dot
            // selects the dotted-quad path, and with neither the text goes to strtoll.
            const char separator = text.find(':') != std::string::npos ? ':' : text.find('.') != std::string::npos ? '.' : 0;
            if (separator)
            {
                // Each part is one byte in both forms, so both shift by 8 bits; MAC parts are read
                // as hex and dotted-quad parts as decimal.
                const int base = separator == ':' ? 16 : 10, width = separator == ':' ? 8 : 8;
                uint64_t result = 0;
                size_t start = 0, parts = 0;
                // The loop ends when start passes the end after the last part. A trailing
                // separator therefore leaves an empty final part, which from_chars rejects.
                while (start <= text.size())
                {
                    size_t end = text.find(separator, start);
                    if (end == std::string::npos)
                        end = text.size();
                    unsigned part = 0;
                    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, part, base);
                    if (ec != std::errc() || ptr != text.data() + end || part > 255)
                        return false;
                    result = (result << width) | part;
                    ++parts;
                    start = end + 1;
                }
                // The part count fixes the width: six MAC bytes make 48 bits and four IPv4 bytes
                // make 32. "1.5" parses both of its parts but fails here with a count of 2.
                if (parts != (separator == ':' ? 6u : 4u))
                    return false;
                value = static_cast<int64_t>(result);
                return true;
            }
            // errno is cleared because strtoll only sets it on failure, here ERANGE when the value
            // overflows long long.
            errno = 0;
            char* end = nullptr;
            // Base 0 lets strtoll follow the prefix: "0x10" gives 16, "010" gives 8 (octal) and
            // "10" gives 10.
            const long long parsed = std::strtoll(text.c_str(), &end, 0);
            // end must reach the terminator, so trailing text as in "12abc" is rejected.
            if (errno || *end)
                return false;
            value = parsed;
            return true;
        }

        // Writes two uppercase hex digits per byte after 0x: {0x01, 0xAB} gives "0x01AB", and an
        // empty vector gives "0x".
        std::string HexBytes(const std::vector<uint8_t>& bytes)
        {
            std::string text = "0x";
            // Holds two digits plus the terminator that snprintf writes.
            char digits[3];
            for (uint8_t byte : bytes)
            {
                std::snprintf(digits, sizeof digits, "%02X", byte);
                text += digits;
            }
            return text;
        }
    }

    // --- generic value --------------------------------------------------------------------

    GenICam::gcstring ArvValueNode::ToString(bool, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        GError* error = nullptr;
        const char* text = arv_gc_feature_node_get_value_as_string(m_arv, &error);
        Check(error, m_name);
        // A null text from Aravis is returned as an empty string.
        return text ? text : "";
    }

    void ArvValueNode::FromString(const GenICam::gcstring& ValueStr, bool)
    {
        // Verify is ignored; Aravis parses the text under the lock that WriteAndNotify holds.
        WriteAndNotify([&] {
            GError* error = nullptr;
            arv_gc_feature_node_set_value_from_string(m_arv, ValueStr.c_str(), &error);
            Check(error, m_name);
        });
    }

    // --- IInteger -------------------------------------------------------------------------

    void ArvIntegerNode::CheckValue(int64_t value)
    {
        // Takes no lock of its own; it runs inside SetValue's write step and inside GetValue,
        // which both hold the mutex.
        GError* error = nullptr;
        const int64_t min = arv_gc_integer_get_min(Gc(), &error);
        Check(error, m_name);
        const int64_t max = arv_gc_integer_get_max(Gc(), &error);
        Check(error, m_name);
        if (value < min)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is below the minimum " + std::to_string(min));
        if (value > max)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is above the maximum " + std::to_string(max));
        // With a ValidValueSet, membership replaces the increment test and the method returns
        // early. Passing false skips the bounded filter, whose GetMin and GetMax would each take
        // the lock; min and max are already checked above.
        if (m_description && m_description->Find("ValidValueSet"))
        {
            const auto valid = GetListOfValidValues(false);
            if (std::find(valid.begin(), valid.end(), value) == valid.end())
                TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                           "' is not one of its valid values");
            return;
        }
        const int64_t inc = arv_gc_integer_get_inc(Gc(), &error);
        Check(error, m_name);
        // The increment is measured from the minimum and only enforced above 1. With min 2 and inc
        // 4, 10 passes because (10−2) % 4 = 0, while 12 fails because 10 % 4 = 2.
        if (inc > 1 && (value - min) % inc != 0)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is not the minimum " + std::to_string(min) +
                                                       " plus a multiple of the increment " + std::to_string(inc));
    }

    void ArvIntegerNode::SetValue(int64_t Value, bool Verify)
    {
        // The Verify check runs after RequireWritable and under the lock. If it throws, nothing is
        // written and no callbacks fire.
        WriteAndNotify([&] {
            if (Verify)
                CheckValue(Value);
            GError* error = nullptr;
            arv_gc_integer_set_value(Gc(), Value, &error);
            Check(error, m_name);
        });
    }

    int64_t ArvIntegerNode::GetValue(bool Verify, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        GError* error = nullptr;
        const int64_t value = arv_gc_integer_get_value(Gc(), &error);
        Check(error, m_name);
        // Verify checks the value just read against the current limits, so a device value outside
        // them throws here; IgnoreCache is unused.
        if (Verify)
            CheckValue(value);
        return value;
    }

    int64_t ArvIntegerNode::GetMin()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const int64_t value = arv_gc_integer_get_min(Gc(), &error);
        Check(error, m_name);
        return value;
    }

    int64_t ArvIntegerNode::GetMax()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const int64_t value = arv_gc_integer_get_max(Gc(), &error);
        Check(error, m_name);
        return value;
    }

    EIncMode ArvIntegerNode::GetIncMode()
    {
        // Integers report listIncrement when the description has a ValidValueSet and
        // fixedIncrement otherwise, never noIncrement. No lock is taken because only the
        // description is read.
        return m_description && m_description->Find("ValidValueSet") ? listIncrement : fixedIncrement;
    }

    int64_t ArvIntegerNode::GetInc()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const int64_t value = arv_gc_integer_get_inc(Gc(), &error);
        Check(error, m_name);
        return value;
    }

    // Reads the description's ValidValueSet text, not Aravis. Entries are split on ';' and parsed
    // with ParseInteger, and any entry it rejects is dropped, so "1;0x10;abc;;5" gives {1, 16, 5}.
    // Without a description or a set the list is empty. When bounded is true, only values within
    // GetMin and GetMax are kept, and those two calls each take the lock.
    int64_autovector_t ArvIntegerNode::GetListOfValidValues(bool bounded)
    {
        std::vector<int64_t> values;
        const NodeProperty* set = m_description ? m_description->Find("ValidValueSet") : nullptr;
        if (!set)
            return values;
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
        // A null unit becomes an empty string.
        return unit ? unit : "";
    }

    // The value is passed straight to Aravis under the lock, with no access or range check of its
    // own.
    void ArvIntegerNode::ImposeMin(int64_t Value)
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        arv_gc_integer_impose_min(Gc(), Value, &error);
        Check(error, m_name);
    }

    void ArvIntegerNode::ImposeMax(int64_t Value)
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        arv_gc_integer_impose_max(Gc(), Value, &error);
        Check(error, m_name);
    }

    GenICam::gcstring ArvIntegerNode::ToString(bool Verify, bool IgnoreCache)
    {
        const int64_t value = GetValue(Verify, IgnoreCache);
        // The shifts and %llX work on the unsigned bit pattern, so -1 in hex prints 0x followed by
        // sixteen F digits.
        const auto u = static_cast<uint64_t>(value);
        // 32 bytes fit the longest output, a 20-character negative decimal, plus the terminator.
        char text[32];
        switch (GetRepresentation())
        {
        case HexNumber:
            std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(u));
            break;
        case IPV4Address:
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(u >> 24 & 255), unsigned(u >> 16 & 255),
                          unsigned(u >> 8 & 255), unsigned(u & 255));
            break;
        case MACAddress:
            std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", unsigned(u >> 40 & 255),
                          unsigned(u >> 32 & 255), unsigned(u >> 24 & 255), unsigned(u >> 16 & 255),
                          unsigned(u >> 8 & 255), unsigned(u & 255));
            break;
        default:
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        }
        return text;
    }

    void ArvIntegerNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        int64_t value = 0;
        // The text is trimmed first and then parsed by ParseInteger, so the dotted and colon forms
        // ToString writes are read alongside decimal and 0x numbers.
        const std::string text = Trimmed(ValueStr);
        if (!ParseInteger(text, value))
            ThrowNotA("an integer", text, m_name);
        SetValue(value, Verify);
    }

    // --- IFloat ---------------------------------------------------------------------------

    void ArvFloatNode::CheckValue(double value)
    {
        // Takes no lock; its callers hold the mutex.
        GError* error = nullptr;
        const double min = arv_gc_float_get_min(Gc(), &error);
        Check(error, m_name);
        const double max = arv_gc_float_get_max(Gc(), &error);
        Check(error, m_name);
        // NaN is tested explicitly because every comparison with NaN is false, so it would
        // otherwise pass both bounds.
        if (std::isnan(value) || value < min || value > max)
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Value " + std::to_string(value) + " of node '" + m_name +
                                                       "' is outside [" + std::to_string(min) + ", " +
                                                       std::to_string(max) + "]");
        // The increment is checked only when the description gives Inc or pInc, and only when the
        // increment is positive. ValidValueSet plays no part in this float check.
        if (m_description && (m_description->Find("Inc") || m_description->Find("pInc")))
        {
            const double inc = arv_gc_float_get_inc(Gc(), &error);
            Check(error, m_name);
            if (inc > 0)
            {
                const double steps = (value - min) / inc;
                // The number of steps from the minimum must be whole within a relative tolerance
                // of 1e-6 (at least 1e-6 absolute). With min 0 and inc 0.1, a value of 0.3 gives
                // 2.9999999999999996 steps and passes, while 0.35 gives about 3.5 and throws.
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
            if (Verify)
                CheckValue(Value);
            GError* error = nullptr;
            arv_gc_float_set_value(Gc(), Value, &error);
            Check(error, m_name);
        });
    }

    double ArvFloatNode::GetValue(bool Verify, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        GError* error = nullptr;
        const double value = arv_gc_float_get_value(Gc(), &error);
        Check(error, m_name);
        // Verify re-checks the value just read, including its step from the minimum.
        if (Verify)
            CheckValue(value);
        return value;
    }

    double ArvFloatNode::GetMin()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const double value = arv_gc_float_get_min(Gc(), &error);
        Check(error, m_name);
        return value;
    }

    double ArvFloatNode::GetMax()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const double value = arv_gc_float_get_max(Gc(), &error);
        Check(error, m_name);
        return value;
    }

    // Decided from the description alone, so a node without a description has no increment.
    bool ArvFloatNode::HasInc() { return m_description && (m_description->Find("Inc") || m_description->Find("pInc")); }

    EIncMode ArvFloatNode::GetIncMode()
    {
        if (HasInc())
            return fixedIncrement;
        // fixedIncrement wins when Inc or pInc is given. Otherwise a ValidValueSet gives
        // listIncrement, and with neither the mode is noIncrement.
        return m_description && m_description->Find("ValidValueSet") ? listIncrement : noIncrement;
    }

    double ArvFloatNode::GetInc()
    {
        // Throws ACCESS before locking when HasInc is false, without asking Aravis.
        if (!HasInc())
            TAVRIN_THROW(GENICAM_ERR_ACCESS, "Node '" + m_name + "' has no increment");
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const double value = arv_gc_float_get_inc(Gc(), &error);
        Check(error, m_name);
        return value;
    }

    // Splits the description's ValidValueSet on ';' as the integer version does. Because strtod
    // gets no end pointer, an entry it cannot parse, or an empty one between ";;", is kept as 0.0
    // rather than dropped.
    double_autovector_t ArvFloatNode::GetListOfValidValues(bool bounded)
    {
        std::vector<double> values;
        const NodeProperty* set = m_description ? m_description->Find("ValidValueSet") : nullptr;
        if (!set)
            return values;
        const std::string& text = set->value;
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
        // An undefined notation maps to fnAutomatic. Other values are cast across, so the two
        // enums must share their numbering.
        return notation == ARV_GC_DISPLAY_NOTATION_UNDEFINED ? fnAutomatic : static_cast<EDisplayNotation>(notation);
    }

    int64_t ArvFloatNode::GetDisplayPrecision() const
    {
        std::lock_guard lock(m_core->mutex);
        // The precision is returned exactly as Aravis gives it, with no range check.
        return arv_gc_float_get_display_precision(Gc());
    }

    void ArvFloatNode::ImposeMin(double Value)
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        arv_gc_float_impose_min(Gc(), Value, &error);
        Check(error, m_name);
    }

    void ArvFloatNode::ImposeMax(double Value)
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        arv_gc_float_impose_max(Gc(), Value, &error);
        Check(error, m_name);
    }

    GenICam::gcstring ArvFloatNode::ToString(bool Verify, bool IgnoreCache)
    {
        char text[64];
        // to_chars writes the shortest text that reads back to the same double, in fixed or
        // scientific form: 0.1 gives "0.1" and 1e21 gives "1e+21". One byte is held back for the
        // terminator written at result.ptr.
        const auto result = std::to_chars(text, text + sizeof text - 1, GetValue(Verify, IgnoreCache));
        *result.ptr = '\0';
        return text;
    }

    void ArvFloatNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        const std::string text = Trimmed(ValueStr);
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Empty text, overflow (errno ERANGE, as for "1e999") and trailing characters are
        // rejected. strtod also accepts "inf", "nan" and hex floats; a parsed NaN is refused only
        // when Verify makes SetValue run CheckValue.
        if (text.empty() || errno || *end)
            ThrowNotA("a number", text, m_name);
        SetValue(value, Verify);
    }

    // --- IBoolean -------------------------------------------------------------------------

    void ArvBooleanNode::SetValue(bool Value, bool)
    {
        // Verify is ignored; the new state goes to Aravis inside WriteAndNotify.
        WriteAndNotify([&] {
            GError* error = nullptr;
            arv_gc_boolean_set_value(ARV_GC_BOOLEAN(m_arv), Value, &error);
            Check(error, m_name);
        });
    }

    bool ArvBooleanNode::GetValue(bool, bool) const
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        GError* error = nullptr;
        const bool value = arv_gc_boolean_get_value(ARV_GC_BOOLEAN(m_arv), &error);
        Check(error, m_name);
        return value;
    }

    GenICam::gcstring ArvBooleanNode::ToString(bool Verify, bool IgnoreCache)
    {
        // Written as "1" or "0", both of which FromString reads back.
        return GetValue(Verify, IgnoreCache) ? "1" : "0";
    }

    void ArvBooleanNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        std::string text = Trimmed(ValueStr);
        // Lower-casing through unsigned char keeps std::tolower defined for bytes above 127. As a
        // result "TRUE", "Yes" and "0" are all accepted.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "1" || text == "true" || text == "yes")
            SetValue(true, Verify);
        else if (text == "0" || text == "false" || text == "no")
            SetValue(false, Verify);
        else
            ThrowNotA("a boolean", text, m_name);
    }

    // --- ICommand -------------------------------------------------------------------------

    void ArvCommandNode::Execute(bool)
    {
        // Executing counts as a write: it needs a writable node and fires the change callbacks.
        WriteAndNotify([&] {
            GError* error = nullptr;
            arv_gc_command_execute(ARV_GC_COMMAND(m_arv), &error);
            Check(error, m_name);
        });
    }

    bool ArvCommandNode::IsDone(bool)
    {
        std::lock_guard lock(m_core->mutex);
        // Done once the device no longer holds the command value in the command's register.
        for (const auto& [type, target] : m_links.out)
        {
            // Only the first pValue link whose target is an Aravis integer and currently readable
            // is used, and the loop returns after it. Without such a link the command counts as
            // done.
            if (type != ARV_GC_PROPERTY_NODE_TYPE_P_VALUE || !ARV_IS_GC_INTEGER(target->Arv()) ||
                !IsReadable(target->AccessModeLocked()))
                continue;
            GError* error = nullptr;
            const int64_t current = arv_gc_integer_get_value(ARV_GC_INTEGER(target->Arv()), &error);
            Check(error, m_name);
            int64_t commandValue = 0;
            // The CommandValue property text, read with base 0 so hex works, takes precedence.
            // Otherwise the last integer pCommandValue link supplies the value. With neither, the
            // command value stays 0, so the command reads as done whenever the register is
            // non-zero.
            if (const std::string text = PropertyText("CommandValue"); !text.empty())
                commandValue = std::strtoll(text.c_str(), nullptr, 0);
            else
                for (const auto& [t, node] : m_links.out)
                    if (t == ARV_GC_PROPERTY_NODE_TYPE_P_COMMAND_VALUE && ARV_IS_GC_INTEGER(node->Arv()))
                    {
                        commandValue = arv_gc_integer_get_value(ARV_GC_INTEGER(node->Arv()), &error);
                        Check(error, m_name);
                    }
            // With a command value of 1, a register still reading 1 means not done, and a register
            // reading 0 means done.
            return current != commandValue;
        }
        return true;
    }

    // Reports "1" once IsDone is true.
    GenICam::gcstring ArvCommandNode::ToString(bool, bool) { return IsDone() ? "1" : "0"; }

    void ArvCommandNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        const std::string text = Trimmed(ValueStr);
        // Matching is case-sensitive: "1" or "Execute" executes, "0" does nothing and anything
        // else throws.
        if (text == "1" || text == "Execute")
            Execute(Verify);
        else if (text != "0")
            ThrowNotA("a command value (1 executes)", text, m_name);
    }

    // --- IString --------------------------------------------------------------------------

    void ArvStringNode::SetValue(const GenICam::gcstring& Value, bool Verify)
    {
        WriteAndNotify([&] {
            GError* error = nullptr;
            if (Verify)
            {
                // The maximum is read under the lock after the writability check. A maximum of 0
                // or less is not enforced, and Value.size() counts bytes.
                const int64_t max = arv_gc_string_get_max_length(ARV_GC_STRING(m_arv), &error);
                Check(error, m_name);
                if (max > 0 && static_cast<int64_t>(Value.size()) > max)
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "A text of " + std::to_string(Value.size()) +
                                                               " bytes does not fit node '" + m_name + "' (at most " +
                                                               std::to_string(max) + ")");
            }
            arv_gc_string_set_value(ARV_GC_STRING(m_arv), Value.c_str(), &error);
            Check(error, m_name);
        });
    }

    GenICam::gcstring ArvStringNode::GetValue(bool, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        GError* error = nullptr;
        const char* value = arv_gc_string_get_value(ARV_GC_STRING(m_arv), &error);
        Check(error, m_name);
        // A null result from Aravis reads as an empty string.
        return value ? value : "";
    }

    int64_t ArvStringNode::GetMaxLength()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const int64_t value = arv_gc_string_get_max_length(ARV_GC_STRING(m_arv), &error);
        Check(error, m_name);
        return value;
    }

    GenICam::gcstring ArvStringNode::ToString(bool Verify, bool IgnoreCache) { return GetValue(Verify, IgnoreCache); }

    void ArvStringNode::FromString(const GenICam::gcstring& ValueStr, bool Verify) { SetValue(ValueStr, Verify); }

    // --- IEnumeration ---------------------------------------------------------------------

    int64_t ArvEnumerationNode::ReadLocked(bool)
    {
        // The caller must hold the mutex; the Verify flag is unused.
        RequireReadable();
        GError* error = nullptr;
        const int64_t value = arv_gc_enumeration_get_int_value(ARV_GC_ENUMERATION(m_arv), &error);
        Check(error, m_name);
        return value;
    }

    ArvEnumEntryNode* ArvEnumerationNode::FindLocked(int64_t value) const
    {
        // Scans linearly and returns the first entry whose value matches, or null. It takes no
        // lock, so callers must hold it.
        for (ArvEnumEntryNode* entry : m_entries)
            if (entry->ValueLocked() == value)
                return entry;
        return nullptr;
    }

    void ArvEnumerationNode::GetSymbolics(StringList_t& Symbolics)
    {
        std::lock_guard lock(m_core->mutex);
        Symbolics.clear();
        // The list is cleared first, and then only entries whose access mode counts as available
        // are added.
        for (ArvEnumEntryNode* entry : m_entries)
            if (IsAvailable(entry->AccessModeLocked()))
                Symbolics.push_back(entry->Symbolic());
    }

    void ArvEnumerationNode::GetEntries(NodeList_t& Entries)
    {
        std::lock_guard lock(m_core->mutex);
        // Returns all entries, available or not, in the order m_entries holds them.
        Entries.assign(m_entries.begin(), m_entries.end());
    }

    void ArvEnumerationNode::SetIntValue(int64_t Value, bool)
    {
        WriteAndNotify([&] {
            // The entry must exist and be available before Aravis is asked to switch. Both checks
            // run after RequireWritable, under the lock.
            ArvEnumEntryNode* entry = FindLocked(Value);
            if (!entry)
                TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT,
                             "Enumeration '" + m_name + "' has no entry with the value " + std::to_string(Value));
            if (!IsAvailable(entry->AccessModeLocked()))
                TAVRIN_THROW(GENICAM_ERR_ACCESS, "Entry '" + entry->Symbolic() + "' of enumeration '" + m_name +
                                                     "' is not available");
            GError* error = nullptr;
            arv_gc_enumeration_set_int_value(ARV_GC_ENUMERATION(m_arv), Value, &error);
            Check(error, m_name);
        });
    }

    int64_t ArvEnumerationNode::GetIntValue(bool Verify, bool)
    {
        std::lock_guard lock(m_core->mutex);
        return ReadLocked(Verify);
    }

    IEnumEntry* ArvEnumerationNode::GetEntryByName(const GenICam::gcstring& Symbolic)
    {
        std::lock_guard lock(m_core->mutex);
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

    IEnumEntry* ArvEnumerationNode::GetCurrentEntry(bool Verify, bool)
    {
        std::lock_guard lock(m_core->mutex);
        // Returns null when the device value matches no entry.
        return FindLocked(ReadLocked(Verify));
    }

    GenICam::gcstring ArvEnumerationNode::ToString(bool Verify, bool)
    {
        std::lock_guard lock(m_core->mutex);
        const int64_t value = ReadLocked(Verify);
        if (ArvEnumEntryNode* entry = FindLocked(value))
            return entry->Symbolic();
        // A device value without an entry throws OUT_OF_RANGE here, while GetCurrentEntry returns
        // null for the same case.
        TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE,
                     "Enumeration '" + m_name + "' holds the value " + std::to_string(value) + ", which has no entry");
    }

    void ArvEnumerationNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        const std::string text = Trimmed(ValueStr);
        // GetEntryByName and entry->GetValue each take the lock on their own, and SetIntValue then
        // takes it again for the write, where availability is checked.
        IEnumEntry* entry = GetEntryByName(text);
        if (!entry)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Enumeration '" + m_name + "' has no entry '" + text + "'");
        SetIntValue(entry->GetValue(), Verify);
    }

    // --- IEnumEntry -----------------------------------------------------------------------

    int64_t ArvEnumEntryNode::ValueLocked() const
    {
        // Takes no lock; FindLocked and GetValue call it with the mutex held.
        GError* error = nullptr;
        const int64_t value = arv_gc_enum_entry_get_value(ARV_GC_ENUM_ENTRY(m_arv), &error);
        Check(error, m_name);
        return value;
    }

    // The symbolic name is the Aravis feature name of the entry node.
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
        const std::string text = PropertyText("NumericValue");
        // A NumericValue property, when present, is parsed with strtod. Otherwise the integer
        // value is used, so an entry with value 3 and no NumericValue gives 3.0.
        return text.empty() ? static_cast<double>(GetValue()) : std::strtod(text.c_str(), nullptr);
    }

    // Only the exact text "Yes" counts as self-clearing.
    bool ArvEnumEntryNode::IsSelfClearing() { return PropertyText("IsSelfClearing") == "Yes"; }

    GenICam::gcstring ArvEnumEntryNode::ToString(bool, bool) { return GetSymbolic(); }

    void ArvEnumEntryNode::FromString(const GenICam::gcstring&, bool)
    {
        // Always throws, whatever the text and Verify.
        TAVRIN_THROW(GENICAM_ERR_ACCESS, "Enumeration entry '" + m_name + "' is read-only");
    }

    // --- ICategory ------------------------------------------------------------------------

    void ArvCategoryNode::GetFeatures(FeatureList_t& Features) const
    {
        std::lock_guard lock(m_core->mutex);
        Features.clear();
        // The list is cleared first, and then only pFeature links whose target implements IValue
        // are added; other targets are skipped.
        for (const auto& [type, target] : m_links.out)
            if (type == ARV_GC_PROPERTY_NODE_TYPE_P_FEATURE)
                if (auto* value = dynamic_cast<IValue*>(target))
                    Features.push_back(value);
    }

    // --- IRegister ------------------------------------------------------------------------

    void ArvRegisterNode::Set(const uint8_t* pBuffer, int64_t Length, bool)
    {
        // A null buffer is rejected whatever the Length, while a zero Length with a non-null
        // buffer goes on to Aravis.
        if (!pBuffer || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid buffer for register '" + m_name + "'");
        WriteAndNotify([&] {
            GError* error = nullptr;
            arv_gc_register_set(Gc(), pBuffer, static_cast<guint64>(Length), &error);
            Check(error, m_name);
        });
    }

    void ArvRegisterNode::Get(uint8_t* pBuffer, int64_t Length, bool, bool)
    {
        if (!pBuffer || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid buffer for register '" + m_name + "'");
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        GError* error = nullptr;
        arv_gc_register_get(Gc(), pBuffer, static_cast<guint64>(Length), &error);
        Check(error, m_name);
    }

    int64_t ArvRegisterNode::GetLength()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const auto value = static_cast<int64_t>(arv_gc_register_get_length(Gc(), &error));
        Check(error, m_name);
        return value;
    }

    int64_t ArvRegisterNode::GetAddress()
    {
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        const auto value = static_cast<int64_t>(arv_gc_register_get_address(Gc(), &error));
        Check(error, m_name);
        return value;
    }

    GenICam::gcstring ArvRegisterNode::ToString(bool Verify, bool IgnoreCache)
    {
        // A length taken from another node (pLength) is only known now.
        const int64_t length = GetLength();
        // The length is bounded at 2^26 bytes (64 MiB) before the vector is allocated, so a
        // negative or absurd length from Aravis throws instead of allocating.
        if (length < 0 || length > (int64_t{1} << 26))
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Register '" + m_name + "' reports an impossible length of " +
                                                       std::to_string(length) + " bytes");
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        Get(bytes.data(), static_cast<int64_t>(bytes.size()), Verify, IgnoreCache);
        // Each byte is printed as two uppercase hex digits after 0x, and a zero-length register
        // gives "0x".
        return HexBytes(bytes);
    }

    void ArvRegisterNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        std::string text = Trimmed(ValueStr);
        // The 0x or 0X prefix is optional, so "0x01AB" and "01AB" both give {0x01, 0xAB}.
        if (text.starts_with("0x") || text.starts_with("0X"))
            text.erase(0, 2);
        std::vector<uint8_t> bytes;
        // An odd digit count is rejected, and an empty string leaves no bytes.
        if (text.size() % 2)
            ThrowNotA("a hexadecimal byte string", text, m_name);
        for (size_t i = 0; i < text.size(); i += 2)
        {
            unsigned byte = 0;
            const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
            // from_chars must consume both digits, so a pair such as "0G" is rejected.
            if (ec != std::errc() || ptr != text.data() + i + 2)
                ThrowNotA("a hexadecimal byte string", text, m_name);
            bytes.push_back(static_cast<uint8_t>(byte));
        }
        Set(bytes.data(), static_cast<int64_t>(bytes.size()), Verify);
    }

    // --- IPort ----------------------------------------------------------------------------

    void ArvPortNode::Read(void* pBuffer, int64_t Address, int64_t Length)
    {
        // Negative addresses or lengths are rejected before the cast to guint64, where -1 would
        // become 2^64 − 1.
        if (!pBuffer || Address < 0 || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid port access");
        std::lock_guard lock(m_core->mutex);
        GError* error = nullptr;
        arv_gc_port_read(ARV_GC_PORT(m_arv), pBuffer, static_cast<guint64>(Address), static_cast<guint64>(Length),
                         &error);
        Check(error, m_name);
    }

    void ArvPortNode::Write(const void* pBuffer, int64_t Address, int64_t Length)
    {
        if (!pBuffer || Address < 0 || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid port access");
        // The bytes are copied before WriteAndNotify takes the lock, and Aravis writes from that
        // copy.
        std::vector<uint8_t> copy(static_cast<const uint8_t*>(pBuffer), static_cast<const uint8_t*>(pBuffer) + Length);
        WriteAndNotify([&] {
            GError* error = nullptr;
            arv_gc_port_write(ARV_GC_PORT(m_arv), copy.data(), static_cast<guint64>(Address),
                              static_cast<guint64>(Length), &error);
            Check(error, m_name);
        });
    }
}
