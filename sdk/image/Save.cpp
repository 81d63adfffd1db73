/*
 * Saves an image to a file in a format chosen from an option variant or from the file name's
 * extension. SaveImage checks the request and opens a uniquely named temporary file beside the
 * target. The Writer visitor then picks the encoder for the option's type, and the finished file
 * is renamed over the target only after the write, so a failed write leaves the target untouched.
 * Prepare and the small conversion helpers turn the image into grey, RGB or RGBA matrices at the
 * depth and channel count each encoder accepts. DefaultOption maps a format or an extension to a
 * default option.
 */
#include "sdk/image/internal/Save.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <opencv2/imgproc.hpp>

#include "sdk/image/internal/Convert.h"
#include "sdk/image/internal/Planes.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
namespace
{
    std::string Lower(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    }

    std::string Extension(const char* fileName)
    {
        // Only the last extension counts and it is lower-cased, so "Photo.JPG" gives ".jpg" and
        // "a.tar.png" gives ".png"; a name without a dot gives an empty string.
        return Lower(std::filesystem::path(fileName).extension().string());
    }

    std::string UniqueSuffix()
    {
        // Seeded once per process; being atomic, concurrent saves in the process draw different
        // values.
        static std::atomic<uint64_t> counter{std::random_device{}()};
        char text[17];
        // Each call returns the current value as 16 hex digits and advances the counter by a fixed
        // step.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(counter.fetch_add(0x9e3779b97f4a7c15)));
        return text;
    }

    // A file beside the target that becomes the target only once it is complete.
    class TemporaryFile
    {
    public:
        explicit TemporaryFile(const std::string& target) : m_target(target)
        {
            const auto path = std::filesystem::path(target);
            int fd = -1;
            // The hidden name sits in the target's directory, so the final rename stays in one
            // directory. O_EXCL refuses a name that already exists, so a clash retries with a new
            // suffix up to 16 times; any other error stops at once.
            for (int attempt = 0; fd < 0 && attempt < 16; ++attempt)
            {
                // Created with mode 0666 so the finished file gets the process's usual permissions.
                m_path = (path.parent_path() / ("." + path.filename().string() + "." + UniqueSuffix() + ".tmp")).string();
                fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0 && errno != EEXIST)
                    break;
            }
            if (fd < 0)
                TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot write '" + target + "': " + std::strerror(errno) + ".");
            // If fdopen fails, the descriptor and the empty file are cleaned up here, because the
            // destructor does not run for a constructor that throws.
            m_file = fdopen(fd, "wb");
            if (!m_file)
            {
                ::close(fd);
                std::filesystem::remove(m_path);
                TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot write '" + target + "': " + std::strerror(errno) + ".");
            }
        }
        TemporaryFile(const TemporaryFile&) = delete;
        TemporaryFile& operator=(const TemporaryFile&) = delete;
        // An uncommitted file, whether a writer threw or Commit failed, is closed and deleted;
        // removal errors are ignored so the destructor never throws.
        ~TemporaryFile()
        {
            if (m_file)
                std::fclose(m_file);
            if (!m_committed)
            {
                std::error_code ignored;
                std::filesystem::remove(m_path, ignored);
            }
        }

        std::FILE* File() const { return m_file; }
        // Valid only before Commit, which closes the stream.
        int Descriptor() const { return fileno(m_file); }
        const std::string& Path() const { return m_path; }

        void Commit()
        {
            // Buffered data is flushed and the stream's error flag checked before closing, so a
            // short write or a full disk surfaces here rather than being lost.
            const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
            const int closed = std::fclose(m_file);
            // Cleared before any throw so the destructor does not close the stream a second time.
            m_file = nullptr;
            if (!written || closed != 0)
                TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot write '" + m_target + "': " + std::strerror(errno) + ".");
            // Rename replaces an existing target; if it fails, the file is still uncommitted and
            // the destructor deletes it.
            if (std::rename(m_path.c_str(), m_target.c_str()) != 0)
                TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot write '" + m_target + "': " + std::strerror(errno) + ".");
            m_committed = true;
        }

