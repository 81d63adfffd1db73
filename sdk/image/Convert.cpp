/*
 * Converts an image's pixels from one pixel format to another by way of OpenCV matrices.
 * ConvertImage validates the target and resolves the colour algorithm. Decode then brings the
 * source to a Plane: a plain view, unpacked mono or Bayer, or RGB from YUV. The Plane passes
 * through ToDepth and ToLayout in an order chosen by bit depth, and a last step stores it plainly,
 * packs it or encodes it to YUV in the destination. The destination is reallocated and given the
 * source's metadata only after decoding succeeds, so a decode failure leaves it untouched.
 */
#include "sdk/image/internal/Convert.h"

#include <cmath>
#include <string>

#include <opencv2/imgproc.hpp>

#include "sdk/image/internal/Planes.h"

namespace Tavrin::Detail
{
namespace
{
    // Pixels on their way through a conversion.
    struct Plane
    {
        cv::Mat mat;
        PixelLayout layout;
        BayerPattern pattern;
        // Significant bits per component, which may be fewer than the matrix depth holds; ToDepth
        // checks both values.
        unsigned bits;
    };

    bool IsColour(PixelLayout layout)
    {
        return layout == PixelLayout::RGB || layout == PixelLayout::BGR || layout == PixelLayout::RGBa ||
               layout == PixelLayout::BGRa;
    }

    bool HasAlpha(PixelLayout layout) { return layout == PixelLayout::RGBa || layout == PixelLayout::BGRa; }

    [[noreturn]] void Unsupported(PixelFormatEnums from, PixelFormatEnums to)
    {
        TAVRIN_THROW(TAVRIN_ERR_IM_NOT_SUPPORTED, std::string("Conversion from ") + GetPixelFormatInfo(from).name +
                                                      " to " + GetPixelFormatInfo(to).name + " is not supported.");
    }

    // What a target format needs before its own packing or encoding step.
    struct Target
    {
        PixelLayout layout;
        BayerPattern pattern;
        unsigned bits;
        // Plain targets can be written straight into the destination's pixels; Packed and Yuv
        // targets need a final Pack or RgbToYuv call from an intermediate matrix.
        enum class Store { Plain, Packed, Yuv } store;
    };

    // YUV targets are produced as 8-bit RGB and encoded afterwards. Some formats fit none of the
    // three cases: packed formats that are not single-channel mono or Bayer with at least 8 bits,
    // and are not a supported YUV. These yield nullopt and are refused.
    std::optional<Target> TargetOf(PixelFormatEnums format)
    {
        const auto& info = GetPixelFormatInfo(format);
        if (IsPlain(info))
            return Target{info.layout, info.pattern, info.bitsPerComponent, Target::Store::Plain};
        if (info.packing != Packing::None && info.numChannels == 1 && info.bitsPerComponent >= 8 &&
            (info.layout == PixelLayout::Mono || info.layout == PixelLayout::Bayer))
            return Target{info.layout, info.pattern, info.bitsPerComponent, Target::Store::Packed};
        if (IsSupportedYuv(format))
            return Target{PixelLayout::RGB, BayerPattern::None, 8, Target::Store::Yuv};
        return std::nullopt;
    }

    // The three cases use the same tests as TargetOf, so any format accepted as a target can also
    // be decoded as a source.
    Plane Decode(const ImageState& src, PixelFormatEnums to)
    {
        const auto& info = src.Info();
        if (IsPlain(info))
            return {PlainView(src), info.layout, info.pattern, info.bitsPerComponent};
        if (info.packing != Packing::None && info.numChannels == 1 && info.bitsPerComponent >= 8 &&
            (info.layout == PixelLayout::Mono || info.layout == PixelLayout::Bayer))
        {
            Plane plane{{}, info.layout, info.pattern, info.bitsPerComponent};
            Unpack(src, plane.mat);
            return plane;
        }
        if (IsSupportedYuv(src.format))
        {
            Plane plane{{}, PixelLayout::RGB, BayerPattern::None, 8};
            YuvToRgb(src, plane.mat);
            return plane;
        }
        // Unsupported is [[noreturn]], so control never falls off the end of this function.
        Unsupported(src.format, to);
    }

