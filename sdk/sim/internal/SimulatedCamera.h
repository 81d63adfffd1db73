// The simulated camera: a register space that behaves like a GenICam camera's, and a frame
// generator thread that honours acquisition modes, frame rate and triggers. Its
// ArvDevice face is SimulatedDevice; frames go to the FrameSink of the stream that owns it.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/sim/internal/FrameSink.h"
#include "sdk/sim/internal/PatternRenderer.h"
#include "sdk/sim/internal/Registers.h"
#include "sdk/sim/internal/SimulatedFiles.h"

namespace Tavrin::Sim
{
    class SimulatedCamera
    {
    public:
        static constexpr uint32_t SensorWidth = 2448;
        static constexpr uint32_t SensorHeight = 2048;

        explicit SimulatedCamera(std::string serialNumber);
        ~SimulatedCamera();
        SimulatedCamera(const SimulatedCamera&) = delete;
        SimulatedCamera& operator=(const SimulatedCamera&) = delete;

        // Register access as the device port sees it; false with a reason when the camera
        // refuses (bad address, read-only register, a value out of range, a locked feature).
        bool Read(uint64_t address, uint32_t size, void* buffer, std::string& error);
        bool Write(uint64_t address, uint32_t size, const void* buffer, std::string& error);

        // Attaches the stream that receives frames; null detaches it after stopping acquisition.
        void SetFrameSink(FrameSink* sink);
        // An action command or hardware trigger: fires the frame trigger whatever its source.
        void FireTrigger();

        const std::string& SerialNumber() const { return m_serialNumber; }
        bool IsAcquiring() const;
        uint32_t PayloadSize() const;
        std::vector<uint8_t> FileContents(uint32_t file) const;

    private:
        using Registers = std::vector<uint8_t>;

        uint32_t Get32(uint64_t address) const;
        void Set32(uint64_t address, uint32_t value);
        double GetDouble(uint64_t address) const;
        void SetDouble(uint64_t address, double value);
        void SetString(uint64_t address, const std::string& value);

        // Binning times decimation: sensor pixels per output pixel.
        uint32_t StrideX() const;
        uint32_t StrideY() const;
        // The sensor as binning and decimation leave it: where the region of interest lies.
        uint32_t ReadoutWidth() const;
        uint32_t ReadoutHeight() const;
        void RescaleRegion(uint32_t oldStrideX, uint32_t oldStrideY);

        bool Validate(uint64_t address, uint32_t size, const void* buffer, std::string& error) const;
        // Side effects of a write. Never waits for the generator: a register write may come from
        // a thread that holds a lock the generator's frame callbacks are waiting for.
        void Apply(uint64_t address);
        void UpdateDerived();
        void StartAcquisition();
        void StopAcquisition();
        void SaveUserSet(uint32_t set);
        void LoadUserSet(uint32_t set);
        void ExecuteFileOperation();
        double ResultingFrameRate() const;
        uint64_t NowNs() const;
        FrameInfo Snapshot(uint64_t frameId) const;
        // The generator thread: runs one acquisition after another until its sink is detached.
        void GenerateRuns(uint64_t generation);
        void Generate(std::unique_lock<std::mutex>& lock, uint64_t runId, uint64_t generation);

        const std::string m_serialNumber;
        mutable std::mutex m_mutex;
        std::condition_variable m_wake;
        Registers m_registers;
        std::array<Registers, static_cast<size_t>(UserSet::Count)> m_userSets;
        SimulatedFiles m_files;

        FrameSink* m_sink = nullptr;
        std::thread m_generator;
        uint64_t m_generation = 0; // of the generator thread that may run; bumped to end it
        uint64_t m_runId = 0;
        bool m_acquiring = false;
        uint32_t m_pendingTriggers = 0;
        uint64_t m_nextFrameId = 0;
        int64_t m_timestampBaseNs = 0;
        PatternRenderer m_renderer;
    };
}
