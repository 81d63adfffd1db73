// Windows bitmaps: 8-bit with a palette (grey ramp, or 3-3-2 colour cube for indexed colour) or
// 24-bit BGR; rows bottom-up, each padded to four bytes.
#include <array>
#include <cstdint>
#include <vector>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
namespace
{
    void Put16(std::vector<uint8_t>& out, uint16_t value)
    {
        out.push_back(uint8_t(value));
        out.push_back(uint8_t(value >> 8));
    }

    void Put32(std::vector<uint8_t>& out, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(uint8_t(value >> shift));
    }

    // Index of the 3-3-2 colour cube: three bits of red, three of green, two of blue.
    uint8_t CubeIndex(const uint8_t* rgb)
    {
        // Rounds a 0 to 255 value to one of `levels` steps. For example, with 8 levels, 128 gives
        // (896+127)/255 = 4, and 255 gives 7.
        auto level = [](uint8_t value, int levels) { return (value * (levels - 1) + 127) / 255; };
        return uint8_t(level(rgb[0], 8) << 5 | level(rgb[1], 8) << 2 | level(rgb[2], 4));
    }
}

void WriteBmp(const Pixels& pixels, bool indexedColour, std::FILE* file)
{
    const cv::Mat& mat = pixels.mat;
    const bool colour = mat.channels() == 3;
    const bool paletted = !colour || indexedColour;
    const uint32_t bitsPerPixel = paletted ? 8 : 24;
    // Each row is padded to a multiple of four bytes. For example, 10 pixels at 24 bits give 30+3
    // = 33, then & ~3 gives 32.
    const uint32_t rowBytes = (uint32_t(mat.cols) * bitsPerPixel / 8 + 3) & ~3u;
    const uint32_t paletteBytes = paletted ? 256 * 4 : 0;
    // 14 bytes of file header and 40 of BITMAPINFOHEADER come before the palette and the pixels.
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    // Computed in 64 bits, because the header field is 32-bit and larger images are refused.
    const uint64_t fileSize = uint64_t(dataOffset) + uint64_t(rowBytes) * mat.rows;
    if (fileSize > UINT32_MAX)
        TAVRIN_THROW(TAVRIN_ERR_IM_NOT_SUPPORTED, "The image is too large for a BMP file.");

    std::vector<uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    Put32(header, uint32_t(fileSize));
    Put32(header, 0);
    Put32(header, dataOffset);
    Put32(header, 40);
    Put32(header, uint32_t(mat.cols));
    // A positive height marks the rows as stored bottom-up, which is why the pixel loop starts at
    // the last row.
    Put32(header, uint32_t(mat.rows));
    Put16(header, 1);
    Put16(header, uint16_t(bitsPerPixel));
    Put32(header, 0);   // no compression
    Put32(header, rowBytes * uint32_t(mat.rows));
    Put32(header, 2835);   // 72 dpi
    Put32(header, 2835);
    Put32(header, paletted ? 256 : 0);
    Put32(header, 0);
    for (uint32_t i = 0; paletted && i < 256; ++i)
    {
        // Entry i decodes the CubeIndex bit layout: blue from bits 0 to 1, green from 2 to 4, red
        // from 5 to 7, each scaled back to 0 to 255.
        if (colour)   // palette entries are blue, green, red, reserved
            header.insert(header.end(), {uint8_t((i & 3) * 255 / 3), uint8_t(((i >> 2) & 7) * 255 / 7),
                                         uint8_t((i >> 5) * 255 / 7), 0});
        else
            header.insert(header.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    }
    WriteAll(file, header.data(), header.size());

    // The buffer is reused for every row, and only pixel bytes are overwritten, so the padding
    // bytes stay zero.
    std::vector<uint8_t> row(rowBytes, 0);
    for (int y = mat.rows - 1; y >= 0; --y)
    {
        const uint8_t* in = mat.ptr<uint8_t>(y);
        for (int x = 0; x < mat.cols; ++x)
        {
            if (!colour)
                row[x] = in[x];
            else if (paletted)
                row[x] = CubeIndex(in + 3 * x);
            else
            {
                // The input pixels are taken as red, green, blue, matching CubeIndex, and are
                // stored reversed because BMP wants blue first.
                row[3 * x] = in[3 * x + 2];
                row[3 * x + 1] = in[3 * x + 1];
                row[3 * x + 2] = in[3 * x];
            }
        }
        WriteAll(file, row.data(), row.size());
    }
}
}
