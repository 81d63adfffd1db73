// One frame on its way to an encoder: 8-bit grey or RGB, top row first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tavrin::Video::Detail
{
    struct Frame
    {
        const uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        size_t stride = 0;
        bool grey = false;
    };
}
