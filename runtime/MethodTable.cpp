// The module's functions, made from the parts of the method table the generated areas define.
#include "Module.h"

namespace pytav
{
    bool InstallFunctions(PyObject* module)
    {
        // Straight into the module's dictionary: PyModule_AddFunctions goes through attribute
        // assignment (a type look-up and an interned name per function), which made the
        // thousands of them most of the module's start-up.
        PyObject* dict = PyModule_GetDict(module);
        PyObject* moduleName = PyModule_GetNameObject(module);
        if (!moduleName)
            return false;
        bool ok = true;
        for (const MethodRange* range = g_methodRanges; ok && range->begin; ++range)
        {
            for (const PyMethodDef* definition = range->begin; ok && definition != range->end; ++definition)
            {
                PyObject* name = PyUnicode_FromString(definition->ml_name);
                // The definitions are static and CPython only reads them.
                PyObject* function =
                    name ? PyCFunction_NewEx(const_cast<PyMethodDef*>(definition), module, moduleName) : nullptr;
                ok = function && PyDict_SetItem(dict, name, function) == 0;
                Py_XDECREF(function);
                Py_XDECREF(name);
            }
        }
        Py_DECREF(moduleName);
        return ok;
    }
}
