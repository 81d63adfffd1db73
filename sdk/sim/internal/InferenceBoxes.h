// The inference results the simulated camera appends to each frame: three boxes, one of each
// shape, that move with the frame id, encoded as Tavrin::InferenceBoundingBoxResult decodes them
// (little-endian: version 1, box count, box size 18, then per box the type, class id, confidence
// and five shape values).
//
// For frame id f of a w x h frame:
//   rectangle          class 1, confidence (50 + f % 50) / 100, corners (f % 32, f % 16) and
//                      (f % 32 + 16, f % 16 + 8)
//   circle             class 2, confidence 0.875, centre (w / 2, h / 2), radius 4 + f % 8
//   rotated rectangle  class 3, confidence 0.75, corners (1, 2) and (w - 1, h - 2), angle
//                      (f % 24) * 15 - 180
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "sdk/sim/internal/FrameSink.h"
#include "sdk/sim/internal/Registers.h"

namespace Tavrin::Sim
{
    // The XML's ChunkInferenceBoundingBox register is this long.
    static_assert(Reg::InferenceBoxesLength == 58);

    inline std::array<uint8_t, Reg::InferenceBoxesLength> EncodeInferenceBoxes(const FrameInfo& frame)
    {
        std::array<uint8_t, Reg::InferenceBoxesLength> out{};
        size_t at = 0;
        auto put16 = [&](int value) {
            const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
            out[at++] = uint8_t(bits);
            out[at++] = uint8_t(bits >> 8);
        };
        auto box = [&](int type, int classId, float confidence, std::array<int, 5> shape) {
            put16(type);
            put16(classId);
            uint32_t bits;
            std::memcpy(&bits, &confidence, 4);
            for (int shift = 0; shift < 32; shift += 8)
                out[at++] = uint8_t(bits >> shift);
            for (int value : shape)
                put16(value);
        };
        const uint64_t f = frame.frameId;
        auto mod = [&](uint64_t m) { return static_cast<int>(f % m); };
        const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
        out[at++] = 1;  // version
        put16(3);       // boxes
        out[at++] = 18; // bytes per box
        box(0, 1, float(50 + mod(50)) / 100.0f, {mod(32), mod(16), mod(32) + 16, mod(16) + 8, 0});
        box(1, 2, 0.875f, {w / 2, h / 2, 4 + mod(8), 0, 0});
        box(2, 3, 0.75f, {1, 2, w - 1, h - 2, mod(24) * 15 - 180});
        return out;
    }
}
