/*
 * Simulates a camera's register space as one zero-initialised byte vector of Reg::End bytes,
 * guarded by a single mutex. Host writes pass through Validate (read-only, stream-locked and value
 * rules), are copied in, then Apply runs any command the address names and UpdateDerived
 * recomputes the dependent registers. StartAcquisition lazily spawns a generator thread that waits
 * for a run, paces frames by the frame period or by pending triggers, and snapshots the registers
 * into a FrameInfo. It then releases the lock to render and hand the frame to the sink, and
 * relocks to record chunk values. SetFrameSink is what stops the run and joins that thread, and
 * the destructor relies on it.
 */
#include "sdk/sim/internal/SimulatedCamera.h"

#include "sdk/sim/internal/InferenceBoxes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include <pthread.h>

namespace Tavrin::Sim
{
    namespace
    {
        using Clock = std::chrono::steady_clock;

        // A byte span of the register space: the start address and the length in bytes.
        struct Range
        {
            uint64_t address;
            uint32_t size;
        };

        // What a user set keeps.
        constexpr Range PersistentRanges[] = {
            {Reg::Width, 20},                        // Width, Height, OffsetX, OffsetY, PixelFormat
            {Reg::ReverseX, Reg::TestPattern + 4 - Reg::ReverseX}, // mirroring, binning, decimation, test pattern
            {Reg::AcquisitionMode, 4},
            {Reg::AcquisitionFrameCount, 8},         // count, rate enable
            {Reg::AcquisitionFrameRate, 8},
            {Reg::ExposureTime, 8},
            {Reg::Gain, 8},
            {Reg::BlackLevel, 16},                   // black level, gamma
            {Reg::CounterEventSource, 4},
            {Reg::TriggerMode, 8},                   // mode, source
            {Reg::TriggerActivation, 4},
            {Reg::ChunkModeActive, 4},
            {Reg::ChunkEnableBase, 4 * static_cast<uint32_t>(Chunk::Count)},
        };

        // Registers no host may write.
        constexpr Range ReadOnlyRanges[] = {
            {Reg::DeviceVendorName, Reg::DeviceUserID - Reg::DeviceVendorName},
            {Reg::DeviceManufacturerInfo, Reg::StringLength},
            {Reg::SensorWidth, 16},                  // SensorWidth .. HeightMax
            {Reg::PayloadSize, 4},
            {Reg::OffsetXMax, 8},                    // OffsetXMax, OffsetYMax
            {Reg::Timestamp, 8},
            {Reg::CounterValueAtReset, 4},
            {Reg::AcquisitionStatus, 4},
            {Reg::AcquisitionResultingFrameRate, 8},
            {Reg::DeviceTemperature, 8},
            {Reg::ChunkFrameID, Reg::ChunkInferenceBoundingBox + Reg::InferenceBoxesLength - Reg::ChunkFrameID},
            {Reg::TimestampLatchValue, 8},
            {Reg::FileOperationResult, 12},          // result, status, size
            {Reg::EventExposureEndTimestamp, 16},    // event data: time stamp, frame id
        };

        // Image-format registers: refused while frames are produced.
        constexpr Range StreamLockedRanges[] = {
            {Reg::Width, 20},
            {Reg::BinningHorizontal, 16},            // binning and decimation
            {Reg::ChunkModeActive, 4},
            {Reg::ChunkEnableBase, 4 * static_cast<uint32_t>(Chunk::Count)},
        };

        bool Overlaps(const Range& range, uint64_t address, uint32_t size)
        {
            // Half-open overlap test. For the range {Reg::Width, 20}, which covers Width up to
            // PixelFormat, a 4-byte write at PixelFormat overlaps and a write at PayloadSize
            // (Width + 20) does not.
            return address < range.address + range.size && range.address < address + size;
        }

