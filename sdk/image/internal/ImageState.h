// Everything an Image holds. Shared by the image's operations, the converter and the writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "Tavrin/ChunkData.h"
#include "Tavrin/Image.h"
#include "Tavrin/PixelFormatInfo.h"
#include "sdk/image/internal/FrameImage.h"

namespace Tavrin::Detail
{
    // Bytes of one row of pixels without padding.
    size_t RowBytes(PixelFormatEnums format, size_t width);

    struct ImageState
    {
        size_t width = 0;
        size_t height = 0;
        size_t offsetX = 0;
        size_t offsetY = 0;
        size_t paddingX = 0;
        size_t paddingY = 0;
        PixelFormatEnums format = UNKNOWN_PIXELFORMAT;

        uint8_t* data = nullptr;          // the pixels: in `owned`, lent by a producer, or the caller's
        size_t bufferSize = 0;
        size_t validPayloadSize = 0;
        // Shared with pixel holds (PixelHold.h): a buffer a hold still reads is never reused.
        std::shared_ptr<uint8_t[]> owned;
        size_t ownedCapacity = 0;

        // Set while a producer's (or the caller's) buffer is lent to the image. The lender gets
        // its buffer back when the lease dies: when the image lets go, unless pixel holds share
        // the lease, then when the last of them goes.
        std::shared_ptr<void> lentLease;
        ReleaseHook lentOutlived;         // the image let go while holds still pin the buffer
        uint8_t* lentData = nullptr;
        bool lentByCaller = false;        // the lender is the caller of ResetImage, not a stream

        uint64_t frameId = 0;
        uint64_t timeStamp = 0;
        uint64_t id = 0;
        uint64_t chunkLayoutId = 0;
        uint64_t tlPixelFormat = 0;
        PixelFormatNamespaceID tlPixelFormatNamespace = TAVRIN_PIXELFORMAT_NAMESPACE_UNKNOWN;
        PayloadTypeInfoIDs payloadType = PAYLOAD_TYPE_IMAGE;
        ImageStatus status = IMAGE_NO_ERROR;
        bool incomplete = false;
        std::optional<uint32_t> crc;
        void* privateData = nullptr;
        ColorProcessingAlgorithm colorProcessing = NO_COLOR_PROCESSING;
        ChunkData chunks;

        const PixelFormatInfo& Info() const { return GetPixelFormatInfo(format); }
        size_t Stride() const { return RowBytes(format, width) + paddingX; }
        size_t ImageSize() const;

        // Sets the geometry and gives the image a buffer of its own for it, reusing the current
        // one when it is large enough. A lent buffer is not touched (see ReturnLentBuffer).
        void Allocate(size_t newWidth, size_t newHeight, PixelFormatEnums newFormat, size_t bytes = 0);
        // Copies every member except the buffer bookkeeping.
        void CopyMetadataFrom(const ImageState& other);
        // Copies geometry, metadata and pixels into a buffer of this image's own. A lent buffer
        // stays pending until Release or destruction.
        void CopyFrom(const ImageState& other);
        // Lends the buffer at `data` to the image; `onReturn` runs once, when the image and every
        // hold have let go.
        void Lend(ReleaseHook onReturn, ReleaseHook onOutlived = {});
        // Hands a lent buffer back to its producer, once (or leaves that to the last hold).
        void ReturnLentBuffer() noexcept;
        // Throws unless the image has pixels to read.
        void RequirePixels(const char* operation) const;
    };

    struct ImageAccess
    {
        static ImageState& State(Image& image) { return *image.m_state; }
        static const ImageState& State(const Image& image) { return *image.m_state; }
        // The state behind any image made by this SDK; throws for foreign IImage classes.
        static const ImageState& State(const IImage& image);
        static ImageState& State(IImage& image);
    };
}
