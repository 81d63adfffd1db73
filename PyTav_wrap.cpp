// Assembles the _PyTav module: the runtime, the generated wrapper families and their tables.
#include "runtime/Errors.h"
#include "runtime/Module.h"
#include "Tavrin/TavrinDefs.h"
#include "TavGenApi/GCString.h"

namespace pytav
{
    namespace
    {
        // The C API version the module is built for, which the interpreter compares with its own
        // when it creates the module (a mismatch only warns). SWIG's modules pass the same
        // number, which every CPython 3 has kept.
        constexpr int kHostApiVersion = 1013;

        PyModuleDef g_module = {
            PyModuleDef_HEAD_INIT, nullptr, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
        };

        // The read-only variables of cvar.
        const GlobalVariable kTimeoutNone{
            "EVENT_TIMEOUT_NONE", [] { return PyLong_FromUnsignedLongLong(Tavrin::EVENT_TIMEOUT_NONE); }, nullptr};
        const GlobalVariable kTimeoutInfinite{
            "EVENT_TIMEOUT_INFINITE", [] { return PyLong_FromUnsignedLongLong(Tavrin::EVENT_TIMEOUT_INFINITE); },
            nullptr};
        const GlobalVariable kGcstringNpos{
            "gcstring_npos", [] { return PyLong_FromSize_t(Tavrin::GenICam::gcstring::npos); }, nullptr};

        bool ImportNumpyOrExplain()
        {
            if (ImportNumpy())
                return true;
            // The reason goes to standard error; the import fails with the message of numpy's own
            // import_array.
            PyErr_Print();
            PyErr_SetString(PyExc_ImportError, "numpy.core.multiarray failed to import");
            return false;
        }

        // Everything after the type registry, in its fixed order: constants and the exception
        // class appear in the module's dictionary in this order. False with an error set.
        bool Assemble(PyObject* module, const char* name)
        {
            PyObject* dict = PyModule_GetDict(module);
            if (!ImportNumpyOrExplain())
                return false;
            PyObject* cvar = GlobalVariables();
            return cvar && PyDict_SetItemString(dict, "cvar", cvar) == 0
                && AddGlobalVariable(cvar, kTimeoutNone)
                && AddGlobalVariable(cvar, kTimeoutInfinite)
                && InstallConstants(dict, g_constantsBeforeException)
                && AddTavrinException(module, name)
                && InstallConstants(dict, g_constantsBeforeNpos)
                && AddGlobalVariable(cvar, kGcstringNpos)
                && InstallConstants(dict, g_constantsAfterNpos);
        }
    }
}

PyObject* pytav::InitModule(const char* name)
{
    g_module.m_name = name;
    PyObject* module = PyModule_Create2(&g_module, kHostApiVersion);
    if (!module)
        return nullptr;
    if (!InstallFunctions(module))
    {
        Py_DECREF(module);
        return nullptr;
    }
    InitTypeRegistry();
    if (!Assemble(module, name))
    {
        // The host adds the module to sys.modules only once this returns it.
        Py_DECREF(module);
        return nullptr;
    }
#if PY_VERSION_HEX < 0x03090000
    // The module supports CPython 3.8, whose embedders may still rely on this call; from 3.9 on
    // it does nothing and is deprecated.
    PyEval_InitThreads();
#endif
    return module;
}
