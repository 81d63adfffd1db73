// Prints, for each operation, the median time of the SDK call and of the bare library call it
// rests on, and their ratio. Frames are 2448 x 2048 (the simulated camera's sensor); video
// frames 1280 x 1024.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <png.h>
#include <turbojpeg.h>

#include "TavVideo/TavVideo.h"
#include "Tavrin/Image.h"

using namespace Tavrin;
namespace fs = std::filesystem;

namespace
{
    constexpr size_t kWidth = 2448, kHeight = 2048;

    // Runs the work once untimed, then takes the middle element of the timed runs with nth_element
    // instead of a full sort; with 21 runs that is the 11th fastest.
    double MedianMs(int runs, const std::function<void()>& work)
    {
        work();   // warm caches and allocators
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            work();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

    // Prints both times and sdk / bare, so a ratio above 1 means the SDK call is slower: 12 ms
    // against 8 ms prints 1.50.
    void Row(const char* what, double sdk, double bare)
    {
        std::printf("%-44s %9.2f ms %9.2f ms   %5.2f\n", what, sdk, bare, sdk / bare);
    }

    // A camera-like frame: smooth shading, edges and a little noise.
    ImagePtr Scene(size_t width, size_t height, PixelFormatEnums format, int shift = 0)
    {
        auto image = Image::Create(width, height, 0, 0, format, nullptr);
        // Samples are 16-bit when bits per pixel equal 16 times the channel count, so the sample
        // count is half the byte size; perRow assumes the rows carry no padding.
        const bool wide = image->GetBitsPerPixel() == 16 * image->GetNumChannels();
        const size_t components = image->GetImageSize() / (wide ? 2 : 1);
        const size_t perRow = components / height;
        uint32_t seed = 1;
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < perRow; ++x)
            {
                seed = seed * 1664525u + 1013904223u;
                // A diagonal ramp, halved in alternating 200 x 150 blocks, plus noise of 0 to 7
                // from the top three seed bits. At x 300, y 0 and no shift, the ramp is 100 and
                // the block divisor is 2, so the value is 50 plus noise. A nonzero shift slides
                // the pattern sideways.
                const unsigned value = ((x + shift) / 3 + y / 2) % 256 / (((x + shift) / 200 + y / 150) % 2 + 1) + (seed >> 29);
                if (wide)
                    static_cast<uint16_t*>(image->GetData())[y * perRow + x] = uint16_t(value << 8);
                else
                    static_cast<uint8_t*>(image->GetData())[y * perRow + x] = uint8_t(value);
            }
        return image;
    }

    cv::Mat View(const ImagePtr& image, int type)
    {
        // Wraps the image's pixels and stride without copying, so the Mat is valid only while the
        // image lives.
        return cv::Mat(int(image->GetHeight()), int(image->GetWidth()), type, image->GetData(), image->GetStride());
    }

    // OpenCV reads the same Bayer bytes through View and writes into preallocated Mats for the
    // into-a-destination rows.
    void Conversions()
    {
        std::printf("%-44s %12s %12s   %5s\n", "conversion (2448 x 2048)", "Tavrin", "OpenCV", "ratio");
        auto bayer = Scene(kWidth, kHeight, PixelFormat_BayerRG8);
        const cv::Mat raw = View(bayer, CV_8UC1);
        cv::Mat rgb(raw.rows, raw.cols, CV_8UC3);
        // One destination is reused by every into-a-destination row, while the new-image rows
        // allocate a fresh result on each call.
        auto destination = Image::Create();
        Row("BayerRG8 -> RGB8 bilinear, into a destination",
            MedianMs(21, [&] { bayer->Convert(destination, PixelFormat_RGB8, BILINEAR); }),
            MedianMs(21, [&] { cv::cvtColor(raw, rgb, cv::COLOR_BayerBG2RGB); }));
        Row("BayerRG8 -> RGB8 bilinear, new image",
            MedianMs(21, [&] { bayer->Convert(PixelFormat_RGB8, BILINEAR); }),
            MedianMs(21, [&] { cv::Mat fresh; cv::cvtColor(raw, fresh, cv::COLOR_BayerBG2RGB); }));
        Row("BayerRG8 -> RGB8 edge sensing (vs OpenCV _EA)",
            MedianMs(11, [&] { bayer->Convert(destination, PixelFormat_RGB8, EDGE_SENSING); }),
            MedianMs(11, [&] { cv::cvtColor(raw, rgb, cv::COLOR_BayerBG2RGB_EA); }));
        // Measured once and reused as the baseline for the two methods compared with OpenCV's
        // bilinear.
        const double bilinear = MedianMs(11, [&] { cv::cvtColor(raw, rgb, cv::COLOR_BayerBG2RGB); });
        Row("BayerRG8 -> RGB8 HQ linear (vs OpenCV bilinear)",
            MedianMs(5, [&] { bayer->Convert(destination, PixelFormat_RGB8, HQ_LINEAR); }), bilinear);
        Row("BayerRG8 -> RGB8 nearest (vs OpenCV bilinear)",
            MedianMs(11, [&] { bayer->Convert(destination, PixelFormat_RGB8, NEAREST_NEIGHBOR); }), bilinear);

        auto mono16 = Scene(kWidth, kHeight, PixelFormat_Mono16);
        const cv::Mat wide = View(mono16, CV_16UC1);
        cv::Mat narrow(wide.rows, wide.cols, CV_8UC1);
        Row("Mono16 -> Mono8, into a destination",
            MedianMs(21, [&] { mono16->Convert(destination, PixelFormat_Mono8); }),
            MedianMs(21, [&] { wide.convertTo(narrow, CV_8U, 1.0 / 256); }));
        Row("Mono16 -> Mono8, new image", MedianMs(21, [&] { mono16->Convert(PixelFormat_Mono8); }),
            MedianMs(21, [&] { cv::Mat fresh; wide.convertTo(fresh, CV_8U, 1.0 / 256); }));

        // The packed source is made by converting the 16-bit scene to Mono12 and then to Mono12p.
        auto packed = mono16->Convert(PixelFormat_Mono12)->Convert(PixelFormat_Mono12p);
        Row("Mono12p -> Mono16 (hand unpacking; vs Mono16->8)",
            MedianMs(11, [&] { packed->Convert(destination, PixelFormat_Mono16); }),
            MedianMs(11, [&] { wide.convertTo(narrow, CV_8U, 1.0 / 256); }));
    }

