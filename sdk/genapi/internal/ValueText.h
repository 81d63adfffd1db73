// How node values are written as text and read back from it, shared by the value kinds.
#pragma once

#include <arv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TavGenApi/GCString.h"
#include "TavGenApi/Types.h"

namespace Tavrin::GenApi::Internal
{
    ERepresentation FromArv(ArvGcRepresentation representation);

    // The text without leading and trailing blanks.
    std::string Trimmed(const GenICam::gcstring& text);

    [[noreturn]] void ThrowNotA(const char* what, const std::string& text, const std::string& node);

    // Decimal and 0x numbers, dotted quads and colon-separated MAC addresses.
    bool ParseInteger(const std::string& text, int64_t& value);

    // "0x" followed by two upper-case hexadecimal digits per byte; no bytes are an empty text.
    std::string HexBytes(const std::vector<uint8_t>& bytes);
}
