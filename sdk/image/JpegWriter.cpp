/*
 * Compresses an 8-bit grey or RGB matrix to JPEG in memory with TurboJPEG and writes the bytes to
 * an open file. Quality is clamped to 1–100, colour uses 4:2:0 subsampling, and grey uses none.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <turbojpeg.h>

#include "Tavrin/Exception.h"
#include "sdk/image/internal/Writers.h"

namespace Tavrin::Detail
{
void WriteJpeg(const Pixels& pixels, const JPEGOption& option, std::FILE* file)
{
    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    if (!encoder)
        TAVRIN_THROW(TAVRIN_ERR_OUT_OF_MEMORY, "TurboJPEG could not start an encoder.");
    const cv::Mat& mat = pixels.mat;
    const bool grey = mat.channels() == 1;
    const int quality = int(std::clamp(option.quality, 1u, 100u));
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int flags = TJFLAG_ACCURATEDCT | (option.progressive ? TJFLAG_PROGRESSIVE : 0);
    // mat.step is passed as the row pitch, so padded matrix rows are read correctly.
    if (tjCompress2(encoder.get(), mat.ptr(), mat.cols, int(mat.step), mat.rows, grey ? TJPF_GRAY : TJPF_RGB, &jpeg,
                    &size, grey ? TJSAMP_GRAY : TJSAMP_420, quality, flags) != 0)
    {
        const std::string reason = tjGetErrorStr2(encoder.get());
        // The output buffer may have been allocated before the failure, so it is freed before
        // throwing.
        tjFree(jpeg);
        TAVRIN_THROW(TAVRIN_ERR_IO, "JPEG encoding failed: " + reason + ".");
    }
    // owned frees the JPEG buffer even when WriteAll throws.
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
    WriteAll(file, jpeg, size);
}
}
