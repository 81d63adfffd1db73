/*
 * Implements the public image object on top of a private ImageState. The state holds geometry,
 * metadata, chunk values and a pointer to the pixels, which may be the image's own buffer, a
 * buffer lent by acquisition, or caller memory. Create validates geometry, allocates, and then
 * copies or zeroes the pixels. ResetImage either reallocates or points the state at caller memory,
 * and ResetImage, Release and the destructor return any lent buffer before the pointer changes.
 * Conversion, saving and statistics go through Imaging(), and process-wide settings live in
 * atomics read by every image.
 */
#include "Tavrin/Image.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <zlib.h>

#include "Tavrin/ImageStatistics.h"
#include "sdk/image/internal/ImageState.h"
#include "sdk/image/internal/Imaging.h"

namespace Tavrin
{
using Detail::ImageAccess;
using Detail::ImageState;

namespace
{
    // Both settings are shared by all images and threads; atomics let a setter run while
    // conversions read the value.
    std::atomic<ColorProcessingAlgorithm> g_defaultColorProcessing{HQ_LINEAR};
    std::atomic<unsigned int> g_decompressionThreads{1};

    void RequireImage(const ImagePtr& image, const char* what)
    {
        if (!image)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_HANDLE, std::string(what) + " is a null image handle.");
    }

    // Validates before anything is allocated: the format must lie inside the enum, and each
    // dimension must be from 1 to 1048576 pixels.
    void CheckGeometry(size_t width, size_t height, PixelFormatEnums format)
    {
        if (format < 0 || format >= UNKNOWN_PIXELFORMAT)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Unknown pixel format " + std::to_string(int(format)) + ".");
        if (width == 0 || height == 0)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "An image needs a width and a height greater than zero.");
        constexpr size_t limit = size_t(1) << 20;
        if (width > limit || height > limit)
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Image dimensions above 1048576 pixels are refused.");
    }
}

Image::Image() : m_state(std::make_unique<ImageState>()) {}

// A lent buffer still held when the image is destroyed is returned here, so the lender gets it
// back even without an explicit Release.
Image::~Image()
{
    m_state->ReturnLentBuffer();
}

ImagePtr Image::Create()
{
    return ImagePtr(std::make_shared<Image>());
}

ImagePtr Image::Create(const ImagePtr image)
{
    // A null source is refused before anything is allocated.
    RequireImage(image, "The source image");
    auto copy = std::make_shared<Image>();
    copy->DeepCopy(image);
    return ImagePtr(std::move(copy));
}

ImagePtr Image::Create(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat,
                       void* pData)
{
    CheckGeometry(width, height, pixelFormat);
    auto image = std::make_shared<Image>();
    auto& state = *image->m_state;
    state.Allocate(width, height, pixelFormat);
    state.offsetX = offsetX;
    state.offsetY = offsetY;
    // With data, exactly ImageSize bytes are read from pData, so the caller must supply that many.
    // Without data, all of bufferSize is zeroed, which can be more than ImageSize.
    if (pData)
        std::memcpy(state.data, pData, state.ImageSize());
    else
        std::memset(state.data, 0, state.bufferSize);
    return ImagePtr(std::move(image));
}

ImagePtr Image::Create(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat,
                       void* pData, PayloadTypeInfoIDs dataPayloadType, size_t dataSize)
{
    CheckGeometry(width, height, pixelFormat);
    auto image = std::make_shared<Image>();
    auto& state = *image->m_state;
    // For compressed formats the buffer is sized by dataSize, because the compressed length does
    // not follow from the geometry. For other formats, data shorter than ImageSize is refused. The
    // copy takes the smaller of dataSize and bufferSize, so 5000 bytes offered for a 4800-byte
    // buffer copies 4800.
    const bool compressed = GetPixelFormatInfo(pixelFormat).compressed;
    state.Allocate(width, height, pixelFormat, compressed ? dataSize : 0);
    if (!compressed && pData && dataSize < state.ImageSize())
        TAVRIN_THROW(TAVRIN_ERR_BUFFER_TOO_SMALL,
                     std::to_string(dataSize) + " bytes of data are fewer than the " + std::to_string(state.ImageSize()) +
                         " bytes the geometry needs.");
    state.offsetX = offsetX;
    state.offsetY = offsetY;
    state.payloadType = dataPayloadType;
    if (pData)
        std::memcpy(state.data, pData, std::min(dataSize, state.bufferSize));
    else
        std::memset(state.data, 0, state.bufferSize);
    return ImagePtr(std::move(image));
}

