// Renders the simulated camera's test image: a diagonal ramp that moves with every frame,
// its brightness scaled by exposure time and gain, with the colour channels offset from one
// another (Bayer formats are the colour filter mosaic of the same picture). Rows are copies of
// precomputed lines, so a frame costs little more than the memory traffic.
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
        std::vector<uint8_t> m_lines[2]; // even and odd rows (they differ in a colour mosaic)
    };
}
