// Directors: C++ subclasses of the SDK's subclassable classes whose overrides call the methods
// of a Python object, so that SDK threads can run Python handlers.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "Errors.h"
#include "CallFrame.h"

namespace Swig
{
    class Director
    {
    public:
        explicit Director(PyObject* self) : m_self(self) {}
        virtual ~Director();
        Director(const Director&) = delete;
        Director& operator=(const Director&) = delete;

        PyObject* swig_get_self() const { return m_self; }
        // Hands the Python object's lifetime to the C++ object.
        void swig_disown() const;
        virtual bool swig_get_inner(const char* name) const;
        virtual void swig_set_inner(const char* name, bool value) const;

    private:
        PyObject* m_self;
        mutable bool m_disown = false;
        mutable std::map<void*, PyObject*> m_owned;
        mutable std::map<std::string, bool> m_inner;
    };
}

namespace pytav
{
    // "In method '<method>': <class>: <text>" for the Python error pending, which it clears.
    std::string DescribePendingError(const char* method);

    // Calls `method` on the director's Python object with `args` (new references, consumed).
    // The caller holds the interpreter lock. Returns the new reference the method returned, or
    // throws the director exception that describes the failure.
    PyObject* CallPythonMethod(const Swig::Director& director, const char* className, const char* method,
                               std::initializer_list<PyObject*> args);

    // Converts a Python method's result with its conversion trait, or throws the
    // type-mismatch exception naming `ctype`. Objects are copied out before the result is
    // released: the Python object may be the only owner of what it wraps.
    template <class Trait>
    auto ConvertResult(PyObject* result, const char* ctype)
    {
        typename Trait::Value value{};
        int code = result == Py_None && NeedsObject<Trait> ? kUnknownError : Trait::Convert(result, value);
        if (code == 0 && NeedsObject<Trait> && !value)
            code = kUnknownError;
        if (code != 0)
        {
            Py_DECREF(result);
            if (code == kErrorSet)
                PyErr_Clear();
            const std::string text = std::string("in output value of type '") + ctype + "'";
            throw Swig::DirectorTypeMismatchException(ConversionErrorClass(code), text.c_str());
        }
        if constexpr (NeedsObject<Trait>)
        {
            auto copy = *value;
            Py_DECREF(result);
            return copy;
        }
        else
        {
            Py_DECREF(result);
            return value;
        }
    }

    // True when `self` (the object a subclassable class's method was called with) is the
    // Python object of the director behind `object`: the Python base method was reached from
    // the subclass itself, so the C++ base implementation must run, not the override.
    template <class T>
    bool IsUpCall(T& object, PyObject* self)
    {
        auto* director = dynamic_cast<const Swig::Director*>(&object);
        return director && director->swig_get_self() == self;
    }

    // Whether the Python class of the director's object overrides `method` of `base`, the
    // Python class registered for the director's C++ base. A method that is not overridden runs
    // the C++ base implementation directly (a Python round trip would only come back to it, and
    // would hand a by-value result over in its Python form, which the override cannot take back).
    bool IsOverridden(const Swig::Director& director, pytav::TypeDescriptor* base, const char* method);

    // The argument of disown_<Class>.
    void Disown(Swig::Director* director);
}
