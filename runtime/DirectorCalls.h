// How the wrappers of a subclassable class reach its C++ object: construction (a director bound
// to the Python instance, or the plain class for None) and the up-call rule.
#pragma once

#include <type_traits>
#include <utility>

#include "ConversionTraits.h"
#include "Director.h"

namespace pytav
{
    // A method called with the subclass's own Python object (its Python base method reached
    // from an override, `super().Clear()`) runs the C++ base implementation and nothing more;
    // called with any other object it is the virtual call, which may come back to Python.
    template <class T>
    bool IsUpCall(const DirectorArgument<T>& self)
    {
        return IsUpCall(*self.object, self.self);
    }

    // new_<Class>(self, ...): a director bound to `self`, or the plain class when `self` is None
    // (which an abstract class cannot be).
    template <class Class, class Director, class... A>
    Class* DirectorNew(PyObject* self, A&&... arguments)
    {
        if (self != Py_None)
            return new Director(self, std::forward<A>(arguments)...);
        if constexpr (std::is_abstract_v<Class>)
            throw Swig::DirectorException(PyExc_RuntimeError, "accessing abstract class or protected constructor");
        else
            return new Class(std::forward<A>(arguments)...);
    }
}
