// Histograms per channel, with minimum, maximum and mean taken from the histogram. Grey is
// the image's own values for mono and raw Bayer images and the luminance of colour ones; red,
// green and blue come from the colour image (a mono image counts as grey in all three); hue,
// saturation and lightness are 8-bit HLS with hue in 256 steps per turn.
#include "sdk/image/internal/Statistics.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "sdk/image/internal/Convert.h"
#include "sdk/image/internal/Planes.h"

namespace Tavrin::Detail
{
namespace
{
    // Maps a sample depth to a mono format; any depth not listed, including 16, maps to the 16-bit
    // format.
    PixelFormatEnums MonoFormat(unsigned bits)
    {
        switch (bits)
        {
        case 8: return PixelFormat_Mono8;
        case 10: return PixelFormat_Mono10;
        case 12: return PixelFormat_Mono12;
        case 14: return PixelFormat_Mono14;
        default: return PixelFormat_Mono16;
        }
    }

    // Same depth rule as MonoFormat, for RGB.
    PixelFormatEnums RgbFormat(unsigned bits)
    {
        switch (bits)
        {
        case 8: return PixelFormat_RGB8;
        case 10: return PixelFormat_RGB10;
        case 12: return PixelFormat_RGB12;
        case 14: return PixelFormat_RGB14;
        default: return PixelFormat_RGB16;
        }
    }

    // The image in `format`, viewed without a copy when it already is in that format.
    cv::Mat As(const ImageState& image, PixelFormatEnums format, ImageState& holder)
    {
        // When a conversion is needed, the pixels live in holder, which must outlive the returned
        // matrix.
        if (image.format == format)
            return PlainView(image);
        ConvertImage(image, holder, format, DEFAULT);
        return PlainView(holder);
    }

    // Fills one channel from component `component` of `mat`.
    void Histogram(const cv::Mat& mat, int component, unsigned bits, ImageStatistics::Channel& out)
    {
        // One bin per possible value: 12 bits gives 4096 bins, 8 bits gives 256.
        const size_t bins = size_t(1) << bits;
        out.histogram.assign(bins, 0);
        const int channels = mat.channels();
        for (int y = 0; y < mat.rows; ++y)
        {
            // Samples of one component sit channels apart in a row, starting at offset component;
            // the green of RGB is at 1, 4, 7 and so on.
            if (mat.depth() == CV_8U)
            {
                const auto* row = mat.ptr<uint8_t>(y) + component;
                for (int x = 0; x < mat.cols; ++x)
                    ++out.histogram[row[x * channels]];
            }
            else
            {
                const auto* row = mat.ptr<uint16_t>(y) + component;
                for (int x = 0; x < mat.cols; ++x)
                    ++out.histogram[std::min<size_t>(row[x * channels], bins - 1)];
            }
        }
        out.rangeMin = 0;
        // The range spans the whole depth, whatever the data holds.
        out.rangeMax = unsigned(bins - 1);
        const auto first = std::find_if(out.histogram.begin(), out.histogram.end(), [](int n) { return n > 0; });
        const auto last = std::find_if(out.histogram.rbegin(), out.histogram.rend(), [](int n) { return n > 0; });
        // Minimum and maximum are the first and last non-empty bins; the reverse iterator's
        // distance is turned back into an index.
        out.pixelValueMin = unsigned(first - out.histogram.begin());
        out.pixelValueMax = unsigned(out.histogram.rend() - last - 1);
        double sum = 0;
        for (size_t value = 0; value < bins; ++value)
            sum += double(value) * out.histogram[value];
        // The mean comes from the histogram, so clamped values count as the top bin; the sum is
        // divided by the pixel count.
        out.mean = float(sum / (double(mat.rows) * mat.cols));
        out.calculated = true;
    }
}

void CalculateStatistics(const ImageState& image, ImageStatistics& statistics)
{
    image.RequirePixels("calculate statistics");
    const auto& info = image.Info();
    // Mono-like covers one-channel mono and raw Bayer layouts.
    const bool monoLike = info.numChannels == 1 && (info.layout == PixelLayout::Mono || info.layout == PixelLayout::Bayer);
    // Depths outside 8 to 16 bits fall back to 8-bit histograms.
    const unsigned bits = info.bitsPerComponent >= 8 && info.bitsPerComponent <= 16 ? info.bitsPerComponent : 8;

    if (statistics.At(GREY).enabled)
    {
        ImageState holder;
        if (monoLike)
        {
            // Raw Bayer values count as they are, without demosaicing.
            cv::Mat mono;
            // Plain data is read in place; other mono-like formats are converted to mono at the
            // chosen depth, with the result kept in holder.
            if (IsPlain(info))
                mono = PlainView(image);
            else
            {
                ConvertImage(image, holder, MonoFormat(bits), NO_COLOR_PROCESSING);
                mono = PlainView(holder);
            }
            Histogram(mono, 0, bits, statistics.At(GREY));
        }
        else
            Histogram(As(image, MonoFormat(bits), holder), 0, bits, statistics.At(GREY));
    }

    const bool anyColour = statistics.At(RED).enabled || statistics.At(GREEN).enabled || statistics.At(BLUE).enabled;
    if (anyColour)
    {
        ImageState holder;
        // A Mono layout gets no RGB conversion, so only the mono view is built and every enabled
        // colour channel reads its component 0. Bayer and colour layouts are converted to RGB at
        // the chosen depth.
        const cv::Mat rgb = info.layout == PixelLayout::Mono ? cv::Mat() : As(image, RgbFormat(bits), holder);
        ImageState monoHolder;
        const cv::Mat mono = info.layout == PixelLayout::Mono ? As(image, MonoFormat(bits), monoHolder) : cv::Mat();
        const StatisticsChannel channels[] = {RED, GREEN, BLUE};
        for (int c = 0; c < 3; ++c)
            if (statistics.At(channels[c]).enabled)
                Histogram(rgb.empty() ? mono : rgb, rgb.empty() ? 0 : c, bits, statistics.At(channels[c]));
    }

    const bool anyHsl = statistics.At(HUE).enabled || statistics.At(SATURATION).enabled || statistics.At(LIGHTNESS).enabled;
    if (anyHsl)
    {
        ImageState holder;
        // Hue, saturation and lightness always work from 8-bit RGB, whatever the image's depth.
        const cv::Mat rgb = As(image, PixelFormat_RGB8, holder);
        cv::Mat hls;
        cv::cvtColor(rgb, hls, cv::COLOR_RGB2HLS_FULL);
        // OpenCV's HLS order is hue, lightness, saturation, so lightness is component 1 and
        // saturation component 2.
        const std::pair<StatisticsChannel, int> channels[] = {{HUE, 0}, {LIGHTNESS, 1}, {SATURATION, 2}};
        for (const auto& [channel, component] : channels)
            if (statistics.At(channel).enabled)
                Histogram(hls, component, 8, statistics.At(channel));
    }
}
}
