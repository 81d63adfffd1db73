// _PyTavExtras: what the class layer adds beyond the _PyTav module's own functions. Each part
// lives in its own source file and adds its names here.
#include <Python.h>

#include "extras/FrameView.h"

namespace
{
    PyModuleDef g_module = {PyModuleDef_HEAD_INIT, "_PyTavExtras", "Additions of the PyTav class layer.", -1,
                            nullptr, nullptr, nullptr, nullptr, nullptr};
}

PyMODINIT_FUNC PyInit__PyTavExtras()
{
    PyObject* module = PyModule_Create(&g_module);
    if (!module)
        return nullptr;
    if (!pytav::extras::AddFrameView(module))
    {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
