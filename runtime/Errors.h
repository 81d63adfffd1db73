// Exception translation and the director exception family.
#pragma once

#include <exception>
#include <string>

#include <Python.h>

namespace Swig
{
    // Thrown by the Python-subclass support; the Python error is set when it is made.
    class DirectorException : public std::exception
    {
    public:
        DirectorException(PyObject* error, const char* header, const char* detail = "");
        explicit DirectorException(const char* message, const char* detail = "")
            : DirectorException(PyExc_RuntimeError, message, detail)
        {
        }
        const char* what() const noexcept override { return m_message.c_str(); }

    private:
        std::string m_message;
    };

    class DirectorTypeMismatchException : public DirectorException
    {
    public:
        DirectorTypeMismatchException(PyObject* error, const char* detail = "")
            : DirectorException(error, "SWIG director type mismatch", detail)
        {
        }
    };

    class DirectorMethodException : public DirectorException
    {
    public:
        explicit DirectorMethodException(const char* detail = "")
            : DirectorException(PyExc_RuntimeError, "SWIG director method error.", detail)
        {
        }
    };

    class DirectorPureVirtualException : public DirectorException
    {
    public:
        explicit DirectorPureVirtualException(const char* detail = "")
            : DirectorException(PyExc_RuntimeError, "SWIG director pure virtual method called", detail)
        {
        }
    };
}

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
