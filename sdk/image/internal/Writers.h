// The still-image writers. Each takes pixels already in a form its format can hold.
#pragma once

#include <cstdio>
#include <string>

#include <opencv2/core.hpp>

#include "Tavrin/ImageFileOptions.h"

namespace Tavrin::Detail
{
    // 8- or 16-bit components, 1 (grey), 3 (RGB) or 4 (RGBA) channels in that order; `bits`
    // significant bits per component.
    struct Pixels
    {
        cv::Mat mat;
        unsigned bits;
    };

    void WriteNetpbm(const Pixels& pixels, bool binary, std::FILE* file);
    void WriteBmp(const Pixels& pixels, bool indexedColour, std::FILE* file);
    void WritePng(const Pixels& pixels, const PNGOption& option, std::FILE* file);
    void WriteJpeg(const Pixels& pixels, const JPEGOption& option, std::FILE* file);
    void WriteTiff(const Pixels& pixels, const TIFFOption& option, int fd, const std::string& name);
    void WriteJpeg2000(const Pixels& pixels, const JPG2Option& option, const std::string& path, bool codestream);

    void WriteAll(std::FILE* file, const void* data, size_t size);
}
