// Where the simulated camera's frame generator puts its frames: the stream of the camera
// that owns it. Called on the generator's thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sdk/sim/internal/Registers.h"

namespace Tavrin::Sim
{
    struct FrameInfo
    {
        uint64_t frameId = 0;
        uint64_t timestampNs = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t offsetX = 0;
        uint32_t offsetY = 0;
        uint32_t pixelFormat = 0; // PFNC
        size_t payloadSize = 0;
        double exposureTime = 0;  // microseconds
        double gain = 0;          // dB
        uint32_t counterValue = 0; // Counter0 after this frame's exposure
        double blackLevel = 0;    // percent of full scale
        double gamma = 1;
        // The sensor as binning and decimation leave it, in output pixels: what ReverseX and
        // ReverseY mirror.
        uint32_t sensorWidth = 0;
        uint32_t sensorHeight = 0;
        uint32_t binningHorizontal = 1;
        uint32_t binningVertical = 1;
        uint32_t decimationHorizontal = 1;
        uint32_t decimationVertical = 1;
        bool binningHorizontalSum = false; // false: binned pixels are averaged
        bool binningVerticalSum = false;
        bool reverseX = false;
        bool reverseY = false;
        TestPattern testPattern = TestPattern::Off;
        bool chunkModeActive = false;
        std::array<bool, static_cast<size_t>(Chunk::Count)> chunkEnabled{};

        bool HasChunk(Chunk chunk) const { return chunkModeActive && chunkEnabled[static_cast<size_t>(chunk)]; }
    };

    class FrameSink
    {
    public:
        virtual ~FrameSink() = default;
        // A buffer of at least `size` bytes for the next frame, or null when every buffer is
        // taken (the frame is then lost).
        virtual uint8_t* AcquireBuffer(size_t size) = 0;
        // Hands over the buffer last acquired, filled.
        virtual void DeliverBuffer(const FrameInfo& frame) = 0;
        // Frames lost because no buffer was free.
        virtual void FrameLost() {}
        // A device event the camera reports (its event data registers already hold the values).
        virtual void DeviceEvent(uint64_t /*eventId*/, const char* /*eventName*/) {}
    };
}