        // The version a firmware image installs: the text its payload starts with, up to a NUL
        // within the first StringLength bytes. The image is TavUpdate's firmware file (the 8
        // bytes "TAVRINFW", format 1, payload length, CRC-32), which the updater has checked;
        // anything else installs nothing.
        std::string FirmwareVersionOf(const std::vector<uint8_t>& image)
        {
            // The header is 20 bytes: the 8-byte tag, the format at 8, the payload length at 12
            // and 4 more bytes that this function does not inspect. Requiring more than 20 bytes
            // means the payload is never empty.
            constexpr size_t kHeader = 20;
            if (image.size() <= kHeader || std::memcmp(image.data(), "TAVRINFW", 8) != 0)
                return {};
            uint32_t format, length;
            std::memcpy(&format, &image[8], 4);
            std::memcpy(&length, &image[12], 4);
            // The declared length must equal the real payload size exactly, so a truncated or
            // padded image installs nothing.
            if (format != 1 || length != image.size() - kHeader)
                return {};
            const auto* payload = reinterpret_cast<const char*>(&image[kHeader]);
            // The search for the NUL is bounded by both the payload length and StringLength, so it
            // never reads past the image.
            const size_t end = strnlen(payload, std::min<size_t>(length, Reg::StringLength));
            // end == StringLength means no NUL within the first 32 bytes, and end == length means
            // the payload ran out before any NUL. Both are rejected, as are empty text and any
            // space or control character; a payload starting "2.5.0\0" yields "2.5.0".
            if (end == 0 || end == Reg::StringLength || end == length ||
                !std::all_of(payload, payload + end, [](char c) { return c > ' ' && c < 127; }))
                return {};
            return std::string(payload, end);
        }

        template <size_t N>
        bool OverlapsAny(const Range (&ranges)[N], uint64_t address, uint32_t size)
        {
            // True when the access touches any byte of any listed range, even if it only partly
            // overlaps one.
            return std::any_of(std::begin(ranges), std::end(ranges),
                               [&](const Range& r) { return Overlaps(r, address, size); });
        }
    }

    // The vector starts as Reg::End zero bytes, so every register not set below reads as 0 until
    // written.
    SimulatedCamera::SimulatedCamera(std::string serialNumber)
        : m_serialNumber(std::move(serialNumber)), m_registers(Reg::End, 0)
    {
        SetString(Reg::DeviceVendorName, "Tavrin");
        SetString(Reg::DeviceModelName, "Tavrin Simulated Camera");
        SetString(Reg::DeviceSerialNumber, m_serialNumber);
        SetString(Reg::DeviceVersion, "2.4.0.144");
        SetString(Reg::DeviceFirmwareVersion, "2.4.0.144");
        SetString(Reg::DeviceManufacturerInfo, "Simulated in software");
        Set32(Reg::SensorWidth, SensorWidth);
        Set32(Reg::SensorHeight, SensorHeight);
        Set32(Reg::Width, SensorWidth);
        Set32(Reg::Height, SensorHeight);
        Set32(Reg::PixelFormat, Pfnc::Mono8);
        // The strides divide the sensor size in ReadoutWidth and ReadoutHeight, so these factors
        // must start at 1 rather than the zero fill.
        for (uint64_t factor : {Reg::BinningHorizontal, Reg::BinningVertical, Reg::DecimationHorizontal, Reg::DecimationVertical})
            Set32(factor, 1);
        Set32(Reg::BinningHorizontalMode, static_cast<uint32_t>(BinningMode::Average));
        Set32(Reg::BinningVerticalMode, static_cast<uint32_t>(BinningMode::Average));
        SetDouble(Reg::Gamma, 1.0);
        Set32(Reg::AcquisitionMode, static_cast<uint32_t>(AcquisitionMode::Continuous));
        Set32(Reg::AcquisitionFrameCount, 10);
        SetDouble(Reg::AcquisitionFrameRate, 30.0);
        SetDouble(Reg::ExposureTime, 5000.0);
        SetDouble(Reg::Gain, 0.0);
        for (uint32_t chunk = 0; chunk < static_cast<uint32_t>(Chunk::Count); ++chunk)
            Set32(Reg::ChunkEnableBase + 4 * chunk, 1);
        // The derived registers are filled in before the user sets are copied, so each set,
        // Default included, starts as a complete and consistent register image.
        UpdateDerived();
        m_userSets.fill(m_registers);
        // Device time stamps count from here; TimestampReset moves this base again.
        m_timestampBaseNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    }

    // Stops any run and joins the generator thread before the members it uses are destroyed.
    SimulatedCamera::~SimulatedCamera() { SetFrameSink(nullptr); }

