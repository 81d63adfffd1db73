// PyTav._extras: the companion module the class layer imports. Its functions and types are gathered
// here from the parts that Parts.h declares; a new part adds one line to a list below.
#include "extras/Parts.h"

#include <vector>

namespace
{
    using namespace pytav::extras;

    constexpr Functions (*kParts[])() = {FeatureBagText};
    constexpr bool (*kTypeParts[])(PyObject* module) = {AddMethods, AddFrameView};

    std::vector<PyMethodDef>& MethodTable()
    {
        static std::vector<PyMethodDef> table = [] {
            std::vector<PyMethodDef> all;
            for (auto part : kParts)
                all.insert(all.end(), part().begin(), part().end());
            all.push_back({nullptr, nullptr, 0, nullptr});
            return all;
        }();
        return table;
    }

    PyModuleDef g_module = {PyModuleDef_HEAD_INIT, "PyTav._extras", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};
}

bool pytav::extras::AddType(PyObject* module, const char* name, PyTypeObject* type)
{
    if (PyType_Ready(type) < 0)
        return false;
    Py_INCREF(type);
    if (PyModule_AddObject(module, name, reinterpret_cast<PyObject*>(type)) == 0)
        return true;
    Py_DECREF(type);
    return false;
}

PyMODINIT_FUNC PyInit__extras()
{
    g_module.m_methods = MethodTable().data();
    PyObject* module = PyModule_Create(&g_module);
    if (!module)
        return nullptr;
    for (auto addTypes : kTypeParts)
        if (!addTypes(module))
        {
            Py_DECREF(module);
            return nullptr;
        }
    return module;
}
