// The register map of the simulated camera: what its GenICam description points at.
// Every register is little-endian; integers are 4 bytes unless noted, floats are doubles.
#pragma once

#include <cstdint>
#include <string_view>

// Every register is listed once, here: the constants below and the addresses in the camera's
// GenICam description (CameraXml.cpp writes `{Width}` for Reg::Width) are both made from it.
#define TAVRIN_SIM_REGISTERS(X)                                                                  \
    /* identity strings, StringLength bytes each */                                             \
    X(DeviceVendorName, 0x0000)                                                                 \
    X(DeviceModelName, 0x0020)                                                                  \
    X(DeviceSerialNumber, 0x0040)                                                               \
    X(DeviceVersion, 0x0060)                                                                    \
    X(DeviceFirmwareVersion, 0x0080)                                                            \
    X(DeviceUserID, 0x00A0)                                                                     \
    X(DeviceManufacturerInfo, 0x00C0)                                                           \
    /* image format */                                                                          \
    X(SensorWidth, 0x0100)                                                                      \
    X(SensorHeight, 0x0104)                                                                     \
    X(WidthMax, 0x0108)                                                                         \
    X(HeightMax, 0x010C)                                                                        \
    X(Width, 0x0110)                                                                            \
    X(Height, 0x0114)                                                                           \
    X(OffsetX, 0x0118)                                                                          \
    X(OffsetY, 0x011C)                                                                          \
    X(PixelFormat, 0x0120)                                                                      \
    X(PayloadSize, 0x0124)                                                                      \
    X(TLParamsLocked, 0x0128)                                                                   \
    X(OffsetXMax, 0x012C)                                                                       \
    X(OffsetYMax, 0x0130)                                                                       \
    X(ReverseX, 0x0134)                                                                         \
    X(ReverseY, 0x0138)                                                                         \
    X(BinningHorizontal, 0x013C)                                                                \
    X(BinningVertical, 0x0140)                                                                  \
    X(DecimationHorizontal, 0x0144)                                                             \
    X(DecimationVertical, 0x0148)                                                               \
    X(BinningHorizontalMode, 0x014C)                                                            \
    X(BinningVerticalMode, 0x0150)                                                              \
    X(TestPattern, 0x0154)                                                                      \
    /* acquisition; the doubles are 8 bytes */                                                  \
    X(AcquisitionMode, 0x0200)                                                                  \
    X(AcquisitionStart, 0x0204)                                                                 \
    X(AcquisitionStop, 0x0208)                                                                  \
    X(AcquisitionFrameCount, 0x020C)                                                            \
    X(AcquisitionFrameRateEnable, 0x0210)                                                       \
    X(AcquisitionStatus, 0x0214)                                                                \
    X(AcquisitionFrameRate, 0x0218)          /* double */                                       \
    X(AcquisitionResultingFrameRate, 0x0220) /* double */                                       \
    X(ExposureTime, 0x0228)                  /* double, microseconds */                         \
    X(Gain, 0x0230)                          /* double, dB */                                   \
    X(DeviceTemperature, 0x0238)             /* double, degrees Celsius */                      \
    X(BlackLevel, 0x0240)                    /* double, percent of full scale */                \
    X(Gamma, 0x0248)                         /* double */                                       \
    /* trigger (FrameStart only) */                                                             \
    X(TriggerSelector, 0x0300)                                                                  \
    X(TriggerMode, 0x0304)                                                                      \
    X(TriggerSource, 0x0308)                                                                    \
    X(TriggerSoftware, 0x030C)                                                                  \
    X(TriggerActivation, 0x0310)                                                                \
    /* user sets */                                                                             \
    X(UserSetSelector, 0x0400)                                                                  \
    X(UserSetLoad, 0x0404)                                                                      \
    X(UserSetSave, 0x0408)                                                                      \
    X(UserSetDefault, 0x040C)                                                                   \
    /* chunks: the enables are indexed by ChunkSelector; the values are those of the last frame */ \
    X(ChunkModeActive, 0x0500)                                                                  \
    X(ChunkSelector, 0x0504)                                                                    \
    X(ChunkEnableBase, 0x0540)                                                                  \
    X(ChunkFrameID, 0x0580)      /* 8 bytes */                                                  \
    X(ChunkTimestamp, 0x0588)    /* 8 bytes */                                                  \
    X(ChunkExposureTime, 0x0590) /* double */                                                   \
    X(ChunkGain, 0x0598)         /* double */                                                   \
    X(ChunkWidth, 0x05A0)                                                                       \
    X(ChunkHeight, 0x05A4)                                                                      \
    X(ChunkOffsetX, 0x05A8)                                                                     \
    X(ChunkOffsetY, 0x05AC)                                                                     \
    X(ChunkPixelFormat, 0x05B0)                                                                 \
    X(ChunkCounterValue, 0x05B4)                                                                \
    X(ChunkInferenceBoundingBox, 0x05C0) /* InferenceBoxesLength bytes */                       \
    /* time stamps */                                                                           \
    X(TimestampLatch, 0x0600)                                                                   \
    X(TimestampReset, 0x0604)                                                                   \
    X(TimestampLatchValue, 0x0608) /* 8 bytes */                                                \
    X(Timestamp, 0x0610)           /* 8 bytes, the clock when read */                           \
    /* file access */                                                                           \
    X(FileSelector, 0x0700)                                                                     \
    X(FileOperationSelector, 0x0704)                                                            \
    X(FileOperationExecute, 0x0708)                                                             \
    X(FileOpenMode, 0x070C)                                                                     \
    X(FileAccessOffset, 0x0710)                                                                 \
    X(FileAccessLength, 0x0714)                                                                 \
    X(FileOperationResult, 0x0718)                                                              \
    X(FileOperationStatus, 0x071C)                                                              \
    X(FileSize, 0x0720)                                                                         \
    X(FileAccessBuffer, 0x1000) /* FileAccessBufferLength bytes */                              \
    /* counter (Counter0 only) */                                                               \
    X(CounterSelector, 0x0900)                                                                  \
    X(CounterEventSource, 0x0904)                                                               \
    X(CounterReset, 0x0908)                                                                     \
    X(CounterValue, 0x090C)                                                                     \
    X(CounterValueAtReset, 0x0910)                                                              \
    /* events: the notifications are indexed by EventSelector, 4 bytes each */                  \
    X(EventSelector, 0x0800)                                                                    \
    X(EventNotificationBase, 0x0840)                                                            \
    X(EventExposureEndTimestamp, 0x0880) /* 8 bytes */                                          \
    X(EventExposureEndFrameID, 0x0888)   /* 8 bytes */

