// A list of interface handles; it holds a reference to every interface in it.
#pragma once

#include <vector>

#include "Tavrin/IInterfaceList.h"

namespace Tavrin
{
    namespace Detail { struct ListAccess; }

    class InterfaceList : public IInterfaceList
    {
    public:
        InterfaceList() = default;
        // The default copy duplicates the handle vector, so the copy adds a reference to each of
        // the same interfaces rather than copying them.
        InterfaceList(const InterfaceList& iface) = default;
        InterfaceList& operator=(const InterfaceList& iface) = default;
        virtual ~InterfaceList() = default;

        InterfacePtr operator[](unsigned int index) override;
        unsigned int GetSize() const override;
        InterfacePtr GetByIndex(unsigned int index) const override;
        void Clear() override;
        void Append(const InterfaceList* otherList) override;

    private:
        // Gives the SDK's internals direct access to fill m_interfaces.
        friend struct Detail::ListAccess;
        // Indexed by operator[] and GetByIndex; Clear empties it, and Append adds the other list's
        // handles at the end.
        std::vector<InterfacePtr> m_interfaces;
    };
}
