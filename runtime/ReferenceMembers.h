// Accessors of reference members: the quick properties, one node interface per feature, some
// 3,000 of them. An accessor is data (its owner's member table and an index in it) passed to one
// compiled getter and one setter, so a feature costs a table entry, not a wrapper's worth of code.
#pragma once

#include "CallFrame.h"
#include "TavGenApi/IBase.h"

namespace pytav
{
    // A member's node as the table hands it out: its address as its own type, the same node as
    // IBase (for its lifetime) and the descriptor of its type.
    struct NodeAddress
    {
        void* address;
        const Tavrin::GenApi::IBase* node;
        int type;
    };

    template <class Node>
    NodeAddress NodeAt(Node& node, int type)
    {
        return {static_cast<void*>(&node), &node, type};
    }

    // Whose members a family of accessors reads: the descriptor of `self`, how a handle reaches
    // its object (null when self is the object) and the object's member table.
    struct MemberOwner
    {
        int type;
        void* (*pointee)(void* handle);
        NodeAddress (*members)(void* object, int index);
    };

    // A handle's object, through the handle's own dereference (which refuses an empty handle).
    template <class Handle>
    void* PointeeOf(void* handle)
    {
        return &Pointee(*static_cast<Handle*>(handle));
    }

    // <owner>_<Feature>_get(self): the member's node, borrowed.
    PyObject* GetMember(PyObject* const* args, Py_ssize_t nargs, const Site& site, const MemberOwner& owner,
                        int index);
    // <owner>_<Feature>_set(self, node): a reference cannot be re-bound, so the setter checks its
    // arguments (a node of the member's type) and changes nothing.
    PyObject* SetMember(PyObject* const* args, Py_ssize_t nargs, const Site& site, const MemberOwner& owner,
                        int memberType);
}
