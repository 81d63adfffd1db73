// Conversion traits: one per C++ kind, both directions. Each trait converts a Python argument
// into a C++ value (`Convert`, returning 0 or an ErrorCode of Errors.h), tests it without side
// effects for overload dispatch (`Check`), and makes the Python form of a C++ result (`Make`).
// The generator's table (tools/pytavgen/cxxtypes.py) picks the trait of each C++ type and
// knows its Python name.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "Errors.h"
#include "Runtime.h"
#include "TavGenApi/GCString.h"
#include "TavGenApi/IBase.h"
#include "TavGenApi/INodeMap.h"
#include "TavGenApi/Lifetime.h"
#include "Tavrin/ChunkData.h"
#include "Tavrin/ObjectLifetime.h"

namespace pytav
{
    // The dispatcher's test of a kind whose conversion has no side effects: the conversion
    // itself, its result thrown away.
    template <class Trait>
    struct CheckedByConversion
    {
        static bool Check(PyObject* o)
        {
            typename Trait::Value ignored;
            return Trait::Convert(o, ignored) == 0;
        }
    };

    // The UTF-8 form of a str, kept by the str for as long as it lives; null (no error set)
    // when the str cannot be encoded, so that the caller reports a wrong argument.
    inline const char* Utf8Of(PyObject* str, Py_ssize_t* size)
    {
        const char* utf8 = PyUnicode_AsUTF8AndSize(str, size);
        if (!utf8)
            PyErr_Clear();
        return utf8;
    }

    // ---- scalars ------------------------------------------------------------------------------
    struct Bool
    {
        using Value = bool;
        static int Convert(PyObject* o, bool& out)
        {
            if (!PyBool_Check(o))
                return kUnknownError;
            out = o == Py_True;
            return 0;
        }
        static bool Check(PyObject* o) { return PyBool_Check(o); }
        static PyObject* Make(bool v) { return PyBool_FromLong(v); }
    };

