/*
 * Encodes prepared 8- or 16-bit grey, RGB or RGBA pixels as PNG through libpng into an open stdio
 * file. PngWrite owns the libpng write and info structures for one encoding. Encode drives libpng
 * and returns false when libpng jumps back on error. WritePng turns that false into an exception
 * carrying the message OnError stored in the PngError shared with libpng.
 */
#include <csetjmp>
#include <string>
#include <vector>

#include <png.h>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
namespace
{
    struct PngError
    {
        std::string message;
    };

    // libpng reports errors by longjmp; the message is kept for the exception thrown afterwards.
    void OnError(png_structp png, png_const_charp message)
    {
        static_cast<PngError*>(png_get_error_ptr(png))->message = message;
        png_longjmp(png, 1);
    }

    // Warnings are dropped, so only errors stop a write.
    void OnWarning(png_structp, png_const_charp) {}

    class PngWrite
    {
    public:
        // A failed libpng allocation leaves a null pointer and is reported as out of memory; the
        // info structure is requested only when the write structure exists.
        explicit PngWrite(PngError& error)
        {
            m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
            m_info = m_png ? png_create_info_struct(m_png) : nullptr;
            if (!m_info)
                TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "libpng could not start a PNG writer.");
        }
        // Runs when Encode returns, after success or after libpng jumps back, so both structures
        // are freed either way.
        ~PngWrite() { png_destroy_write_struct(&m_png, &m_info); }
        PngWrite(const PngWrite&) = delete;
        PngWrite& operator=(const PngWrite&) = delete;

        png_structp png() const { return m_png; }
        png_infop info() const { return m_info; }

    private:
        png_structp m_png = nullptr;
        png_infop m_info = nullptr;
    };

    bool Encode(const Pixels& pixels, const PNGOption& option, std::FILE* file, PngError& error)
    {
        PngWrite write(error);
        png_structp png = write.png();
        png_infop info = write.info();
        const cv::Mat& mat = pixels.mat;
        // Channel count picks the colour type; any count other than 1 or 3 is written as RGB with
        // alpha.
        const int colourType = mat.channels() == 1 ? PNG_COLOR_TYPE_GRAY
                             : mat.channels() == 3 ? PNG_COLOR_TYPE_RGB
                                                   : PNG_COLOR_TYPE_RGB_ALPHA;
        const bool wide = mat.depth() == CV_16U;
        // 16-bit data narrower than 16 bits is scaled so its top bit lands on bit 15: 12-bit data
        // gives shift 4, and 4095 becomes 4095 × 16 = 65520.
        const unsigned shift = wide ? 16 - pixels.bits : 0;
        // Rows are collected before the jump point, so nothing needing destruction lives across it.
        std::vector<png_bytep> rows(mat.rows);
        cv::Mat shifted = mat;
        if (shift)
            mat.convertTo(shifted, mat.type(), double(1u << shift));
        for (int y = 0; y < mat.rows; ++y)
            rows[y] = const_cast<png_bytep>(shifted.ptr<png_byte>(y));

        // setjmp returns nonzero when OnError jumps back here; the function then returns false and
        // the text waits in error.
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_init_io(png, file);
        // Levels above 9, the zlib maximum, are cut to 9.
        png_set_compression_level(png, int(std::min(option.compressionLevel, 9u)));
        png_set_IHDR(png, info, png_uint_32(mat.cols), png_uint_32(mat.rows), wide ? 16 : 8, colourType,
                     option.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (shift)
        {
            // The significant bits tell readers how deep the data really is.
            png_color_8 significant{};
            significant.red = significant.green = significant.blue = significant.gray = significant.alpha =
                png_byte(pixels.bits);
            png_set_sBIT(png, info, &significant);
        }
        // Header and chunks must go out before any row; the byte swap requested next applies only
        // to the rows.
        png_write_info(png, info);
        if (wide)
            png_set_swap(png);   // PNG is big-endian
        png_write_image(png, rows.data());
        png_write_end(png, info);
        return true;
    }
}

void WritePng(const Pixels& pixels, const PNGOption& option, std::FILE* file)
{
    PngError error;
    if (!Encode(pixels, option, file, error))
        TAVRIN_THROW(TAVRIN_ERR_IO, "Writing the PNG file failed: " + error.message + ".");
}
}
