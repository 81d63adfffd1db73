// Decoding of on-camera inference results: a 4-byte header (version, box count, box size) and
// little-endian box records.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "Tavrin/Exception.h"
#include "Tavrin/InferenceRecords.h"

using namespace Tavrin;

namespace
{
    // Builds inference records in the layout the decoder reads: little-endian 16-bit fields and a
    // 32-bit float.
    struct Encoder
    {
        std::vector<uint8_t> bytes;

        void Int16(int16_t value)
        {
            bytes.push_back(uint8_t(value));
            // The cast to uint16_t makes negative values shift without sign fill.
            bytes.push_back(uint8_t(uint16_t(value) >> 8));
        }
        // Writes a box as type, class id, confidence bits, then five shape values, zero-filled
        // past the ones given, so every box has the same size.
        void Box(InferenceBoxType type, int16_t classId, float confidence, std::initializer_list<int16_t> shape)
        {
            Int16(int16_t(type));
            Int16(classId);
            uint32_t bits;
            // Copies the float's bit pattern, then writes it low byte first.
            std::memcpy(&bits, &confidence, 4);
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(uint8_t(bits >> shift));
            for (int16_t value : shape)
                Int16(value);
            for (size_t i = shape.size(); i < 5; ++i)
                Int16(0);
        }
    };

    // Constructs and discards a result only to see whether the data is accepted, returning the
    // error code or success.
    Error CodeOf(const uint8_t* data, int64_t size)
    {
        try
        {
            InferenceBoundingBoxResult result(data, size);
        }
        catch (const Exception& e)
        {
            return e.GetError();
        }
        return TAVRIN_ERR_SUCCESS;
    }
}

TEST(Inference, DecodesEachShape)
{
    Encoder data;
    // The header holds version 1, box count 3 in byte 1, and the box size in byte 3.
    data.bytes = {1, 3, 0, InferenceBoundingBoxResult::EncodedBoxSize};
    // A rectangle uses four shape values, a circle three and a rotated rectangle five.
    data.Box(INFERENCE_BOX_TYPE_RECTANGLE, 7, 0.75f, {10, 20, -30, 40});
    data.Box(INFERENCE_BOX_TYPE_CIRCLE, 2, 0.5f, {100, 200, 15});
    data.Box(INFERENCE_BOX_TYPE_ROTATED_RECTANGLE, -1, 1.0f, {1, 2, 3, 4, -45});

    const InferenceBoundingBoxResult result(data.bytes.data(), int64_t(data.bytes.size()));
    EXPECT_EQ(result.GetVersion(), 1);
    ASSERT_EQ(result.GetBoxCount(), 3);
    const auto rect = result.GetBoxAt(0);
    EXPECT_EQ(rect.boxType, INFERENCE_BOX_TYPE_RECTANGLE);
    EXPECT_EQ(rect.classId, 7);
    EXPECT_FLOAT_EQ(rect.confidence, 0.75f);
    // Negative coordinates survive the 16-bit round trip.
    EXPECT_EQ(rect.rect.bottomRightXCoord, -30);
    EXPECT_EQ(rect.rect.bottomRightYCoord, 40);
    const auto circle = result.GetBoxAt(1);
    EXPECT_EQ(circle.circle.centerYCoord, 200);
    EXPECT_EQ(circle.circle.radius, 15);
    const auto rotated = result.GetBoxAt(2);
    EXPECT_EQ(rotated.classId, -1);
    EXPECT_EQ(rotated.rotatedRect.rotationAngle, -45);
    try
    {
        result.GetBoxAt(3);
        // Reached only if GetBoxAt(3) returned instead of throwing.
        FAIL() << "no error past the last box";
    }
    catch (const Exception& e)
    {
        EXPECT_EQ(e.GetError(), TAVRIN_ERR_INVALID_INDEX);
    }
}

TEST(Inference, MalformedDataIsRefused)
{
    Encoder data;
    data.bytes = {1, 2, 0, InferenceBoundingBoxResult::EncodedBoxSize};
    data.Box(INFERENCE_BOX_TYPE_RECTANGLE, 0, 0.5f, {0, 0, 1, 1});
    // Two boxes announced, one present.
    EXPECT_EQ(CodeOf(data.bytes.data(), int64_t(data.bytes.size())), TAVRIN_ERR_INVALID_PARAMETER);
    // Three bytes are shorter than the 4-byte header.
    EXPECT_EQ(CodeOf(data.bytes.data(), 3), TAVRIN_ERR_INVALID_PARAMETER);
    // A null pointer is refused even with a non-zero size.
    EXPECT_EQ(CodeOf(nullptr, 100), TAVRIN_ERR_INVALID_PARAMETER);
    // A box size smaller than a record.
    data.bytes[1] = 1;
    // The count is set to 1 so the data length matches, leaving the box size of 4 as the only
    // fault.
    data.bytes[3] = 4;
    EXPECT_EQ(CodeOf(data.bytes.data(), int64_t(data.bytes.size())), TAVRIN_ERR_INVALID_PARAMETER);
    // An unknown shape.
    data.bytes[3] = InferenceBoundingBoxResult::EncodedBoxSize;
    // Byte 4 is the low byte of the first box's type.
    data.bytes[4] = 9;
    EXPECT_EQ(CodeOf(data.bytes.data(), int64_t(data.bytes.size())), TAVRIN_ERR_INVALID_PARAMETER);
}
