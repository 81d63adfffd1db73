// IString over ArvGcString: String and StringReg.
#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "Tavrin/Exception.h"

namespace Tavrin::GenApi::Internal
{
    void ArvStringNode::SetValue(const GenICam::gcstring& Value, bool Verify)
    {
        // The length check runs inside WriteAndNotify, after the writability check and under the
        // lock. Throwing there skips both the write and the change callbacks.
        WriteAndNotify([&] {
            if (Verify)
            {
                const int64_t max = ArvCall(m_name, arv_gc_string_get_max_length, ARV_GC_STRING(m_arv));
                // A maximum of 0 or less is not enforced. Value.size() counts bytes, so with a
                // maximum of 16 a 17-byte text throws.
                if (max > 0 && static_cast<int64_t>(Value.size()) > max)
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "A text of " + std::to_string(Value.size()) +
                                                               " bytes does not fit node '" + m_name + "' (at most " +
                                                               std::to_string(max) + ")");
            }
            ArvCall(m_name, arv_gc_string_set_value, ARV_GC_STRING(m_arv), Value.c_str());
        });
    }

    GenICam::gcstring ArvStringNode::GetValue(bool, bool)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        const char* value = ArvCall(m_name, arv_gc_string_get_value, ARV_GC_STRING(m_arv));
        // A null result from Aravis reads as an empty string.
        return value ? value : "";
    }

    int64_t ArvStringNode::GetMaxLength()
    {
        std::lock_guard lock(m_core->mutex);
        return ArvCall(m_name, arv_gc_string_get_max_length, ARV_GC_STRING(m_arv));
    }

    GenICam::gcstring ArvStringNode::ToString(bool Verify, bool IgnoreCache) { return GetValue(Verify, IgnoreCache); }

    void ArvStringNode::FromString(const GenICam::gcstring& ValueStr, bool Verify) { SetValue(ValueStr, Verify); }

    void ArvStringRegNode::SetValue(const GenICam::gcstring& Value, bool Verify)
    {
        std::lock_guard lock(m_core->mutex);
        // A register length of 0 keeps the call out of the string code; any non-zero length takes
        // the ordinary String path.
        if (ArvCall(m_name, arv_gc_register_get_length, ArvRegisterNode::Gc()) != 0)
            return ArvStringNode::SetValue(Value, Verify);
        if (!Value.empty())
            TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Node '" + m_name + "' has a length of 0 bytes");
        // An empty text on a zero-length register writes nothing, but it still goes through the
        // writability check and the change callbacks.
        WriteAndNotify([] {});
    }

    GenICam::gcstring ArvStringRegNode::GetValue(bool Verify, bool IgnoreCache)
    {
        std::lock_guard lock(m_core->mutex);
        RequireReadable();
        // With a zero length the value is the empty string, returned without an Aravis string
        // read.
        if (ArvCall(m_name, arv_gc_register_get_length, ArvRegisterNode::Gc()) != 0)
            return ArvStringNode::GetValue(Verify, IgnoreCache);
        return "";
    }
}
