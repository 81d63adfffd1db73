/*
 * Writes prepared pixels as a TIFF file through libtiff onto an already open file descriptor.
 * WriteTiff maps the compression option to a TIFF tag and refuses fax compression for images that
 * are not pure black and white. It then sets the header tags and writes the image one scanline at
 * a time, repacking rows to one bit per pixel for fax. libtiff's error handler keeps the last
 * message in a thread-local string, which Check and the other failure paths add to the exceptions
 * they throw.
 */
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <tiffio.h>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
namespace
{
    // Thread-local, so writes on different threads do not overwrite each other's message, even
    // though the handler itself is installed process-wide.
    thread_local std::string t_tiffError;

    void OnError(const char*, const char* format, va_list arguments)
    {
        char text[512];
        // Messages longer than 511 characters are truncated.
        std::vsnprintf(text, sizeof text, format, arguments);
        t_tiffError = text;
    }

    void OnWarning(const char*, const char*, va_list) {}

    uint16_t CompressionTag(TIFFOption::CompressionMethod method)
    {
        switch (method)
        {
        case TIFFOption::NONE: return COMPRESSION_NONE;
        case TIFFOption::PACKBITS: return COMPRESSION_PACKBITS;
        case TIFFOption::DEFLATE: return COMPRESSION_DEFLATE;
        case TIFFOption::ADOBE_DEFLATE: return COMPRESSION_ADOBE_DEFLATE;
        case TIFFOption::CCITTFAX3: return COMPRESSION_CCITTFAX3;
        case TIFFOption::CCITTFAX4: return COMPRESSION_CCITTFAX4;
        case TIFFOption::LZW: return COMPRESSION_LZW;
        case TIFFOption::JPEG: return COMPRESSION_JPEG;
        }
        // Reached only for a value outside the enumeration.
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown TIFF compression " + std::to_string(int(method)) + ".");
    }

    // Fax compression stores one bit per pixel: only a grey image holding nothing but black and
    // white can be written that way without losing information.
    bool IsBilevel(const cv::Mat& mat, unsigned bits)
    {
        if (mat.channels() != 1)
            return false;
        // White is the largest value at this depth: 8 bits gives 255, 16 gives 65535.
        const double white = double((1u << bits) - 1);
        // Each comparison yields a mask that is nonzero where it holds; the image is bilevel when
        // every pixel is set in one of the two masks.
        cv::Mat black = mat == 0, whites = mat == white;
        return cv::countNonZero(black | whites) == mat.rows * mat.cols;
    }

    void Check(int result, const char* what)
    {
        // libtiff reports a successful set as 1.
        if (result != 1)
            TAVRIN_THROW(TAVRIN_ERR_IO, std::string("Writing the TIFF file failed (") + what + "): " + t_tiffError + ".");
    }
}

void WriteTiff(const Pixels& pixels, const TIFFOption& option, int fd, const std::string& name)
{
    const uint16_t compression = CompressionTag(option.compression);
    const cv::Mat& mat = pixels.mat;
    const bool fax = compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
    if (fax && !IsBilevel(mat, pixels.bits))
        TAVRIN_THROW(TAVRIN_ERR_IM_NOT_SUPPORTED,
                     "CCITT fax compression stores black-and-white images only; this image has other values.");
    TIFFSetErrorHandler(OnError);
    TIFFSetWarningHandler(OnWarning);
    // Cleared so that a message from an earlier write does not appear in this write's errors.
    t_tiffError.clear();

    // libtiff closes the descriptor it is given; it gets a duplicate of ours.
    const int own = ::dup(fd);
    // The handle is closed by TIFFClose when tiff leaves scope, including when a later Check
    // throws; the caller's descriptor stays open for its own stream.
    std::unique_ptr<::TIFF, void (*)(::TIFF*)> tiff(own >= 0 ? TIFFFdOpen(own, name.c_str(), "w") : nullptr, TIFFClose);
    if (!tiff)
    {
        // If TIFFFdOpen failed, no handle owns the duplicate, so it is closed here.
        if (own >= 0)
            ::close(own);
        TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot start the TIFF file '" + name + "': " + t_tiffError + ".");
    }
    ::TIFF* t = tiff.get();
    const int channels = mat.channels();
    const bool jpeg = compression == COMPRESSION_JPEG;
    Check(TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(mat.cols)), "width");
    Check(TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(mat.rows)), "height");
    // Fax writes one bit per sample, whatever the source depth.
    Check(TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(fax ? 1 : mat.depth() == CV_16U ? 16 : 8)), "depth");
    Check(TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(channels)), "channels");
    Check(TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG), "layout");
    Check(TIFFSetField(t, TIFFTAG_COMPRESSION, compression), "compression");
    // A fourth channel is declared as unassociated alpha, so colour values are taken as not
    // premultiplied.
    if (channels == 4)
    {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        Check(TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra), "alpha");
    }
    if (jpeg && channels == 3)
    {
        // Colour JPEG in TIFF is stored as YCbCr; libtiff converts from RGB for us.
        Check(TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR), "photometric");
        Check(TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB), "colour mode");
    }
    else
        Check(TIFFSetField(t, TIFFTAG_PHOTOMETRIC, fax ? PHOTOMETRIC_MINISWHITE
                                                     : channels == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB),
              "photometric");
    // JPEG quality is fixed at 90.
    if (jpeg)
        Check(TIFFSetField(t, TIFFTAG_JPEGQUALITY, 90), "quality");
    // JPEG compresses 8 or 16 rows at a time (16 with chroma subsampling).
    Check(TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, jpeg ? 16u : TIFFDefaultStripSize(t, 0)), "strips");

    // Scratch buffer for one packed fax row, reused across rows.
    std::vector<uint8_t> bits;
    for (int y = 0; y < mat.rows; ++y)
    {
        // Non-fax rows are passed straight from the matrix without copying.
        void* row = const_cast<uint8_t*>(mat.ptr<uint8_t>(y));
        if (fax)
        {
            // One bit per pixel, 1 for black (min-is-white).
            bits.assign((mat.cols + 7) / 8, 0);
            // Rows pack to (cols + 7) / 8 bytes, most significant bit first: pixel 10 sets bit
            // 0x80 >> 2 = 0x20 of byte 1.
            for (int x = 0; x < mat.cols; ++x)
            {
                const bool black = mat.depth() == CV_16U ? mat.at<uint16_t>(y, x) == 0 : mat.at<uint8_t>(y, x) == 0;
                if (black)
                    bits[x / 8] |= uint8_t(0x80 >> (x % 8));
            }
            row = bits.data();
        }
        // Rows go out in order from 0; the sample argument is 0 because samples are interleaved.
        if (TIFFWriteScanline(t, row, uint32_t(y), 0) != 1)
            TAVRIN_THROW(TAVRIN_ERR_IO, "Writing the TIFF file failed at row " + std::to_string(y) + ": " + t_tiffError + ".");
    }
    // The flush pushes pending strips and the directory out before TIFFClose, so a write failure
    // becomes an exception here instead of passing unnoticed in the deleter.
    if (TIFFFlush(t) != 1)
        TAVRIN_THROW(TAVRIN_ERR_IO, "Writing the TIFF file failed: " + t_tiffError + ".");
}
}
