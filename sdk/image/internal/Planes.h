// OpenCV views of image memory and the hand-written pixel loops no library offers.
#pragma once

#include <opencv2/core.hpp>

#include "Tavrin/PixelFormatInfo.h"
#include "sdk/image/internal/ImageState.h"

namespace Tavrin::Detail
{
    // True for formats whose pixels OpenCV can address directly: unpacked unsigned 8/16-bit
    // mono, Bayer and RGB-family layouts.
    bool IsPlain(const PixelFormatInfo& info);
    // A header over an image's pixels (no copy). Requires IsPlain.
    cv::Mat PlainView(const ImageState& image);
    cv::Mat PlainView(ImageState& image);

    // Packed mono/Bayer rows to and from 16-bit components.
    void Unpack(const ImageState& packed, cv::Mat& out16);
    void Pack(const cv::Mat& in16, ImageState& packed);

    // 8-bit YUV/YCbCr formats to and from RGB8.
    bool IsSupportedYuv(PixelFormatEnums format);
    // Pixels that share one pair of chroma samples (1, 2 or 4): a row holds whole groups only,
    // so the image width must be a multiple of it.
    size_t YuvGroupWidth(PixelFormatEnums format);
    void YuvToRgb(const ImageState& yuv, cv::Mat& rgb8);
    void RgbToYuv(const cv::Mat& rgb8, ImageState& yuv);

    // Demosaics into RGB order with the given (already resolved) algorithm.
    void Demosaic(const cv::Mat& raw, BayerPattern pattern, ColorProcessingAlgorithm algorithm, cv::Mat& rgb);
    // Samples an RGB image through a colour filter: the inverse of demosaicing on a plain image.
    void Mosaic(const cv::Mat& rgb, BayerPattern pattern, cv::Mat& raw);
}
