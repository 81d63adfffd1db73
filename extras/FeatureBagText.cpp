// The feature bag's text form (what the SDK's stream operators write and read) as a Python
// string, since Python has no C++ streams to hand them.
#include "extras/Parts.h"

#include <sstream>

#include "TavGenApi/FeatureBag.h"
#include "Tavrin/Exception.h"

namespace pytav::extras
{
    namespace
    {
        using Tavrin::GenApi::CFeatureBag;

        // The mangled type name passed to Unwrap with each argument, so an object that wraps any
        // other type is refused.
        constexpr const char* kBag = "_p_Tavrin__GenApi__CFeatureBag";

        PyObject* ToText(PyObject*, PyObject* self)
        {
            // Unwrap yields null for an argument that is not a wrapped bag, and returning null
            // passes its error on to Python.
            auto* bag = static_cast<CFeatureBag*>(Unwrap(self, kBag, "CFeatureBag_ToText", 1, "Tavrin::GenApi::CFeatureBag const *"));
            if (!bag)
                return nullptr;
            std::string text;
            // A false result from Unlocked means the work failed, and the null return hands that
            // failure to Python.
            if (!Unlocked([&] {
                    std::ostringstream os;
                    os << *bag;
                    // Moving out of the stream (an rvalue str()) takes its buffer and does not
                    // copy the text.
                    text = std::move(os).str();
                }))
                return nullptr;
            // Bytes that are not valid UTF-8 come back as backslash escapes and do not raise, so
            // any bag can be turned into text.
            return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "backslashreplace");
        }

        // Replaces the bag's contents by those the text describes; GENICAM_ERR_INVALID_ARGUMENT,
        // with the bag left empty, when a line is not an entry, a comment or blank.
        PyObject* FromText(PyObject*, PyObject* const* args, Py_ssize_t count)
        {
            if (count != 2)
                return PyErr_Format(PyExc_TypeError, "CFeatureBag_FromText expected 2 arguments, got %zd", count);
            auto* bag = static_cast<CFeatureBag*>(Unwrap(args[0], kBag, "CFeatureBag_FromText", 1, "Tavrin::GenApi::CFeatureBag *"));
            if (!bag)
                return nullptr;
            Py_ssize_t size = 0;
            // Only a str is accepted: another type gets the ValueError below, while a failed UTF-8
            // encoding keeps the error that PyUnicode_AsUTF8AndSize set.
            const char* data = PyUnicode_Check(args[1]) ? PyUnicode_AsUTF8AndSize(args[1], &size) : nullptr;
            if (!data)
            {
                if (!PyErr_Occurred())
                    PyErr_SetString(PyExc_ValueError, "Input not of type str.");
                return nullptr;
            }
            // The text is copied into the stream while the lock is still held, because the UTF-8
            // buffer belongs to the Python str.
            std::istringstream is(std::string(data, static_cast<size_t>(size)));
            const bool read = Unlocked([&] {
                // A failed parse resets the bag before throwing, so entries read before the bad
                // line do not stay behind.
                if ((is >> *bag).fail())
                {
                    *bag = CFeatureBag();
                    throw Tavrin::Exception(__LINE__, __FILE__, "CFeatureBag::FromText", "The text is not a feature bag.",
                                            Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
                }
            });
            if (!read)
                return nullptr;
            Py_RETURN_NONE;
        }

        // FromText goes through a void function pointer because the METH_FASTCALL signature
        // differs from PyCFunction's; the flag tells Python how to call it.
        const PyMethodDef kFunctions[] = {
            {"CFeatureBag_ToText", ToText, METH_O, "CFeatureBag_ToText(bag) -> str: the bag as text, an optional \"# info\" line, then one \"feature<TAB>value\" line per entry."},
            {"CFeatureBag_FromText", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(FromText)), METH_FASTCALL,
             "CFeatureBag_FromText(bag, text): replaces the bag's contents by those of a text that ToText (or a C++ stream) wrote."},
        };
    }

    Functions FeatureBagText() { return kFunctions; }
}
