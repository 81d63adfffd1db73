/*
 * Converts between rows in camera bit-packed layouts and matrices holding one 16-bit value per
 * component. Unpack steps through the packed buffer at Stride() per row, chooses the GigE pair
 * layout or the LSB-first bit stream from the format's packing, and then reshapes the
 * single-channel result to the format's channel count. Pack reverses this into the packed buffer
 * of an ImageState, which must already be sized for its geometry.
 */
#include <cstdint>

#include "sdk/image/internal/Planes.h"

namespace Tavrin::Detail
{
namespace
{
    // GenICam "p" formats: a little-endian bit stream, least significant bit first.
    void UnpackLsbRow(const uint8_t* in, uint16_t* out, size_t count, unsigned bits)
    {
        // The two common depths by whole groups (2 components in 3 bytes, 4 in 5); the
        // general loop below takes whatever remains.
        size_t i = 0;
        // Worked example at 12 bits: bytes 0x34, 0x12, 0xAB give 0x34 | 0x2<<8 = 0x234, and
        // 0x12>>4 | 0xAB<<4 = 0xAB1.
        if (bits == 12)
            for (; i + 2 <= count; i += 2, in += 3)
            {
                out[i] = uint16_t(in[0] | (in[1] & 0x0f) << 8);
                out[i + 1] = uint16_t(in[1] >> 4 | in[2] << 4);
            }
        else if (bits == 10)
            for (; i + 4 <= count; i += 4, in += 5)
            {
                out[i] = uint16_t(in[0] | (in[1] & 0x03) << 8);
                out[i + 1] = uint16_t(in[1] >> 2 | (in[2] & 0x0f) << 6);
                out[i + 2] = uint16_t(in[2] >> 4 | (in[3] & 0x3f) << 4);
                out[i + 3] = uint16_t(in[3] >> 6 | in[4] << 2);
            }
        // Whole groups end on a byte boundary, so the general loop starts byte-aligned at the
        // first component not yet handled.
        out += i;
        count -= i;
        uint64_t accumulator = 0;
        unsigned held = 0;
        const uint32_t mask = (1u << bits) - 1;
        for (size_t i = 0; i < count; ++i)
        {
            // Bytes are added until a full component is held; the accumulator never holds more
            // than bits+7 bits.
            while (held < bits)
            {
                accumulator |= uint64_t(*in++) << held;
                held += 8;
            }
            out[i] = static_cast<uint16_t>(accumulator & mask);
            accumulator >>= bits;
            held -= bits;
        }
    }

    // The inverse of UnpackLsbRow: bits above the depth are masked off, and a trailing partial
    // byte is written with zero high bits.
    void PackLsbRow(const uint16_t* in, uint8_t* out, size_t count, unsigned bits)
    {
        uint64_t accumulator = 0;
        unsigned held = 0;
        const uint32_t mask = (1u << bits) - 1;
        for (size_t i = 0; i < count; ++i)
        {
            accumulator |= uint64_t(in[i] & mask) << held;
            held += bits;
            while (held >= 8)
            {
                *out++ = static_cast<uint8_t>(accumulator);
                accumulator >>= 8;
                held -= 8;
            }
        }
        if (held)
            *out = static_cast<uint8_t>(accumulator);
    }

    // The older GigE Vision "Packed" formats: per pair, the high bits of each component in
    // bytes 0 and 2, their low bits sharing byte 1 (first component in the low nibble).
    void UnpackGigERow(const uint8_t* in, uint16_t* out, size_t count, unsigned bits)
    {
        // For example, at 12 bits low is 4 and lowMask is 0xF; the components 0xABC and 0x123 pack
        // to bytes 0xAB, 0x3C and 0x12.
        const unsigned low = bits - 8;
        const unsigned lowMask = (1u << low) - 1;
        for (size_t i = 0; i < count; i += 2, in += 3)
        {
            out[i] = static_cast<uint16_t>(in[0] << low | (in[1] & lowMask));
            // With an odd count, the last group's second half is ignored on unpacking and written
            // as zero by PackGigERow.
            if (i + 1 < count)
                out[i + 1] = static_cast<uint16_t>(in[2] << low | ((in[1] >> 4) & lowMask));
        }
    }

    void PackGigERow(const uint16_t* in, uint8_t* out, size_t count, unsigned bits)
    {
        const unsigned low = bits - 8;
        const unsigned lowMask = (1u << low) - 1;
        for (size_t i = 0; i < count; i += 2, out += 3)
        {
            const unsigned first = in[i];
            const unsigned second = i + 1 < count ? in[i + 1] : 0;
            out[0] = static_cast<uint8_t>(first >> low);
            out[1] = static_cast<uint8_t>((first & lowMask) | (second & lowMask) << 4);
            out[2] = static_cast<uint8_t>(second >> low);
        }
    }
}

void Unpack(const ImageState& packed, cv::Mat& out16)
{
    const auto& info = packed.Info();
    const size_t components = packed.width * info.numChannels;
    // One row per image line, one column per component; the reshape at the end then views it as
    // numChannels channels without copying.
    out16.create(int(packed.height), int(components), CV_16UC1);
    const size_t stride = packed.Stride();
    for (size_t y = 0; y < packed.height; ++y)
    {
        const uint8_t* row = packed.data + y * stride;
        auto* out = out16.ptr<uint16_t>(int(y));
        if (info.packing == Packing::GigE)
            UnpackGigERow(row, out, components, info.bitsPerComponent);
        else
            UnpackLsbRow(row, out, components, info.bitsPerComponent);
    }
    out16 = out16.reshape(int(info.numChannels));
}

void Pack(const cv::Mat& in16, ImageState& packed)
{
    const auto& info = packed.Info();
    const size_t components = packed.width * info.numChannels;
    // in16 must have height rows holding width times channels components each; ptr gives each
    // row's start for either shape.
    const size_t stride = packed.Stride();
    for (size_t y = 0; y < packed.height; ++y)
    {
        uint8_t* row = packed.data + y * stride;
        const auto* in = in16.ptr<uint16_t>(int(y));
        if (info.packing == Packing::GigE)
            PackGigERow(in, row, components, info.bitsPerComponent);
        else
            PackLsbRow(in, row, components, info.bitsPerComponent);
    }
}
}
