// IPort over ArvGcPort.
#include <vector>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    void ArvPortNode::Read(void* pBuffer, int64_t Address, int64_t Length)
    {
        // Negative addresses and lengths are rejected before the cast to guint64, where a negative
        // int64 such as -1 would become 2^64 − 1.
        if (!pBuffer || Address < 0 || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid port access");
        std::lock_guard lock(m_core->mutex);
        ArvCall(m_name, arv_gc_port_read, ARV_GC_PORT(m_arv), pBuffer, static_cast<guint64>(Address),
                static_cast<guint64>(Length));
    }

    void ArvPortNode::Write(const void* pBuffer, int64_t Address, int64_t Length)
    {
        if (!pBuffer || Address < 0 || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid port access");
        // The caller's bytes are copied before WriteAndNotify takes the lock, and the Aravis write
        // reads from this copy; a Length of 0 gives an empty copy.
        std::vector<uint8_t> copy(static_cast<const uint8_t*>(pBuffer), static_cast<const uint8_t*>(pBuffer) + Length);
        WriteAndNotify([&] {
            ArvCall(m_name, arv_gc_port_write, ARV_GC_PORT(m_arv), copy.data(), static_cast<guint64>(Address),
                    static_cast<guint64>(Length));
        });
    }
}