    private:
        std::string m_target;
        std::string m_path;
        std::FILE* m_file = nullptr;
        bool m_committed = false;
    };

    // The image's pixels as grey, RGB or RGBA, converting only what a file cannot hold.
    Pixels Prepare(const ImageState& image)
    {
        const auto& info = image.Info();
        if (IsPlain(info))
        {
            // Plain formats are wrapped without copying; only the BGR orders are converted, into a
            // new RGB matrix.
            const cv::Mat view = PlainView(image);
            cv::Mat rgb;
            switch (info.layout)
            {
            case PixelLayout::BGR: cv::cvtColor(view, rgb, cv::COLOR_BGR2RGB); break;
            case PixelLayout::BGRa: cv::cvtColor(view, rgb, cv::COLOR_BGRA2RGBA); break;
            default: rgb = view; break;   // grey, raw Bayer, RGB and RGBA are stored as they are
            }
            return {rgb, info.bitsPerComponent};
        }
        // Packed mono and Bayer keep their depth; everything else becomes 8-bit RGB.
        const bool monoLike = info.numChannels == 1 && info.bitsPerComponent >= 8 &&
                              (info.layout == PixelLayout::Mono || info.layout == PixelLayout::Bayer);
        ImageState converted;
        // Mono-like sources become Mono16 when deeper than 8 bits and Mono8 otherwise; all other
        // formats become RGB8.
        PixelFormatEnums format = PixelFormat_RGB8;
        if (monoLike)
            format = info.bitsPerComponent > 8 ? PixelFormat_Mono16 : PixelFormat_Mono8;
        ConvertImage(image, converted, format, NO_COLOR_PROCESSING);
        // The view is cloned because it would otherwise point into converted after this function
        // returns and converted is destroyed.
        return {PlainView(converted).clone(), monoLike ? 16u : 8u};
    }

    Pixels ToEightBit(Pixels pixels)
    {
        // Deeper data is scaled by 2^(8 - bits) with rounding and saturation: 12-bit 4095 × 1/16 =
        // 255.94 becomes 255, and 16-bit data is divided by 256.
        if (pixels.mat.depth() == CV_8U)
            return pixels;
        cv::Mat eight;
        pixels.mat.convertTo(eight, CV_MAKETYPE(CV_8U, pixels.mat.channels()), std::ldexp(1.0, 8 - int(pixels.bits)));
        return {eight, 8};
    }

    // 16-bit containers filled to their top bit, for formats that have no notion of fewer bits.
    Pixels ToFullRange(Pixels pixels)
    {
        if (pixels.mat.depth() == CV_8U || pixels.bits == 16)
            return pixels;
        cv::Mat full;
        // Scaling by 2^(16 - bits) fills the container: 10-bit 1023 × 64 = 65472.
        pixels.mat.convertTo(full, pixels.mat.type(), std::ldexp(1.0, 16 - int(pixels.bits)));
        return {full, 16};
    }

    Pixels WithChannels(Pixels pixels, int channels)
    {
        const int have = pixels.mat.channels();
        if (have == channels)
            return pixels;
        // Indexed by [channels held][channels wanted]; only counts 1, 3 and 4 have conversions, so
        // callers pass one of those.
        static const int codes[5][5] = {
            {}, {0, 0, 0, cv::COLOR_GRAY2RGB, cv::COLOR_GRAY2RGBA}, {},
            {0, cv::COLOR_RGB2GRAY, 0, 0, cv::COLOR_RGB2RGBA}, {0, cv::COLOR_RGBA2GRAY, 0, cv::COLOR_RGBA2RGB, 0}};
        cv::Mat out;
        cv::cvtColor(pixels.mat, out, codes[have][channels]);
        return {out, pixels.bits};
    }

    Pixels WithoutAlpha(Pixels pixels)
    {
        return pixels.mat.channels() == 4 ? WithChannels(pixels, 3) : pixels;
    }

    // Visitor for std::visit over SaveOption: each overload fits the prepared pixels to its
    // encoder's limits and writes them to the temporary file. It holds references, so it must not
    // outlive the SaveImage call that builds it.
    struct Writer
    {
        const ImageState& image;
        TemporaryFile& file;
        const std::string& name;

        void operator()(const PGMOption& option) const
        {
            // PGM holds grey only, so colour is reduced to one channel; the depth stays as
            // prepared.
            WriteNetpbm(WithChannels(Prepare(image), 1), option.binaryFile, file.File());
        }
        void operator()(const PPMOption& option) const
        {
            WriteNetpbm(WithChannels(Prepare(image), 3), option.binaryFile, file.File());
        }
        void operator()(const BMPOption& option) const
        {
            // BMP and JPEG take 8-bit data without alpha.
            WriteBmp(WithoutAlpha(ToEightBit(Prepare(image))), option.indexedColor_8bit, file.File());
        }
        void operator()(const JPEGOption& option) const
        {
            WriteJpeg(WithoutAlpha(ToEightBit(Prepare(image))), option, file.File());
        }
        void operator()(const PNGOption& option) const { WritePng(Prepare(image), option, file.File()); }
        void operator()(const TIFFOption& option) const
        {
            auto pixels = ToFullRange(Prepare(image));
            // With JPEG compression the data is cut back to 8 bits without alpha after the
            // full-range step.
            if (option.compression == TIFFOption::JPEG)
                pixels = WithoutAlpha(ToEightBit(pixels));
            // The stdio buffer is flushed before libtiff writes through the descriptor, so the two
            // paths never interleave out of order.
            std::fflush(file.File());
            WriteTiff(pixels, option, file.Descriptor(), name);
        }
        void operator()(const JPG2Option& option) const
        {
            const auto extension = Extension(name.c_str());
            // JPEG 2000 writes by path rather than through the open stream; the flag comes from
            // the target name's extension, since the temporary file always ends in .tmp.
            WriteJpeg2000(Prepare(image), option, file.Path(), extension == ".j2k" || extension == ".j2c");
        }
        void operator()(const RawOption&) const
        {
            // Raw writes the bytes exactly as stored, which is why it is the one option accepted
            // for compressed images.
            WriteAll(file.File(), image.data, image.ImageSize());
        }
    };
}

