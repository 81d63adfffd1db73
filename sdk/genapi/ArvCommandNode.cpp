// ICommand over ArvGcCommand.
#include <cstdlib>

#include "sdk/genapi/internal/ArvError.h"
#include "sdk/genapi/internal/ArvNodes.h"
#include "sdk/genapi/internal/NodeMapCore.h"
#include "sdk/genapi/internal/ValueText.h"
#include "TavGenApi/Access.h"

namespace Tavrin::GenApi::Internal
{
    void ArvCommandNode::Execute(bool)
    {
        // Execute writes through WriteAndNotify like the other setters. The Verify flag is ignored
        // because a command has no range to check.
        WriteAndNotify([&] { ArvCall(m_name, arv_gc_command_execute, ARV_GC_COMMAND(m_arv)); });
    }

    bool ArvCommandNode::IsDone(bool)
    {
        std::lock_guard lock(m_core->mutex);
        // Done once the device no longer holds the command value in the command's register.
        for (const auto& [type, target] : m_links.out)
        {
            // Only the first readable integer pValue link decides the result. Without one, the
            // loop ends and the command counts as done.
            if (type != ARV_GC_PROPERTY_NODE_TYPE_P_VALUE || !ARV_IS_GC_INTEGER(target->Arv()) ||
                !IsReadable(target->AccessModeLocked()))
                continue;
            const int64_t current = ArvCall(m_name, arv_gc_integer_get_value, ARV_GC_INTEGER(target->Arv()));
            int64_t commandValue = 0;
            // A literal CommandValue property takes precedence and is parsed with base 0, so
            // "0x10" reads as 16. Otherwise a pCommandValue integer node supplies the value. With
            // neither, it stays 0.
            if (const std::string text = PropertyText("CommandValue"); !text.empty())
                commandValue = std::strtoll(text.c_str(), nullptr, 0);
            else
                for (const auto& [t, node] : m_links.out)
                    if (t == ARV_GC_PROPERTY_NODE_TYPE_P_COMMAND_VALUE && ARV_IS_GC_INTEGER(node->Arv()))
                        commandValue = ArvCall(m_name, arv_gc_integer_get_value, ARV_GC_INTEGER(node->Arv()));
            // For example, if the register still reads 16 and the command value is 16, the command
            // is not done yet.
            return current != commandValue;
        }
        return true;
    }

    // The text reports completion rather than a written value: "1" once done, "0" while pending.
    GenICam::gcstring ArvCommandNode::ToString(bool, bool) { return IsDone() ? "1" : "0"; }

    void ArvCommandNode::FromString(const GenICam::gcstring& ValueStr, bool Verify)
    {
        const std::string text = Trimmed(ValueStr);
        // "0" is accepted and does nothing. Any other text throws.
        if (text == "1" || text == "Execute")
            Execute(Verify);
        else if (text != "0")
            ThrowNotA("a command value (1 executes)", text, m_name);
    }
}
