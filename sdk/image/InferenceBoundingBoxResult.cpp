/*
 * Parses an inference record into InferenceBoundingBox values. The record is little-endian: a
 * 4-byte header of version byte, 16-bit box count and per-box byte size, then count boxes of that
 * size. Reader walks the fields of one box in order. GetBoxAt hands out a copy of a box after
 * checking its index.
 */
#include "Tavrin/InferenceRecords.h"

#include <cstring>
#include <string>

#include "Tavrin/Exception.h"

namespace Tavrin
{
namespace
{
    // Reads little-endian fields in sequence and does no bounds checks of its own; the constructor
    // checks the total length before any box is read.
    class Reader
    {
    public:
        explicit Reader(const uint8_t* data) : m_data(data) {}
        int16_t Int16()
        {
            const auto value = static_cast<int16_t>(m_data[0] | (m_data[1] << 8));
            m_data += 2;
            return value;
        }
        float Float32()
        {
            const uint32_t bits = uint32_t(m_data[0]) | uint32_t(m_data[1]) << 8 | uint32_t(m_data[2]) << 16 |
                                  uint32_t(m_data[3]) << 24;
            m_data += 4;
            float value;
            // Copies the assembled bits into a float, reinterpreting rather than converting them.
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }

    private:
        const uint8_t* m_data;
    };

    constexpr int64_t kHeaderSize = 4;
}

InferenceBoundingBoxResult::InferenceBoundingBoxResult(const uint8_t* data, const int64_t lengthInBytes)
{
    if (!data || lengthInBytes < kHeaderSize)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "Inference data needs at least its 4-byte header.");
    m_version = static_cast<int8_t>(data[0]);
    // The count is signed 16-bit, so a high byte of 0x80 or more gives a negative count, which is
    // rejected below.
    const int16_t count = static_cast<int16_t>(data[1] | (data[2] << 8));
    m_boxSize = static_cast<int8_t>(data[3]);
    // For example, 3 boxes of 20 bytes need 4 + 60 = 64 bytes. The product is formed in 64 bits so
    // that it cannot overflow.
    if (count < 0 || m_boxSize < EncodedBoxSize || kHeaderSize + int64_t(count) * m_boxSize > lengthInBytes)
        TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                     "Inference data of " + std::to_string(lengthInBytes) + " bytes cannot hold " +
                         std::to_string(count) + " boxes of " + std::to_string(int(m_boxSize)) + " bytes.");
    m_boxes.reserve(count);
    for (int16_t i = 0; i < count; ++i)
    {
        // Each box starts m_boxSize bytes after the previous one, so bytes a box holds beyond the
        // fields read here are skipped.
        Reader in(data + kHeaderSize + int64_t(i) * m_boxSize);
        InferenceBoundingBox box;
        // The camera's type field is checked before it becomes an InferenceBoxType.
        const int16_t type = in.Int16();
        box.classId = in.Int16();
        box.confidence = in.Float32();
        int16_t shape[5];
        for (auto& value : shape)
            value = in.Int16();
        // Only the shape member matching the type is filled; the others keep their defaults.
        switch (type)
        {
        case INFERENCE_BOX_TYPE_RECTANGLE: box.rect = {shape[0], shape[1], shape[2], shape[3]}; break;
        case INFERENCE_BOX_TYPE_CIRCLE: box.circle = {shape[0], shape[1], shape[2]}; break;
        case INFERENCE_BOX_TYPE_ROTATED_RECTANGLE:
            box.rotatedRect = {shape[0], shape[1], shape[2], shape[3], shape[4]};
            break;
        default:
            // One unknown type aborts the whole construction, so no partial result exists.
            TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER,
                         "Inference box " + std::to_string(i) + " has unknown type " + std::to_string(type) + ".");
        }
        box.boxType = static_cast<InferenceBoxType>(type);
        m_boxes.push_back(box);
    }
}

InferenceBoundingBox InferenceBoundingBoxResult::GetBoxAt(const uint16_t index) const
{
    if (index >= m_boxes.size())
        TAVRIN_THROW(TAVRIN_ERR_INVALID_INDEX, "Box index " + std::to_string(index) + " is past the last of " +
                                                   std::to_string(m_boxes.size()) + " boxes.");
    return m_boxes[index];
}
}
