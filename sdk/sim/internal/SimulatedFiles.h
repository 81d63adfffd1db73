// The simulated camera's file store behind the GenICam file-access features.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "sdk/sim/internal/Registers.h"

namespace Tavrin::Sim
{
    class SimulatedFiles
    {
    public:
        struct Result
        {
            bool success;
            uint32_t transferred;
        };

        // `buffer` is the FileAccessBuffer: Read fills it, Write takes from it.
        Result Execute(uint32_t file, FileOperation operation, FileOpenMode mode, uint32_t offset,
                       uint32_t length, std::span<uint8_t> buffer);
        uint32_t Size(uint32_t file) const;
        // The bytes of a file, for tests and the firmware check.
        const std::vector<uint8_t>* Contents(uint32_t file) const;

    private:
        struct File
        {
            std::vector<uint8_t> data;
            bool open = false;
            FileOpenMode mode = FileOpenMode::Read;
        };
        static constexpr uint32_t FileCount = 2;

        std::map<uint32_t, File> m_files;
    };
}
