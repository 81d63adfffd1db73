// `cvar`: the object that exposes the module's C-level global variables as attributes.
#include <cstring>
#include <new>
#include <string>

#include "CallFrame.h"
#include "Runtime.h"

namespace pytav
{
    namespace
    {
        // One variable in the list; a null set makes the variable read-only, as SetAttr reports.
        struct Entry
        {
            std::string name;
            PyObject* (*get)();
            int (*set)(PyObject*);
            Entry* next;
        };

        // The head points at the most recently added entry, because AddGlobalVariable adds each
        // new entry at the front.
        struct VarLink
        {
            PyObject_HEAD
            Entry* head;
        };

        // Searches by exact name from the head; when two entries share a name, the one added later
        // is found and hides the other.
        Entry* Find(PyObject* self, const char* name)
        {
            for (Entry* e = reinterpret_cast<VarLink*>(self)->head; e; e = e->next)
                if (e->name == name)
                    return e;
            return nullptr;
        }

        PyObject* GetAttr(PyObject* self, char* name)
        {
            if (Entry* e = Find(self, name))
                return e->get();
            // An error already pending is left as it is instead of being replaced by the attribute
            // error.
            if (!PyErr_Occurred())
                PyErr_Format(PyExc_AttributeError, "Unknown C global variable '%s'", name);
            return nullptr;
        }

        int SetAttr(PyObject* self, char* name, PyObject* value)
        {
            // The value is passed to the setter unchanged, including the null that attribute
            // deletion sends; a nonzero return reports failure.
            if (Entry* e = Find(self, name))
            {
                if (e->set)
                    return e->set(value);
                LockState locked;
                PyErr_Format(PyExc_AttributeError, "Variable %s is read-only.", name);
                return 1;
            }
            if (!PyErr_Occurred())
                PyErr_Format(PyExc_AttributeError, "Unknown C global variable '%s'", name);
            return 1;
        }

        PyObject* Repr(PyObject*)
        {
            return PyUnicode_InternFromString("<Swig global variables>");
        }

        // Lists the names in list order, newest first, separated by ", "; an empty list gives
        // "()".
        PyObject* Str(PyObject* self)
        {
            std::string text = "(";
            for (Entry* e = reinterpret_cast<VarLink*>(self)->head; e; e = e->next)
            {
                text += e->name;
                if (e->next)
                    text += ", ";
            }
            text += ")";
            return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
        }

        // Each entry is deleted before the object's storage is released with PyObject_Free, which
        // matches the PyObject_New in GlobalVariables.
        void Dealloc(PyObject* self)
        {
            Entry* e = reinterpret_cast<VarLink*>(self)->head;
            while (e)
            {
                Entry* next = e->next;
                delete e;
                e = next;
            }
            PyObject_Free(self);
        }

        // Every field not set in the lambda stays zero, so the type has only attribute access,
        // repr, str and deallocation.
        PyTypeObject g_type = [] {
            PyTypeObject t{PyVarObject_HEAD_INIT(nullptr, 0)};
            t.tp_name = "swigvarlink";
            t.tp_basicsize = sizeof(VarLink);
            t.tp_dealloc = Dealloc;
            t.tp_getattr = GetAttr;
            t.tp_setattr = SetAttr;
            t.tp_repr = Repr;
            t.tp_str = Str;
            t.tp_flags = 0;
            t.tp_doc = "Swig var link object";
            return t;
        }();
    }

    PyObject* GlobalVariables()
    {
        // Made on first use; a failure is not remembered, so a later import tries again.
        static PyObject* cvar = nullptr;
        if (!cvar && PyType_Ready(&g_type) == 0)
        {
            if (auto* link = PyObject_New(VarLink, &g_type))
            {
                link->head = nullptr;
                cvar = reinterpret_cast<PyObject*>(link);
            }
        }
        // After a failure this returns null with the error left set, and the next call tries
        // again.
        return cvar;
    }

    bool AddGlobalVariable(PyObject* cvar, const GlobalVariable& variable)
    {
        auto* link = reinterpret_cast<VarLink*>(cvar);
        try
        {
            // The name is copied into the entry, and the new entry goes at the front; on bad_alloc
            // the list is left unchanged and a MemoryError is set.
            link->head = new Entry{variable.name, variable.get, variable.set, link->head};
            return true;
        }
        catch (const std::bad_alloc&)
        {
            PyErr_NoMemory();
            return false;
        }
    }
}
