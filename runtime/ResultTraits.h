// Result conversions: C++ results to Python objects.
#pragma once

#include <string>
#include <type_traits>

#include "Runtime.h"
#include "TavGenApi/GCString.h"

namespace pytav
{
    inline PyObject* FromText(const char* s)
    {
        if (!s)
            Py_RETURN_NONE;
        const size_t size = strlen(s);
        if (size >= 0x80000000u)
            return WrapPtr(const_cast<char*>(s), CharPointerType(), 0);
        return PyUnicode_DecodeUTF8(s, static_cast<Py_ssize_t>(size), "surrogateescape");
    }

    inline PyObject* FromGcstring(const Tavrin::GenICam::gcstring& s)
    {
        const char* text = s.c_str();
        return PyUnicode_DecodeUTF8(text, static_cast<Py_ssize_t>(strlen(text)), "strict");
    }

    // Scalars, text and strings by their C++ type.
    template <class T>
    PyObject* FromValue(const T& v)
    {
        if constexpr (std::is_same_v<T, bool>)
            return PyBool_FromLong(v);
        else if constexpr (std::is_enum_v<T>)
            return PyLong_FromLong(static_cast<int32_t>(v));  // SDK enumerations are signed 32-bit
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return PyLong_FromLongLong(static_cast<long long>(v));
        else if constexpr (std::is_integral_v<T>)
            return PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(v));
        else if constexpr (std::is_floating_point_v<T>)
            return PyFloat_FromDouble(static_cast<double>(v));
        else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
            return FromText(v);
        else if constexpr (std::is_same_v<T, Tavrin::GenICam::gcstring>)
            return FromGcstring(v);
        else if constexpr (std::is_same_v<T, std::string>)
            return PyUnicode_DecodeUTF8(v.data(), static_cast<Py_ssize_t>(v.size()), "surrogateescape");
        else
            static_assert(sizeof(T) == 0, "no Python form for this C++ type");
    }

    // Result kinds named by the generated wrappers.
    template <class T>
    struct Scalar
    {
        using Type = T;
        static PyObject* Make(const T& v) { return FromValue(v); }
    };

    struct Void
    {
        using Type = void;
    };

    // A class returned by value: a heap copy owned by its wrapper.
    template <class T, int TypeIndex>
    struct Owned
    {
        using Type = T;
        static PyObject* Make(T&& v) { return WrapPtr(new T(std::move(v)), g_types[TypeIndex], kOwn); }
    };

    // A reference or pointer into an object the SDK keeps: borrowed.
    template <class T, int TypeIndex>
    struct Borrowed
    {
        using Type = T*;
        static PyObject* Make(T* v) { return WrapPtr(const_cast<std::remove_const_t<T>*>(v), g_types[TypeIndex], 0); }
    };

    // A Python object a hand-written body made itself, taking the interpreter lock for it; a
    // null result carries the Python error that body set.
    struct NewReference
    {
        using Type = PyObject*;
        static PyObject* Make(PyObject* v) { return v; }
    };

    // A Python object a record keeps: the caller gets a reference of its own (None for none).
    struct SharedReference
    {
        using Type = PyObject*;
        static PyObject* Make(PyObject* v)
        {
            v = v ? v : Py_None;
            Py_INCREF(v);
            return v;
        }
    };

    // A new object from a constructor: the bare wrapped object, owned.
    template <class T, int TypeIndex>
    struct Constructed
    {
        using Type = T*;
        static PyObject* Make(T* v) { return WrapPtr(v, g_types[TypeIndex], kOwn | kBare); }
    };
}
