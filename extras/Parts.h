// The parts of PyTav._extras, the companion module of _PyTav: what the class layer offers
// beyond the module's own functions. Each part is one source file that returns its functions;
// Module.cpp lists the parts.
#pragma once

#include <Python.h>

#include <exception>
#include <span>

namespace pytav::extras
{
    using Functions = std::span<const PyMethodDef>;

    // CFeatureBag_ToText(bag) and CFeatureBag_FromText(bag, text): the bag's text form.
    Functions FeatureBagText();

    // `method(function, retry=None, parameters=None)`: the class layer's methods, each calling one
    // module function with the instance first, as cheaply as a built-in method.
    bool AddMethods(PyObject* module);

    // Readies `type` and adds it to `module` under `name`; false with the error set if it cannot.
    bool AddType(PyObject* module, const char* name, PyTypeObject* type);

    // Zero-copy, read-only views of image pixels through the buffer protocol: adds `FrameView`
    // (the view), `FrameExporter` (a base class whose instances export the pixels of the image
    // handle they are) and `view(image)` to the module; false with the error set if it cannot.
    bool AddFrameView(PyObject* module);

    // The C++ object behind a wrapped object (or an instance of a class-layer class) whose
    // descriptor is the one named, found as _PyTav's runtime finds it; null with TypeError
    // "in method '<function>', argument <n> of type '<type>'" for anything else.
    void* Unwrap(PyObject* object, const char* mangled, const char* function, int argument, const char* type);

    // Sets _PyTav.TavrinException for the exception being handled, as _PyTav's own functions
    // do (its class attributes errorcode, message and fullmessage included); returns null.
    PyObject* TranslateException();

    // Runs work with the interpreter lock released; false, with the error of what it threw
    // set, when it throws.
    template <class Work>
    bool Unlocked(Work work)
    {
        std::exception_ptr error;
        Py_BEGIN_ALLOW_THREADS
        try
        {
            work();
        }
        catch (...)
        {
            error = std::current_exception();
        }
        Py_END_ALLOW_THREADS
        if (!error)
            return true;
        try
        {
            std::rethrow_exception(error);
        }
        catch (...)
        {
            TranslateException();
        }
        return false;
    }
}
