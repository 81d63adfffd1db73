// 8-bit YUV and YCbCr layouts, described by the order of their bytes in one pixel group, so
// one loop reads and writes 4:4:4, 4:2:2 and 4:1:1 alike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sdk/image/internal/Planes.h"

namespace Tavrin::Detail
{
namespace
{
    enum class Matrix { BT601, BT709 };

    // Describes one format as the byte sequence of a pixel group, plus its conversion matrix and
    // range.
    struct YuvLayout
    {
        std::string_view group;  // 'Y' luma, 'U' (Cb) and 'V' (Cr) chroma shared by the group
        Matrix matrix;
        bool limitedRange;       // video range: Y 16-235, chroma 16-240
    };

    // Formats outside this list give no value, which is how IsSupportedYuv decides support;
    // several formats share one layout.
    std::optional<YuvLayout> LayoutOf(PixelFormatEnums format)
    {
        switch (format)
        {
        case PixelFormat_YUV444Packed:
        case PixelFormat_YUV8_UYV: return YuvLayout{"UYV", Matrix::BT601, false};
        case PixelFormat_YCbCr8_CbYCr: return YuvLayout{"UYV", Matrix::BT601, false};
        case PixelFormat_YCbCr8: return YuvLayout{"YUV", Matrix::BT601, false};
        case PixelFormat_YCbCr601_8_CbYCr: return YuvLayout{"UYV", Matrix::BT601, true};
        case PixelFormat_YCbCr709_8_CbYCr: return YuvLayout{"UYV", Matrix::BT709, true};
        case PixelFormat_YUV422_8: return YuvLayout{"YUYV", Matrix::BT601, false};
        case PixelFormat_YUV422Packed:
        case PixelFormat_YUV422_8_UYVY: return YuvLayout{"UYVY", Matrix::BT601, false};
        case PixelFormat_YCbCr422_8: return YuvLayout{"YUYV", Matrix::BT601, false};
        case PixelFormat_YCbCr422_8_CbYCrY: return YuvLayout{"UYVY", Matrix::BT601, false};
        case PixelFormat_YCbCr601_422_8: return YuvLayout{"YUYV", Matrix::BT601, true};
        case PixelFormat_YCbCr601_422_8_CbYCrY: return YuvLayout{"UYVY", Matrix::BT601, true};
        case PixelFormat_YCbCr709_422_8: return YuvLayout{"YUYV", Matrix::BT709, true};
        case PixelFormat_YCbCr709_422_8_CbYCrY: return YuvLayout{"UYVY", Matrix::BT709, true};
        case PixelFormat_YUV411Packed:
        case PixelFormat_YUV411_8_UYYVYY: return YuvLayout{"UYYVYY", Matrix::BT601, false};
        case PixelFormat_YCbCr411_8_CbYYCrYY: return YuvLayout{"UYYVYY", Matrix::BT601, false};
        case PixelFormat_YCbCr411_8: return YuvLayout{"YYUYYV", Matrix::BT601, false};
        case PixelFormat_YCbCr601_411_8_CbYYCrYY: return YuvLayout{"UYYVYY", Matrix::BT601, true};
        case PixelFormat_YCbCr709_411_8_CbYYCrYY: return YuvLayout{"UYYVYY", Matrix::BT709, true};
        default: return std::nullopt;
        }
    }

    // Luma weights of red and blue; green's weight is the remainder, 1 - 0.299 - 0.114 = 0.587 for
    // BT.601.
    struct Coefficients
    {
        float kr, kb;
        float KG() const { return 1.0f - kr - kb; }
    };

    Coefficients Of(Matrix matrix)
    {
        return matrix == Matrix::BT601 ? Coefficients{0.299f, 0.114f} : Coefficients{0.2126f, 0.0722f};
    }

    uint8_t Clamp8(float value)
    {
        // Rounds to nearest, then clamps: 255.6 rounds to 256 and clamps to 255, and -3.2 gives 0.
        return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }

