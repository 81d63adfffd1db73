// What the generated tables give the module's initialisation.
#pragma once

#include "Runtime.h"

namespace pytav
{
    struct Constant
    {
        const char* name;
        long value;
        const char* text;  // non-null for the text constants
    };

    struct ConstantRange
    {
        const Constant* begin;
        const Constant* end;
    };

    extern PyMethodDef g_methodTable[];
    // The constants in installation order, split where the module creates TavrinException
    // and registers cvar.gcstring_npos.
    extern const ConstantRange g_constantsBeforeException;
    extern const ConstantRange g_constantsBeforeNpos;
    extern const ConstantRange g_constantsAfterNpos;

    // Stores each constant of `range` in `dict`, the dictionary holding the only reference;
    // false with an error set.
    bool InstallConstants(PyObject* dict, ConstantRange range);

    // Creates the module `name` from the generated tables (the body of PyInit_<name>).
    PyObject* InitModule(const char* name);
}
