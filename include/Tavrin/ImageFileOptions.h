// Option records of IImage::Save: the record's type chooses the file format.
#pragma once

#include <cstdint>

namespace Tavrin
{
    struct PNGOption
    {
        bool interlaced = false;             // Adam7 interlacing
        unsigned int compressionLevel = 6;   // zlib level 0 (none) ... 9 (smallest)
        unsigned int reserved[16] = {};
    };

    struct PPMOption
    {
        bool binaryFile = true;              // false writes the ASCII form (P3)
        unsigned int reserved[16] = {};
    };

    struct PGMOption
    {
        bool binaryFile = true;              // false writes the ASCII form (P2)
        unsigned int reserved[16] = {};
    };

    struct TIFFOption
    {
        enum CompressionMethod : int32_t
        {
            NONE = 1,
            PACKBITS,
            DEFLATE,
            ADOBE_DEFLATE,
            CCITTFAX3,   // bilevel images only
            CCITTFAX4,   // bilevel images only
            LZW,
            JPEG         // 8-bit images only
        };

        CompressionMethod compression = LZW;
        unsigned int reserved[16] = {};
    };

    struct JPEGOption
    {
        bool progressive = false;
        unsigned int quality = 75;           // 1 ... 100
        unsigned int reserved[16] = {};
    };

    struct JPG2Option
    {
        // Target quality as peak signal-to-noise ratio in dB; 0 writes losslessly.
        unsigned int quality = 16;
        unsigned int reserved[16] = {};
    };

    struct BMPOption
    {
        bool indexedColor_8bit = false;      // colour images reduced to a 256-entry palette
        unsigned int reserved[16] = {};
    };
}