SaveOption DefaultOption(ImageFileFormat format, const char* fileName)
{
    // FROM_FILE_EXT resolves the format from the extension first, then falls through to the same
    // switch as an explicit format.
    if (format == FROM_FILE_EXT)
    {
        if (!fileName)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "No file name was given.");
        const auto extension = Extension(fileName);
        struct Entry { const char* extension; ImageFileFormat format; };
        static constexpr Entry byExtension[] = {
            {".pgm", PGM}, {".ppm", PPM}, {".bmp", BMP}, {".jpg", JPEG}, {".jpeg", JPEG}, {".jp2", JPEG2000},
            {".j2k", JPEG2000}, {".j2c", JPEG2000}, {".tif", TIFF}, {".tiff", TIFF}, {".png", PNG}, {".raw", RAW},
            {".bin", RAW}};
        // Matching is exact on the lower-cased extension, so ".JPEG" works but ".jpe" is rejected.
        const auto found = std::find_if(std::begin(byExtension), std::end(byExtension),
                                        [&](const Entry& entry) { return extension == entry.extension; });
        if (found == std::end(byExtension))
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                         "Cannot tell the image file format from the extension '" + extension + "' of '" + fileName + "'.");
        format = found->format;
    }
    switch (format)
    {
    case PGM: return PGMOption{};
    case PPM: return PPMOption{};
    case BMP: return BMPOption{};
    case JPEG: return JPEGOption{};
    case JPEG2000: return JPG2Option{};
    case TIFF: return TIFFOption{};
    case PNG: return PNGOption{};
    case RAW: return RawOption{};
    case JPEG12_C:
        TAVRIN_THROW(TAVRIN_ERR_IM_NOT_SUPPORTED, "12-bit JPEG files are not supported: the JPEG library is 8-bit only.");
    default:
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown image file format " + std::to_string(int(format)) + ".");
    }
}

void SaveImage(const ImageState& image, const char* fileName, const SaveOption& option)
{
    // A null or empty name is rejected before any file is created.
    if (!fileName || !*fileName)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "No file name was given.");
    image.RequirePixels("save");
    // Compressed pixel data is refused for every option except RAW, before the temporary file
    // exists.
    if (image.Info().compressed && !std::holds_alternative<RawOption>(option))
        TAVRIN_THROW(TAVRIN_ERR_IM_NOT_SUPPORTED, std::string("A compressed ") + image.Info().name +
                                                      " image can only be saved as RAW.");
    const std::string name(fileName);
    // From here, an exception anywhere in the writer leaves the target as it was, because the
    // temporary file's destructor deletes it. Commit runs only after the writer returns.
    TemporaryFile file(name);
    std::visit(Writer{image, file, name}, option);
    file.Commit();
}
}
