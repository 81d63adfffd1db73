// The SwigPyObject type: a small Python object holding a C++ pointer, its type and ownership.

#include "Runtime.h"

namespace pytav
{
    namespace
    {
        WrappedObject* AsWrapped(PyObject* o) { return reinterpret_cast<WrappedObject*>(o); }

        PyObject* Disown(PyObject* self, PyObject*)
        {
            AsWrapped(self)->own = 0;
            Py_RETURN_NONE;
        }

        PyObject* Acquire(PyObject* self, PyObject*)
        {
            AsWrapped(self)->own = 1;
            Py_RETURN_NONE;
        }

        PyObject* Own(PyObject* self, PyObject* args)
        {
            PyObject* value = nullptr;
            if (!PyArg_UnpackTuple(args, "own", 0, 1, &value))
                return nullptr;
            PyObject* previous = PyBool_FromLong(AsWrapped(self)->own);
            if (value)
            {
                const int truth = PyObject_IsTrue(value);
                if (truth < 0)
                {
                    Py_DECREF(previous);
                    return nullptr;
                }
                AsWrapped(self)->own = truth ? 1 : 0;
            }
            return previous;
        }

        PyObject* Append(PyObject* self, PyObject* successor)
        {
            if (!IsWrapped(successor))
            {
                PyErr_SetString(PyExc_TypeError, "Attempt to append a non SwigPyObject");
                return nullptr;
            }
            Py_INCREF(successor);
            Py_XSETREF(AsWrapped(self)->next, successor);
            Py_RETURN_NONE;
        }

        PyObject* Next(PyObject* self, PyObject*)
        {
            PyObject* next = AsWrapped(self)->next;
            if (!next)
                Py_RETURN_NONE;
            Py_INCREF(next);
            return next;
        }

        PyObject* Repr(PyObject* self)
        {
            WrappedObject* w = AsWrapped(self);
            PyObject* repr = PyUnicode_FromFormat("<Swig Object of type '%s' at %p>", DisplayName(w->type), self);
            if (repr && w->next)
            {
                PyObject* tail = PyObject_Repr(w->next);
                if (!tail)
                {
                    Py_DECREF(repr);
                    return nullptr;
                }
                Py_SETREF(repr, PyUnicode_Concat(repr, tail));
                Py_DECREF(tail);
            }
            return repr;
        }

        PyObject* ReprMethod(PyObject* self, PyObject*) { return Repr(self); }

        PyObject* AsInt(PyObject* self)
        {
            return PyLong_FromVoidPtr(AsWrapped(self)->pointer);
        }

        PyObject* Compare(PyObject* a, PyObject* b, int op)
        {
            if ((op != Py_EQ && op != Py_NE) || !IsWrapped(b))
                Py_RETURN_NOTIMPLEMENTED;
            const bool equal = AsWrapped(a)->pointer == AsWrapped(b)->pointer;
            return PyBool_FromLong(op == Py_EQ ? equal : !equal);
        }

        void Dealloc(PyObject* self)
        {
            WrappedObject* w = AsWrapped(self);
            if (w->own == 1)
            {
                auto* record = w->type ? static_cast<ClassRecord*>(w->type->classRecord) : nullptr;
                if (record && record->destroy)
                {
                    PyObject *type, *value, *traceback;
                    PyErr_Fetch(&type, &value, &traceback);
                    PyObject* result = nullptr;
                    if (record->destroyArgMode)
                    {
                        PyObject* temporary = WrapPtr(w->pointer, w->type, kBare);
                        if (temporary)
                        {
                            result = PyObject_CallFunctionObjArgs(record->destroy, temporary, nullptr);
                            Py_DECREF(temporary);
                        }
                    }
                    else
                    {
                        result = PyObject_CallFunctionObjArgs(record->destroy, self, nullptr);
                    }
                    if (!result)
                        PyErr_WriteUnraisable(record->destroy);
                    Py_XDECREF(result);
                    PyErr_Restore(type, value, traceback);
                }
                else
                {
                    printf("swig/python detected a memory leak of type '%s', no destructor found.\n",
                           DisplayName(w->type));
                    fflush(stdout);
                }
            }
            Py_XDECREF(w->next);
            auto* tracked = static_cast<TrackedObject*>(w);
            tracked->life.~BorrowedLife();
            PyObject* holder = tracked->holder;
            PyObject_Free(self);
            Py_XDECREF(holder);  // last: it may free the object this one pointed into
        }

        PyMethodDef g_methods[] = {
            {"disown", Disown, METH_NOARGS, "releases ownership of the pointer"},
            {"acquire", Acquire, METH_NOARGS, "acquires ownership of the pointer"},
            {"own", Own, METH_VARARGS, "returns/sets ownership of the pointer"},
            {"append", Append, METH_O, "appends another 'this' object"},
            {"next", Next, METH_NOARGS, "returns the next 'this' object"},
            {"__repr__", ReprMethod, METH_NOARGS, "returns object representation"},
            {nullptr, nullptr, 0, nullptr},
        };

        PyNumberMethods g_number = [] {
            PyNumberMethods n{};
            n.nb_int = AsInt;
            return n;
        }();

        PyTypeObject g_type = [] {
            PyTypeObject t{};
            reinterpret_cast<PyObject*>(&t)->ob_refcnt = 1;  // what PyVarObject_HEAD_INIT gives a static type
            t.tp_name = "SwigPyObject";
            t.tp_basicsize = sizeof(TrackedObject);
            t.tp_dealloc = Dealloc;
            t.tp_repr = Repr;
            t.tp_as_number = &g_number;
            t.tp_hash = PyObject_HashNotImplemented;
            t.tp_getattro = PyObject_GenericGetAttr;
            t.tp_flags = Py_TPFLAGS_DEFAULT;
            t.tp_doc = "Swig object carries a C/C++ instance pointer";
            t.tp_richcompare = Compare;
            t.tp_methods = g_methods;
            return t;
        }();
    }

