/*
 * Keeps a byte-addressed memory as pages of PageSize bytes in m_pages, keyed by page index and
 * created zero-filled on first write. Addresses never written read as zero without allocating
 * anything. Read and Write check the range, hold m_mutex and copy page by page.
 */
#include "sdk/genapi/internal/MemoryPort.h"

#include <algorithm>
#include <cstring>

#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        void CheckRange(int64_t address, int64_t length)
        {
            // Written as address > INT64_MAX - length so the check itself cannot overflow; a zero
            // length passes.
            if (address < 0 || length < 0 || address > INT64_MAX - length)
                TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid memory range");
        }
    }

    std::vector<uint8_t>& MemoryPort::Page(int64_t index)
    {
        // Callers hold m_mutex. operator[] inserts an empty page for a new index, which is then
        // filled with zeros.
        auto& page = m_pages[index];
        if (page.empty())
            page.assign(PageSize, 0);
        return page;
    }

    void MemoryPort::Read(void* pBuffer, int64_t Address, int64_t Length)
    {
        CheckRange(Address, Length);
        std::lock_guard lock(m_mutex);
        auto* out = static_cast<uint8_t*>(pBuffer);
        while (Length > 0)
        {
            // A span crossing a page edge is split: at address PageSize - 2 with length 5, 2 bytes
            // come from the end of page 0 and 3 from page 1 at offset 0.
            const int64_t index = Address / PageSize, offset = Address % PageSize;
            const int64_t n = std::min(Length, PageSize - offset);
            const auto page = m_pages.find(index);
            if (page == m_pages.end())
                std::memset(out, 0, n);
            else
                std::memcpy(out, page->second.data() + offset, n);
            out += n, Address += n, Length -= n;
        }
    }

    void MemoryPort::Write(const void* pBuffer, int64_t Address, int64_t Length)
    {
        CheckRange(Address, Length);
        std::lock_guard lock(m_mutex);
        const auto* in = static_cast<const uint8_t*>(pBuffer);
        while (Length > 0)
        {
            const int64_t index = Address / PageSize, offset = Address % PageSize;
            const int64_t n = std::min(Length, PageSize - offset);
            std::memcpy(Page(index).data() + offset, in, n);
            in += n, Address += n, Length -= n;
        }
    }
}
