/*
 * Holds the chunk values a camera appends to an image and hands them out through typed getters.
 * SetChunks walks a fixed list of chunk names and reads each readable Chunk<Name> integer or float
 * feature from a GenApi node map. It stores each value under the bare name in a ChunkValues map,
 * and stores the raw bytes of the inference bounding-box register separately. The values sit
 * behind a shared_ptr, so LifetimeOf can hand out a weak handle that expires with them.
 */
#include "Tavrin/ChunkData.h"

#include "TavGenApi/Access.h"
#include "TavGenApi/IFloat.h"
#include "TavGenApi/IInteger.h"
#include "TavGenApi/INodeMap.h"
#include "TavGenApi/IRegister.h"
#include "Tavrin/Exception.h"
#include "sdk/image/internal/ChunkValues.h"

namespace Tavrin
{
namespace
{
    // Finds a chunk by name and casts whatever alternative is stored to T. An integer chunk read
    // as float64_t, or a float chunk read as int64_t, still succeeds. The float-to-integer
    // direction truncates toward zero, so 12.7 becomes 12.
    template <class T>
    T Lookup(const Detail::ChunkValues& chunks, std::string_view name)
    {
        const auto found = chunks.values.find(name);
        if (found == chunks.values.end())
            TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE,
                         "The image carries no chunk '" + std::string(name) + "'. Is chunk mode enabled for it?");
        return std::visit([](auto value) { return static_cast<T>(value); }, found->second);
    }
}

// Each ChunkData gets its own ChunkValues when it is built, so the getters and SetChunks
// dereference m_values without a check.
ChunkData::ChunkData() : m_values(std::make_shared<Detail::ChunkValues>()) {}
// A copy gets a new ChunkValues rather than sharing the pointer, so a weak handle taken from the
// source never tracks the copy.
ChunkData::ChunkData(const ChunkData& src) : m_values(std::make_shared<Detail::ChunkValues>(*src.m_values)) {}
// Assignment overwrites the values in place and keeps the existing shared object, so weak handles
// already given out for this object stay valid.
ChunkData& ChunkData::operator=(const ChunkData& src)
{
    *m_values = *src.m_values;
    return *this;
}
ChunkData::~ChunkData() = default;

// For null, or for an IChunkData that is not a ChunkData, the dynamic_cast yields null and an
// empty, already expired weak_ptr is returned.
std::weak_ptr<const void> LifetimeOf(const IChunkData* chunks) noexcept
{
    const auto* data = dynamic_cast<const ChunkData*>(chunks);
    return data ? std::weak_ptr<const void>(Detail::ChunkDataAccess::Shared(*data)) : std::weak_ptr<const void>{};
}

// The getter name is stringised into the lookup key, so it must match the name SetChunks stores
// exactly; GetFrameID looks up "FrameID".
#define TAVRIN_CHUNK_GETTER(type, name) \
    type ChunkData::Get##name() const { return Lookup<type>(*m_values, #name); }

TAVRIN_CHUNK_GETTER(int64_t, CRC)
TAVRIN_CHUNK_GETTER(int64_t, CompressionMode)
TAVRIN_CHUNK_GETTER(int64_t, CounterValue)
TAVRIN_CHUNK_GETTER(int64_t, EncoderValue)
TAVRIN_CHUNK_GETTER(int64_t, ExposureEndLineStatusAll)
TAVRIN_CHUNK_GETTER(int64_t, FrameID)
TAVRIN_CHUNK_GETTER(int64_t, Height)
TAVRIN_CHUNK_GETTER(int64_t, Image)
TAVRIN_CHUNK_GETTER(int64_t, InferenceFrameId)
TAVRIN_CHUNK_GETTER(int64_t, InferenceResult)
TAVRIN_CHUNK_GETTER(int64_t, LinePitch)
TAVRIN_CHUNK_GETTER(int64_t, LineStatusAll)
TAVRIN_CHUNK_GETTER(int64_t, OffsetX)
TAVRIN_CHUNK_GETTER(int64_t, OffsetY)
TAVRIN_CHUNK_GETTER(int64_t, PartSelector)
TAVRIN_CHUNK_GETTER(int64_t, PixelDynamicRangeMax)
TAVRIN_CHUNK_GETTER(int64_t, PixelDynamicRangeMin)
TAVRIN_CHUNK_GETTER(int64_t, ScanLineSelector)
TAVRIN_CHUNK_GETTER(int64_t, SequencerSetActive)
TAVRIN_CHUNK_GETTER(int64_t, SerialDataLength)
TAVRIN_CHUNK_GETTER(int64_t, StreamChannelID)
TAVRIN_CHUNK_GETTER(int64_t, Timestamp)
TAVRIN_CHUNK_GETTER(int64_t, TimestampLatchValue)
TAVRIN_CHUNK_GETTER(int64_t, TransferBlockID)
TAVRIN_CHUNK_GETTER(int64_t, TransferQueueCurrentBlockCount)
TAVRIN_CHUNK_GETTER(int64_t, Width)
TAVRIN_CHUNK_GETTER(float64_t, BlackLevel)
TAVRIN_CHUNK_GETTER(float64_t, CompressionRatio)
TAVRIN_CHUNK_GETTER(float64_t, ExposureTime)
TAVRIN_CHUNK_GETTER(float64_t, Gain)
TAVRIN_CHUNK_GETTER(float64_t, InferenceConfidence)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dAxisMax)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dAxisMin)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dCoordinateOffset)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dCoordinateReferenceValue)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dCoordinateScale)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dInvalidDataValue)
TAVRIN_CHUNK_GETTER(float64_t, Scan3dTransformValue)
TAVRIN_CHUNK_GETTER(float64_t, TimerValue)

