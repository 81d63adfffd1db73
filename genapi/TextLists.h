// Binding part of the GenICam utilities: the forms that fill a string list return a Python list
// of str instead.
#pragma once

#include <Python.h>

#include "TavGenApi/GCUtilities.h"

namespace pytav
{
    // Each runs with the interpreter lock released and takes it only to build the list.
    PyObject* Tokens(const Tavrin::GenICam::gcstring& text, const Tavrin::GenICam::gcstring& delimiters);
    PyObject* Files(const Tavrin::GenICam::gcstring& fileTemplate, bool directoriesOnly);
}