const char* Image::GetImageStatusDescription(ImageStatus status)
{
    // Each listed status maps to fixed text; any other value falls out of the switch to the
    // generic message.
    switch (status)
    {
    case IMAGE_UNKNOWN_ERROR: return "Image has an unknown error.";
    case IMAGE_NO_ERROR: return "Image is returned from GetNextImage() call without any errors.";
    case IMAGE_CRC_CHECK_FAILED: return "Image failed CRC check.";
    case IMAGE_DATA_OVERFLOW: return "Received more data than the size of the image.";
    case IMAGE_MISSING_PACKETS: return "Image has missing packets.";
    case IMAGE_LEADER_BUFFER_SIZE_INCONSISTENT: return "Image leader is incomplete.";
    case IMAGE_TRAILER_BUFFER_SIZE_INCONSISTENT: return "Image trailer is incomplete.";
    case IMAGE_PACKETID_INCONSISTENT: return "Image has an inconsistent packet id.";
    case IMAGE_MISSING_LEADER: return "Image leader is missing.";
    case IMAGE_MISSING_TRAILER: return "Image trailer is missing.";
    case IMAGE_DATA_INCOMPLETE: return "Image data is incomplete.";
    case IMAGE_INFO_INCONSISTENT: return "Image info is corrupted.";
    case IMAGE_CHUNK_DATA_INVALID: return "Image chunk data is invalid.";
    case IMAGE_NO_SYSTEM_RESOURCES: return "Image cannot be processed due to lack of system resources.";
    }
    return "Unknown image status.";
}

ColorProcessingAlgorithm Image::GetDefaultColorProcessing()
{
    return g_defaultColorProcessing.load();
}

void Image::SetDefaultColorProcessing(ColorProcessingAlgorithm colorAlgorithm)
{
    // DEFAULT itself is refused because ResolveAlgorithm replaces DEFAULT with this setting, which
    // therefore must always hold a concrete algorithm.
    if (colorAlgorithm <= DEFAULT || colorAlgorithm > WEIGHTED_DIRECTIONAL_FILTER)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                     "The default colour processing must be a concrete algorithm, not " +
                         std::to_string(int(colorAlgorithm)) + ".");
    g_defaultColorProcessing = colorAlgorithm;
}

unsigned int Image::GetNumDecompressionThreads()
{
    return g_decompressionThreads.load();
}

void Image::SetNumDecompressionThreads(unsigned int numThreads)
{
    if (numThreads == 0)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "At least one decompression thread is needed.");
    g_decompressionThreads = numThreads;
}

size_t Image::GetWidth() const { return m_state->width; }
size_t Image::GetHeight() const { return m_state->height; }
size_t Image::GetStride() const { return m_state->Stride(); }
size_t Image::GetBitsPerPixel() const { return m_state->Info().bitsPerPixel; }
size_t Image::GetNumChannels() const { return m_state->Info().numChannels; }
size_t Image::GetXOffset() const { return m_state->offsetX; }
size_t Image::GetYOffset() const { return m_state->offsetY; }
size_t Image::GetXPadding() const { return m_state->paddingX; }
size_t Image::GetYPadding() const { return m_state->paddingY; }
// The sizes read zero once the pixels are gone, for example after Release, even though width,
// height and format are kept.
size_t Image::GetImageSize() const { return m_state->data ? m_state->ImageSize() : 0; }
size_t Image::GetBufferSize() const { return m_state->data ? m_state->bufferSize : 0; }
size_t Image::GetValidPayloadSize() const { return m_state->data ? m_state->validPayloadSize : 0; }
size_t Image::GetPayloadType() const { return m_state->payloadType; }
uint64_t Image::GetFrameID() const { return m_state->frameId; }
uint64_t Image::GetTimeStamp() const { return m_state->timeStamp; }
uint64_t Image::GetID() const { return m_state->id; }
uint64_t Image::GetChunkLayoutId() const { return m_state->chunkLayoutId; }
uint64_t Image::GetTLPixelFormat() const { return m_state->tlPixelFormat; }
PixelFormatEnums Image::GetPixelFormat() const { return m_state->format; }
PixelFormatIntType Image::GetPixelFormatIntType() const { return m_state->Info().intType; }
GenICam::gcstring Image::GetPixelFormatName() const { return m_state->Info().name; }
PixelFormatNamespaceID Image::GetTLPixelFormatNamespace() const { return m_state->tlPixelFormatNamespace; }
PayloadTypeInfoIDs Image::GetTLPayloadType() const { return m_state->payloadType; }
ImageStatus Image::GetImageStatus() const { return m_state->status; }
ColorProcessingAlgorithm Image::GetColorProcessing() const { return m_state->colorProcessing; }
bool Image::IsIncomplete() const { return m_state->incomplete; }
bool Image::IsCompressed() const { return m_state->Info().compressed; }
bool Image::HasCRC() const { return m_state->crc.has_value(); }

