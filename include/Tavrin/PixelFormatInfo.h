// What the SDK knows of each pixel format: its PFNC name, size, channels and layout.
#pragma once

#include "Tavrin/CameraDefs.h"
#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    enum class PixelLayout
    {
        Mono,        // one component per pixel (Mono, R/G/B, Coord3D single, Confidence, Raw)
        Bayer,       // one colour-filtered component per pixel
        RGB,
        BGR,
        RGBa,
        BGRa,
        YUV,         // luma and chroma, full or subsampled
        Other        // planar, 3D, bi-colour, sparse filters, polarized, compressed
    };

    enum class BayerPattern
    {
        None,
        RG,          // the colours of the top-left 2x2 cell, read row by row: R G / G B
        GR,
        GB,
        BG
    };

    enum class Packing
    {
        None,        // each component in a whole number of bytes
        LSB,         // GenICam "p" formats: components packed little-endian, LSB first
        GigE         // the older "Packed" formats: two 12/10-bit components in three bytes
    };

    struct PixelFormatInfo
    {
        const char* name;              // the PFNC name, e.g. "Mono12p"
        unsigned int bitsPerPixel;
        unsigned int numChannels;
        unsigned int bitsPerComponent; // significant bits of one component
        PixelFormatIntType intType;
        PixelLayout layout;
        BayerPattern pattern;
        Packing packing;
        bool compressed;
    };

    // Every value of PixelFormatEnums below NUM_PIXELFORMAT has an entry; other values give
    // the entry of UNKNOWN_PIXELFORMAT.
    const PixelFormatInfo& GetPixelFormatInfo(PixelFormatEnums format) noexcept;
}
