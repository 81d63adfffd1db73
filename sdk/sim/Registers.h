// The register map of the simulated camera: what its GenICam description points at.
// Every register is little-endian; integers are 4 bytes unless noted, floats are doubles.
#pragma once

#include <cstdint>

namespace Tavrin::Sim::Reg
{
    // identity strings, 32 bytes each
    constexpr uint64_t DeviceVendorName = 0x0000;
    constexpr uint64_t DeviceModelName = 0x0020;
    constexpr uint64_t DeviceSerialNumber = 0x0040;
    constexpr uint64_t DeviceVersion = 0x0060;
    constexpr uint64_t DeviceFirmwareVersion = 0x0080;
    constexpr uint64_t DeviceUserID = 0x00A0;
    constexpr uint64_t DeviceManufacturerInfo = 0x00C0;
    constexpr uint32_t StringLength = 32;

    // image format
    constexpr uint64_t SensorWidth = 0x0100;
    constexpr uint64_t SensorHeight = 0x0104;
    constexpr uint64_t WidthMax = 0x0108;
    constexpr uint64_t HeightMax = 0x010C;
    constexpr uint64_t Width = 0x0110;
    constexpr uint64_t Height = 0x0114;
    constexpr uint64_t OffsetX = 0x0118;
    constexpr uint64_t OffsetY = 0x011C;
    constexpr uint64_t PixelFormat = 0x0120;
    constexpr uint64_t PayloadSize = 0x0124;
    constexpr uint64_t TLParamsLocked = 0x0128;

    // acquisition
    constexpr uint64_t AcquisitionMode = 0x0200;
    constexpr uint64_t AcquisitionStart = 0x0204;
    constexpr uint64_t AcquisitionStop = 0x0208;
    constexpr uint64_t AcquisitionFrameCount = 0x020C;
    constexpr uint64_t AcquisitionFrameRateEnable = 0x0210;
    constexpr uint64_t AcquisitionStatus = 0x0214;
    constexpr uint64_t AcquisitionFrameRate = 0x0218;          // double
    constexpr uint64_t AcquisitionResultingFrameRate = 0x0220; // double
    constexpr uint64_t ExposureTime = 0x0228;                  // double, microseconds
    constexpr uint64_t Gain = 0x0230;                          // double, dB
    constexpr uint64_t DeviceTemperature = 0x0238;             // double, degrees Celsius

    // trigger (FrameStart only)
    constexpr uint64_t TriggerSelector = 0x0300;
    constexpr uint64_t TriggerMode = 0x0304;
    constexpr uint64_t TriggerSource = 0x0308;
    constexpr uint64_t TriggerSoftware = 0x030C;
    constexpr uint64_t TriggerActivation = 0x0310;

    // user sets
    constexpr uint64_t UserSetSelector = 0x0400;
    constexpr uint64_t UserSetLoad = 0x0404;
    constexpr uint64_t UserSetSave = 0x0408;
    constexpr uint64_t UserSetDefault = 0x040C;

    // chunks: the enables are indexed by ChunkSelector; the values are those of the last frame
    constexpr uint64_t ChunkModeActive = 0x0500;
    constexpr uint64_t ChunkSelector = 0x0504;
    constexpr uint64_t ChunkEnableBase = 0x0540;
    constexpr uint64_t ChunkFrameID = 0x0580;      // 8 bytes
    constexpr uint64_t ChunkTimestamp = 0x0588;    // 8 bytes
    constexpr uint64_t ChunkExposureTime = 0x0590; // double
    constexpr uint64_t ChunkGain = 0x0598;         // double
    constexpr uint64_t ChunkWidth = 0x05A0;
    constexpr uint64_t ChunkHeight = 0x05A4;
    constexpr uint64_t ChunkOffsetX = 0x05A8;
    constexpr uint64_t ChunkOffsetY = 0x05AC;
    constexpr uint64_t ChunkPixelFormat = 0x05B0;

    // time stamps
    constexpr uint64_t TimestampLatch = 0x0600;
    constexpr uint64_t TimestampReset = 0x0604;
    constexpr uint64_t TimestampLatchValue = 0x0608; // 8 bytes

    // file access
    constexpr uint64_t EventSelector = 0x0800;
    constexpr uint64_t EventNotificationBase = 0x0840;      // 4 bytes per event
    constexpr uint64_t EventExposureEndTimestamp = 0x0880;  // 8 bytes
    constexpr uint64_t EventExposureEndFrameID = 0x0888;    // 8 bytes

    constexpr uint64_t FileSelector = 0x0700;
    constexpr uint64_t FileOperationSelector = 0x0704;
    constexpr uint64_t FileOperationExecute = 0x0708;
    constexpr uint64_t FileOpenMode = 0x070C;
    constexpr uint64_t FileAccessOffset = 0x0710;
    constexpr uint64_t FileAccessLength = 0x0714;
    constexpr uint64_t FileOperationResult = 0x0718;
    constexpr uint64_t FileOperationStatus = 0x071C;
    constexpr uint64_t FileSize = 0x0720;
    constexpr uint64_t FileAccessBuffer = 0x1000;
    constexpr uint32_t FileAccessBufferLength = 0x1000;

    constexpr uint64_t End = 0x2000;
}

namespace Tavrin::Sim
{
    // Chunk selector entries, in the order of the ChunkEnable registers.
    enum class Chunk : uint32_t
    {
        FrameID,
        Timestamp,
        ExposureTime,
        Gain,
        Width,
        Height,
        OffsetX,
        OffsetY,
        PixelFormat,
        Count
    };

    // Device events, by EventSelector value.
    enum class Event : uint32_t { ExposureEnd, Count };
    // The id an ExposureEnd event carries (and EventExposureEnd reads).
    constexpr uint64_t ExposureEndEventId = 0x9001;

    enum class AcquisitionMode : uint32_t { Continuous, SingleFrame, MultiFrame };
    enum class TriggerSource : uint32_t { Software, Line0 };
    enum class FileOperation : uint32_t { Open, Close, Read, Write, Delete };
    enum class FileOpenMode : uint32_t { Read, Write, ReadWrite };
    enum class UserSet : uint32_t { Default, UserSet1, UserSet2, Count };

    // The PFNC codes of the pixel formats the simulator renders.
    namespace Pfnc
    {
        constexpr uint32_t Mono8 = 0x01080001;
        constexpr uint32_t Mono10 = 0x01100003;
        constexpr uint32_t Mono12 = 0x01100005;
        constexpr uint32_t Mono16 = 0x01100007;
        constexpr uint32_t BayerGR8 = 0x01080008;
        constexpr uint32_t BayerRG8 = 0x01080009;
        constexpr uint32_t BayerGB8 = 0x0108000A;
        constexpr uint32_t BayerBG8 = 0x0108000B;
        constexpr uint32_t RGB8 = 0x02180014;
        constexpr uint32_t BGR8 = 0x02180015;
        constexpr uint32_t Mono10p = 0x010A0046;
        constexpr uint32_t Mono12p = 0x010C0047;
    }
}
