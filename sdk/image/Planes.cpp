/*
 * Decides whether an image's pixel format can be wrapped directly as an OpenCV matrix, and builds
 * that view over the image's own buffer without copying.
 */
#include "sdk/image/internal/Planes.h"

namespace Tavrin::Detail
{
bool IsPlain(const PixelFormatInfo& info)
{
    const bool unsignedInteger = info.intType == IntType_UINT8 || info.intType == IntType_UINT10 ||
                                 info.intType == IntType_UINT12 || info.intType == IntType_UINT14 ||
                                 info.intType == IntType_UINT16;
    // Packed, compressed, signed or sub-8-bit formats fail here, because their samples do not sit
    // one per 8- or 16-bit cell.
    return unsignedInteger && info.packing == Packing::None && !info.compressed && info.bitsPerComponent >= 8 &&
           (info.layout == PixelLayout::Mono || info.layout == PixelLayout::Bayer || info.layout == PixelLayout::RGB ||
            info.layout == PixelLayout::BGR || info.layout == PixelLayout::RGBa || info.layout == PixelLayout::BGRa);
}

cv::Mat PlainView(ImageState& image)
{
    const auto& info = image.Info();
    // Depth comes from bits per pixel over channels: unpacked 12-bit mono stored in 16 bits gives
    // 16 / 1 = 16, so CV_16U; RGB8 gives 24 / 3 = 8, so CV_8U. The view uses the image stride as
    // its row step and is valid only while the image's buffer lives.
    const int depth = info.bitsPerPixel / info.numChannels > 8 ? CV_16U : CV_8U;
    return cv::Mat(int(image.height), int(image.width), CV_MAKETYPE(depth, int(info.numChannels)), image.data,
                   image.Stride());
}

cv::Mat PlainView(const ImageState& image)
{
    return PlainView(const_cast<ImageState&>(image));
}
}
