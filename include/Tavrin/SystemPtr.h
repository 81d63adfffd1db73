// Reference-counted handle of the system singleton.
#pragma once

#include <cstddef>

#include "Tavrin/BasePtr.h"

namespace Tavrin
{
    class ISystem;

    class SystemPtr : public BasePtr<ISystem>
    {
    public:
        SystemPtr() noexcept = default;
        // Besides nullptr, a literal 0 or 0L reaches the int and long constructors, which hand the
        // number to BasePtr; the parameter name says only null is meant.
        SystemPtr(std::nullptr_t) noexcept {}
        SystemPtr(int mustBeNull) : BasePtr<ISystem>(mustBeNull) {}
        SystemPtr(long mustBeNull) : BasePtr<ISystem>(mustBeNull) {}
        SystemPtr(const BasePtr<ISystem>& other) : BasePtr<ISystem>(other) {}
        explicit SystemPtr(std::shared_ptr<ISystem> system) noexcept : BasePtr<ISystem>(std::move(system)) {}
    };
}