namespace Tavrin::Sim::Reg
{
// Each X(name, address) row becomes a uint64_t constant in Reg, for example Reg::Width = 0x0110.
// The helper macro is undefined right after, so only the constants remain.
#define TAVRIN_SIM_REGISTER_CONSTANT(name, address) constexpr uint64_t name = address;
    // Expands once per row of TAVRIN_SIM_REGISTERS. A new register needs only a new row there to
    // get both its constant and its description address.
    TAVRIN_SIM_REGISTERS(TAVRIN_SIM_REGISTER_CONSTANT)
#undef TAVRIN_SIM_REGISTER_CONSTANT

    constexpr uint32_t StringLength = 32;
    // The header is 4 bytes: a version byte, a 2-byte box count and a box-size byte. Each box is
    // 18 bytes: type 2, class id 2, confidence 4, and five 2-byte shape values. The total is 4 +
    // 54 = 58, so ChunkInferenceBoundingBox at 0x05C0 ends at 0x05F9, before TimestampLatch at
    // 0x0600.
    constexpr uint32_t InferenceBoxesLength = 4 + 3 * 18; // header and three boxes
    // FileAccessBuffer starts at 0x1000, so a buffer of this length ends exactly at End.
    constexpr uint32_t FileAccessBufferLength = 0x1000;
    // One past the highest address: 0x1000 + 0x1000 = 0x2000, the end of FileAccessBuffer.
    constexpr uint64_t End = 0x2000;
}

