// Renders the simulated camera's test image: a diagonal ramp that moves with every frame,
// its brightness scaled by exposure time and gain. Rows are copies of one precomputed
// line, so a frame costs little more than the memory traffic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tavrin::Sim
{
    struct FrameInfo;

    // Bytes of one frame of the given geometry and PFNC pixel format; 0 for formats the
    // simulator does not render.
    size_t ImageSize(uint32_t width, uint32_t height, uint32_t pixelFormat);

    class PatternRenderer
    {
    public:
        void Render(const FrameInfo& frame, uint8_t* destination);

    private:
        std::vector<uint8_t> m_line;
    };
}
