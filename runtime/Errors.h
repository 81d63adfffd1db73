// Exception translation: C++ exceptions in flight become Python errors.
#pragma once

#include <exception>
#include <string>

#include <Python.h>

namespace pytav
{
    // Thrown by hand-written wrapper bodies whose failure is a plain Python error, such as the
    // IndexError that ends Python's iteration over a list.
    class PythonError : public std::exception
    {
    public:
        PythonError(PyObject* type, const char* text) : m_type(type), m_text(text) {}
        PyObject* Type() const noexcept { return m_type; }
        const char* what() const noexcept override { return m_text; }

    private:
        PyObject* m_type;
        const char* m_text; // a literal
    };

    // Called from a catch block with the interpreter lock held: sets the Python error for the
    // exception in flight and returns null.
    PyObject* TranslateException();
    PyObject* ErrorClass(int code);
}
