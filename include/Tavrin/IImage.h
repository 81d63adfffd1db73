// The image interface: geometry, pixel format, frame metadata, conversion, copying and saving.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TavGenApi/GCString.h"
#include "Tavrin/CameraDefs.h"
#include "Tavrin/ChunkData.h"
#include "Tavrin/ImageFileOptions.h"
#include "Tavrin/ImagePtr.h"
#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    class ImageStatistics;

    class IImage
    {
    public:
        virtual ~IImage() = default;

        // Geometry: width and height in pixels; stride (bytes per row, padding included) and
        // padding in bytes.
        virtual size_t GetWidth() const = 0;
        virtual size_t GetHeight() const = 0;
        virtual size_t GetStride() const = 0;
        virtual size_t GetBitsPerPixel() const = 0;
        virtual size_t GetNumChannels() const = 0;
        virtual size_t GetXOffset() const = 0;
        virtual size_t GetYOffset() const = 0;
        virtual size_t GetXPadding() const = 0;
        virtual size_t GetYPadding() const = 0;

        // Bytes of image data, of the buffer holding it, and of the payload the camera delivered.
        virtual size_t GetImageSize() const = 0;
        virtual size_t GetBufferSize() const = 0;
        virtual size_t GetValidPayloadSize() const = 0;
        virtual size_t GetPayloadType() const = 0;

        virtual uint64_t GetFrameID() const = 0;
        virtual uint64_t GetTimeStamp() const = 0;   // nanoseconds
        virtual uint64_t GetID() const = 0;
        virtual uint64_t GetChunkLayoutId() const = 0;
        virtual uint64_t GetTLPixelFormat() const = 0;

        virtual PixelFormatEnums GetPixelFormat() const = 0;
        virtual PixelFormatIntType GetPixelFormatIntType() const = 0;
        virtual GenICam::gcstring GetPixelFormatName() const = 0;
        virtual PixelFormatNamespaceID GetTLPixelFormatNamespace() const = 0;
        virtual PayloadTypeInfoIDs GetTLPayloadType() const = 0;
        virtual ImageStatus GetImageStatus() const = 0;
        // The algorithm that produced this image's colours (NO_COLOR_PROCESSING when none did).
        virtual ColorProcessingAlgorithm GetColorProcessing() const = 0;

        virtual bool IsIncomplete() const = 0;
        virtual bool IsCompressed() const = 0;
        virtual bool HasCRC() const = 0;
        // Compares the CRC-32 of the payload with the one the camera sent; false without one.
        virtual bool CheckCRC() const = 0;
        // True while the image still holds a buffer of the acquisition engine (until Release).
        virtual bool IsInUse() = 0;

        // The largest and smallest value a pixel component of this format can take.
        virtual float GetDataAbsoluteMax() const = 0;
        virtual float GetDataAbsoluteMin() const = 0;

        virtual void* GetPrivateData() const = 0;
        // Valid until Release is called on the image.
        virtual const ChunkData& GetChunkData() const = 0;

        virtual const void* GetData() const = 0;
        virtual void* GetData() = 0;

        // Hands an acquired image's buffer back to the acquisition engine; the image keeps its
        // metadata but no pixels. Calling it again does nothing.
        virtual void Release() = 0;

        // Makes this image a copy of pSrcImage with a buffer of its own. A buffer this image
        // still holds from the acquisition engine is not handed back by the copy; Release does.
        virtual void DeepCopy(const ImagePtr pSrcImage) = 0;

        // DEFAULT uses Image::GetDefaultColorProcessing(). Throws TAVRIN_ERR_IM_NOT_SUPPORTED
        // for format pairs without a conversion.
        virtual ImagePtr Convert(PixelFormatEnums format, ColorProcessingAlgorithm colorAlgorithm = DEFAULT) const = 0;
        virtual void Convert(ImagePtr destinationImage, PixelFormatEnums format,
                             ColorProcessingAlgorithm colorAlgorithm = DEFAULT) const = 0;

        // Writes atomically: a failed save leaves no file under pFilename. 16-bit data saved to
        // an 8-bit-only format is scaled from its significant bits, never clipped.
        virtual void Save(const char* pFilename, ImageFileFormat format = FROM_FILE_EXT) const = 0;
        virtual void Save(const char* pFilename, PNGOption& pOption) const = 0;
        virtual void Save(const char* pFilename, PPMOption& pOption) const = 0;
        virtual void Save(const char* pFilename, PGMOption& pOption) const = 0;
        virtual void Save(const char* pFilename, TIFFOption& pOption) const = 0;
        virtual void Save(const char* pFilename, JPEGOption& pOption) const = 0;
        virtual void Save(const char* pFilename, JPG2Option& pOption) const = 0;
        virtual void Save(const char* pFilename, BMPOption& pOption) const = 0;

        // New geometry over a buffer of the image's own (contents undefined) ...
        virtual void ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY,
                                PixelFormatEnums pixelFormat) = 0;
        // ... or over caller memory, which the image uses without copying and which must
        // outlive the image's use of it. dataSize, when given, is checked against the geometry.
        virtual void ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY,
                                PixelFormatEnums pixelFormat, void* pData) = 0;
        virtual void ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY,
                                PixelFormatEnums pixelFormat, void* pData, PayloadTypeInfoIDs dataPayloadType,
                                size_t dataSize) = 0;

        // Fills the channels enabled in pStatistics.
        virtual void CalculateStatistics(ImageStatistics& pStatistics) = 0;
    };
}
