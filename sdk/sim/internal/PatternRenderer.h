// Renders the simulated camera's image: a diagonal ramp across the sensor that moves with
// every frame, seen through the camera's settings (exposure time, gain, black level and gamma
// through one lookup table; binning, decimation, mirroring and the region of interest as the
// ramp's stride, direction and start), with the colour channels offset from one another
// (Bayer formats are the colour filter mosaic of the same picture). Rows are copies of
// precomputed lines, so a frame costs little more than the memory traffic.
#pragma once

#include <array>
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
        // The lines rows are cut from: by row parity (in a colour mosaic) and start parity.
        std::array<std::vector<uint8_t>, 4> m_lines;
    };
}
