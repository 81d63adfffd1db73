// How an acquisition engine makes an image over a frame buffer it lends, so it can pool and
// reuse its buffers instead of copying each frame into fresh memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "Tavrin/ChunkData.h"
#include "Tavrin/ImagePtr.h"
#include "Tavrin/TavrinDefs.h"
#include "Tavrin/CameraDefs.h"

namespace Tavrin::Detail
{
    struct FrameDescription
    {
        void* data = nullptr;                 // lent: stays the producer's
        size_t bufferSize = 0;                // bytes of the buffer at data
        size_t validPayloadSize = 0;          // bytes the camera filled; 0 means bufferSize

        size_t width = 0;
        size_t height = 0;
        size_t offsetX = 0;
        size_t offsetY = 0;
        size_t paddingX = 0;                  // bytes after each row
        size_t paddingY = 0;                  // bytes after the last row
        PixelFormatEnums pixelFormat = UNKNOWN_PIXELFORMAT;

        uint64_t frameId = 0;
        uint64_t timeStamp = 0;               // nanoseconds
        uint64_t id = 0;
        uint64_t chunkLayoutId = 0;
        uint64_t tlPixelFormat = 0;           // the camera's own pixel-format code
        PixelFormatNamespaceID tlPixelFormatNamespace = TAVRIN_PIXELFORMAT_NAMESPACE_PFNC_32BIT;
        PayloadTypeInfoIDs payloadType = PAYLOAD_TYPE_IMAGE;
        ImageStatus status = IMAGE_NO_ERROR;
        bool incomplete = false;
        std::optional<uint32_t> crc;          // CRC-32 the camera sent for the payload
        void* privateData = nullptr;

        ChunkData chunks;                     // fill through Detail::ChunkDataAccess
    };

    // Called exactly once: when the image is released (IImage::Release) or, failing that, when
    // its last handle dies; when pixel holds (Tavrin/PixelHold.h) outlive that, when the last of
    // them goes. It may run on any thread that holds the image or a hold.
    using ReleaseHook = std::function<void()>;

    // Throws TAVRIN_ERR_INVALID_BUFFER when the buffer is smaller than the geometry needs (the
    // hooks are then not called: the buffer was never lent). `onOutlived` runs when the image
    // lets go while holds keep the buffer (the producer may replace it meanwhile).
    ImagePtr MakeFrameImage(FrameDescription frame, ReleaseHook onRelease, ReleaseHook onOutlived = {});
}
