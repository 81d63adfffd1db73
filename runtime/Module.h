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

    // One area's entries of the method table.
    struct MethodRange
    {
        const PyMethodDef* begin;
        const PyMethodDef* end;
    };
    // The table's parts in order (the first holds SWIG_PyInstanceMethod_New), ended by an empty
    // range.
    extern const MethodRange g_methodRanges[];
    // Adds a function to the module's dictionary for each entry of the table, in order; false
    // with an error set.
    bool InstallFunctions(PyObject* module);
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
