/*
 * Reaches the C++ object behind a wrapped Python object and reports C++ exceptions as Python
 * errors. Unwrap follows the "this" chain through FindWrapped and checks the descriptor's mangled
 * name. TranslateException rethrows the current exception and sets the matching Python error,
 * filling the exception class's attributes through SetAttribute and Text.
 */
#include "extras/Parts.h"

#include <cstring>

#include "Tavrin/Exception.h"
#include "runtime/RegistryRecords.h"

namespace pytav::extras
{
    namespace
    {
        // Every module on the shared registry names its wrapped-object type so.
        bool IsWrapped(PyObject* object) { return std::strcmp(Py_TYPE(object)->tp_name, "SwigPyObject") == 0; }

        // An object's "this", followed as the runtime follows it; a few steps at most, so an
        // object that is its own "this" cannot keep the search going.
        WrappedObject* FindWrapped(PyObject* object)
        {
            PyObject* held = nullptr;
            for (int step = 0; step < 8 && object; ++step)
            {
                if (IsWrapped(object))
                {
                    Py_XDECREF(held); // the object's owner keeps it
                    return reinterpret_cast<WrappedObject*>(object);
                }
                // A failed lookup returns null and ends the loop; its AttributeError is cleared
                // below, so Unwrap's TypeError is the only error left.
                PyObject* next = PyObject_GetAttrString(object, "this");
                Py_XDECREF(held);
                held = object = next;
            }
            Py_XDECREF(held);
            PyErr_Clear();
            return nullptr;
        }

        void SetAttribute(PyObject* owner, const char* name, PyObject* value)
        {
            if (value)
            {
                // Failures are ignored: any error, including one from building a null value, is
                // cleared.
                PyObject_SetAttrString(owner, name, value);
                Py_DECREF(value);
            }
            PyErr_Clear();
        }

        // backslashreplace turns bytes that are not valid UTF-8 into escapes instead of failing.
        PyObject* Text(const char* text) { return PyUnicode_DecodeUTF8(text, std::strlen(text), "backslashreplace"); }
    }

    void* Unwrap(PyObject* object, const char* mangled, const char* function, int argument, const char* type)
    {
        WrappedObject* wrapped = object ? FindWrapped(object) : nullptr;
        // A null pointer or a different mangled name fails the same way as finding no wrapper at
        // all.
        if (wrapped && wrapped->pointer && std::strcmp(wrapped->type->mangled, mangled) == 0)
            return wrapped->pointer;
        PyErr_Format(PyExc_TypeError, "in method '%s', argument %d of type '%s'", function, argument, type);
        return nullptr;
    }

    PyObject* TranslateException()
    {
        try
        {
            // Rethrows the exception being handled, so this must be called from inside a catch
            // handler.
            throw;
        }
        catch (const Tavrin::Exception& e)
        {
            PyObject* module = PyImport_ImportModule("_PyTav");
            PyObject* exception = module ? PyObject_GetAttrString(module, "TavrinException") : nullptr;
            Py_XDECREF(module);
            if (!exception)
                return nullptr;
            SetAttribute(exception, "errorcode", PyLong_FromLong(e.GetError()));
            SetAttribute(exception, "message", Text(e.GetErrorMessage()));
            SetAttribute(exception, "fullmessage", Text(e.GetFullErrorMessage()));
            PyObject* what = Text(e.what());
            PyErr_SetObject(exception, what);
            Py_XDECREF(what);
            Py_DECREF(exception);
        }
        catch (const std::bad_alloc&)
        {
            // bad_alloc is caught before std::exception, which it derives from, so it becomes
            // MemoryError rather than RuntimeError.
            PyErr_NoMemory();
        }
        catch (const std::exception& e)
        {
            PyErr_SetString(PyExc_RuntimeError, e.what());
        }
        return nullptr;
    }
}
