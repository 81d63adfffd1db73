// The operations of an interface list, each virtual so that applications can subclass it.
#pragma once

#include "Tavrin/InterfacePtr.h"

namespace Tavrin
{
    class InterfaceList;

    class IInterfaceList
    {
    public:
        virtual ~IInterfaceList() = default;

        // An out-of-range index throws TAVRIN_ERR_INVALID_INDEX.
        virtual InterfacePtr operator[](unsigned int index) = 0;
        virtual unsigned int GetSize() const = 0;
        virtual InterfacePtr GetByIndex(unsigned int index) const = 0;
        virtual void Clear() = 0;
        // A null list appends nothing.
        virtual void Append(const InterfaceList* otherList) = 0;

    protected:
        IInterfaceList() = default;
        IInterfaceList(const IInterfaceList&) = default;
        IInterfaceList& operator=(const IInterfaceList&) = default;
    };
}
