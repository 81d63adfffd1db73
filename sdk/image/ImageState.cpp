/*
 * Holds an image's geometry, pixel pointer and frame metadata, and manages two kinds of storage.
 * An owned shared buffer is reused until it is too small or another holder still shares it. A lent
 * buffer comes from a producer. MakeFrameImage wraps a producer frame by pointer and then calls
 * Lend to record the release hooks. ReturnLentBuffer detaches the image from that buffer, and the
 * producer's hook runs when the last shared_ptr to the lease is dropped. CopyFrom deep-copies
 * pixels into owned storage, and ImageAccess reaches the state behind an IImage only when it is an
 * Image.
 */
#include "sdk/image/internal/ImageState.h"

#include <cstring>

namespace Tavrin::Detail
{
// Bytes in one unpadded row. For example, a 12-bit-per-pixel row of width 5 takes (60+7)/8 = 8
// bytes, while a GigE-packed row of width 5 takes (5+1)/2*3 = 9 bytes, because the odd last
// component still fills a whole 3-byte group.
size_t RowBytes(PixelFormatEnums format, size_t width)
{
    const auto& info = GetPixelFormatInfo(format);
    // The older packed formats keep two components in three bytes, so a pair is never split.
    if (info.packing == Packing::GigE)
        return (width + 1) / 2 * 3;
    return (width * info.bitsPerPixel + 7) / 8;
}

// Compressed payloads have no size that follows from geometry, so the valid payload length stands
// in for it; other formats use Stride() rows of height.
size_t ImageState::ImageSize() const
{
    if (Info().compressed)
        return validPayloadSize;
    return Stride() * height;
}

void ImageState::Allocate(size_t newWidth, size_t newHeight, PixelFormatEnums newFormat, size_t bytes)
{
    width = newWidth;
    height = newHeight;
    format = newFormat;
    // Geometry and format are assigned first because a zero bytes argument falls back to
    // ImageSize(), which reads them.
    const size_t needed = bytes ? bytes : ImageSize();
    // A buffer that a pixel hold still reads is left to it.
    if (!owned || ownedCapacity < needed || owned.use_count() > 1)
    {
        // Left uninitialised: every caller overwrites the pixels it asked for.
        owned = std::make_shared_for_overwrite<uint8_t[]>(needed ? needed : 1);
        ownedCapacity = needed;
    }
    // data now points at owned storage, replacing any lent pointer; callers that know a shorter
    // valid payload overwrite validPayloadSize afterwards, as CopyFrom does.
    data = owned.get();
    bufferSize = needed;
    validPayloadSize = needed;
}

void ImageState::CopyMetadataFrom(const ImageState& other)
{
    offsetX = other.offsetX;
    offsetY = other.offsetY;
    frameId = other.frameId;
    timeStamp = other.timeStamp;
    id = other.id;
    chunkLayoutId = other.chunkLayoutId;
    tlPixelFormat = other.tlPixelFormat;
    tlPixelFormatNamespace = other.tlPixelFormatNamespace;
    payloadType = other.payloadType;
    status = other.status;
    incomplete = other.incomplete;
    crc = other.crc;
    privateData = other.privateData;
    colorProcessing = other.colorProcessing;
    chunks = other.chunks;
}

void ImageState::CopyFrom(const ImageState& other)
{
    CopyMetadataFrom(other);
    // Without source pixels only geometry and padding are taken, and this image ends empty rather
    // than keeping its old buffer.
    if (!other.data)
    {
        width = other.width;
        height = other.height;
        format = other.format;
        paddingX = other.paddingX;
        paddingY = other.paddingY;
        data = nullptr;
        bufferSize = validPayloadSize = 0;
        return;
    }
    paddingX = other.paddingX;
    paddingY = other.paddingY;
    // The source's bufferSize is passed explicitly, so compressed or padded buffers are copied at
    // their full length rather than at a size recomputed from geometry.
    Allocate(other.width, other.height, other.format, other.bufferSize);
    std::memcpy(data, other.data, other.bufferSize);
    // Allocate set the valid length to the whole buffer, so the source's shorter valid length is
    // restored here.
    validPayloadSize = other.validPayloadSize;
}

namespace
{
    // Runs the lender's hook when the last sharer of the lease lets go.
    class Lease
    {
    public:
        explicit Lease(ReleaseHook onReturn) : m_onReturn(std::move(onReturn)) {}
        // Not copyable, so the single Lease behind the shared_ptr runs its hook at most once.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease()
        {
            // Destructors are implicitly noexcept, so an escaping exception from the hook would
            // terminate the program.
            try
            {
                if (m_onReturn)
                    m_onReturn();
            }
            catch (...)
            {
                // A producer that fails to take its buffer back must not take the image down with it.
            }
        }

