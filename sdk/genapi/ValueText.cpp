/*
 * Text helpers for GenApi values. They map an Aravis representation to the SDK's enumeration, trim
 * whitespace, raise a uniform invalid-argument error, parse integers written in several notations,
 * and format bytes as hex. The functions keep no state.
 */
#include "sdk/genapi/internal/ValueText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    ERepresentation FromArv(ArvGcRepresentation representation)
    {
        // Only the undefined value is mapped explicitly; every other value is cast, so the two
        // enumerations must share numbering.
        return representation == ARV_GC_REPRESENTATION_UNDEFINED ? PureNumber
                                                                 : static_cast<ERepresentation>(representation);
    }

    std::string Trimmed(const GenICam::gcstring& text)
    {
        const std::string& s = text.str();
        const auto first = s.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return {};
        // find_last_not_of cannot fail here because a non-whitespace character was already found.
        return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    }

    [[noreturn]] void ThrowNotA(const char* what, const std::string& text, const std::string& node)
    {
        TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "'" + text + "' is not " + what + " (node '" + node + "')");
    }

    // Dotted quads and colon-separated MAC addresses as well as decimal and 0x numbers.
    bool ParseInteger(const std::string& text, int64_t& value)
    {
        if (text.empty())
            return false;
        // A colon anywhere selects the MAC form, otherwise a dot selects the dotted-quad form,
        // otherwise the text is parsed as a plain number.
        const char separator = text.find(':') != std::string::npos ? ':' : text.find('.') != std::string::npos ? '.' : 0;
        if (separator)
        {
            const int base = separator == ':' ? 16 : 10, width = separator == ':' ? 8 : 8;
            uint64_t result = 0;
            size_t start = 0, parts = 0;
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
                // The loop stops once start passes the end. A trailing separator therefore leaves
                // an empty last part, which from_chars rejects.
                start = end + 1;
            }
            // A MAC form must have exactly six parts and a dotted quad exactly four.
            if (parts != (separator == ':' ? 6u : 4u))
                return false;
            value = static_cast<int64_t>(result);
            return true;
        }
        errno = 0;
        char* end = nullptr;
        // Base 0 accepts decimal, 0x hex and octal with a leading 0, so "010" parses as 8. errno
        // catches out-of-range input, and *end catches trailing characters.
        const long long parsed = std::strtoll(text.c_str(), &end, 0);
        if (errno || *end)
            return false;
        value = parsed;
        return true;
    }

    std::string HexBytes(const std::vector<uint8_t>& bytes)
    {
        if (bytes.empty())
            return {};
        std::string text = "0x";
        char digits[3];
        for (uint8_t byte : bytes)
        {
            // Each byte always takes exactly two uppercase hex digits plus the terminator, which
            // fits the 3-byte buffer; {0x0A, 0xFF} gives "0x0AFF".
            std::snprintf(digits, sizeof digits, "%02X", byte);
            text += digits;
        }
        return text;
    }
}
