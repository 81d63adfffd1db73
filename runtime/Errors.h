// Errors: the conversions' result codes and their Python classes, the module's TavrinException,
// and the translation of C++ exceptions in flight into Python errors.
#pragma once

#include <exception>
#include <string>

#include <Python.h>

namespace Swig
{
    // Thrown by the Python-subclass support; the Python error is set when it is made. Their names
    // are SWIG's: code of other modules on the shared registry catches them by these names.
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
    // Result codes of the conversions (0 is success), as SWIG numbers them: modules on the shared
    // registry agree on them. A plain enumeration, so that traits return them as the int their
    // callers test at no cost.
    enum ErrorCode : int
    {
        kUnknownError = -1,  // a failed wrapped-object or bool conversion
        kIOError = -2,
        kRuntimeError = -3,
        kIndexError = -4,
        kTypeError = -5,
        kDivisionByZero = -6,
        kOverflowError = -7,
        kSyntaxError = -8,
        kValueError = -9,
        kSystemError = -10,
        kAttributeError = -11,
        kMemoryError = -12,
        kErrorSet = -100,  // the conversion has set its own Python error already
        kObjectGone = -101,  // the wrapped object matched, but the SDK object it stands for is gone
    };

    // What a wrapped object raises once the SDK object it borrows is gone: the SDK error's code,
    // the function it names and its message. One static record per kind of borrowed object, so
    // a wrapper keeps a pointer to it from the moment it is made.
    struct GoneError
    {
        int code;
        const char* function;
        const char* text;
    };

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

    // Creates the class "<moduleName>.TavrinException", keeps it as the class that SDK errors
    // raise and adds it to `module`; false with an error set.
    bool AddTavrinException(PyObject* module, const char* moduleName);
    extern PyObject* g_tavrinException;  // that class, once added

    // Thrown by hand-written bodies when the Python error that says what failed is already set
    // (by numpy, say).
    struct PythonErrorSet : std::exception
    {
        const char* what() const noexcept override { return "a Python error is set"; }
    };

    // Called from a catch block with the interpreter lock held: sets the Python error for the
    // exception in flight and returns null.
    PyObject* TranslateException();

    // The Python exception class of a result code.
    PyObject* ErrorClass(int code);
    // The class a failed conversion of an argument or of a director's result raises: the class of
    // its code, except that an object of the wrong kind (kUnknownError) is a TypeError.
    PyObject* ConversionErrorClass(int code);
}