    // Signed and unsigned integers and enumerations of every width: an int within T's range.
    template <class T, class Range = T>
    struct Int : CheckedByConversion<Int<T, Range>>
    {
        using Value = T;
        static int Convert(PyObject* o, T& out)
        {
            if (!PyLong_Check(o))
                return kTypeError;
            if constexpr (std::is_signed_v<Range>)
            {
                int overflow = 0;
                const long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
                if (overflow || v < std::numeric_limits<Range>::min() || v > std::numeric_limits<Range>::max())
                    return kOverflowError;
                out = static_cast<T>(v);
            }
            else
            {
                const unsigned long long v = PyLong_AsUnsignedLongLong(o);
                if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred())
                {
                    PyErr_Clear();
                    return kOverflowError;
                }
                if (v > std::numeric_limits<Range>::max())
                    return kOverflowError;
                out = static_cast<T>(v);
            }
            return 0;
        }
        static PyObject* Make(T v)
        {
            if constexpr (std::is_enum_v<T>)
                return PyLong_FromLong(static_cast<int32_t>(v));  // SDK enumerations are signed 32-bit
            else if constexpr (std::is_signed_v<T>)
                return PyLong_FromLongLong(static_cast<long long>(v));
            else
                return PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(v));
        }
    };

    template <class E>
    using Enum = Int<E, int32_t>;

    struct Double : CheckedByConversion<Double>
    {
        using Value = double;
        static int Convert(PyObject* o, double& out)
        {
            if (PyFloat_Check(o))
            {
                out = PyFloat_AS_DOUBLE(o);
                return 0;
            }
            if (PyLong_Check(o))
            {
                out = PyLong_AsDouble(o);
                if (out == -1.0 && PyErr_Occurred())
                {
                    PyErr_Clear();
                    return kTypeError;
                }
                return 0;
            }
            return kTypeError;
        }
        static PyObject* Make(double v) { return PyFloat_FromDouble(v); }
    };

    struct Float : CheckedByConversion<Float>
    {
        using Value = float;
        static int Convert(PyObject* o, float& out)
        {
            double v;
            if (int rc = Double::Convert(o, v))
                return rc;
            if (std::isfinite(v) && (v < -FLT_MAX || v > FLT_MAX))
                return kOverflowError;
            out = static_cast<float>(v);
            return 0;
        }
        static PyObject* Make(float v) { return PyFloat_FromDouble(v); }
    };

    // A one-byte str (empty: NUL), None (NUL), or an int in -128..127.
    struct Char : CheckedByConversion<Char>
    {
        using Value = char;
        static int Convert(PyObject* o, char& out)
        {
            if (o == Py_None)
            {
                out = 0;
                return 0;
            }
            if (PyUnicode_Check(o))
            {
                Py_ssize_t size;
                const char* utf8 = Utf8Of(o, &size);
                if (!utf8)
                    return kTypeError;
                if (size > 1)
                    return kTypeError;
                out = size ? utf8[0] : 0;
                return 0;
            }
            if (PyLong_Check(o))
            {
                int overflow = 0;
                const long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
                if (overflow || v < -128 || v > 127)
                    return kOverflowError;
                out = static_cast<char>(v);
                return 0;
            }
            return kTypeError;
        }
        static PyObject* Make(char v) { return PyLong_FromLong(v); }  // a char result is its code
    };

    // ---- text ---------------------------------------------------------------------------------
    // SDK texts as str; a text too long for a Python str stays a wrapped `char *`.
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

    // `char const *`: a str (its UTF-8 form, held by the str itself for the call), None, or a
    // wrapped `_p_char` pointer.
    struct Text : CheckedByConversion<Text>
    {
        using Value = const char*;
        static int Convert(PyObject* o, const char*& out)
        {
            if (PyUnicode_Check(o))
            {
                out = Utf8Of(o, nullptr);
                return out ? 0 : kTypeError;
            }
            if (o == Py_None)
            {
                out = nullptr;
                return 0;
            }
            if (TypeDescriptor* charType = CharPointerType())
            {
                void* p;
                if (ConvertPtr(o, &p, charType, 0) == 0)
                {
                    out = static_cast<const char*>(p);
                    return 0;
                }
            }
            return kTypeError;
        }
        static PyObject* Make(const char* v) { return FromText(v); }
    };

    struct StdString
    {
        struct Value
        {
            std::string copy;
            const std::string* in = nullptr;
            operator const std::string&() const { return in ? *in : copy; }
        };
        static int Convert(PyObject* o, Value& out)
        {
            if (PyUnicode_Check(o))
            {
                Py_ssize_t size;
                const char* utf8 = Utf8Of(o, &size);
                if (!utf8)
                    return kTypeError;
                out.copy.assign(utf8, static_cast<size_t>(size));
                return 0;
            }
            void* p;
            if (o != Py_None && StdStringType() && ConvertPtr(o, &p, StdStringType(), 0) == 0 && p)
            {
                out.in = static_cast<const std::string*>(p);
                return 0;
            }
            return kTypeError;
        }
        static bool Check(PyObject* o) { return Text::Check(o); }
        using Result = std::string;
        static PyObject* Make(const std::string& v)
        {
            return PyUnicode_DecodeUTF8(v.data(), static_cast<Py_ssize_t>(v.size()), "surrogateescape");
        }
    };

    // A `std::string` record member being set: None is a null reference rather than a wrong type.
    struct StdStringMember
    {
        struct Value : StdString::Value
        {
            bool null = false;
            explicit operator bool() const { return !null; }
            const std::string& operator*() const { return *this; }
        };
        static int Convert(PyObject* o, Value& out)
        {
            out.null = o == Py_None;
            return out.null ? 0 : StdString::Convert(o, out);
        }
        static bool Check(PyObject* o) { return o == Py_None || StdString::Check(o); }
        static constexpr bool kNeedsObject = true;
    };

    // `gcstring const &` outside the gcstring class: bytes or str, up to the first NUL.
    struct GcText
    {
        using Value = Tavrin::GenICam::gcstring;
        static int Convert(PyObject* o, Value& out)
        {
            const char* bytes = nullptr;
            if (PyBytes_Check(o))
            {
                bytes = PyBytes_AS_STRING(o);
            }
            else if (PyUnicode_Check(o))
            {
                bytes = PyUnicode_AsUTF8AndSize(o, nullptr);
                if (!bytes)
                    return kErrorSet;  // the str cannot be encoded: its UnicodeEncodeError stands
            }
            else
            {
                PyErr_SetString(PyExc_ValueError, "Input not of type str.");
                return kErrorSet;
            }
            out.assign(bytes);  // stops at the first NUL
            return 0;
        }
        // Overloaded operations test these parameters as text: str passes, bytes do not.
        static bool Check(PyObject* o) { return Text::Check(o); }
        static PyObject* Make(const Value& v) { return FromGcstring(v); }
    };

    // ---- wrapped objects ----------------------------------------------------------------------
    // GenApi nodes, node maps, an image's chunk data, transport-layer objects and the objects
    // behind handles (a camera, an image, the system) reach Python borrowed from the SDK, which
    // may drop them while Python still holds their wrappers: such wrappers carry the object's
    // lifetime and are checked on every use.
    template <class T>
    inline constexpr bool kTracked = std::is_convertible_v<T*, const Tavrin::GenApi::IBase*> ||
                                     std::is_convertible_v<T*, const Tavrin::GenApi::INodeMap*> ||
                                     std::is_convertible_v<T*, const Tavrin::IChunkData*> ||
                                     requires(const T* object) { Tavrin::GenApi::LifetimeOf(object); } ||
                                     requires(const T* object) { Tavrin::LifetimeOf(object); };

    template <class T>
    std::weak_ptr<const void> SdkLifetime(const T* v)
    {
        using Tavrin::LifetimeOf;
        using Tavrin::GenApi::LifetimeOf;
        return v ? LifetimeOf(v) : std::weak_ptr<const void>{};
    }

    // What a dispatcher's test found for a wrapped object: the pointer converted to `type` and
    // the wrapper it came from. Filled by every test of a dispatch (`type` null when the test
    // converted nothing), so it needs no initial value.
    struct Matched
    {
        TypeDescriptor* type;
        void* pointer;
        WrappedObject* object;
    };

    // A pointer parameter: None passes on as null. A pointer or reference result: borrowed, the
    // SDK keeps the object. An opaque (void) pointer parameter takes any wrapped object.
    template <class T, int TypeIndex>
    struct Pointer
    {
        using Value = T*;
        static TypeDescriptor* Wanted()
        {
            if constexpr (std::is_void_v<T>)
                return nullptr;
            else
                return g_types[TypeIndex];
        }
        static PyObject* Make(T* v) { return MakeAs(v, g_types[TypeIndex]); }
        static PyObject* MakeAs(T* v, TypeDescriptor* type)
        {
            if constexpr (kTracked<T>)
                return WrapPtr(const_cast<std::remove_const_t<T>*>(v), type, 0, SdkLifetime(v));
            else
                return WrapPtr(const_cast<std::remove_const_t<T>*>(v), type, 0);
        }
        static int Convert(PyObject* o, T*& out)
        {
            void* p;
            if constexpr (kTracked<T>)
            {
                WrappedObject* matched;
                if (ConvertPtr(o, &p, g_types[TypeIndex], 0, &matched) != 0)
                    return kUnknownError;
                if (RefusedAsGone(matched))
                    return kErrorSet;
            }
            else if (ConvertPtr(o, &p, Wanted(), 0) != 0)
            {
                return kUnknownError;
            }
            out = static_cast<T*>(p);
            return 0;
        }
        static bool Check(PyObject* o)
        {
            void* p;
            return ConvertPtr(o, &p, Wanted(), 0) == 0;
        }
        // The dispatcher's test, keeping what it converted for Adopt.
        static bool Match(PyObject* o, Matched& matched)
        {
            matched.type = Wanted();
            return ConvertPtr(o, &matched.pointer, matched.type, 0, &matched.object) == 0;
        }
        // Convert, for an argument the dispatcher's test has converted already.
        static int Adopt(PyObject* o, const Matched* matched, T*& out)
        {
            if (!matched || !matched->type || matched->type != Wanted())
                return Convert(o, out);
            if constexpr (kTracked<T>)
            {
                if (RefusedAsGone(matched->object))
                    return kErrorSet;
            }
            out = static_cast<T*>(matched->pointer);
            return 0;
        }
        static constexpr bool kNeedsObject = false;
    };

    // A reference or class-value parameter: the frame refuses null after conversion.
    template <class T, int TypeIndex>
    struct Reference : Pointer<T, TypeIndex>
    {
        static bool Check(PyObject* o)
        {
            if (o == Py_None)
                return true;
            WrappedObject* w = FindWrapped(o);
            for (; w; w = NextWrapped(w))
                if (w->type == g_types[TypeIndex] || CastCheck(w->type->mangled, g_types[TypeIndex]))
                    return true;
            return false;
        }
        static bool Match(PyObject*, Matched&) = delete;  // its test converts nothing
        static constexpr bool kNeedsObject = true;
    };

    // `self`: like a reference (no operation runs through a null self).
    template <class T, int TypeIndex>
    struct Self : Reference<T, TypeIndex>
    {
        static bool Check(PyObject* o) { return Pointer<T, TypeIndex>::Check(o); }
        using Pointer<T, TypeIndex>::Match;
    };

    // The argument of delete_<Class>: converted taking ownership away.
    template <class T, int TypeIndex>
    struct Disowned : Pointer<T, TypeIndex>
    {
        static int Convert(PyObject* o, T*& out)
        {
            void* p;
            if (ConvertPtr(o, &p, g_types[TypeIndex], kDisown) != 0)
                return kUnknownError;
            out = static_cast<T*>(p);
            return 0;
        }
        static int Adopt(PyObject*, const Matched*, T*&) = delete;  // the dispatcher's test did not disown
    };

    // `self` of a subclassable class's method: the C++ object and the Python object it came
    // from, for the up-call test.
    template <class T>
    struct DirectorArgument
    {
        T* object = nullptr;
        PyObject* self = nullptr;
        explicit operator bool() const { return object != nullptr; }
        DirectorArgument& operator*() { return *this; }
        T* operator->() const { return object; }
    };

    template <class T, int TypeIndex>
    struct DirectorSelf
    {
        using Value = DirectorArgument<T>;
        static int Convert(PyObject* o, Value& out)
        {
            out.self = o;
            return Pointer<T, TypeIndex>::Convert(o, out.object);
        }
        static int Adopt(PyObject* o, const Matched* matched, Value& out)
        {
            out.self = o;
            return Pointer<T, TypeIndex>::Adopt(o, matched, out.object);
        }
        static bool Check(PyObject* o) { return Pointer<T, TypeIndex>::Check(o); }
        static bool Match(PyObject* o, Matched& matched) { return Pointer<T, TypeIndex>::Match(o, matched); }
        static constexpr bool kNeedsObject = true;
    };

    // An array or a sequence, passed on as it is for the numpy bridge to convert (a register's
    // buffer): the dispatcher admits nothing else.
    struct ArrayLike
    {
        using Value = PyObject*;
        static int Convert(PyObject* o, PyObject*& out)
        {
            if (!Check(o))
                return kTypeError;
            out = o;
            return 0;
        }
        static bool Check(PyObject* o) { return PySequence_Check(o) || PyObject_CheckBuffer(o); }
    };

    // Any Python object, passed on as it is (the instance given to a director's constructor).
    struct PythonObject
    {
        using Value = PyObject*;
        static int Convert(PyObject* o, PyObject*& out)
        {
            out = o;
            return 0;
        }
        static bool Check(PyObject*) { return true; }
    };

    // The C++ type a wrapped call's result is kept in before `Make` turns it into Python.
    template <class R>
    struct ResultOf
    {
        using Type = typename R::Value;
    };
    template <class R>
        requires requires { typename R::Result; }
    struct ResultOf<R>
    {
        using Type = typename R::Result;
    };

    template <class A>
    concept NeedsObject = requires { A::kNeedsObject; } && A::kNeedsObject;
}
