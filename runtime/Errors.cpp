/*
 * Turns C++ failures into Python errors. Director exceptions set their error when constructed;
 * TranslateException maps the exception in flight to a Python class; SDK errors are raised as the
 * module's TavrinException, whose class attributes errorcode, message and fullmessage are updated
 * before each raise. SetTavrinException relies on AddTavrinException having set g_tavrinException.
 */
#include "Errors.h"

#include <cstring>
#include <string>

#include "SdkError.h"

namespace Swig
{
    // The detail follows one space only when non-empty: header "SWIG director method error." with
    // detail "x" gives "SWIG director method error. x".
    DirectorException::DirectorException(PyObject* error, const char* header, const char* detail)
        : m_message(header)
    {
        if (detail && *detail)
        {
            m_message += ' ';
            m_message += detail;
        }
        // Thrown from SDK threads too, which do not hold the interpreter lock.
        const PyGILState_STATE state = PyGILState_Ensure();
        // An error already pending, such as one from a failed conversion, is kept as the more
        // specific cause.
        if (!PyErr_Occurred())
            PyErr_SetString(error, m_message.c_str());
        PyGILState_Release(state);
    }
}

namespace pytav
{
    PyObject* g_tavrinException = nullptr;

    PyObject* ErrorClass(int code)
    {
        switch (code)
        {
        case kIOError: return PyExc_IOError;
        case kIndexError: return PyExc_IndexError;
        case kTypeError: return PyExc_TypeError;
        case kDivisionByZero: return PyExc_ZeroDivisionError;
        case kOverflowError: return PyExc_OverflowError;
        case kSyntaxError: return PyExc_SyntaxError;
        case kValueError: return PyExc_ValueError;
        case kSystemError: return PyExc_SystemError;
        case kAttributeError: return PyExc_AttributeError;
        case kMemoryError: return PyExc_MemoryError;
        default: return PyExc_RuntimeError;  // kUnknownError, kRuntimeError and any other code
        }
    }

    // Example: kUnknownError gives TypeError, kValueError stays ValueError, and kErrorSet falls to
    // RuntimeError.
    PyObject* ConversionErrorClass(int code) { return ErrorClass(code == kUnknownError ? kTypeError : code); }

    bool AddTavrinException(PyObject* module, const char* moduleName)
    {
        // The class attributes start as a translated error would leave them, before any has been.
        PyObject* dict = Py_BuildValue("{s:i,s:s,s:s}", "errorcode", 0, "message", "", "fullmessage", "");
        if (!dict)
            return false;
        const std::string name = std::string(moduleName) + ".TavrinException";
        PyObject* type = PyErr_NewExceptionWithDoc(
            name.c_str(),
            "Exception class for the PyTav module. This class has these attributes: message, errorcode, fullmessage",
            nullptr, dict);
        Py_DECREF(dict);
        if (!type)
            return false;
        // The global owns the reference that PyErr_NewExceptionWithDoc returned; a class kept from
        // an earlier call is released.
        Py_XSETREF(g_tavrinException, type);
        Py_INCREF(type);  // the module's reference, which PyModule_AddObject takes only on success
        if (PyModule_AddObject(module, "TavrinException", type) < 0)
        {
            Py_DECREF(type);
            return false;
        }
        return true;
    }

    namespace
    {
        // SDK texts are UTF-8 by contract; anything else is shown with escapes rather than lost.
        PyObject* SdkText(const char* s)
        {
            // A strict decoding error is cleared and the text decoded again with backslash escapes
            // for the bad bytes.
            PyObject* text = PyUnicode_DecodeUTF8(s, static_cast<Py_ssize_t>(strlen(s)), "strict");
            if (!text)
            {
                PyErr_Clear();
                text = PyUnicode_DecodeUTF8(s, static_cast<Py_ssize_t>(strlen(s)), "backslashreplace");
            }
            return text;
        }

        // A null value is skipped; any error left by its conversion or by the assignment is
        // cleared so it cannot stand in for the error being raised.
        void SetClassAttribute(const char* name, PyObject* value)
        {
            if (value)
            {
                PyObject_SetAttrString(g_tavrinException, name, value);
                Py_DECREF(value);
            }
            PyErr_Clear();
        }
    }

    // What the error was is kept on the class, not on the instance that is raised: with several
    // threads, the last error of any of them wins.
    PyObject* SetTavrinException(const Tavrin::Exception& e)
    {
        // The attributes come before the error because SetClassAttribute clears any pending error,
        // which would erase the one raised below.
        SetClassAttribute("errorcode", PyLong_FromLong(e.GetError()));
        SetClassAttribute("message", SdkText(e.GetErrorMessage()));
        SetClassAttribute("fullmessage", SdkText(e.GetFullErrorMessage()));
        PyObject* what = SdkText(e.what());
        PyErr_SetObject(g_tavrinException, what);
        Py_XDECREF(what);
        return nullptr;
    }

    // The bare throw needs an active exception, so this runs inside a catch block. Handlers are
    // tried in order, so the director, Python and bad_alloc cases precede std::exception, from
    // which they derive.
    PyObject* TranslateException()
    {
        try
        {
            throw;
        }
        catch (const Swig::DirectorException&)
        {
            // Covers a director exception for which no error is pending any more.
            if (!PyErr_Occurred())
                PyErr_SetString(PyExc_RuntimeError, "SWIG director method error.");
        }
        catch (const PythonErrorSet&)
        {
            if (!PyErr_Occurred())
                PyErr_SetString(PyExc_SystemError, "error return without exception set");
        }
        catch (const PythonError& e)
        {
            PyErr_SetString(e.Type(), e.what());
        }
        catch (const Tavrin::Exception& e)
        {
            SetTavrinException(e);
        }
        catch (const std::bad_alloc&)
        {
            PyErr_NoMemory();
        }
        catch (const std::exception& e)
        {
            PyErr_SetString(PyExc_RuntimeError, e.what());
        }
        catch (...)
        {
            PyErr_SetString(PyExc_RuntimeError, "unknown C++ exception");
        }
        return nullptr;
    }
}