bool Image::CheckCRC() const
{
    const auto& state = *m_state;
    if (!state.crc || !state.data)
        return false;
    // zlib's CRC-32, seeded with its initial value, runs over validPayloadSize bytes only. The
    // result is false when no CRC was recorded or no pixels are held.
    const auto crc = crc32_z(crc32_z(0, nullptr, 0), state.data, state.validPayloadSize);
    return crc == *state.crc;
}

// True only for a buffer lent by acquisition. Caller memory also goes through the lending
// mechanism but sets lentByCaller, so it is not reported as in use.
bool Image::IsInUse() { return m_state->lentLease && !m_state->lentByCaller; }

// Unsigned formats report the largest value their significant bits hold, so 12 bits gives 4095.
// Bits are capped at 32 so the shift stays inside uint64_t, and a format with zero bits per
// component gives 0.
float Image::GetDataAbsoluteMax() const
{
    const auto& info = m_state->Info();
    switch (info.intType)
    {
    case IntType_INT8: return 127.0f;
    case IntType_INT16: return 32767.0f;
    case IntType_FLOAT32: return 3.402823466e38f;
    default: return info.bitsPerComponent ? float((uint64_t(1) << std::min(info.bitsPerComponent, 32u)) - 1) : 0.0f;
    }
}

float Image::GetDataAbsoluteMin() const
{
    switch (m_state->Info().intType)
    {
    case IntType_INT8: return -128.0f;
    case IntType_INT16: return -32768.0f;
    case IntType_FLOAT32: return -3.402823466e38f;
    default: return 0.0f;
    }
}

void* Image::GetPrivateData() const { return m_state->privateData; }
const ChunkData& Image::GetChunkData() const { return m_state->chunks; }
const void* Image::GetData() const { return m_state->data; }
void* Image::GetData() { return m_state->data; }

// Drops the pixels but keeps geometry and metadata. The lent buffer is returned first, then the
// pointer and the owned buffer are cleared, so GetData returns null afterwards.
void Image::Release()
{
    auto& state = *m_state;
    state.ReturnLentBuffer();
    state.data = nullptr;
    state.bufferSize = 0;
    state.validPayloadSize = 0;
    state.owned.reset();
    state.ownedCapacity = 0;
}

void Image::DeepCopy(const ImagePtr pSrcImage)
{
    RequireImage(pSrcImage, "The source image");
    const auto& src = ImageAccess::State(*pSrcImage);
    // Copying an image onto itself changes nothing.
    if (&src != m_state.get())
        m_state->CopyFrom(src);
}

ImagePtr Image::Convert(PixelFormatEnums format, ColorProcessingAlgorithm colorAlgorithm) const
{
    auto result = std::make_shared<Image>();
    Detail::Imaging().convert(*m_state, *result->m_state, format, colorAlgorithm);
    return ImagePtr(std::move(result));
}