namespace Tavrin::Sim
{
    // Chunk selector entries, in the order of the ChunkEnable registers.
    enum class Chunk : uint32_t
    {
        // Values run from 0 upward and select the ChunkEnable register at ChunkEnableBase. At 4
        // bytes per enable, the eleven entries fill 0x0540 to 0x056B, below ChunkFrameID at
        // 0x0580.
        FrameID,
        Timestamp,
        ExposureTime,
        Gain,
        Width,
        Height,
        OffsetX,
        OffsetY,
        PixelFormat,
        CounterValue,
        // Value 10. Its data at ChunkInferenceBoundingBox is InferenceBoxesLength bytes rather
        // than a 4-byte integer.
        InferenceBoundingBox,
        // Not a chunk itself: it sizes FrameInfo::chunkEnabled and makes ChunkSelector's range 0
        // to Count - 1 = 10.
        Count
    };

    // Device events, by EventSelector value.
    enum class Event : uint32_t { ExposureEnd, Count };
    // The id an ExposureEnd event carries (and EventExposureEnd reads).
    constexpr uint64_t ExposureEndEventId = 0x9001;

    // Stored as 0, 1 and 2 in the AcquisitionMode register, whose range row caps it at MultiFrame
    // = 2.
    enum class AcquisitionMode : uint32_t { Continuous, SingleFrame, MultiFrame };
    // Has no row in RegisterRanges.
    enum class TriggerSource : uint32_t { Software, Line0 };
    // Written to FileOperationSelector; SimulatedFiles::Execute switches on these five values. It
    // has no row in RegisterRanges.
    enum class FileOperation : uint32_t { Open, Close, Read, Write, Delete };
    // In SimulatedFiles, Write refuses reads and Read refuses writes, while ReadWrite allows both.
    // Opening with Write truncates the file.
    enum class FileOpenMode : uint32_t { Read, Write, ReadWrite };
    // Count = 3 is not a set; it bounds UserSetSelector and UserSetDefault to 0..2.
    enum class UserSet : uint32_t { Default, UserSet1, UserSet2, Count };
    // Sum = 0 and Average = 1, the two values the BinningHorizontalMode and BinningVerticalMode
    // rows allow.
    enum class BinningMode : uint32_t { Sum, Average };
    // Increment = 1 is the TestPattern row's maximum, so a new pattern must come before any value
    // the range should exclude.
    enum class TestPattern : uint32_t { Off, Increment };
    // The CounterEventSource row allows 0..1, that is, Off or ExposureEnd.
    enum class CounterEventSource : uint32_t { Off, ExposureEnd };

    // The values the camera accepts in its numeric registers, checked on every write; the
    // description gives its features the same bounds (CameraXml.cpp writes `{Gain.Min}` and
    // `{Gain.Max}` from these rows). Width and height must also fit the readout beside their
    // offsets, a rule of its own.
    struct RegisterRange
    {
        // Integer rows describe 4-byte registers and Float rows describe 8-byte doubles, following
        // the register map's size rule.
        enum Kind { Integer, Float };
        // The feature name the description uses to write bounds, as in {Gain.Min}.
        std::string_view name;
        uint64_t address;
        Kind kind;
        // Kept as doubles even for Integer rows; a double holds every 32-bit integer exactly, so
        // UINT32_MAX survives.
        double min, max;
    };

