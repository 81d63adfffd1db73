// Per-frame metadata a camera appends to an image as chunks.
#pragma once

#include <cstdint>
#include <memory>

#include "Tavrin/InferenceRecords.h"

namespace Tavrin
{
    namespace GenApi
    {
        // Only declared, because SetChunks takes the node map by reference and this header never
        // calls into it.
        class INodeMap;
    }

    // Each getter throws TAVRIN_ERR_NOT_AVAILABLE when the image carries no such chunk.
    class IChunkData
    {
    public:
        // A virtual destructor lets an implementation be destroyed through an IChunkData pointer,
        // the kind of pointer LifetimeOf also accepts.
        virtual ~IChunkData() = default;

        // Integer-valued chunks come back as int64_t; since no getter takes a selector argument,
        // each reports a single value for the frame.
        virtual int64_t GetCRC() const = 0;
        virtual int64_t GetCompressionMode() const = 0;
        virtual int64_t GetCounterValue() const = 0;
        virtual int64_t GetEncoderValue() const = 0;
        virtual int64_t GetExposureEndLineStatusAll() const = 0;
        virtual int64_t GetFrameID() const = 0;
        virtual int64_t GetHeight() const = 0;
        virtual int64_t GetImage() const = 0;
        virtual int64_t GetInferenceFrameId() const = 0;
        virtual int64_t GetInferenceResult() const = 0;
        virtual int64_t GetLinePitch() const = 0;
        virtual int64_t GetLineStatusAll() const = 0;
        virtual int64_t GetOffsetX() const = 0;
        virtual int64_t GetOffsetY() const = 0;
        virtual int64_t GetPartSelector() const = 0;
        virtual int64_t GetPixelDynamicRangeMax() const = 0;
        virtual int64_t GetPixelDynamicRangeMin() const = 0;
        virtual int64_t GetScanLineSelector() const = 0;
        virtual int64_t GetSequencerSetActive() const = 0;
        virtual int64_t GetSerialDataLength() const = 0;
        virtual int64_t GetStreamChannelID() const = 0;
        virtual int64_t GetTimestamp() const = 0;
        virtual int64_t GetTimestampLatchValue() const = 0;
        virtual int64_t GetTransferBlockID() const = 0;
        virtual int64_t GetTransferQueueCurrentBlockCount() const = 0;
        virtual int64_t GetWidth() const = 0;

        // Floating-point chunks come back as float64_t rather than the int64_t of the group above.
        virtual float64_t GetBlackLevel() const = 0;
        virtual float64_t GetCompressionRatio() const = 0;
        virtual float64_t GetExposureTime() const = 0;
        virtual float64_t GetGain() const = 0;
        virtual float64_t GetInferenceConfidence() const = 0;
        virtual float64_t GetScan3dAxisMax() const = 0;
        virtual float64_t GetScan3dAxisMin() const = 0;
        virtual float64_t GetScan3dCoordinateOffset() const = 0;
        virtual float64_t GetScan3dCoordinateReferenceValue() const = 0;
        virtual float64_t GetScan3dCoordinateScale() const = 0;
        virtual float64_t GetScan3dInvalidDataValue() const = 0;
        virtual float64_t GetScan3dTransformValue() const = 0;
        virtual float64_t GetTimerValue() const = 0;

        // The one getter that returns a structured record instead of a single number.
        virtual InferenceBoundingBoxResult GetInferenceBoundingBoxResult() const = 0;

        // Takes the chunk values from the Chunk* features of a node map whose chunk port has
        // been attached to this frame's data.
        virtual void SetChunks(GenApi::INodeMap& nodeMap) = 0;
    };

    namespace Detail
    {
        // Left incomplete here: ChunkData holds ChunkValues only through std::shared_ptr, which
        // allows that, and names ChunkDataAccess only as a friend.
        struct ChunkValues;
        struct ChunkDataAccess;
    }

    // Keeps every chunk value behind the single m_values pointer, so the object's own layout is
    // one shared_ptr whatever chunks a camera sends.
    class ChunkData : public IChunkData
    {
    public:
        // The constructors, assignment and destructor are declared here but defined out of line,
        // where Detail::ChunkValues is a complete type; whether a copy shares m_values or
        // duplicates it is decided there.
        ChunkData();
        ChunkData(const ChunkData& src);
        ChunkData& operator=(const ChunkData& src);
        // Overrides the interface's virtual destructor, so deleting through an IChunkData pointer
        // runs it.
        ~ChunkData() override;

        // Overrides of every IChunkData getter, with the same return types, so a ChunkData can be
        // used wherever an IChunkData is expected.
        int64_t GetCRC() const override;
        int64_t GetCompressionMode() const override;
        int64_t GetCounterValue() const override;
        int64_t GetEncoderValue() const override;
        int64_t GetExposureEndLineStatusAll() const override;
        int64_t GetFrameID() const override;
        int64_t GetHeight() const override;
        int64_t GetImage() const override;
        int64_t GetInferenceFrameId() const override;
        int64_t GetInferenceResult() const override;
        int64_t GetLinePitch() const override;
        int64_t GetLineStatusAll() const override;
        int64_t GetOffsetX() const override;
        int64_t GetOffsetY() const override;
        int64_t GetPartSelector() const override;
        int64_t GetPixelDynamicRangeMax() const override;
        int64_t GetPixelDynamicRangeMin() const override;
        int64_t GetScanLineSelector() const override;
        int64_t GetSequencerSetActive() const override;
        int64_t GetSerialDataLength() const override;
        int64_t GetStreamChannelID() const override;
        int64_t GetTimestamp() const override;
        int64_t GetTimestampLatchValue() const override;
        int64_t GetTransferBlockID() const override;
        int64_t GetTransferQueueCurrentBlockCount() const override;
        int64_t GetWidth() const override;

        float64_t GetBlackLevel() const override;
        float64_t GetCompressionRatio() const override;
        float64_t GetExposureTime() const override;
        float64_t GetGain() const override;
        float64_t GetInferenceConfidence() const override;
        float64_t GetScan3dAxisMax() const override;
        float64_t GetScan3dAxisMin() const override;
        float64_t GetScan3dCoordinateOffset() const override;
        float64_t GetScan3dCoordinateReferenceValue() const override;
        float64_t GetScan3dCoordinateScale() const override;
        float64_t GetScan3dInvalidDataValue() const override;
        float64_t GetScan3dTransformValue() const override;
        float64_t GetTimerValue() const override;

        // Returns the record by value, not as a reference into the stored chunk values.
        InferenceBoundingBoxResult GetInferenceBoundingBoxResult() const override;

        // Apart from copy assignment this is the only non-const member, so the const ChunkData&
        // that IImage::GetChunkData hands out cannot be refilled through it.
        void SetChunks(GenApi::INodeMap& nodeMap) override;

    private:
        // Grants Detail::ChunkDataAccess access to m_values, the class's only data member, without
        // making it public.
        friend struct Detail::ChunkDataAccess;
        // Shared only with the weak references LifetimeOf hands out.
        std::shared_ptr<Detail::ChunkValues> m_values;
    };

    // How long chunk data lives, for code that keeps references to it beyond a program's own
    // control (a language binding): an image's chunk data lives as long as the image. Expired
    // once the object is destroyed; empty (never expires) for other IChunkData implementations.
    std::weak_ptr<const void> LifetimeOf(const IChunkData* chunks) noexcept;
}
