// A ChunkData filled as an acquired image's is, for the getter benchmark: both bindings read the
// same object.
#pragma once

#include "Tavrin/ChunkData.h"
#include "sdk/image/internal/ChunkValues.h"

namespace ChunkBench
{
    inline Tavrin::ChunkData* Filled()
    {
        static Tavrin::ChunkData chunks = [] {
            Tavrin::ChunkData c;
            using Tavrin::Detail::ChunkDataAccess;
            ChunkDataAccess::Set(c, "FrameID", int64_t(4242));
            ChunkDataAccess::Set(c, "Timestamp", int64_t(1) << 40);
            ChunkDataAccess::Set(c, "ExposureTime", 5000.0);
            ChunkDataAccess::Set(c, "Gain", 2.5);
            ChunkDataAccess::Set(c, "Width", int64_t(1280));
            ChunkDataAccess::Set(c, "Height", int64_t(1024));
            return c;
        }();
        return &chunks;
    }
}
