// A command feature.
#pragma once

#include "TavGenApi/IValue.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct ICommand : virtual public IValue
        {
            virtual void Execute(bool Verify = true) = 0;
            virtual void operator()() { Execute(); }
            // Whether the last execution has finished (the device cleared the command).
            virtual bool IsDone(bool Verify = true) = 0;
        };
    }
}
