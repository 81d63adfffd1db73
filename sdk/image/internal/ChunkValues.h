// The values behind Tavrin::ChunkData, and how a producer fills them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Tavrin/ChunkData.h"

namespace Tavrin::Detail
{
    struct ChunkValues
    {
        // Keyed by the chunk's feature name without its "Chunk" prefix, as the getters name
        // them: "ExposureTime", "FrameID", "Timestamp", "Gain", "LineStatusAll", ...
        std::map<std::string, std::variant<int64_t, double>, std::less<>> values;
        // The encoded bounding boxes (see InferenceBoundingBoxResult); empty when absent.
        std::vector<uint8_t> inferenceBoundingBoxes;
        bool hasInferenceBoundingBoxes = false;
    };

    struct ChunkDataAccess
    {
        static ChunkValues& Values(ChunkData& chunks) { return *chunks.m_values; }
        static const ChunkValues& Values(const ChunkData& chunks) { return *chunks.m_values; }
        static const std::shared_ptr<ChunkValues>& Shared(const ChunkData& chunks) { return chunks.m_values; }
        static void Set(ChunkData& chunks, std::string_view name, int64_t value)
        {
            Values(chunks).values.insert_or_assign(std::string(name), value);
        }
        static void Set(ChunkData& chunks, std::string_view name, double value)
        {
            Values(chunks).values.insert_or_assign(std::string(name), value);
        }
        static void SetInferenceBoundingBoxes(ChunkData& chunks, std::vector<uint8_t> encoded)
        {
            Values(chunks).inferenceBoundingBoxes = std::move(encoded);
            Values(chunks).hasInferenceBoundingBoxes = true;
        }
    };
}