    // memcpy reads the bytes without alignment or aliasing concerns. There is no bounds check, so
    // callers must pass an address at least 4 bytes below Reg::End.
    uint32_t SimulatedCamera::Get32(uint64_t address) const
    {
        uint32_t value;
        std::memcpy(&value, &m_registers[address], 4);
        return value;
    }

    void SimulatedCamera::Set32(uint64_t address, uint32_t value) { std::memcpy(&m_registers[address], &value, 4); }

    double SimulatedCamera::GetDouble(uint64_t address) const
    {
        double value;
        std::memcpy(&value, &m_registers[address], 8);
        return value;
    }

    void SimulatedCamera::SetDouble(uint64_t address, double value) { std::memcpy(&m_registers[address], &value, 8); }

    void SimulatedCamera::SetString(uint64_t address, const std::string& value)
    {
        std::memset(&m_registers[address], 0, Reg::StringLength);
        // At most StringLength - 1 bytes are copied into the cleared field, so the 32-byte field
        // always keeps a terminating NUL; longer text is cut.
        std::memcpy(&m_registers[address], value.data(), std::min<size_t>(value.size(), Reg::StringLength - 1));
    }

    uint64_t SimulatedCamera::NowNs() const
    {
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        // Nanoseconds since the base set in the constructor or by the last TimestampReset.
        return static_cast<uint64_t>(now - m_timestampBaseNs);
    }

    double SimulatedCamera::ResultingFrameRate() const
    {
        // The sensor cannot start a frame before the last exposure ended.
        double rate = 1e6 / GetDouble(Reg::ExposureTime);
        if (Get32(Reg::AcquisitionFrameRateEnable) != 0)
            rate = std::min(rate, GetDouble(Reg::AcquisitionFrameRate));
        return rate;
    }

    // Each output pixel spans binning × decimation sensor pixels, so the readout size is the
    // sensor size divided by this, rounded down.
    uint32_t SimulatedCamera::StrideX() const { return Get32(Reg::BinningHorizontal) * Get32(Reg::DecimationHorizontal); }
    uint32_t SimulatedCamera::StrideY() const { return Get32(Reg::BinningVertical) * Get32(Reg::DecimationVertical); }
    uint32_t SimulatedCamera::ReadoutWidth() const { return SensorWidth / StrideX(); }
    uint32_t SimulatedCamera::ReadoutHeight() const { return SensorHeight / StrideY(); }

    void SimulatedCamera::RescaleRegion(uint32_t oldStrideX, uint32_t oldStrideY)
    {
        // The region keeps its place on the sensor, in the new (coarser or finer) pixels, on
        // the increments the description gives (8 across, 2 down) and inside the readout.
        auto rescale = [&](uint64_t size, uint64_t offset, uint32_t oldStride, uint32_t stride, uint32_t readout, uint32_t inc) {
            // The size is rescaled by old stride / new stride and rounded down to the increment,
            // with a floor of 16 and a ceiling of the readout rounded down. Going from stride 1 to
            // 2 with a readout of 960 and an increment of 8, a width of 1920 becomes 960.
            const uint32_t newSize = std::clamp<uint32_t>(Get32(size) * oldStride / stride / inc * inc, 16, readout / inc * inc);
            // The offset is scaled the same way, then limited so the region still fits: offset 100
            // at stride 1 becomes 50, then 48 on the increment of 8.
            const uint32_t newOffset = std::min<uint32_t>(Get32(offset) * oldStride / stride / inc * inc, (readout - newSize) / inc * inc);
            Set32(size, newSize);
            Set32(offset, newOffset);
        };
        rescale(Reg::Width, Reg::OffsetX, oldStrideX, StrideX(), ReadoutWidth(), 8);
        rescale(Reg::Height, Reg::OffsetY, oldStrideY, StrideY(), ReadoutHeight(), 2);
    }

