// Which node map each callback handle belongs to, so that a handle alone can be deregistered.
#pragma once

#include <memory>

#include "TavGenApi/INode.h"

namespace Tavrin::GenApi::Internal
{
    class NodeMapCore;

    namespace CallbackRegistry
    {
        CallbackHandleType Add(std::weak_ptr<NodeMapCore> owner);
        void Remove(CallbackHandleType handle);
        std::shared_ptr<NodeMapCore> Owner(CallbackHandleType handle);
    }
}