    // A linear search over the fixed pairs. It returns -1 for any pair without a direct OpenCV
    // code, for example any pair involving Bayer, and callers treat -1 as unsupported.
    int ColourCode(PixelLayout from, PixelLayout to)
    {
        using L = PixelLayout;
        struct Entry { L from, to; int code; };
        static constexpr Entry table[] = {
            {L::RGB, L::BGR, cv::COLOR_RGB2BGR},    {L::RGB, L::RGBa, cv::COLOR_RGB2RGBA},
            {L::RGB, L::BGRa, cv::COLOR_RGB2BGRA},  {L::BGR, L::RGB, cv::COLOR_BGR2RGB},
            {L::BGR, L::RGBa, cv::COLOR_BGR2RGBA},  {L::BGR, L::BGRa, cv::COLOR_BGR2BGRA},
            {L::RGBa, L::RGB, cv::COLOR_RGBA2RGB},  {L::RGBa, L::BGR, cv::COLOR_RGBA2BGR},
            {L::RGBa, L::BGRa, cv::COLOR_RGBA2BGRA}, {L::BGRa, L::RGB, cv::COLOR_BGRA2RGB},
            {L::BGRa, L::BGR, cv::COLOR_BGRA2BGR},  {L::BGRa, L::RGBa, cv::COLOR_BGRA2RGBA},
            {L::RGB, L::Mono, cv::COLOR_RGB2GRAY},  {L::BGR, L::Mono, cv::COLOR_BGR2GRAY},
            {L::RGBa, L::Mono, cv::COLOR_RGBA2GRAY}, {L::BGRa, L::Mono, cv::COLOR_BGRA2GRAY},
            {L::Mono, L::RGB, cv::COLOR_GRAY2RGB},  {L::Mono, L::BGR, cv::COLOR_GRAY2BGR},
            {L::Mono, L::RGBa, cv::COLOR_GRAY2RGBA}, {L::Mono, L::BGRa, cv::COLOR_GRAY2BGRA},
        };
        for (const auto& entry : table)
            if (entry.from == from && entry.to == to)
                return entry.code;
        return -1;
    }

    // Changes the layout at the plane's own depth. `out` may be the destination's pixels.
    void ToLayout(Plane& plane, const Target& target, ColorProcessingAlgorithm algorithm, cv::Mat out,
                  PixelFormatEnums from, PixelFormatEnums to, bool& demosaiced)
    {
        PixelLayout layout = plane.layout;
        // keepRaw holds when colour processing is off, or when the target is the same Bayer
        // pattern. A raw plane going to Mono or Bayer is then only relabelled with its samples
        // untouched. For example, Bayer to Mono with NO_COLOR_PROCESSING keeps the mosaic values
        // as grey.
        const bool keepRaw = layout == PixelLayout::Bayer &&
                             (algorithm == NO_COLOR_PROCESSING ||
                              (target.layout == PixelLayout::Bayer && target.pattern == plane.pattern));
        if (keepRaw && (target.layout == PixelLayout::Mono || target.layout == PixelLayout::Bayer))
        {
            // Relabelling raw samples as a different pattern would misplace the colours, so it is
            // refused.
            if (target.layout == PixelLayout::Bayer && target.pattern != plane.pattern)
                Unsupported(from, to);
            plane.layout = target.layout;
            plane.pattern = target.pattern;
            return;
        }
        if (layout == target.layout && plane.pattern == target.pattern)
            return;
        // A colour source is first brought to RGB because Mosaic reads channel 0 as red and
        // channel 2 as blue. Mono and Bayer sources cannot be mosaicked and are refused.
        if (target.layout == PixelLayout::Bayer)
        {
            if (!IsColour(layout))
                Unsupported(from, to);
            cv::Mat rgb = plane.mat;
            if (layout != PixelLayout::RGB)
                cv::cvtColor(plane.mat, rgb, ColourCode(layout, PixelLayout::RGB));
            Mosaic(rgb, target.pattern, out);
            plane = {out, target.layout, target.pattern, plane.bits};
            return;
        }
        if (layout == PixelLayout::Bayer)
        {
            if (algorithm == NO_COLOR_PROCESSING)
                TAVRIN_THROW(TAVRIN_ERR_IM_COLOR_CONVERSION,
                             std::string("Converting ") + GetPixelFormatInfo(from).name + " to " +
                                 GetPixelFormatInfo(to).name + " needs colour processing, and NO_COLOR_PROCESSING was asked for.");
            // The demosaic writes straight into out only when RGB is the final layout. Otherwise
            // it writes into a temporary, which the cvtColor below turns into the target layout.
            cv::Mat rgb = target.layout == PixelLayout::RGB ? out : cv::Mat();
            Demosaic(plane.mat, plane.pattern, algorithm, rgb);
            // Recorded so the destination reports the algorithm that was actually applied;
            // conversions that never demosaic keep the source's colorProcessing.
            demosaiced = true;
            plane = {rgb, PixelLayout::RGB, BayerPattern::None, plane.bits};
            layout = PixelLayout::RGB;
            if (target.layout == PixelLayout::RGB)
                return;
        }
        const int code = ColourCode(layout, target.layout);
        if (code < 0)
            Unsupported(from, to);
        cv::cvtColor(plane.mat, out, code);
        plane = {out, target.layout, BayerPattern::None, plane.bits};
    }

