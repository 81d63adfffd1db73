// Errors: the conversions' result codes and their Python classes, the module's TavrinException,
// and the translation of C++ exceptions in flight into Python errors.
#pragma once

#include <exception>
#include <string>

#include <Python.h>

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
