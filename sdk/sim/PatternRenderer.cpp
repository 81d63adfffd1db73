#include "sdk/sim/internal/PatternRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "sdk/sim/internal/FrameSink.h"

namespace Tavrin::Sim
{
    namespace
    {
        struct Layout
        {
            unsigned bitsPerPixel;  // as stored
            unsigned significantBits;
            unsigned channels;      // samples per pixel (YUV 4:2:2: two, luma and one chroma)
            bool packed;            // LSB-first bit packing of the GenICam "p" formats
            bool reversed;          // BGR order
            const char* mosaic = nullptr; // colour filter of the 2x2 cell, row by row ("RGGB")
            bool yuv = false;       // Y0 U Y1 V: pixel pairs share their chroma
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
            case Pfnc::YUV422_8: layout = {16, 8, 2, false, false, nullptr, true}; return true;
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

        using Levels = std::array<uint32_t, 256>;

        // The sensor's response to the scene's 256 radiance steps: exposure and gain scale it
        // (5 ms at 0 dB reaches full scale with no headroom), summing binned pixels adds them
        // up, the black level lifts it, the signal clips at full scale, and gamma bends it.
        Levels ToneCurve(const FrameInfo& frame, uint32_t maxValue)
        {
            double scale = frame.exposureTime / 5000.0 * std::pow(10.0, frame.gain / 20.0);
            if (frame.binningHorizontalSum)
                scale *= frame.binningHorizontal;
            if (frame.binningVerticalSum)
                scale *= frame.binningVertical;
            const double black = frame.blackLevel / 100.0;
            Levels levels;
            for (unsigned step = 0; step < 256; ++step)
            {
                const double signal = std::clamp(step / 255.0 * scale + black, 0.0, 1.0);
                const double response = frame.gamma == 1.0 ? signal : std::pow(signal, frame.gamma);
                levels[step] = static_cast<uint32_t>(std::lround(response * maxValue));
            }
            return levels;
        }

        // Test patterns bypass the analog chain: step n is n in the top 8 significant bits.
        Levels Unprocessed(unsigned significantBits)
        {
            Levels levels;
            for (unsigned step = 0; step < 256; ++step)
                levels[step] = step << (significantBits - 8);
            return levels;
        }

        // Both pictures are diagonal ramps: the step at output pixel (x, y) is
        // (direction * stride * x + RowStart(y)) mod 256. The scene's ramp lies on the whole
        // sensor and drifts by 4 steps a frame: binning and decimation stride through it,
        // mirroring runs it backwards, and the region of interest cuts it. The Increment pattern
        // counts up from the image's own corner.
        struct Ramp
        {
            int direction = 1;
            unsigned stride = 1;
            int64_t rowStart0 = 0; // RowStart(0)
            int64_t rowStep = 1;   // RowStart(y + 1) - RowStart(y)

            int64_t RowStart(uint32_t y) const { return rowStart0 + rowStep * y; }
        };

        Ramp RampOf(const FrameInfo& frame)
        {
            if (frame.testPattern == TestPattern::Increment)
                return {};
            const unsigned strideX = frame.binningHorizontal * frame.decimationHorizontal;
            const unsigned strideY = frame.binningVertical * frame.decimationVertical;
            // Sensor position (in output pixels) of the region's first column and row.
            const int64_t column = frame.reverseX ? int64_t{frame.sensorWidth} - 1 - frame.offsetX : frame.offsetX;
            const int64_t row = frame.reverseY ? int64_t{frame.sensorHeight} - 1 - frame.offsetY : frame.offsetY;
            Ramp ramp;
            ramp.direction = frame.reverseX ? -1 : 1;
            ramp.stride = strideX;
            ramp.rowStart0 = int64_t{strideX} * column + int64_t{strideY} * row + 4 * static_cast<int64_t>(frame.frameId % 64);
            ramp.rowStep = frame.reverseY ? -int64_t{strideY} : int64_t{strideY};
            return ramp;
        }

        // The inverse of an odd number modulo a power of two.
        unsigned InverseModulo(unsigned odd, unsigned modulus)
        {
            for (unsigned inverse = 1; inverse < modulus; inverse += 2)
                if (odd * inverse % modulus == 1)
                    return inverse;
            return 1;
        }
    }

