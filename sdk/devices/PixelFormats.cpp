/*
 * Translates pixel format names and device codes into the SDK's PixelFormatEnums.
 * PixelFormatFromName looks names up in a table built from GetPixelFormatInfo.
 * ReadPixelFormatCodes walks the PixelFormat enumeration of a node map and pairs each entry's
 * numeric value with the format its symbolic name denotes.
 */
#include "sdk/devices/internal/PixelFormats.h"

#include <string>

#include "TavGenApi/IEnumEntry.h"
#include "TavGenApi/IEnumeration.h"
#include "Tavrin/PixelFormatInfo.h"

namespace Tavrin::Detail
{
    PixelFormatEnums PixelFormatFromName(std::string_view name)
    {
        // The table is built on the first call. Formats whose info has no name are left out, and
        // any unknown name yields UNKNOWN_PIXELFORMAT.
        static const auto byName = [] {
            std::unordered_map<std::string, PixelFormatEnums> table;
            for (int i = 0; i < NUM_PIXELFORMAT; ++i)
            {
                const auto format = static_cast<PixelFormatEnums>(i);
                if (const char* pfnc = GetPixelFormatInfo(format).name)
                    table.emplace(pfnc, format);
            }
            return table;
        }();
        const auto it = byName.find(std::string(name));
        return it == byName.end() ? UNKNOWN_PIXELFORMAT : it->second;
    }

    PixelFormatCodes ReadPixelFormatCodes(GenApi::INodeMap& nodeMap)
    {
        PixelFormatCodes codes;
        auto* pixelFormat = dynamic_cast<GenApi::IEnumeration*>(nodeMap.GetNode("PixelFormat"));
        // A node map without a PixelFormat enumeration gives an empty map. Entries whose names are
        // unknown map to UNKNOWN_PIXELFORMAT.
        if (!pixelFormat)
            return codes;
        GenApi::NodeList_t entries;
        pixelFormat->GetEntries(entries);
        for (GenApi::INode* node : entries)
            if (auto* entry = dynamic_cast<GenApi::IEnumEntry*>(node))
                codes.emplace(static_cast<uint64_t>(entry->GetValue()), PixelFormatFromName(entry->GetSymbolic().c_str()));
        return codes;
    }
}