#undef TAVRIN_CHUNK_GETTER

InferenceBoundingBoxResult ChunkData::GetInferenceBoundingBoxResult() const
{
    // The bounding boxes are kept as a separate byte buffer with their own flag rather than in the
    // name map, so they need their own availability check.
    if (!m_values->hasInferenceBoundingBoxes)
        TAVRIN_THROW(TAVRIN_ERR_NOT_AVAILABLE, "The image carries no chunk 'InferenceBoundingBox'.");
    const auto& bytes = m_values->inferenceBoundingBoxes;
    return InferenceBoundingBoxResult(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void ChunkData::SetChunks(GenApi::INodeMap& nodeMap)
{
    // Every chunk this class can report, read from its Chunk<Name> feature when the node map
    // has one that can be read now. Chunks the map lacks keep their earlier value, if any.
    static constexpr const char* kChunks[] = {
        "CRC", "CompressionMode", "CounterValue", "EncoderValue", "ExposureEndLineStatusAll", "FrameID", "Height",
        "Image", "InferenceFrameId", "InferenceResult", "LinePitch", "LineStatusAll", "OffsetX", "OffsetY",
        "PartSelector", "PixelDynamicRangeMax", "PixelDynamicRangeMin", "ScanLineSelector", "SequencerSetActive",
        "SerialDataLength", "StreamChannelID", "Timestamp", "TimestampLatchValue", "TransferBlockID",
        "TransferQueueCurrentBlockCount", "Width", "BlackLevel", "CompressionRatio", "ExposureTime", "Gain",
        "InferenceConfidence", "Scan3dAxisMax", "Scan3dAxisMin", "Scan3dCoordinateOffset",
        "Scan3dCoordinateReferenceValue", "Scan3dCoordinateScale", "Scan3dInvalidDataValue",
        "Scan3dTransformValue", "TimerValue"};
    // Each name is read from the node "Chunk" plus that name; for example, "Timestamp" is read
    // from ChunkTimestamp. An integer node is tried first, then a float node. A node that is
    // missing, of another type, or not readable is skipped.
    for (const char* name : kChunks)
    {
        auto* node = nodeMap.GetNode(GenICam::gcstring(std::string("Chunk") + name));
        if (auto* integer = dynamic_cast<GenApi::IInteger*>(node); integer && GenApi::IsReadable(integer))
            Detail::ChunkDataAccess::Set(*this, name, integer->GetValue());
        else if (auto* real = dynamic_cast<GenApi::IFloat*>(node); real && GenApi::IsReadable(real))
            Detail::ChunkDataAccess::Set(*this, name, real->GetValue());
    }
    // The register's own length sizes the buffer, the whole register is copied into it, and then
    // the bytes are moved into the chunk values.
    auto* boxes = dynamic_cast<GenApi::IRegister*>(nodeMap.GetNode("ChunkInferenceBoundingBox"));
    if (boxes && GenApi::IsReadable(boxes))
    {
        std::vector<uint8_t> encoded(size_t(boxes->GetLength()));
        boxes->Get(encoded.data(), int64_t(encoded.size()));
        Detail::ChunkDataAccess::SetInferenceBoundingBoxes(*this, std::move(encoded));
    }
}
}
