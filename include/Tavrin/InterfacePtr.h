// Reference-counted handle of a transport-layer interface.
#pragma once

#include <cstddef>

#include "Tavrin/BasePtr.h"

namespace Tavrin
{
    class IInterface;

    class InterfacePtr : public BasePtr<IInterface>
    {
    public:
        InterfacePtr() noexcept = default;
        // A nullptr gives an empty handle, the same as the default constructor.
        InterfacePtr(std::nullptr_t) noexcept {}
        // Lets a literal 0 become a handle; BasePtr decides what a nonzero value does.
        InterfacePtr(int mustBeNull) : BasePtr<IInterface>(mustBeNull) {}
        InterfacePtr(long mustBeNull) : BasePtr<IInterface>(mustBeNull) {}
        InterfacePtr(const BasePtr<IInterface>& other) : BasePtr<IInterface>(other) {}
        // Explicit, so a shared_ptr becomes an interface handle only on purpose; ownership is
        // moved in.
        explicit InterfacePtr(std::shared_ptr<IInterface> iface) noexcept
            : BasePtr<IInterface>(std::move(iface)) {}
    };
}
