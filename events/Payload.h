// Binding, events family (the SDK side is the handlers in sdk/devices/).
// The payload of the event a handler is handling, handed to Python as an array of bytes.
#pragma once

#include <Python.h>

#include "Tavrin/EventHandler.h"

namespace pytav
{
    // Entered with the interpreter lock released; takes it for the numpy work only.
    PyObject* PayloadArray(const Tavrin::EventHandler& handler);
}
