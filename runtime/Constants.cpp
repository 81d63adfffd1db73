// The module's constants: numbers and texts from the generated table, installed in order.
#include "Module.h"
#include "ConversionTraits.h"

namespace pytav
{
    bool InstallConstants(PyObject* dict, ConstantRange range)
    {
        for (const Constant* c = range.begin; c != range.end; ++c)
        {
            PyObject* value = c->text ? FromText(c->text) : PyLong_FromLong(c->value);
            if (!value)
                return false;
            PyObject* name = PyUnicode_FromString(c->name);  // not interned, as the functions' names
            const int stored = name ? PyDict_SetItem(dict, name, value) : -1;
            Py_XDECREF(name);
            Py_DECREF(value);
            if (stored < 0)
                return false;
        }
        return true;
    }
}