    void WritePng(const cv::Mat& mono, const char* path)
    {
        std::FILE* file = std::fopen(path, "wb");
        // Writes 8-bit grayscale at compression level 6, as the row label states, one row at a
        // time from the Mat so that its stride is honoured.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, mono.cols, mono.rows, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < mono.rows; ++y)
            png_write_row(png, mono.ptr<png_byte>(y));
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }

    void WriteJpeg(const cv::Mat& mono, const char* path, int quality)
    {
        tjhandle jpeg = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        // Uses grayscale subsampling and the accurate DCT; TurboJPEG allocates out, and it is
        // released with tjFree after the file is written.
        tjCompress2(jpeg, mono.data, mono.cols, int(mono.step), mono.rows, TJPF_GRAY, &out, &size, TJSAMP_GRAY, quality,
                    TJFLAG_ACCURATEDCT);
        std::FILE* file = std::fopen(path, "wb");
        std::fwrite(out, 1, size, file);
        std::fclose(file);
        tjFree(out);
        tjDestroy(jpeg);
    }

    void Files(const fs::path& dir)
    {
        std::printf("\n%-44s %12s %12s   %5s\n", "still file (Mono8 2448 x 2048)", "Tavrin", "library", "ratio");
        auto mono = Scene(kWidth, kHeight, PixelFormat_Mono8);
        const cv::Mat view = View(mono, CV_8UC1);
        // The SDK and the bare library write different files, a and b, in the temporary directory.
        const auto png = (dir / "a.png").string(), barePng = (dir / "b.png").string();
        PNGOption pngOption;
        Row("PNG, level 6", MedianMs(3, [&] { mono->Save(png.c_str(), pngOption); }),
            MedianMs(3, [&] { WritePng(view, barePng.c_str()); }));
        const auto jpg = (dir / "a.jpg").string(), bareJpg = (dir / "b.jpg").string();
        JPEGOption jpegOption;
        jpegOption.quality = 90;
        Row("JPEG, quality 90", MedianMs(11, [&] { mono->Save(jpg.c_str(), jpegOption); }),
            MedianMs(11, [&] { WriteJpeg(view, bareJpg.c_str(), 90); }));
    }

    // Eight frames, each shifted 8 pixels further, are appended in turn 100 times, so consecutive
    // frames differ. Open is outside the timing and Close is inside it; 100 frames in 2.5 s give
    // 40.0.
    template <class Option>
    double FramesPerSecond(const fs::path& dir, Option option, PixelFormatEnums format)
    {
        std::vector<ImagePtr> frames;
        for (int i = 0; i < 8; ++i)
            frames.push_back(Scene(1280, 1024, format, i * 8));
        Video::TavVideo video;
        video.Open((dir / "bench").string().c_str(), option);
        const int count = 100;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            video.Append(frames[i % frames.size()]);
        video.Close();
        return count / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void VideoRates(const fs::path& dir)
    {
        std::printf("\n%-44s %12s\n", "video append, 100 frames 1280 x 1024", "frames/s");
        // Each pixel format goes through all three encoders; only the H.264 bitrate is set, and
        // every other option keeps its default.
        for (auto format : {PixelFormat_Mono8, PixelFormat_RGB8})
        {
            const char* kind = format == PixelFormat_Mono8 ? "Mono8" : "RGB8";
            std::printf("%-38s %-5s %12.1f\n", "uncompressed AVI", kind, FramesPerSecond(dir, Video::AVIOption{}, format));
            std::printf("%-38s %-5s %12.1f\n", "Motion JPEG, quality 75", kind, FramesPerSecond(dir, Video::MJPGOption{}, format));
            Video::H264Option h264;
            h264.bitrate = 8000000;
            std::printf("%-38s %-5s %12.1f\n", "H.264 8 Mbit/s (x264 veryfast)", kind, FramesPerSecond(dir, h264, format));
        }
    }
}

int main()
{
    // All output files go into one temporary directory, which is removed once every benchmark has
    // run.
    const auto dir = fs::temp_directory_path() / "tavrin-bench-image";
    fs::create_directories(dir);
    Conversions();
    Files(dir);
    VideoRates(dir);
    fs::remove_all(dir);
}
