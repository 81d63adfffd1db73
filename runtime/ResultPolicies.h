// How a wrapped call hands its result over when the result's kind alone does not say it:
// nothing, a heap copy owned by its wrapper, a new object from a constructor, or a Python object.
// Scalars, text and borrowed pointers are made by their conversion trait (ConversionTraits.h).
#pragma once

#include <utility>

#include "ConversionTraits.h"

namespace pytav
{
    struct Void
    {
        using Value = void;
    };

    // A class returned by value: a heap copy owned by its wrapper.
    template <class T, int TypeIndex>
    struct Owned
    {
        using Value = T;
        static PyObject* Make(T&& v) { return WrapPtr(new T(std::move(v)), g_types[TypeIndex], kOwn); }
    };

    // A member object of the call's self (a record's field), handed out in place: borrowed, and
    // keeping self alive, so that it never outlives the object it lies in.
    template <class T, int TypeIndex>
    struct Member
    {
        using Value = T*;
        static PyObject* Make(T* v, PyObject* self)
        {
            return WrapPtr(const_cast<std::remove_const_t<T>*>(v), g_types[TypeIndex], 0, {}, self);
        }
    };

    // A new object from a constructor: the bare wrapped object, owned.
    template <class T, int TypeIndex>
    struct Constructed
    {
        using Value = T*;
        static PyObject* Make(T* v) { return WrapPtr(v, g_types[TypeIndex], kOwn | kBare); }
    };

    // A Python object a hand-written body made itself, taking the interpreter lock for it; a
    // null result carries the Python error that body set.
    struct NewReference
    {
        using Value = PyObject*;
        static PyObject* Make(PyObject* v) { return v; }
    };

    // A Python object a record keeps: the caller gets a reference of its own (None for none).
    struct SharedReference
    {
        using Value = PyObject*;
        static PyObject* Make(PyObject* v)
        {
            v = v ? v : Py_None;
            Py_INCREF(v);
            return v;
        }
    };
}