    // Each maximum depends on the other axis register: WidthMax on OffsetX, OffsetXMax on Width.
    // It also publishes the payload size, resulting rate, streaming status and the selected file's
    // size, so it must run after every register change.
    void SimulatedCamera::UpdateDerived()
    {
        Set32(Reg::WidthMax, ReadoutWidth() - Get32(Reg::OffsetX));
        Set32(Reg::HeightMax, ReadoutHeight() - Get32(Reg::OffsetY));
        Set32(Reg::OffsetXMax, ReadoutWidth() - Get32(Reg::Width));
        Set32(Reg::OffsetYMax, ReadoutHeight() - Get32(Reg::Height));
        Set32(Reg::PayloadSize, static_cast<uint32_t>(ImageSize(Get32(Reg::Width), Get32(Reg::Height), Get32(Reg::PixelFormat))));
        SetDouble(Reg::AcquisitionResultingFrameRate, ResultingFrameRate());
        Set32(Reg::AcquisitionStatus, m_acquiring ? 1 : 0);
        Set32(Reg::FileSize, m_files.Size(Get32(Reg::FileSelector)));
    }

    bool SimulatedCamera::Read(uint64_t address, uint32_t size, void* buffer, std::string& error)
    {
        // The address is compared first, so End - address cannot wrap. For example, 4 bytes at End
        // - 4 pass and 8 bytes there fail.
        if (address > Reg::End || size > Reg::End - address)
        {
            error = "address out of the register space";
            return false;
        }
        std::lock_guard lock(m_mutex);
        // The sensor warms while it streams.
        SetDouble(Reg::DeviceTemperature, m_acquiring ? 41.5 : 36.0);
        const uint64_t now = NowNs();
        std::memcpy(&m_registers[Reg::Timestamp], &now, 8);
        std::memcpy(buffer, &m_registers[address], size);
        return true;
    }

    // Runs under the caller's lock. It returns false with a message through the comma expressions,
    // and Write copies nothing in that case.
    bool SimulatedCamera::Validate(uint64_t address, uint32_t size, const void* buffer, std::string& error) const
    {
        if (address > Reg::End || size > Reg::End - address)
            return error = "address out of the register space", false;
        if (OverlapsAny(ReadOnlyRanges, address, size))
            return error = "register is read-only", false;
        // Format registers are refused only while m_acquiring is set. A finished single- or
        // multi-frame run clears it, which unlocks them.
        if (m_acquiring && OverlapsAny(StreamLockedRanges, address, size))
            return error = "the image format is locked while the camera acquires", false;

        auto value32 = [&] {
            uint32_t v = 0;
            // Shorter writes fill only the first bytes of a zeroed value, so a 2-byte write is
            // checked as a 32-bit number.
            std::memcpy(&v, buffer, std::min<uint32_t>(size, 4));
            return v;
        };
        auto valueDouble = [&] {
            double v = 0;
            std::memcpy(&v, buffer, std::min<uint32_t>(size, 8));
            return v;
        };
        auto outOfRange = [&] { return error = "value out of range", false; };

        // Limits are looked up by exact start address only; a write beginning inside a register is
        // not range-checked here.
        const auto range = std::find_if(std::begin(RegisterRanges), std::end(RegisterRanges),
                                        [&](const RegisterRange& r) { return r.address == address; });
        if (range != std::end(RegisterRanges))
        {
            const double value = range->kind == RegisterRange::Float ? valueDouble() : value32();
            if (!(value >= range->min && value <= range->max))  // NaN too
                return outOfRange();
        }
        // The rules that are not ranges.
        switch (address)
        {
        case Reg::Width:
            // Width plus the current OffsetX must fit the readout: with a readout of 1920 and
            // OffsetX 64, Width may be at most 1856.
            if (value32() > ReadoutWidth() - Get32(Reg::OffsetX)) return outOfRange();
            break;
        case Reg::Height:
            if (value32() > ReadoutHeight() - Get32(Reg::OffsetY)) return outOfRange();
            break;
        case Reg::OffsetX:
            if (value32() > ReadoutWidth() - Get32(Reg::Width)) return outOfRange();
            break;
        case Reg::OffsetY:
            if (value32() > ReadoutHeight() - Get32(Reg::Height)) return outOfRange();
            break;
        case Reg::PixelFormat:
            // ImageSize returns 0 for any format the renderer does not draw, so a small probe
            // geometry is enough to test support.
            if (ImageSize(16, 16, value32()) == 0) return error = "pixel format not supported", false;
            break;
        case Reg::UserSetSave:
            if (Get32(Reg::UserSetSelector) == static_cast<uint32_t>(UserSet::Default))
                return error = "the Default user set cannot be overwritten", false;
            break;
        case Reg::UserSetLoad:
            if (m_acquiring) return error = "user sets cannot be loaded while the camera acquires", false;
            break;
        default:
            break;
        }
        return true;
    }

