/*
 * Encodes an 8-bit or 16-bit OpenCV matrix to JPEG 2000 through OpenJPEG, either as a bare
 * codestream or in a JP2 container. The interleaved pixels are copied into separate component
 * planes. The code then picks the number of resolution levels and either lossless or PSNR-targeted
 * lossy coding, and streams the result to the path. OpenJPEG's error handler captures its last
 * message so that it can go into the thrown exception.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <openjpeg.h>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
namespace
{
    void Quiet(const char*, void*) {}

    void OnError(const char* message, void* error)
    {
        *static_cast<std::string*>(error) = message;
    }
}

// quality is the target peak signal-to-noise ratio in dB; 0 is lossless (reversible wavelet).
void WriteJpeg2000(const Pixels& pixels, const JPG2Option& option, const std::string& path, bool codestream)
{
    const cv::Mat& mat = pixels.mat;
    const int channels = mat.channels();
    const bool wide = mat.depth() == CV_16U;
    // The array holds four components, so a matrix may have at most four channels.
    std::array<opj_image_cmptparm_t, 4> parameters{};
    for (int c = 0; c < channels; ++c)
    {
        parameters[c].dx = parameters[c].dy = 1;
        parameters[c].w = OPJ_UINT32(mat.cols);
        parameters[c].h = OPJ_UINT32(mat.rows);
        // 16-bit data is declared at the precision given by pixels.bits, so, for example, 12-bit
        // samples held in 16-bit words are stored as 12-bit.
        parameters[c].prec = wide ? pixels.bits : 8;
        parameters[c].sgnd = 0;
    }
    std::unique_ptr<opj_image_t, void (*)(opj_image_t*)> image(
        opj_image_create(OPJ_UINT32(channels), parameters.data(), channels == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB),
        opj_image_destroy);
    if (!image)
        TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "OpenJPEG could not make an image.");
    image->x1 = OPJ_UINT32(mat.cols);
    image->y1 = OPJ_UINT32(mat.rows);
    // A fourth component is marked as alpha.
    if (channels == 4)
        image->comps[3].alpha = 1;
    for (int y = 0; y < mat.rows; ++y)
        for (int x = 0; x < mat.cols; ++x)
            for (int c = 0; c < channels; ++c)
                image->comps[c].data[size_t(y) * mat.cols + x] =
                    wide ? mat.ptr<uint16_t>(y)[x * channels + c] : mat.ptr<uint8_t>(y)[x * channels + c];

    opj_cparameters_t encoding;
    opj_set_default_encoder_parameters(&encoding);
    encoding.tcp_numlayers = 1;
    // Each resolution level halves the image; small images cannot have the default six.
    int levels = 1;
    // For example, a 100x60 image gives 60>>1=30, 60>>2=15 and 60>>3=7, all at least 4, but
    // 60>>4=3 stops the loop at 4 levels.
    while (levels < 6 && (std::min(mat.cols, mat.rows) >> levels) >= 4)
        ++levels;
    encoding.numresolution = levels;
    encoding.cp_disto_alloc = 1;
    if (option.quality > 0)
    {
        encoding.irreversible = 1;
        encoding.cp_disto_alloc = 0;
        encoding.cp_fixed_quality = 1;
        encoding.tcp_distoratio[0] = float(option.quality);
    }
    else
        encoding.tcp_rates[0] = 0;   // lossless
    // The multi-component colour transform applies only to three or more components.
    encoding.tcp_mct = channels >= 3 ? 1 : 0;

    std::string error;
    std::unique_ptr<opj_codec_t, void (*)(opj_codec_t*)> codec(
        opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2), opj_destroy_codec);
    opj_set_info_handler(codec.get(), Quiet, nullptr);
    opj_set_warning_handler(codec.get(), Quiet, nullptr);
    // OnError overwrites error, so only the last message reaches the exception text.
    opj_set_error_handler(codec.get(), OnError, &error);
    if (!opj_setup_encoder(codec.get(), &encoding, image.get()))
        TAVRIN_THROW(TAVRIN_ERR_IO, "JPEG 2000 encoder set-up failed: " + error + ".");
    std::unique_ptr<opj_stream_t, void (*)(opj_stream_t*)> stream(
        opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE), opj_stream_destroy);
    if (!stream)
        TAVRIN_THROW(TAVRIN_ERR_IO, "Cannot open '" + path + "' for JPEG 2000 output.");
    // Short-circuiting stops at the first failing stage.
    if (!opj_start_compress(codec.get(), image.get(), stream.get()) || !opj_encode(codec.get(), stream.get()) ||
        !opj_end_compress(codec.get(), stream.get()))
        TAVRIN_THROW(TAVRIN_ERR_IO, "JPEG 2000 encoding failed: " + error + ".");
}
}
