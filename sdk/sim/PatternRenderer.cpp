#include "sim/PatternRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "sim/FrameSink.h"

namespace Tavrin::Sim
{
    namespace
    {
        struct Layout
        {
            unsigned bitsPerPixel;  // as stored
            unsigned significantBits;
            unsigned channels;
            bool packed;            // LSB-first bit packing of the GenICam "p" formats
            bool reversed;          // BGR order
            const char* mosaic = nullptr; // colour filter of the 2x2 cell, row by row ("RGGB")
        };

        bool LayoutOf(uint32_t pixelFormat, Layout& layout)
        {
            switch (pixelFormat)
            {
            case Pfnc::Mono8: layout = {8, 8, 1, false, false}; return true;
            case Pfnc::BayerGR8: layout = {8, 8, 1, false, false, "GRBG"}; return true;
            case Pfnc::BayerRG8: layout = {8, 8, 1, false, false, "RGGB"}; return true;
            case Pfnc::BayerGB8: layout = {8, 8, 1, false, false, "GBRG"}; return true;
            case Pfnc::BayerBG8: layout = {8, 8, 1, false, false, "BGGR"}; return true;
            case Pfnc::Mono10: layout = {16, 10, 1, false, false}; return true;
            case Pfnc::Mono12: layout = {16, 12, 1, false, false}; return true;
            case Pfnc::Mono16: layout = {16, 16, 1, false, false}; return true;
            case Pfnc::RGB8: layout = {24, 8, 3, false, false}; return true;
            case Pfnc::BGR8: layout = {24, 8, 3, false, true}; return true;
            case Pfnc::Mono10p: layout = {10, 10, 1, true, false}; return true;
            case Pfnc::Mono12p: layout = {12, 12, 1, true, false}; return true;
            default: return false;
            }
        }

        // Pixels per whole number of bytes: rows can only shift by multiples of this.
        unsigned PixelGroup(const Layout& layout)
        {
            unsigned group = 1;
            while (group * layout.bitsPerPixel % 8 != 0)
                group *= 2;
            return group;
        }

        void PackBits(const std::vector<uint32_t>& values, unsigned bits, uint8_t* out)
        {
            uint64_t accumulator = 0;
            unsigned filled = 0;
            for (uint32_t value : values)
            {
                accumulator |= static_cast<uint64_t>(value) << filled;
                filled += bits;
                while (filled >= 8)
                {
                    *out++ = static_cast<uint8_t>(accumulator);
                    accumulator >>= 8;
                    filled -= 8;
                }
            }
            if (filled > 0)
                *out = static_cast<uint8_t>(accumulator);
        }
    }

    size_t ImageSize(uint32_t width, uint32_t height, uint32_t pixelFormat)
    {
        Layout layout;
        if (!LayoutOf(pixelFormat, layout))
            return 0;
        return (static_cast<size_t>(width) * layout.bitsPerPixel + 7) / 8 * height;
    }

    void PatternRenderer::Render(const FrameInfo& frame, uint8_t* destination)
    {
        Layout layout;
        if (!LayoutOf(frame.pixelFormat, layout) || frame.width == 0 || frame.height == 0)
            return;

        // 5 ms at 0 dB is full scale; brighter settings saturate, as a sensor would.
        const double scale = frame.exposureTime / 5000.0 * std::pow(10.0, frame.gain / 20.0);
        const uint32_t maxValue = (1u << layout.significantBits) - 1;
        uint32_t levels[256];
        for (unsigned ramp = 0; ramp < 256; ++ramp)
        {
            const double value = ramp / 255.0 * maxValue * scale;
            levels[ramp] = static_cast<uint32_t>(std::min<double>(std::lround(value), maxValue));
        }

        // Lines of width + 256 pixels; row y starts `phase` pixel groups into its line. In a
        // colour mosaic each pixel samples the channel its filter passes; the RGB formats carry
        // all three channels of the same picture.
        const unsigned group = PixelGroup(layout) * (layout.mosaic ? 2 : 1);
        const size_t linePixels = frame.width + 256;
        const size_t lineBytes = (linePixels * layout.bitsPerPixel + 7) / 8;
        std::vector<uint32_t> samples(linePixels * layout.channels);
        for (unsigned row = 0; row < (layout.mosaic ? 2u : 1u); ++row)
        {
            for (size_t x = 0; x < linePixels; ++x)
                for (unsigned c = 0; c < layout.channels; ++c)
                {
                    unsigned channel = layout.reversed ? layout.channels - 1 - c : c;
                    if (layout.mosaic)
                        channel = std::string_view("RGB").find(layout.mosaic[row * 2 + x % 2]);
                    samples[x * layout.channels + c] = levels[(x + channel * 85) & 0xFF];
                }
            std::vector<uint8_t>& line = m_lines[row];
            line.assign(lineBytes + 8, 0);
            if (layout.packed)
                PackBits(samples, layout.bitsPerPixel, line.data());
            else if (layout.bitsPerPixel / layout.channels == 8)
                std::transform(samples.begin(), samples.end(), line.begin(), [](uint32_t v) { return static_cast<uint8_t>(v); });
            else
                for (size_t i = 0; i < samples.size(); ++i)
                {
                    const uint16_t v = static_cast<uint16_t>(samples[i]);
                    std::memcpy(&line[i * 2], &v, 2);
                }
        }

        const size_t rowBytes = (static_cast<size_t>(frame.width) * layout.bitsPerPixel + 7) / 8;
        const size_t bytesPerGroup = group * layout.bitsPerPixel / 8;
        const unsigned phases = 256 / group;
        for (uint32_t y = 0; y < frame.height; ++y)
        {
            const size_t phase = (y + frame.offsetY + frame.offsetX + frame.frameId * 4) % phases;
            const std::vector<uint8_t>& line = m_lines[layout.mosaic ? y % 2 : 0];
            std::memcpy(destination + y * rowBytes, line.data() + phase * bytesPerGroup, rowBytes);
        }
    }
}