    bool SimulatedCamera::Write(uint64_t address, uint32_t size, const void* buffer, std::string& error)
    {
        // The lock is taken before validation, so the checks and the copy see the same register
        // state.
        std::lock_guard lock(m_mutex);
        if (!Validate(address, size, buffer, error))
            return false;
        // The strides are captured before the copy, because RescaleRegion needs the old values to
        // convert the region to the new pixel size.
        const uint32_t strideX = StrideX(), strideY = StrideY();
        std::memcpy(&m_registers[address], buffer, size);
        if (address >= Reg::BinningHorizontal && address <= Reg::DecimationVertical)
            RescaleRegion(strideX, strideY);
        // Apply runs before UpdateDerived, so status changes from start or stop and the file size
        // after a file operation appear in the derived registers.
        Apply(address);
        UpdateDerived();
        return true;
    }

    void SimulatedCamera::Apply(uint64_t address)
    {
        switch (address)
        {
        case Reg::AcquisitionStart: StartAcquisition(); break;
        case Reg::AcquisitionStop: StopAcquisition(); break;
        case Reg::TriggerSoftware:
            // A software trigger counts only while acquiring in trigger mode 1 with the Software
            // source. Otherwise it is dropped, though the write still succeeds.
            if (m_acquiring && Get32(Reg::TriggerMode) == 1 &&
                Get32(Reg::TriggerSource) == static_cast<uint32_t>(TriggerSource::Software))
            {
                ++m_pendingTriggers;
                m_wake.notify_all();
            }
            break;
        case Reg::UserSetSave: SaveUserSet(Get32(Reg::UserSetSelector)); break;
        case Reg::UserSetLoad: LoadUserSet(Get32(Reg::UserSetSelector)); break;
        case Reg::TimestampLatch:
        {
            const uint64_t now = NowNs();
            std::memcpy(&m_registers[Reg::TimestampLatchValue], &now, 8);
            break;
        }
        case Reg::TimestampReset:
            m_timestampBaseNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            break;
        case Reg::FileOperationExecute: ExecuteFileOperation(); break;
        case Reg::CounterReset:
            // The count is kept in CounterValueAtReset before it is cleared.
            Set32(Reg::CounterValueAtReset, Get32(Reg::CounterValue));
            Set32(Reg::CounterValue, 0);
            break;
        case Reg::AcquisitionFrameRate:
        case Reg::AcquisitionFrameRateEnable:
        case Reg::ExposureTime: m_wake.notify_all(); break; // the generator re-reads its period
        default: break;
        }
        // Commands read back as done.
        for (uint64_t command : {Reg::AcquisitionStart, Reg::AcquisitionStop, Reg::TriggerSoftware, Reg::UserSetSave,
                                 Reg::UserSetLoad, Reg::TimestampLatch, Reg::TimestampReset, Reg::FileOperationExecute,
                                 Reg::CounterReset})
            if (address == command)
                Set32(command, 0);
    }

    // Only PersistentRanges are copied, so identity, status, chunk data and file registers are
    // untouched by saving or loading.
    void SimulatedCamera::SaveUserSet(uint32_t set)
    {
        for (const Range& r : PersistentRanges)
            std::memcpy(&m_userSets[set][r.address], &m_registers[r.address], r.size);
    }

    // No rescale happens here; Write calls UpdateDerived after Apply, which recomputes the maxima
    // and payload for the loaded format.
    void SimulatedCamera::LoadUserSet(uint32_t set)
    {
        for (const Range& r : PersistentRanges)
            std::memcpy(&m_registers[r.address], &m_userSets[set][r.address], r.size);
    }

