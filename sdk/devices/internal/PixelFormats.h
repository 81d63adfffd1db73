// Maps a camera's pixel-format codes (PFNC, as its PixelFormat entries give them) to the
// SDK's PixelFormatEnums, through the entries' names.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "TavGenApi/INodeMap.h"
#include "Tavrin/CameraDefs.h"

namespace Tavrin::Detail
{
    PixelFormatEnums PixelFormatFromName(std::string_view name);

    using PixelFormatCodes = std::unordered_map<uint64_t, PixelFormatEnums>;
    // From the map's PixelFormat enumeration; empty when it has none.
    PixelFormatCodes ReadPixelFormatCodes(GenApi::INodeMap& nodeMap);
}
