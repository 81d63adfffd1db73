// Assembles the _PyTav module: the runtime, the generated wrapper families and their tables.
#include "runtime/CallFrame.h"
#include "runtime/Module.h"
#include "Tavrin/TavrinDefs.h"
#include "TavGenApi/GCString.h"

#include <algorithm>
#include <string>

namespace pytav
{
    namespace
    {
        PyModuleDef g_module = {
            PyModuleDef_HEAD_INIT, nullptr, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
        };

        int ReadOnly(const char* name)
        {
            LockState locked;
            PyErr_Format(PyExc_AttributeError, "Variable %s is read-only.", name);
            return 1;
        }

        const GlobalVariable kTimeoutNone{
            "EVENT_TIMEOUT_NONE",
            [] { return PyLong_FromUnsignedLongLong(Tavrin::EVENT_TIMEOUT_NONE); },
            [](PyObject*) { return ReadOnly("EVENT_TIMEOUT_NONE"); },
        };
        const GlobalVariable kTimeoutInfinite{
            "EVENT_TIMEOUT_INFINITE",
            [] { return PyLong_FromUnsignedLongLong(Tavrin::EVENT_TIMEOUT_INFINITE); },
            [](PyObject*) { return ReadOnly("EVENT_TIMEOUT_INFINITE"); },
        };
        const GlobalVariable kGcstringNpos{
            "gcstring_npos",
            [] { return PyLong_FromSize_t(Tavrin::GenICam::gcstring::npos); },
            [](PyObject*) { return ReadOnly("gcstring_npos"); },
        };

        PyObject* MakeTavrinException(const char* moduleName)
        {
            PyObject* dict = Py_BuildValue("{s:i,s:s,s:s}", "errorcode", 0, "message", "", "fullmessage", "");
            if (!dict)
                return nullptr;
            const std::string name = std::string(moduleName) + ".TavrinException";
            PyObject* type = PyErr_NewExceptionWithDoc(
                name.c_str(),
                "Exception class for the PyTav module. This class has these attributes: message, errorcode, fullmessage",
                nullptr, dict);
            Py_DECREF(dict);
            return type;
        }
    }

    PyMethodDef* MethodTable()
    {
        // Made once and kept for the life of the process, as the module keeps pointing into it.
        static PyMethodDef* table = [] {
            size_t count = 1;  // the closing entry
            for (const MethodRange* r = g_methodRanges; r->begin; ++r)
                count += static_cast<size_t>(r->end - r->begin);
            auto* joined = new PyMethodDef[count]{};
            PyMethodDef* out = joined;
            for (const MethodRange* r = g_methodRanges; r->begin; ++r)
                out = std::copy(r->begin, r->end, out);
            return joined;
        }();
        return table;
    }

    void InstallConstants(PyObject* dict, ConstantRange range)
    {
        for (const Constant* c = range.begin; c != range.end; ++c)
        {
            PyObject* value = c->text ? FromText(c->text) : PyLong_FromLong(c->value);
            if (value)
            {
                PyDict_SetItemString(dict, c->name, value);
                Py_DECREF(value);
            }
        }
    }
}

PyObject* pytav::InitModule(const char* name)
{
    g_module.m_name = name;
    g_module.m_methods = MethodTable();
    PyObject* module = PyModule_Create2(&g_module, 1013);
    if (!module)
        return nullptr;
    PyObject* dict = PyModule_GetDict(module);

    InitTypeRegistry();

    if (!ImportNumpy())
    {
        PyErr_Print();
        PyErr_SetString(PyExc_ImportError, "numpy.core.multiarray failed to import");
        Py_DECREF(module);
        return nullptr;
    }

    PyObject* cvar = GlobalVariables();
    PyDict_SetItemString(dict, "cvar", cvar);
    AddGlobalVariable(cvar, kTimeoutNone);
    AddGlobalVariable(cvar, kTimeoutInfinite);

    InstallConstants(dict, g_constantsBeforeException);

    g_tavrinException = MakeTavrinException(name);
    if (g_tavrinException)
        PyModule_AddObject(module, "TavrinException", (Py_INCREF(g_tavrinException), g_tavrinException));

    InstallConstants(dict, g_constantsBeforeNpos);
    AddGlobalVariable(cvar, kGcstringNpos);
    InstallConstants(dict, g_constantsAfterNpos);

#if PY_VERSION_HEX < 0x03090000
    PyEval_InitThreads();
#endif
    return module;
}
