// A reference to a Python object held by a C++ record, counted under the interpreter lock so
// the record may be copied and destroyed on a thread that does not hold it.
#pragma once

#include <utility>

#include "CallFrame.h"

namespace pytav
{
    class ObjectReference
    {
    public:
        ObjectReference() = default;
        ObjectReference(const ObjectReference& other) : m_object(other.m_object)
        {
            if (m_object)
            {
                LockState locked;
                Py_INCREF(m_object);
            }
        }
        ObjectReference(ObjectReference&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
        ObjectReference& operator=(ObjectReference other) noexcept
        {
            std::swap(m_object, other.m_object);
            return *this;
        }
        // Keeps its own reference to `object`.
        ObjectReference& operator=(PyObject* object)
        {
            LockState locked;
            Py_XINCREF(object);
            Py_XSETREF(m_object, object);
            return *this;
        }
        // Takes over the caller's reference.
        static ObjectReference Steal(PyObject* object)
        {
            ObjectReference r;
            r.m_object = object;
            return r;
        }
        ~ObjectReference()
        {
            // Records that outlive the interpreter leave their object to the process's end.
            if (m_object && Py_IsInitialized())
            {
                LockState locked;
                Py_DECREF(m_object);
            }
        }
        // Borrowed.
        operator PyObject*() const noexcept { return m_object; }

    private:
        PyObject* m_object = nullptr;
    };
}