    // Rescales components from the plane's significant bits to `bits`.
    void ToDepth(Plane& plane, unsigned bits, cv::Mat out)
    {
        // The scale is 2 raised to the bit difference: 12 to 8 bits scales by 1/16, and 8 to 16
        // bits by 256. convertTo rounds and saturates to the new container.
        if (plane.bits == bits && plane.mat.depth() == (bits > 8 ? CV_16U : CV_8U))
            return;
        const double scale = std::ldexp(1.0, int(bits) - int(plane.bits));
        plane.mat.convertTo(out, CV_MAKETYPE(bits > 8 ? CV_16U : CV_8U, plane.mat.channels()), scale);
        plane.mat = out;
        plane.bits = bits;
    }
}

// DEFAULT becomes the process-wide default. Values outside the enum's range from DEFAULT to
// WEIGHTED_DIRECTIONAL_FILTER are refused.
ColorProcessingAlgorithm ResolveAlgorithm(ColorProcessingAlgorithm algorithm)
{
    if (algorithm == DEFAULT)
        return Image::GetDefaultColorProcessing();
    if (algorithm < DEFAULT || algorithm > WEIGHTED_DIRECTIONAL_FILTER)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown colour processing algorithm " + std::to_string(int(algorithm)) + ".");
    return algorithm;
}

void ConvertImage(const ImageState& src, ImageState& dst, PixelFormatEnums format, ColorProcessingAlgorithm algorithm)
{
    src.RequirePixels("convert");
    if (format < 0 || format >= UNKNOWN_PIXELFORMAT)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown pixel format " + std::to_string(int(format)) + ".");
    const auto target = TargetOf(format);
    if (!target)
        Unsupported(src.format, format);
    algorithm = ResolveAlgorithm(algorithm);
    // Both the source and the target format are checked, and the width must be a whole number of
    // YuvGroupWidth groups for either one that is YUV.
    for (PixelFormatEnums yuv : {src.format, format})
        if (IsSupportedYuv(yuv) && src.width % YuvGroupWidth(yuv) != 0)
            TAVRIN_THROW(TAVRIN_ERR_IM_CONVERT, std::string(GetPixelFormatInfo(yuv).name) + " needs a width that is a multiple of " +
                                                    std::to_string(YuvGroupWidth(yuv)) + "; the image is " +
                                                    std::to_string(src.width) + " pixels wide.");

    Plane plane = Decode(src, format);

    // A lent buffer is given back before Allocate replaces the destination's pixels. Padding is
    // cleared so the result does not inherit the source's padding.
    dst.ReturnLentBuffer();
    dst.CopyMetadataFrom(src);
    dst.paddingX = dst.paddingY = 0;
    dst.Allocate(src.width, src.height, format);
    dst.payloadType = PAYLOAD_TYPE_IMAGE;

    // Where the last step writes: the destination's own pixels when it holds them plainly.
    cv::Mat final = target->store == Target::Store::Plain ? PlainView(dst) : cv::Mat();
    bool demosaiced = false;
    const bool layoutChanges = plane.layout != target->layout || plane.pattern != target->pattern;
    // Dropping bits first makes the layout step cheaper; adding bits last keeps it exact.
    const bool depthFirst = target->bits < plane.bits && layoutChanges;
    // For example, 16-bit Bayer to 8-bit RGB drops to 8 bits before demosaicing, while 8-bit Bayer
    // to 16-bit RGB demosaics at 8 bits and widens afterwards.
    if (depthFirst)
        ToDepth(plane, target->bits, cv::Mat());
    // ToLayout may write into final only when the later ToDepth will have nothing to do. Otherwise
    // ToDepth produces final from ToLayout's matrix.
    ToLayout(plane, *target, algorithm, depthFirst || plane.bits == target->bits ? final : cv::Mat(), src.format, format,
             demosaiced);
    ToDepth(plane, target->bits, final);

    // Alpha is filled only when the source had none; an alpha source carries its own channel
    // through the colour conversion. insertChannel overwrites the fourth channel that cvtColor
    // added, so a 10-bit target gets 1023 rather than 65535.
    if (HasAlpha(target->layout) && !HasAlpha(GetPixelFormatInfo(src.format).layout))
    {
        // OpenCV makes alpha the container's maximum; opaque is the format's own maximum.
        cv::Mat alpha(plane.mat.rows, plane.mat.cols, CV_MAKETYPE(plane.mat.depth(), 1),
                      cv::Scalar((1u << target->bits) - 1));
        cv::insertChannel(alpha, plane.mat, 3);
    }
    switch (target->store)
    {
    case Target::Store::Plain:
        // When a layout or depth step already wrote into final, the data pointers match and no
        // copy is needed. Otherwise the result is copied in, for example when nothing had to
        // change and plane.mat still refers to the source's pixels.
        if (plane.mat.data != final.data)
            plane.mat.copyTo(final);
        break;
    case Target::Store::Packed: Pack(plane.mat, dst); break;
    case Target::Store::Yuv: RgbToYuv(plane.mat, dst); break;
    }
    dst.colorProcessing = demosaiced ? algorithm : src.colorProcessing;
}
}
