/*
 * Holds the single getter and setter that every reference-member accessor shares. Both check the
 * argument count, convert self to the owner's type, and reach the object through the owner's
 * pointee function when it has one. The getter asks the owner's member table for the node at the
 * given index while the interpreter lock is released, then wraps that node as a non-owning object
 * tied to the node's lifetime. The setter checks that its second argument is a non-null node of
 * the member's type, runs pointee only for its check, and returns None. Any C++ exception becomes
 * a Python error through TranslateException.
 */
#include "ReferenceMembers.h"

#include "ConversionTraits.h"
#include "Runtime.h"

namespace pytav
{
    namespace
    {
        // Converts self; false with the Python error set.
        bool ConvertSelf(PyObject* object, const Site& site, const MemberOwner& owner, void*& self)
        {
            WrappedObject* matched;
            // A nonzero result is a failure; kObjectGone is told apart so that the SDK's own error
            // is raised instead of a plain argument error.
            if (int rc = ConvertPtr(object, &self, g_types[owner.type], 0, &matched))
            {
                if (rc == kObjectGone)  // a transport-layer object whose camera is gone
                    SetGoneError(matched);
                else
                    ArgumentError(site, 0, kUnknownError);
                return false;
            }
            // ConvertPtr turns None into a null pointer with success, so a None self is caught
            // here.
            if (!self)
            {
                NullReferenceError(site, 0);
                return false;
            }
            return true;
        }
    }

    PyObject* GetMember(PyObject* const* args, Py_ssize_t nargs, const Site& site, const MemberOwner& owner,
                        int index)
    {
        void* self;
        if (!CheckCount(nargs, site.name, 1) || !ConvertSelf(args[0], site, owner, self))
            return nullptr;
        NodeAddress member;
        try
        {
            // The lock is released only inside the try block, so it is taken back before
            // TranslateException builds the Python error.
            ThreadRelease unlocked;
            member = owner.members(owner.pointee ? owner.pointee(self) : self, index);
        }
        catch (...)
        {
            return TranslateException();
        }
        // Flags 0 means the wrapper never owns the node; its validity follows the lifetime of
        // member.node.
        return WrapPtr(member.address, g_types[member.type], 0, LifeOf(member.node));
    }

    PyObject* SetMember(PyObject* const* args, Py_ssize_t nargs, const Site& site, const MemberOwner& owner,
                        int memberType)
    {
        void* self;
        if (!CheckCount(nargs, site.name, 2) || !ConvertSelf(args[0], site, owner, self))
            return nullptr;
        void* node;
        WrappedObject* matched;
        if (int rc = ConvertPtr(args[1], &node, g_types[memberType], 0, &matched))
        {
            if (rc == kObjectGone)
                SetGoneError(matched);
            else
                ArgumentError(site, 1, kUnknownError);
            return nullptr;
        }
        if (!node)
        {
            NullReferenceError(site, 1);
            return nullptr;
        }
        // The result is thrown away: the call only makes an empty handle raise before None is
        // returned.
        if (owner.pointee)
        {
            try
            {
                ThreadRelease unlocked;
                owner.pointee(self);
            }
            catch (...)
            {
                return TranslateException();
            }
        }
        Py_RETURN_NONE;
    }
}