void Image::Convert(ImagePtr destinationImage, PixelFormatEnums format, ColorProcessingAlgorithm colorAlgorithm) const
{
    RequireImage(destinationImage, "The destination image");
    auto& dst = ImageAccess::State(*destinationImage);
    if (&dst == m_state.get())
    {
        // Converting an image into itself: work from a copy of the source.
        ImageState source;
        // The conversion reallocates dst before it writes, and that would otherwise overwrite the
        // very pixels it is reading.
        source.CopyFrom(*m_state);
        Detail::Imaging().convert(source, dst, format, colorAlgorithm);
        return;
    }
    Detail::Imaging().convert(*m_state, dst, format, colorAlgorithm);
}

void Image::Save(const char* pFilename, ImageFileFormat format) const
{
    Detail::Imaging().save(*m_state, pFilename, Detail::Imaging().defaultOption(format, pFilename));
}
void Image::Save(const char* pFilename, PNGOption& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }
void Image::Save(const char* pFilename, PPMOption& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }
void Image::Save(const char* pFilename, PGMOption& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }
void Image::Save(const char* pFilename, TIFFOption& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }
void Image::Save(const char* pFilename, JPEGOption& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }
void Image::Save(const char* pFilename, JPG2Option& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }
void Image::Save(const char* pFilename, BMPOption& pOption) const { Detail::Imaging().save(*m_state, pFilename, pOption); }

void Image::ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat)
{
    CheckGeometry(width, height, pixelFormat);
    auto& state = *m_state;
    // Reallocates the image's own buffer, returning any lent buffer first and dropping padding
    // from the previous contents.
    state.ReturnLentBuffer();
    state.paddingX = state.paddingY = 0;
    state.Allocate(width, height, pixelFormat);
    state.offsetX = offsetX;
    state.offsetY = offsetY;
}

void Image::ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat,
                       void* pData)
{
    // Null data falls back to the allocating overload. Otherwise the image points at the caller's
    // memory without copying it, so that memory must outlive its use here. Because data then
    // differs from the owned buffer, OnCallerMemoryReleased accepts the image as using caller
    // memory.
    if (!pData)
        return ResetImage(width, height, offsetX, offsetY, pixelFormat);
    CheckGeometry(width, height, pixelFormat);
    auto& state = *m_state;
    state.ReturnLentBuffer();
    state.width = width;
    state.height = height;
    state.format = pixelFormat;
    state.paddingX = state.paddingY = 0;
    state.offsetX = offsetX;
    state.offsetY = offsetY;
    state.data = static_cast<uint8_t*>(pData);
    // Both sizes come from the geometry here; the payload overload then overwrites them with
    // dataSize.
    state.bufferSize = state.validPayloadSize = state.ImageSize();
}

void Image::ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY, PixelFormatEnums pixelFormat,
                       void* pData, PayloadTypeInfoIDs dataPayloadType, size_t dataSize)
{
    CheckGeometry(width, height, pixelFormat);
    const bool compressed = GetPixelFormatInfo(pixelFormat).compressed;
    // Checked before any state changes, using RowBytes times height. Compressed data of any size
    // is accepted.
    if (pData && !compressed && dataSize < Detail::RowBytes(pixelFormat, width) * height)
        TAVRIN_THROW(TAVRIN_ERR_BUFFER_TOO_SMALL,
                     std::to_string(dataSize) + " bytes of data are fewer than the geometry needs.");
    ResetImage(width, height, offsetX, offsetY, pixelFormat, pData);
    auto& state = *m_state;
    state.payloadType = dataPayloadType;
    // With data, the reported buffer and valid payload sizes become the caller's dataSize rather
    // than the geometry's size.
    if (pData)
        state.bufferSize = state.validPayloadSize = dataSize;
}

void Image::CalculateStatistics(ImageStatistics& pStatistics)
{
    Detail::Imaging().calculateStatistics(*m_state, pStatistics);
}

// Only images of this implementation carry a lifetime handle; any other IImage, and null, yield an
// empty, already expired weak_ptr.
std::weak_ptr<const void> LifetimeOf(const IImage* image) noexcept
{
    const auto* own = dynamic_cast<const Image*>(image);
    return own ? own->m_lifetime.Get() : std::weak_ptr<const void>{};
}
}