    size_t PixelsPerGroup(std::string_view group)
    {
        // Pixels per group equals the number of luma bytes: "UYVY" covers 2 pixels, "UYYVYY"
        // covers 4.
        return static_cast<size_t>(std::count(group.begin(), group.end(), 'Y'));
    }
}

bool IsSupportedYuv(PixelFormatEnums format)
{
    return LayoutOf(format).has_value();
}

size_t YuvGroupWidth(PixelFormatEnums format)
{
    // value() throws std::bad_optional_access for an unsupported format.
    return PixelsPerGroup(LayoutOf(format).value().group);
}

void YuvToRgb(const ImageState& yuv, cv::Mat& rgb8)
{
    // The format must be supported, because the optional is dereferenced without a check.
    const auto layout = *LayoutOf(yuv.format);
    const auto c = Of(layout.matrix);
    // Limited range stretches luma 16-235 and chroma 16-240 to full scale: Y = 235 gives (235 -
    // 16) × 255 / 219 = 255, and Cr = 240 gives (240 - 128) × 255 / 224 = 127.5.
    const float yScale = layout.limitedRange ? 255.0f / 219.0f : 1.0f;
    const float cScale = layout.limitedRange ? 255.0f / 224.0f : 1.0f;
    const float yOffset = layout.limitedRange ? 16.0f : 0.0f;
    const size_t perGroup = PixelsPerGroup(layout.group);
    rgb8.create(int(yuv.height), int(yuv.width), CV_8UC3);
    for (size_t y = 0; y < yuv.height; ++y)
    {
        const uint8_t* in = yuv.data + y * yuv.Stride();
        auto* out = rgb8.ptr<uint8_t>(int(y));
        // Each step consumes one whole group and emits perGroup pixels sharing its chroma, so the
        // width is expected to be a multiple of the group width.
        for (size_t x = 0; x < yuv.width; x += perGroup)
        {
            float lumas[4] = {};
            float cb = 0, cr = 0;
            size_t n = 0;
            for (char part : layout.group)
            {
                // Bytes are read in the group's order, so the layout string alone fixes where Y, U
                // and V sit.
                const float value = *in++;
                if (part == 'Y')
                    lumas[n++] = (value - yOffset) * yScale;
                else
                    (part == 'U' ? cb : cr) = (value - 128.0f) * cScale;
            }
            // Solving Y = kr·R + kg·G + kb·B gives red and blue offsets from Cr and Cb, and a
            // green offset that keeps Y unchanged. For BT.601, r = 1.402·Cr; a full-range pixel
            // with Cb = Cr = 128 gives r = g = b = 0, so RGB equals Y.
            const float r = 2.0f * (1.0f - c.kr) * cr;
            const float b = 2.0f * (1.0f - c.kb) * cb;
            const float g = -(c.kr * r + c.kb * b) / c.KG();
            for (size_t i = 0; i < perGroup; ++i)
            {
                *out++ = Clamp8(lumas[i] + r);
                *out++ = Clamp8(lumas[i] + g);
                *out++ = Clamp8(lumas[i] + b);
            }
        }
    }
}

// yuv must already have its format, size and buffer set, and rgb8 must hold 8-bit RGB at least as
// wide and tall.
void RgbToYuv(const cv::Mat& rgb8, ImageState& yuv)
{
    const auto layout = *LayoutOf(yuv.format);
    const auto c = Of(layout.matrix);
    // The scales invert YuvToRgb's: full-scale luma 255 becomes 255 × 219 / 255 + 16 = 235.
    const float yScale = layout.limitedRange ? 219.0f / 255.0f : 1.0f;
    const float cScale = layout.limitedRange ? 224.0f / 255.0f : 1.0f;
    const float yOffset = layout.limitedRange ? 16.0f : 0.0f;
    const size_t perGroup = PixelsPerGroup(layout.group);
    for (size_t y = 0; y < yuv.height; ++y)
    {
        const auto* in = rgb8.ptr<uint8_t>(int(y));
        uint8_t* out = yuv.data + y * yuv.Stride();
        for (size_t x = 0; x < yuv.width; x += perGroup)
        {
            float lumas[4] = {};
            float cbSum = 0, crSum = 0;
            size_t count = 0;
            for (size_t i = 0; i < perGroup; ++i)
            {
                const uint8_t* px = in + 3 * (x + i);
                const float r = px[0], g = px[1], b = px[2];
                const float luma = c.kr * r + c.KG() * g + c.kb * b;
                lumas[i] = luma;
                // Chroma is averaged over the group: in 4:2:2 the two pixels' Cb and Cr are summed
                // and halved, so per-pixel colour detail is lost.
                cbSum += (b - luma) / (2.0f * (1.0f - c.kb));
                crSum += (r - luma) / (2.0f * (1.0f - c.kr));
                ++count;
            }
            const float cb = cbSum / float(count), cr = crSum / float(count);
            size_t n = 0;
            for (char part : layout.group)
            {
                if (part == 'Y')
                    *out++ = Clamp8(lumas[n++] * yScale + yOffset);
                else
                    *out++ = Clamp8((part == 'U' ? cb : cr) * cScale + 128.0f);
            }
        }
    }
}
}
