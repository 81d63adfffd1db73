// Results of on-camera inference: bounding boxes and the device-event payloads.
#pragma once

#include <cstdint>
#include <vector>

#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    using float32_t = float;
    using float64_t = double;

    struct InferenceBoxRect
    {
        int16_t topLeftXCoord = 0;
        int16_t topLeftYCoord = 0;
        int16_t bottomRightXCoord = 0;
        int16_t bottomRightYCoord = 0;
    };

    struct InferenceBoxCircle
    {
        int16_t centerXCoord = 0;
        int16_t centerYCoord = 0;
        int16_t radius = 0;
    };

    struct InferenceBoxRotatedRect
    {
        int16_t topLeftXCoord = 0;
        int16_t topLeftYCoord = 0;
        int16_t bottomRightXCoord = 0;
        int16_t bottomRightYCoord = 0;
        short rotationAngle = 0;
    };

    // boxType tells which of the three shapes is meaningful.
    struct InferenceBoundingBox
    {
        InferenceBoxType boxType = INFERENCE_BOX_TYPE_RECTANGLE;
        int16_t classId = 0;
        float32_t confidence = 0.0f;
        InferenceBoxRect rect;
        InferenceBoxCircle circle;
        InferenceBoxRotatedRect rotatedRect;
    };

    struct DeviceEventInferenceData
    {
        uint32_t result = 0;
        float32_t confidence = 0.0f;
        uint64_t frameID = 0;
    };

    struct DeviceEventExposureEndData
    {
        uint64_t frameID = 0;
    };

    // The bounding boxes of one frame, decoded from the camera's chunk. Encoding (little-endian):
    // version (int8), box count (int16), box size in bytes (int8), then per box: box type (int16),
    // class id (int16), confidence (float32) and five int16 shape values (rectangle: the four
    // corner coordinates; circle: centre x, centre y, radius; rotated rectangle: four corner
    // coordinates and the angle).
    class InferenceBoundingBoxResult
    {
    public:
        InferenceBoundingBoxResult() = default;
        // Throws TAVRIN_ERR_INVALID_PARAMETER when the data is shorter than its header announces.
        InferenceBoundingBoxResult(const uint8_t* data, const int64_t lengthInBytes);
        InferenceBoundingBoxResult(const InferenceBoundingBoxResult& other) = default;
        InferenceBoundingBoxResult& operator=(const InferenceBoundingBoxResult& other) = default;
        virtual ~InferenceBoundingBoxResult() = default;

        int8_t GetVersion() const { return m_version; }
        int16_t GetBoxCount() const { return static_cast<int16_t>(m_boxes.size()); }
        int8_t GetBoxSize() const { return m_boxSize; }
        // Throws TAVRIN_ERR_INVALID_INDEX past the last box.
        InferenceBoundingBox GetBoxAt(const uint16_t index) const;

        static constexpr int8_t EncodedBoxSize = 18;

    private:
        int8_t m_version = 0;
        int8_t m_boxSize = 0;
        std::vector<InferenceBoundingBox> m_boxes;
    };
}
