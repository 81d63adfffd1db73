/*
 * Keeps the simulated camera's files in memory, keyed by file number, and carries out
 * GenICam-style file access on them. Each Execute call returns a success flag and a byte count.
 * Open records the mode (Write truncates), Close clears the open flag, Read and Write copy between
 * the caller's buffer and the file data, and Delete empties a closed file. Size and Contents only
 * look files up and never create them.
 */
#include "sdk/sim/internal/SimulatedFiles.h"

#include <algorithm>
#include <cstring>

namespace Tavrin::Sim
{
    SimulatedFiles::Result SimulatedFiles::Execute(uint32_t file, FileOperation operation, FileOpenMode mode,
                                                   uint32_t offset, uint32_t length, std::span<uint8_t> buffer)
    {
        // Only numbers below FileCount ever reach m_files[file].
        if (file >= FileCount)
            return {false, 0};
        File& f = m_files[file];
        switch (operation)
        {
        case FileOperation::Open:
            if (f.open)
                return {false, 0};
            f.open = true;
            f.mode = mode;
            // Opening for Write truncates the file; ReadWrite and Read keep its contents.
            if (mode == FileOpenMode::Write)
                f.data.clear();
            return {true, 0};
        case FileOperation::Close:
            if (!f.open)
                return {false, 0};
            f.open = false;
            return {true, 0};
        case FileOperation::Read:
        {
            if (!f.open || f.mode == FileOpenMode::Write || length > buffer.size())
                return {false, 0};
            // Reads past the end are cut short. With 10 bytes, offset 4 and length 8, available is
            // 6 and the call returns 6. An offset at or beyond the size returns 0 bytes.
            const uint32_t available = offset < f.data.size() ? static_cast<uint32_t>(f.data.size() - offset) : 0;
            const uint32_t count = std::min(length, available);
            std::memcpy(buffer.data(), f.data.data() + offset, count);
            return {true, count};
        }
        case FileOperation::Write:
        {
            if (!f.open || f.mode == FileOpenMode::Read || length > buffer.size())
                return {false, 0};
            // A file of more than 64 MiB is no file this camera would keep.
            if (static_cast<uint64_t>(offset) + length > (64u << 20))
                return {false, 0};
            // The file grows to cover the write, and any gap is zero-filled. Writing 4 bytes at
            // offset 8 into an empty file leaves 12 bytes, with bytes 0 to 7 zero.
            if (f.data.size() < offset + length)
                f.data.resize(offset + length);
            std::memcpy(f.data.data() + offset, buffer.data(), length);
            return {true, length};
        }
        case FileOperation::Delete:
            // A file cannot be deleted while it is open.
            if (f.open)
                return {false, 0};
            f.data.clear();
            return {true, 0};
        }
        // Reached only for operation values outside FileOperation.
        return {false, 0};
    }

    uint32_t SimulatedFiles::Size(uint32_t file) const
    {
        auto it = m_files.find(file);
        // An unknown file number reports size 0.
        return it == m_files.end() ? 0 : static_cast<uint32_t>(it->second.data.size());
    }

    const std::vector<uint8_t>* SimulatedFiles::Contents(uint32_t file) const
    {
        auto it = m_files.find(file);
        return it == m_files.end() ? nullptr : &it->second.data;
    }
}