    private:
        ReleaseHook m_onReturn;
    };
}

void ImageState::Lend(ReleaseHook onReturn, ReleaseHook onOutlived)
{
    // The pointer lent at this moment is remembered so that ReturnLentBuffer can tell whether data
    // still points into it; call this after data is set, as MakeFrameImage does.
    lentLease = std::make_shared<Lease>(std::move(onReturn));
    lentOutlived = std::move(onOutlived);
    lentData = data;
}

void ImageState::ReturnLentBuffer() noexcept
{
    if (!lentLease)
        return;
    // The lease and hook are moved into locals and the members cleared before any hook runs, so
    // the hooks see an image already detached from the lent buffer.
    auto lease = std::move(lentLease);
    auto outlived = std::move(lentOutlived);
    lentLease = nullptr;
    lentOutlived = nullptr;
    // If Allocate has since replaced data with owned storage, those pixels are kept.
    if (data == lentData)
    {
        data = nullptr;
        bufferSize = validPayloadSize = 0;
    }
    lentData = nullptr;
    lentByCaller = false;
    // A use count above one means something besides this image still holds the lease, so the
    // lender is told its buffer stays out longer than the image.
    if (lease.use_count() > 1 && outlived)
        try
        {
            outlived();
        }
        catch (...)
        {
            // A replacement is a courtesy to the producer: it runs on with one buffer fewer.
        }
    lease.reset(); // the lender's hook runs here, or with the last hold
}

void ImageState::RequirePixels(const char* operation) const
{
    if (!data || width == 0 || height == 0)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_BUFFER,
                     std::string("Cannot ") + operation + ": the image has no pixels (empty or released).");
}

const ImageState& ImageAccess::State(const IImage& image)
{
    // Only Image carries an ImageState; any other IImage implementation is refused.
    if (const auto* ours = dynamic_cast<const Image*>(&image))
        return State(*ours);
    TAVRIN_THROW(TAVRIN_ERR_NOT_IMPLEMENTED, "Images of classes other than Tavrin::Image are not supported here.");
}

ImageState& ImageAccess::State(IImage& image)
{
    // The caller passed a non-const image, so casting the result of the shared const lookup back
    // to non-const is valid.
    return const_cast<ImageState&>(State(static_cast<const IImage&>(image)));
}

ImagePtr MakeFrameImage(FrameDescription frame, ReleaseHook onRelease, ReleaseHook onOutlived)
{
    auto image = std::make_shared<Image>();
    auto& state = ImageAccess::State(*image);
    state.width = frame.width;
    state.height = frame.height;
    state.offsetX = frame.offsetX;
    state.offsetY = frame.offsetY;
    state.paddingX = frame.paddingX;
    state.paddingY = frame.paddingY;
    state.format = frame.pixelFormat;
    // A zero valid payload size means the whole buffer is valid.
    const size_t payload = frame.validPayloadSize ? frame.validPayloadSize : frame.bufferSize;
    // The size check is skipped for compressed or incomplete frames, which may carry less than
    // their geometry needs. Width, height, padding and format are set above because Info() and
    // ImageSize() read them.
    if (!frame.data || (!state.Info().compressed && !frame.incomplete && frame.bufferSize < state.ImageSize()))
        TAVRIN_THROW(TAVRIN_ERR_INVALID_BUFFER, "The frame buffer is smaller than its geometry needs.");
    state.data = static_cast<uint8_t*>(frame.data);
    state.bufferSize = frame.bufferSize;
    state.validPayloadSize = payload;
    state.frameId = frame.frameId;
    state.timeStamp = frame.timeStamp;
    state.id = frame.id;
    state.chunkLayoutId = frame.chunkLayoutId;
    state.tlPixelFormat = frame.tlPixelFormat;
    state.tlPixelFormatNamespace = frame.tlPixelFormatNamespace;
    state.payloadType = frame.payloadType;
    state.status = frame.status;
    state.incomplete = frame.incomplete;
    state.crc = frame.crc;
    state.privateData = frame.privateData;
    state.chunks = std::move(frame.chunks);
    // Lend runs last so that it records the frame's data pointer.
    state.Lend(std::move(onRelease), std::move(onOutlived));
    return ImagePtr(std::move(image));
}
}
