// PGM and PPM: a text header, then samples as bytes (big-endian when above 255) or as text.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
// Writes PGM (grey) and PPM (colour) files in binary or plain-text form. The header is followed by
// the rows, which go out directly for 8-bit binary output and otherwise as big-endian byte pairs
// or wrapped decimal text built per row. WriteAll is the shared write helper, also used by the
// JPEG writer, and turns any short write into an I/O exception carrying errno's text.
void WriteAll(std::FILE* file, const void* data, size_t size)
{
    if (size && std::fwrite(data, 1, size, file) != size)
        TAVRIN_THROW(TAVRIN_ERR_IO, std::string("Writing the image file failed: ") + std::strerror(errno) + ".");
}

void WriteNetpbm(const Pixels& pixels, bool binary, std::FILE* file)
{
    const cv::Mat& mat = pixels.mat;
    const bool grey = mat.channels() == 1;
    const bool wide = mat.depth() == CV_16U;
    // maxValue follows the real bit depth, for example 12 bits give 4095, rather than the storage
    // width.
    const unsigned maxValue = (1u << pixels.bits) - 1;
    const std::string header = std::string(grey ? (binary ? "P5" : "P2") : (binary ? "P6" : "P3")) + "\n" +
                               std::to_string(mat.cols) + " " + std::to_string(mat.rows) + "\n" +
                               std::to_string(maxValue) + "\n";
    WriteAll(file, header.data(), header.size());

    const size_t samples = size_t(mat.cols) * mat.channels();
    std::vector<uint8_t> bytes;
    std::string text;
    for (int y = 0; y < mat.rows; ++y)
    {
        // 8-bit binary rows are already in file order, so each row is written straight from the
        // matrix.
        if (binary && !wide)
        {
            WriteAll(file, mat.ptr(y), samples);
            continue;
        }
        const auto* row8 = mat.ptr<uint8_t>(y);
        const auto* row16 = mat.ptr<uint16_t>(y);
        bytes.clear();
        text.clear();
        size_t lineLength = 0;
        for (size_t i = 0; i < samples; ++i)
        {
            const unsigned value = wide ? row16[i] : row8[i];
            if (binary)
            {
                // The high byte comes first; for example, 4095 is written as bytes 15 and 255.
                bytes.push_back(uint8_t(value >> 8));
                bytes.push_back(uint8_t(value));
                continue;
            }
            // Plain Netpbm lines stay within 70 characters.
            const auto number = std::to_string(value);
            // A number that would push the line past 70 characters, counting its separator, starts
            // a new line instead of taking a space.
            if (lineLength + number.size() + 1 > 70)
            {
                text += '\n';
                lineLength = 0;
            }
            else if (lineLength)
            {
                text += ' ';
                ++lineLength;
            }
            text += number;
            lineLength += number.size();
        }
        if (binary)
            WriteAll(file, bytes.data(), bytes.size());
        else
        {
            // Each image row ends with a newline, so the line length starts again at the next row.
            text += '\n';
            WriteAll(file, text.data(), text.size());
        }
    }
}
}
