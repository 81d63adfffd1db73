// The video benchmark's C++ side: the loop bench_video.py runs from Python, here in C++.
//   bench_video_loop <avi|mjpg|h264> <mono8|rgb8> <frames> <folder>
// prints the seconds from Open to the end of Close of one recording, after an untimed one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TavVideo/TavVideo.h"
#include "Tavrin/Image.h"

using namespace Tavrin;

namespace
{
    // The frames bench_video.py makes too: a ramp moved by 8 per frame, grey or three channels.
    std::vector<ImagePtr> Frames(bool rgb, std::vector<std::vector<uint8_t>>& memory)
    {
        const size_t width = 1280, height = 1024, channels = rgb ? 3 : 1;
        std::vector<ImagePtr> frames;
        for (int i = 0; i < 8; ++i)
        {
            auto& pixels = memory.emplace_back(width * height * channels);
            for (size_t y = 0; y < height; ++y)
                for (size_t x = 0; x < width * channels; ++x)
                    pixels[y * width * channels + x] = uint8_t((x / channels + y) * 2 + i * 8 + x % channels * 85);
            frames.push_back(Image::Create(width, height, 0, 0, rgb ? PixelFormat_RGB8 : PixelFormat_Mono8,
                                           pixels.data()));
        }
        return frames;
    }

    template <class Option>
    double Record(const std::string& name, Option option, const std::vector<ImagePtr>& frames, int count)
    {
        {
            // Untimed: the first recording of a process loads the codec library, as the Python
            // side's first repeat does.
            Video::TavVideo warmUp;
            warmUp.Open((name + "-warm-up").c_str(), option);
            warmUp.Append(frames[0]);
            warmUp.Close();
        }
        Video::TavVideo video;
        const auto start = std::chrono::steady_clock::now();
        video.Open(name.c_str(), option);
        for (int i = 0; i < count; ++i)
            video.Append(frames[i % frames.size()]);
        video.Close();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: %s <avi|mjpg|h264> <mono8|rgb8> <frames> <folder>\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    std::vector<std::vector<uint8_t>> memory;
    const auto frames = Frames(std::string(argv[2]) == "rgb8", memory);
    const int count = std::atoi(argv[3]);
    const std::string name = std::string(argv[4]) + "/cpp";
    double seconds = 0;
    if (kind == "avi")
        seconds = Record(name, Video::AVIOption{}, frames, count);
    else if (kind == "mjpg")
        seconds = Record(name, Video::MJPGOption{}, frames, count);
    else
    {
        Video::H264Option h264;
        h264.bitrate = 8000000;
        seconds = Record(name, h264, frames, count);
    }
    std::printf("%.6f\n", seconds);
    return 0;
}
