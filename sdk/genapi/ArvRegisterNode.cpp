// IRegister over ArvGcRegister: the raw bytes of any register node.
#include <charconv>
#include <vector>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "sdk/genapi/internal/ValueText.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    void ArvRegisterNode::Set(const uint8_t* pBuffer, int64_t Length, bool)
    {
        // A null buffer passes only when Length is 0. When FromString is given no hex digits, it
        // hands over the data() of an empty vector, which may be null.
        if ((!pBuffer && Length != 0) || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid buffer for register '" + m_name + "'");
        // Even when no bytes are written, WriteAndNotify still checks that the node is writable
        // and fires the change callbacks.
        WriteAndNotify([&] {
            if (Length > 0) // Aravis refuses empty transfers; writing no bytes changes nothing
                ArvCall(m_name, arv_gc_register_set, Gc(), pBuffer, static_cast<guint64>(Length));
        });
    }

    void ArvRegisterNode::Get(uint8_t* pBuffer, int64_t Length, bool, bool)
    {
        if ((!pBuffer && Length != 0) || Length < 0)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Invalid buffer for register '" + m_name + "'");
        // RequireReadable runs under the lock, so an unreadable node throws before any bytes are
        // transferred.
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        if (Length > 0) // Aravis refuses empty transfers
            ArvCall(m_name, arv_gc_register_get, Gc(), pBuffer, static_cast<guint64>(Length));
    }

    int64_t ArvRegisterNode::GetLength()
    {
        std::lock_guard lock(m_core->mutex);
        return static_cast<int64_t>(ArvCall(m_name, arv_gc_register_get_length, Gc()));
    }

    int64_t ArvRegisterNode::GetAddress()
    {
        std::lock_guard lock(m_core->mutex);
        return static_cast<int64_t>(ArvCall(m_name, arv_gc_register_get_address, Gc()));
    }

    GenICam::gcstring ArvRegisterNode::ToString(bool Verify, bool IgnoreCache)
    {
        // A length taken from another node (pLength) is only known now.
        const int64_t length = GetLength();
        // The length is bounded at 2^26 bytes (64 MiB) before the vector is allocated, so a
        // negative or absurd length from Aravis throws instead of allocating.
        if (length < 0 || length > (int64_t{1} << 26))
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Register '" + m_name + "' reports an impossible length of " +
                                                       std::to_string(length) + " bytes");
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        Get(bytes.data(), static_cast<int64_t>(bytes.size()), Verify, IgnoreCache);
        // Each byte becomes two uppercase hex digits after 0x: {0x01, 0xAB} gives "0x01AB", and a
        // zero-length register gives just "0x".
        return HexBytes(bytes);
    }

    void ArvRegisterNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        std::string text = Trimmed(ValueStr);
        // The 0x or 0X prefix is optional, so "0x01AB" and "01AB" both give the bytes {0x01,
        // 0xAB}.
        if (text.starts_with("0x") || text.starts_with("0X"))
            text.erase(0, 2);
        std::vector<uint8_t> bytes;
        // Each byte takes two digits, so an odd count such as "ABC" is rejected. An empty string
        // yields no bytes and a zero-length Set.
        if (text.size() % 2)
            ThrowNotA("a hexadecimal byte string", text, m_name);
        for (size_t i = 0; i < text.size(); i += 2)
        {
            unsigned byte = 0;
            const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
            // The ptr check rejects a pair that is only partly hex, such as "0G", where from_chars
            // stops after the first digit.
            if (ec != std::errc() || ptr != text.data() + i + 2)
                ThrowNotA("a hexadecimal byte string", text, m_name);
            bytes.push_back(static_cast<uint8_t>(byte));
        }
        Set(bytes.data(), static_cast<int64_t>(bytes.size()), Verify);
    }
}
