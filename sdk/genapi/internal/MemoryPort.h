// A port whose registers are plain memory: what a description loaded without a device reads
// and writes. Unwritten bytes read as zero.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "TavGenApi/IPort.h"

namespace Tavrin::GenApi::Internal
{
    class MemoryPort : public IPort
    {
    public:
        EAccessMode GetAccessMode() const override { return RW; }
        void Read(void* pBuffer, int64_t Address, int64_t Length) override;
        void Write(const void* pBuffer, int64_t Address, int64_t Length) override;

    private:
        static constexpr int64_t PageSize = 4096;
        std::vector<uint8_t>& Page(int64_t index);

        mutable std::mutex m_mutex;
        std::map<int64_t, std::vector<uint8_t>> m_pages;
    };
}
