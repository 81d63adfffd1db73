// The SDK's image class and its class-level settings.
#pragma once

#include <memory>

#include "Tavrin/IImage.h"
#include "Tavrin/ObjectLifetime.h"

namespace Tavrin
{
    namespace Detail
    {
        // Holds the image's private data; an Image reaches it only through m_state.
        struct ImageState;
        // Granted friend access below, so it can reach m_state and the rest of an Image's private
        // members.
        struct ImageAccess;
    }

    // Implements every IImage operation over a private state object that each Image owns alone,
    // plus a lifetime token for code that keeps raw pointers.
    class Image : public IImage
    {
    public:
        Image();
        // Destroying the image also destroys m_lifetime's token, so every weak pointer obtained
        // through LifetimeOf for this image expires at this point.
        ~Image() override;
        // Copying is refused; use Create(const ImagePtr) or DeepCopy to get an independent copy of
        // the pixels.
        Image(const Image&) = delete;
        Image& operator=(const Image&) = delete;

        // An empty image (no pixels, UNKNOWN_PIXELFORMAT).
        static ImagePtr Create();
        // A deep copy of another image.
        static ImagePtr Create(const ImagePtr image);
        // An image with a buffer of its own, filled from pData when it is not null.
        static ImagePtr Create(size_t width, size_t height, size_t offsetX, size_t offsetY,
                               PixelFormatEnums pixelFormat, void* pData);
        // As above; dataSize bytes are taken (compressed payloads keep their size) and checked
        // against the geometry for uncompressed ones.
        static ImagePtr Create(size_t width, size_t height, size_t offsetX, size_t offsetY,
                               PixelFormatEnums pixelFormat, void* pData, PayloadTypeInfoIDs dataPayloadType,
                               size_t dataSize);

        static const char* GetImageStatusDescription(ImageStatus status);

        // What DEFAULT means to Convert; initially HQ_LINEAR. Setting DEFAULT itself is refused.
        static ColorProcessingAlgorithm GetDefaultColorProcessing();
        // Class-wide: the setting is shared by every Image and is read whenever Convert is called
        // with DEFAULT.
        static void SetDefaultColorProcessing(ColorProcessingAlgorithm colorAlgorithm);

        static unsigned int GetNumDecompressionThreads();
        // Static, so one value applies to all images rather than to a single one.
        static void SetNumDecompressionThreads(unsigned int numThreads);

        size_t GetWidth() const override;
        size_t GetHeight() const override;
        size_t GetStride() const override;
        size_t GetBitsPerPixel() const override;
        size_t GetNumChannels() const override;
        size_t GetXOffset() const override;
        size_t GetYOffset() const override;
        size_t GetXPadding() const override;
        size_t GetYPadding() const override;
        size_t GetImageSize() const override;
        size_t GetBufferSize() const override;
        size_t GetValidPayloadSize() const override;
        size_t GetPayloadType() const override;
        uint64_t GetFrameID() const override;
        uint64_t GetTimeStamp() const override;
        uint64_t GetID() const override;
        uint64_t GetChunkLayoutId() const override;
        uint64_t GetTLPixelFormat() const override;
        PixelFormatEnums GetPixelFormat() const override;
        PixelFormatIntType GetPixelFormatIntType() const override;
        GenICam::gcstring GetPixelFormatName() const override;
        PixelFormatNamespaceID GetTLPixelFormatNamespace() const override;
        PayloadTypeInfoIDs GetTLPayloadType() const override;
        ImageStatus GetImageStatus() const override;
        ColorProcessingAlgorithm GetColorProcessing() const override;
        bool IsIncomplete() const override;
        bool IsCompressed() const override;
        bool HasCRC() const override;
        bool CheckCRC() const override;
        bool IsInUse() override;
        float GetDataAbsoluteMax() const override;
        float GetDataAbsoluteMin() const override;
        void* GetPrivateData() const override;
        const ChunkData& GetChunkData() const override;
        const void* GetData() const override;
        void* GetData() override;

        void Release() override;
        void DeepCopy(const ImagePtr pSrcImage) override;
        // Returns a new image; the overload below writes into an image the caller already holds
        // instead.
        ImagePtr Convert(PixelFormatEnums format, ColorProcessingAlgorithm colorAlgorithm = DEFAULT) const override;
        void Convert(ImagePtr destinationImage, PixelFormatEnums format,
                     ColorProcessingAlgorithm colorAlgorithm = DEFAULT) const override;
        // FROM_FILE_EXT takes the format from pFilename's extension; the option overloads below
        // choose the format by the record type passed.
        void Save(const char* pFilename, ImageFileFormat format = FROM_FILE_EXT) const override;
        void Save(const char* pFilename, PNGOption& pOption) const override;
        void Save(const char* pFilename, PPMOption& pOption) const override;
        void Save(const char* pFilename, PGMOption& pOption) const override;
        void Save(const char* pFilename, TIFFOption& pOption) const override;
        void Save(const char* pFilename, JPEGOption& pOption) const override;
        void Save(const char* pFilename, JPG2Option& pOption) const override;
        void Save(const char* pFilename, BMPOption& pOption) const override;
        // These three overloads take the same arguments as the Create overloads, but reuse this
        // image instead of making a new one.
        void ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY,
                        PixelFormatEnums pixelFormat) override;
        void ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY,
                        PixelFormatEnums pixelFormat, void* pData) override;
        void ResetImage(size_t width, size_t height, size_t offsetX, size_t offsetY,
                        PixelFormatEnums pixelFormat, void* pData, PayloadTypeInfoIDs dataPayloadType,
                        size_t dataSize) override;
        // Only channels enabled in pStatistics beforehand are filled.
        void CalculateStatistics(ImageStatistics& pStatistics) override;

    private:
        // Lets the SDK's internals reach m_state without a public accessor.
        friend struct Detail::ImageAccess;
        // Reads m_lifetime to hand out the weak pointer that expires with this image.
        friend std::weak_ptr<const void> LifetimeOf(const IImage* image) noexcept;
        // Owned exclusively; since copying is deleted, no two Images ever share one state.
        std::unique_ptr<Detail::ImageState> m_state;
        // Its token lives exactly as long as this Image.
        ObjectLifetime m_lifetime;
    };
}