    // Width and Height have only a lower bound of 16 here; their upper limit comes from the
    // separate readout-and-offset rule. CounterSelector's 0..0 allows only Counter0, and every
    // address appears in at most one row.
    inline constexpr RegisterRange RegisterRanges[] = {
        {"Width", Reg::Width, RegisterRange::Integer, 16, UINT32_MAX},
        {"Height", Reg::Height, RegisterRange::Integer, 16, UINT32_MAX},
        {"BinningHorizontal", Reg::BinningHorizontal, RegisterRange::Integer, 1, 4},
        {"BinningVertical", Reg::BinningVertical, RegisterRange::Integer, 1, 4},
        {"DecimationHorizontal", Reg::DecimationHorizontal, RegisterRange::Integer, 1, 4},
        {"DecimationVertical", Reg::DecimationVertical, RegisterRange::Integer, 1, 4},
        {"ReverseX", Reg::ReverseX, RegisterRange::Integer, 0, 1},
        {"ReverseY", Reg::ReverseY, RegisterRange::Integer, 0, 1},
        {"BinningHorizontalMode", Reg::BinningHorizontalMode, RegisterRange::Integer, 0, 1},
        {"BinningVerticalMode", Reg::BinningVerticalMode, RegisterRange::Integer, 0, 1},
        {"TestPattern", Reg::TestPattern, RegisterRange::Integer, 0, static_cast<uint32_t>(TestPattern::Increment)},
        {"CounterSelector", Reg::CounterSelector, RegisterRange::Integer, 0, 0},
        {"CounterEventSource", Reg::CounterEventSource, RegisterRange::Integer, 0,
         static_cast<uint32_t>(CounterEventSource::ExposureEnd)},
        {"AcquisitionMode", Reg::AcquisitionMode, RegisterRange::Integer, 0,
         static_cast<uint32_t>(AcquisitionMode::MultiFrame)},
        {"AcquisitionFrameCount", Reg::AcquisitionFrameCount, RegisterRange::Integer, 1, 65535},
        {"AcquisitionFrameRate", Reg::AcquisitionFrameRate, RegisterRange::Float, 0.1, 1e5},
        {"ExposureTime", Reg::ExposureTime, RegisterRange::Float, 10, 1e7},
        {"Gain", Reg::Gain, RegisterRange::Float, 0, 48},
        {"BlackLevel", Reg::BlackLevel, RegisterRange::Float, 0, 25},
        {"Gamma", Reg::Gamma, RegisterRange::Float, 0.25, 4},
        {"UserSetSelector", Reg::UserSetSelector, RegisterRange::Integer, 0, static_cast<uint32_t>(UserSet::Count) - 1},
        {"UserSetDefault", Reg::UserSetDefault, RegisterRange::Integer, 0, static_cast<uint32_t>(UserSet::Count) - 1},
        {"ChunkSelector", Reg::ChunkSelector, RegisterRange::Integer, 0, static_cast<uint32_t>(Chunk::Count) - 1},
        {"EventSelector", Reg::EventSelector, RegisterRange::Integer, 0, static_cast<uint32_t>(Event::Count) - 1},
    };

    // The PFNC codes of the pixel formats the simulator renders.
    namespace Pfnc
    {
        // Standard PFNC codes: the top byte marks mono (0x01) or colour (0x02), and the next byte
        // is the bits per pixel.
        constexpr uint32_t Mono8 = 0x01080001;
        // 16 bits per pixel for 10 significant bits; Mono10p packs the same data into 10 bits.
        constexpr uint32_t Mono10 = 0x01100003;
        constexpr uint32_t Mono12 = 0x01100005;
        constexpr uint32_t Mono16 = 0x01100007;
        constexpr uint32_t BayerGR8 = 0x01080008;
        constexpr uint32_t BayerRG8 = 0x01080009;
        constexpr uint32_t BayerGB8 = 0x0108000A;
        constexpr uint32_t BayerBG8 = 0x0108000B;
        // 0x18 = 24 bits per pixel, one byte for each of three channels; BGR8 differs only in
        // channel order.
        constexpr uint32_t RGB8 = 0x02180014;
        constexpr uint32_t BGR8 = 0x02180015;
        // Packed: 0x0A = 10 bits per pixel, so pixels straddle byte boundaries, unlike Mono10.
        constexpr uint32_t Mono10p = 0x010A0046;
        constexpr uint32_t Mono12p = 0x010C0047;
        // 0x10 = 16 bits per pixel on average, with luma per pixel and chroma shared by each pixel
        // pair in Y U Y V order.
        constexpr uint32_t YUV422_8 = 0x02100032; // YUYV
    }
}
