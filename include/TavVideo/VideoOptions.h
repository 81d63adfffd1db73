// Option records of TavVideo::Open: the record's type chooses container and codec.
#pragma once

namespace Tavrin
{
    namespace Video
    {
        // Uncompressed AVI: grey images as 8-bit grey (Y800), colour images as 24-bit BGR.
        struct AVIOption
        {
            float frameRate = 15.0f;
            unsigned int reserved[256] = {};
        };

        // Motion JPEG in AVI: every frame a JPEG of the given quality (1-100).
        struct MJPGOption
        {
            float frameRate = 15.0f;
            unsigned int quality = 75;
            unsigned int reserved[256] = {};
        };

        // H.264 in MP4. width and height 0 keep the first image's size; otherwise frames are
        // scaled to that size. Both must be even. bitrate in bits per second.
        struct H264Option
        {
            float frameRate = 15.0f;
            unsigned int width = 0;
            unsigned int height = 0;
            unsigned int bitrate = 1000000;
            unsigned int reserved[256] = {};
        };
    }
}