    void SimulatedCamera::ExecuteFileOperation()
    {
        const auto operation = static_cast<FileOperation>(Get32(Reg::FileOperationSelector));
        const auto mode = static_cast<FileOpenMode>(Get32(Reg::FileOpenMode));
        // File data is exchanged through the FileAccessBuffer register bytes, so the host reads
        // and writes file contents with ordinary register accesses.
        std::span<uint8_t> buffer(&m_registers[Reg::FileAccessBuffer], Reg::FileAccessBufferLength);
        const auto result = m_files.Execute(Get32(Reg::FileSelector), operation, mode, Get32(Reg::FileAccessOffset),
                                            Get32(Reg::FileAccessLength), buffer);
        Set32(Reg::FileOperationResult, result.transferred);
        // Status 0 means success and 1 means failure. The result holds the byte count the file
        // store reports as transferred.
        Set32(Reg::FileOperationStatus, result.success ? 0 : 1);
        // Closing the firmware file installs what it holds, as a camera does after an update.
        constexpr uint32_t kFirmwareFile = 0;
        // A successful Close of file 0 whose contents pass FirmwareVersionOf replaces the firmware
        // version string; a rejected image leaves the old version in place.
        if (result.success && operation == FileOperation::Close && Get32(Reg::FileSelector) == kFirmwareFile)
            if (const auto* contents = m_files.Contents(kFirmwareFile))
                if (auto version = FirmwareVersionOf(*contents); !version.empty())
                    SetString(Reg::DeviceFirmwareVersion, version);
    }

    // Returns a copy made under the lock, so the caller may keep it while the host keeps writing
    // the file.
    std::vector<uint8_t> SimulatedCamera::FileContents(uint32_t file) const
    {
        std::lock_guard lock(m_mutex);
        const auto* contents = m_files.Contents(file);
        return contents ? *contents : std::vector<uint8_t>{};
    }

    bool SimulatedCamera::IsAcquiring() const
    {
        std::lock_guard lock(m_mutex);
        return m_acquiring;
    }

    uint32_t SimulatedCamera::PayloadSize() const
    {
        std::lock_guard lock(m_mutex);
        return Get32(Reg::PayloadSize);
    }

    // A second start while running is ignored. A fresh start clears pending triggers and restarts
    // frame ids at 0.
    void SimulatedCamera::StartAcquisition()
    {
        if (m_acquiring)
            return;
        m_acquiring = true;
        m_pendingTriggers = 0;
        m_nextFrameId = 0;
        // Bumping the run id makes running() false for any Generate loop left over from an earlier
        // run.
        ++m_runId;
        // The thread is created only when none is held. SetFrameSink takes the thread away, so the
        // next start after a sink change spawns a new one with the current generation.
        if (!m_generator.joinable())
            m_generator = std::thread(&SimulatedCamera::GenerateRuns, this, m_generation);
        m_wake.notify_all();
    }

    void SimulatedCamera::StopAcquisition()
    {
        m_acquiring = false;
        // The new run id and the wake-up let the generator leave a trigger wait or a frame-period
        // wait at once.
        ++m_runId;
        m_wake.notify_all();
    }

    void SimulatedCamera::SetFrameSink(FrameSink* sink)
    {
        std::thread generator;
        {
            std::lock_guard lock(m_mutex);
            // Changing the sink always ends the current acquisition, and UpdateDerived then shows
            // AcquisitionStatus as 0.
            StopAcquisition();
            UpdateDerived();
            // A new generation makes GenerateRuns return the next time it checks.
            ++m_generation;
            generator = std::move(m_generator);
        }
        // The only place that waits for the generator: callers hold none of the locks that
        // a frame callback may take.
        if (generator.joinable())
        {
            // A thread cannot join itself, so when the sink is changed from inside a frame
            // callback the thread is detached and leaves its loop by itself once it relocks.
            if (generator.get_id() == std::this_thread::get_id())
                generator.detach(); // detached from a frame callback: the thread ends by itself
            else
                generator.join();
        }
        std::lock_guard lock(m_mutex);
        // The sink is set only after the old generator has been joined or detached.
        m_sink = sink;
    }

    void SimulatedCamera::FireTrigger()
    {
        std::lock_guard lock(m_mutex);
        // Unlike the TriggerSoftware register, this checks only the trigger mode, not
        // TriggerSource.
        if (m_acquiring && Get32(Reg::TriggerMode) == 1)
        {
            ++m_pendingTriggers;
            m_wake.notify_all();
        }
    }