    size_t ImageSize(uint32_t width, uint32_t height, uint32_t pixelFormat)
    {
        Layout layout;
        if (!LayoutOf(pixelFormat, layout))
            return 0;
        return (static_cast<size_t>(width) * layout.bitsPerPixel + 7) / 8 * height;
    }

    // One computation, kept whole: the line computed once per frame, each row's window into it and
    // the packing of its pixels share the ramp, the levels and the layout.
    void PatternRenderer::Render(const FrameInfo& frame, uint8_t* destination)
    {
        Layout layout;
        if (!LayoutOf(frame.pixelFormat, layout) || frame.width == 0 || frame.height == 0)
            return;
        const uint32_t maxValue = (1u << layout.significantBits) - 1;
        const Levels levels = frame.testPattern == TestPattern::Off ? ToneCurve(frame, maxValue) : Unprocessed(layout.significantBits);
        const Ramp ramp = RampOf(frame);

        // Row y is a window into a precomputed line whose pixel i is at step direction *
        // stride * i; the window starts at the pixel p where that equals RowStart(y). The line
        // repeats after `period` pixels, so width + period pixels hold every window.
        const unsigned twos = ramp.stride & (~ramp.stride + 1); // the stride's power-of-two factor
        const unsigned period = 256 / twos;
        const unsigned inverse = InverseModulo(ramp.stride / twos, period);
        const unsigned group = PixelGroup(layout);
        const size_t linePixels = frame.width + period;
        const size_t lineBytes = (linePixels * layout.bitsPerPixel + 7) / 8;

        // In a colour mosaic each pixel samples the channel its filter passes; the RGB formats
        // carry all three channels of the same picture, offset by a third of the ramp each.
        // The filter and the chroma order belong to the image, not to the line: mosaic and YUV
        // formats have a line for each parity of the window's start (and the mosaic for each
        // parity of the row).
        const unsigned rows = layout.mosaic ? 2 : 1;
        const unsigned starts = layout.mosaic || layout.yuv ? 2 : 1;
        std::vector<uint32_t> samples(linePixels * layout.channels);
        for (unsigned variant = 0; variant < rows * starts; ++variant)
        {
            const unsigned row = variant / starts, startParity = variant % starts;
            auto level = [&](size_t x, unsigned channel) {
                const int64_t step = ramp.direction * static_cast<int64_t>(ramp.stride * x) + channel * 85;
                return levels[static_cast<size_t>(step & 0xFF)];
            };
            for (size_t x = 0; x < linePixels; ++x)
            {
                if (layout.yuv)
                {
                    // BT.601 from the three channels; the chroma alternates U, V.
                    const double r = level(x, 0), g = level(x, 1), b = level(x, 2);
                    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
                    const double chroma = (x + startParity) % 2 == 0 ? 128 + 0.492 * (b - luma) : 128 + 0.877 * (r - luma);
                    samples[x * 2] = static_cast<uint32_t>(std::lround(luma));
                    samples[x * 2 + 1] = static_cast<uint32_t>(std::clamp(std::lround(chroma), 0l, 255l));
                    continue;
                }
                for (unsigned c = 0; c < layout.channels; ++c)
                {
                    unsigned channel = layout.reversed ? layout.channels - 1 - c : c;
                    if (layout.mosaic)
                        channel = static_cast<unsigned>(std::string_view("RGB").find(layout.mosaic[row * 2 + (x + startParity) % 2]));
                    samples[x * layout.channels + c] = level(x, channel);
                }
            }
            std::vector<uint8_t>& line = m_lines[variant];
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
        for (uint32_t y = 0; y < frame.height; ++y)
        {
            // Solve direction * stride * p = RowStart(y) (mod 256) for p, down to a whole group.
            const int64_t target = ((ramp.direction * ramp.RowStart(y)) % 256 + 256) % 256;
            size_t start = static_cast<size_t>(target / twos) * inverse % period;
            start -= start % group;
            const unsigned row = layout.mosaic ? y % 2 : 0;
            const std::vector<uint8_t>& line = m_lines[row * starts + start % starts];
            std::memcpy(destination + y * rowBytes, line.data() + start * layout.bitsPerPixel / 8, rowBytes);
        }
    }
}