    PyTypeObject* g_wrappedType = nullptr;

    PyTypeObject* WrappedObjectType()
    {
        // Every caller holds the interpreter lock, which orders the first call before the rest.
        if (!g_wrappedType)
        {
            if (PyType_Ready(&g_type) < 0)
                Py_FatalError("cannot initialise the SwigPyObject type");
            g_wrappedType = &g_type;
        }
        return g_wrappedType;
    }

    bool IsForeignWrapped(PyObject* object)
    {
        // Objects made by other modules on the same registry have their own type of this name.
        // Most objects asked about are instances of Python classes: the first letter turns
        // them away before the compare.
        const char* name = Py_TYPE(object)->tp_name;
        return name[0] == 'S' && strcmp(name, "SwigPyObject") == 0;
    }

    namespace
    {
        PyObject* g_thisName = nullptr;
    }

    PyObject* ThisAttributeName()
    {
        if (!g_thisName)
            g_thisName = PyUnicode_InternFromString("this");
        return g_thisName;
    }

    void ForgetThisAttributeName() { Py_CLEAR(g_thisName); }

    namespace
    {
        // The `this` attribute of an instance of a Python-level class, as the generic attribute
        // protocol finds it (borrowed; null with no error when there is none). When the class
        // uses the generic protocol and has no class attribute named `this`, that protocol reads
        // the instance dictionary, so read it directly; otherwise (properties, __getattr__
        // hooks, slots) ask the protocol itself.
        bool HasValidAttributeCache(const PyTypeObject* type)
        {
#ifdef Py_TPFLAGS_VALID_VERSION_TAG
            if (!(type->tp_flags & Py_TPFLAGS_VALID_VERSION_TAG))
                return false;
#endif
            return type->tp_version_tag != 0;
        }

        // Whether the generic protocol reads `this` of the type's instances from their
        // dictionary: so it does when the class and its bases have no attribute of that name.
        // The answer holds while the type keeps its attribute-cache tag (the interpreter gives
        // the type a new one whenever it or a base changes, and never reuses one), so the last
        // type found plain is remembered with its tag: a call converts the same `self` type
        // again and again.
        bool ThisInDictionary(PyTypeObject* type, PyObject* name)
        {
            static const PyTypeObject* s_plain = nullptr;
            static unsigned int s_plainTag = 0;
            if (type->tp_getattro != PyObject_GenericGetAttr)
                return false;
            if (type == s_plain && type->tp_version_tag == s_plainTag && HasValidAttributeCache(type))
                return true;
            if (_PyType_Lookup(type, name))
                return false;
            if (HasValidAttributeCache(type))
            {
                s_plain = type;
                s_plainTag = type->tp_version_tag;
            }
            return true;
        }

        // `this` as last read from an instance dictionary, with the dictionary's version. Every
        // dictionary gets a new version when made and at each change, and versions are never
        // reused: the same dictionary at the same version still holds the same `this`. The
        // instance converted last is usually the next one too (a loop of method calls).
        // CPython 3.12 deprecates the version, so newer interpreters read the dictionary each time.
#if PY_VERSION_HEX < 0x030C0000
        struct ThisRead
        {
            const PyObject* dict = nullptr;
            uint64_t version = 0;
            PyObject* value = nullptr;
        };
        ThisRead g_lastThis;

        PyObject* LastThis(const PyObject* dict)
        {
            const auto* d = reinterpret_cast<const PyDictObject*>(dict);
            return dict == g_lastThis.dict && d->ma_version_tag == g_lastThis.version ? g_lastThis.value : nullptr;
        }

        void RememberThis(const PyObject* dict, PyObject* value)
        {
            g_lastThis = {dict, reinterpret_cast<const PyDictObject*>(dict)->ma_version_tag, value};
        }
#else
        PyObject* LastThis(const PyObject*) { return nullptr; }
        void RememberThis(const PyObject*, PyObject*) {}
#endif

        PyObject* ThisOf(PyObject* object)
        {
            PyTypeObject* type = Py_TYPE(object);
            PyObject* name = ThisAttributeName();
            if (ThisInDictionary(type, name))
            {
                PyObject** dict = _PyObject_GetDictPtr(object);
                if (dict && *dict)
                {
                    if (PyObject* last = LastThis(*dict))
                        return last;
                    if (PyObject* found = PyDict_GetItemWithError(*dict, name))
                    {
                        RememberThis(*dict, found);
                        return found;
                    }
                    if (PyErr_Occurred())
                    {
                        PyErr_Clear();
                        return nullptr;
                    }
                }
            }
            PyObject* found = PyObject_GetAttr(object, name);
            if (!found)
            {
                PyErr_Clear();
                return nullptr;
            }
            // The owner keeps the attribute's value alive.
            Py_DECREF(found);
            return found;
        }
    }

    WrappedObject* FindWrapped(PyObject* object)
    {
        // Follow `this` until a wrapped object turns up. An object whose `this` leads back to
        // itself (or round a longer loop) would make this endless, so the walk is bounded.
        constexpr int kMaxHops = 8;
        for (int hop = 0; hop <= kMaxHops; ++hop)
        {
            if (IsWrapped(object))
                return AsWrapped(object);
            PyObject* next = ThisOf(object);
            if (!next)
                return nullptr;
            if (next == object)
                return nullptr;
            object = next;
        }
        return nullptr;
    }
}