    // Takes every frame setting while the lock is held. Rendering then uses a consistent copy even
    // if the host changes registers while the lock is released.
    FrameInfo SimulatedCamera::Snapshot(uint64_t frameId) const
    {
        FrameInfo frame;
        frame.frameId = frameId;
        frame.timestampNs = NowNs();
        frame.width = Get32(Reg::Width);
        frame.height = Get32(Reg::Height);
        frame.offsetX = Get32(Reg::OffsetX);
        frame.offsetY = Get32(Reg::OffsetY);
        frame.pixelFormat = Get32(Reg::PixelFormat);
        frame.payloadSize = Get32(Reg::PayloadSize);
        frame.exposureTime = GetDouble(Reg::ExposureTime);
        frame.gain = GetDouble(Reg::Gain);
        frame.blackLevel = GetDouble(Reg::BlackLevel);
        frame.gamma = GetDouble(Reg::Gamma);
        frame.sensorWidth = ReadoutWidth();
        frame.sensorHeight = ReadoutHeight();
        frame.binningHorizontal = Get32(Reg::BinningHorizontal);
        frame.binningVertical = Get32(Reg::BinningVertical);
        frame.decimationHorizontal = Get32(Reg::DecimationHorizontal);
        frame.decimationVertical = Get32(Reg::DecimationVertical);
        frame.binningHorizontalSum = Get32(Reg::BinningHorizontalMode) == static_cast<uint32_t>(BinningMode::Sum);
        frame.binningVerticalSum = Get32(Reg::BinningVerticalMode) == static_cast<uint32_t>(BinningMode::Sum);
        frame.reverseX = Get32(Reg::ReverseX) != 0;
        frame.reverseY = Get32(Reg::ReverseY) != 0;
        frame.testPattern = static_cast<TestPattern>(Get32(Reg::TestPattern));
        frame.chunkModeActive = Get32(Reg::ChunkModeActive) != 0;
        for (size_t chunk = 0; chunk < frame.chunkEnabled.size(); ++chunk)
            frame.chunkEnabled[chunk] = Get32(Reg::ChunkEnableBase + 4 * chunk) != 0;
        return frame;
    }

    void SimulatedCamera::GenerateRuns(uint64_t generation)
    {
        // Image events and log records from frame callbacks carry this name.
        pthread_setname_np(pthread_self(), "tavrin-sim");
        std::unique_lock lock(m_mutex);
        while (true)
        {
            // One thread serves every run of its generation. After a run ends, it waits here for
            // the next start or for retirement.
            m_wake.wait(lock, [&] { return m_generation != generation || m_acquiring; });
            if (m_generation != generation)
                return;
            Generate(lock, m_runId, generation);
        }
    }

    // One run's frame loop, whole: waiting for a trigger or the frame period, rendering and
    // handing the frame on all read and release the same lock and run state, which pieces would
    // have to pass among themselves.
    void SimulatedCamera::Generate(std::unique_lock<std::mutex>& lock, uint64_t runId, uint64_t generation)
    {
        // Any stop, new run or new generation ends this loop on its next check.
        auto running = [&] { return m_acquiring && m_runId == runId && m_generation == generation; };
        // The mode and frame count are read once, so changing them during a run affects only the
        // next run.
        const auto mode = static_cast<AcquisitionMode>(Get32(Reg::AcquisitionMode));
        // Continuous mode uses the largest uint64_t, which the per-frame decrement never reaches
        // in practice.
        uint64_t framesLeft = mode == AcquisitionMode::SingleFrame  ? 1
                              : mode == AcquisitionMode::MultiFrame ? Get32(Reg::AcquisitionFrameCount)
                                                                    : std::numeric_limits<uint64_t>::max();
        auto due = Clock::now();
        while (running() && framesLeft > 0)
        {
            if (Get32(Reg::TriggerMode) == 1)
            {
                // Wakes on a trigger, on a stop or when trigger mode is turned off, so a run in
                // trigger mode does not wait forever once the mode changes.
                m_wake.wait(lock, [&] { return !running() || m_pendingTriggers > 0 || Get32(Reg::TriggerMode) != 1; });
                if (!running())
                    break;
                if (m_pendingTriggers > 0)
                    --m_pendingTriggers;
                else
                    continue; // trigger mode switched off: free-run from now on
                // The period schedule restarts from the trigger time, so a switch to free-run
                // paces frames from the last triggered frame.
                due = Clock::now();
            }
            else
            {
                // At 30 fps the period is about 33.3 ms. The rate is read again for each frame, so
                // new settings apply from the next period.
                const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / ResultingFrameRate()));
                due += period;
                const auto now = Clock::now();
                // If the schedule is more than one period behind, it restarts from now instead of
                // producing back-to-back frames.
                if (due < now - period)
                    due = now; // fell behind (the consumer was slow): do not burst to catch up
                // The wait returns true only when the run has stopped; a timeout means the frame
                // is due.
                if (m_wake.wait_until(lock, due, [&] { return !running(); }))
                    break;
            }

