// Objects that destroy themselves (their owner decides when).
#pragma once

namespace Tavrin
{
    namespace GenApi
    {
        struct IDestroy
        {
            virtual ~IDestroy() = default;
            virtual void Destroy() = 0;
        };
    }
}