            // Frame ids restart at 0 with each AcquisitionStart.
            FrameInfo frame = Snapshot(m_nextFrameId++);
            if (Get32(Reg::CounterEventSource) == static_cast<uint32_t>(CounterEventSource::ExposureEnd))
                Set32(Reg::CounterValue, Get32(Reg::CounterValue) + 1);
            frame.counterValue = Get32(Reg::CounterValue);
            // The sink and the event data are captured while locked, so the callbacks below use
            // values belonging to this frame.
            FrameSink* sink = m_sink;
            const bool exposureEndEvent = Get32(Reg::EventNotificationBase + 4 * static_cast<uint32_t>(Event::ExposureEnd)) != 0;
            if (exposureEndEvent)
            {
                // The event registers are written before unlocking, so a DeviceEvent callback that
                // reads them sees this frame's time stamp and id.
                std::memcpy(&m_registers[Reg::EventExposureEndTimestamp], &frame.timestampNs, 8);
                std::memcpy(&m_registers[Reg::EventExposureEndFrameID], &frame.frameId, 8);
            }
            if (--framesLeft == 0)
            {
                // A single- or multi-frame acquisition ends with its last frame, before the
                // host sees it: an AcquisitionStart sent on its arrival starts a new one.
                m_acquiring = false;
                UpdateDerived();
            }
            // Unlocked: the sink's callbacks may read or write registers.
            lock.unlock();
            if (sink)
            {
                // The exposure has ended; the frame is read out after.
                if (exposureEndEvent)
                    sink->DeviceEvent(ExposureEndEventId, "EventExposureEnd");
                // With no buffer available, the frame is reported lost and nothing is rendered.
                if (uint8_t* buffer = sink->AcquireBuffer(frame.payloadSize))
                {
                    m_renderer.Render(frame, buffer);
                    sink->DeliverBuffer(frame);
                }
                else
                    sink->FrameLost();
            }
            // After relocking, the loop condition checks running() again, so a stop or sink change
            // made in a callback ends the run after this frame.
            lock.lock();

            // Chunk registers are updated only after the callbacks return, so during delivery they
            // still hold the previous frame's values.
            std::memcpy(&m_registers[Reg::ChunkFrameID], &frame.frameId, 8);
            std::memcpy(&m_registers[Reg::ChunkTimestamp], &frame.timestampNs, 8);
            SetDouble(Reg::ChunkExposureTime, frame.exposureTime);
            SetDouble(Reg::ChunkGain, frame.gain);
            Set32(Reg::ChunkWidth, frame.width);
            Set32(Reg::ChunkHeight, frame.height);
            Set32(Reg::ChunkOffsetX, frame.offsetX);
            Set32(Reg::ChunkOffsetY, frame.offsetY);
            Set32(Reg::ChunkPixelFormat, frame.pixelFormat);
            Set32(Reg::ChunkCounterValue, frame.counterValue);
            // The encoded boxes are copied into the chunk bounding-box area, within the read-only
            // span that starts at ChunkFrameID.
            const auto boxes = EncodeInferenceBoxes(frame);
            std::memcpy(&m_registers[Reg::ChunkInferenceBoundingBox], boxes.data(), boxes.size());
        }
    }
}
