// The numpy C array API table, imported once at module initialisation, and the arrays that own
// a copy of C++ memory.
#include <cstring>

#include "NumpyApi.h"
#include "Runtime.h"
#include "SdkError.h"

// The name numpy's own macros use in every file that includes NumpyApi.h.
extern "C" void** pytav_numpy_api;
// The numpy table pointer stays null until ImportNumpy succeeds, and every numpy macro in a file
// that includes NumpyApi.h reads through it, so no such macro may run before the import.
void** pytav_numpy_api = nullptr;

namespace pytav
{
    namespace
    {
        // Slots of the numpy API table that the import checks.
        constexpr int kGetNDArrayCVersion = 0;
        constexpr int kGetNDArrayCFeatureVersion = 211;
        constexpr int kGetEndianness = 210;

        // Values the imported table must report: the ABI number must equal this exactly, and the
        // feature number must be at least the next one.
        constexpr unsigned kAbiVersion = 0x1000009;
        constexpr unsigned kMinimumFeatureVersion = 0xc;
        constexpr int kLittleEndian = 1;

        // Reads a slot of the table as a function that takes no arguments and returns R, then
        // calls it; this is only valid once pytav_numpy_api has been set.
        template <class R>
        R CallSlot(int slot)
        {
            return reinterpret_cast<R (*)()>(pytav_numpy_api[slot])();
        }
    }

    // Each failure replaces any pending error with its own message and returns false; once the
    // capsule pointer has been read, pytav_numpy_api stays set even when a later version check
    // fails.
    bool ImportNumpy()
    {
        PyObject* module = PyImport_ImportModule("numpy.core.multiarray");
        if (!module)
        {
            PyErr_SetString(PyExc_ImportError, "numpy.core.multiarray failed to import");
            return false;
        }
        PyObject* capsule = PyObject_GetAttrString(module, "_ARRAY_API");
        Py_DECREF(module);
        if (!capsule)
        {
            PyErr_SetString(PyExc_AttributeError, "_ARRAY_API not found");
            return false;
        }
        if (!PyCapsule_CheckExact(capsule))
        {
            PyErr_SetString(PyExc_RuntimeError, "_ARRAY_API is not PyCapsule object");
            Py_DECREF(capsule);
            return false;
        }
        pytav_numpy_api = static_cast<void**>(PyCapsule_GetPointer(capsule, nullptr));
        Py_DECREF(capsule);
        if (!pytav_numpy_api)
        {
            PyErr_SetString(PyExc_RuntimeError, "_ARRAY_API is NULL pointer");
            return false;
        }
        const unsigned abi = CallSlot<unsigned>(kGetNDArrayCVersion);
        if (abi != kAbiVersion)
        {
            PyErr_Format(PyExc_RuntimeError, "module compiled against ABI version 0x%x but this version of numpy is 0x%x",
                         kAbiVersion, abi);
            return false;
        }
        const unsigned feature = CallSlot<unsigned>(kGetNDArrayCFeatureVersion);
        if (feature < kMinimumFeatureVersion)
        {
            PyErr_Format(PyExc_RuntimeError, "module compiled against API version 0x%x but this version of numpy is 0x%x",
                         kMinimumFeatureVersion, feature);
            return false;
        }
        const int endianness = CallSlot<int>(kGetEndianness);
        // A value of zero is reported as an unknown byte order; any other value must equal
        // kLittleEndian.
        if (endianness == 0)
        {
            PyErr_SetString(PyExc_RuntimeError, "FATAL: module compiled as unknown endian");
            return false;
        }
        if (endianness != kLittleEndian)
        {
            PyErr_SetString(PyExc_RuntimeError,
                            "FATAL: module compiled as little endian, but detected different endianness at runtime");
            return false;
        }
        return true;
    }

    // PyArray_NewFromDescr takes over the reference to descr whether it succeeds or fails, so only
    // the early failure path drops descr here.
    PyObject* NewOwnedArray(int elementType, int nd, npy_intp* dims, npy_intp* strides, const void* data, size_t size,
                            ArrayAccess access, const char* function)
    {
        PyArray_Descr* descr = PyArray_DescrFromType(elementType);
        if (!descr)
            return nullptr;
        // numpy releases an owned array's memory itself, so the copy comes from numpy's allocator.
        void* copy = PyDataMem_NEW(size ? size : 1);
        if (!copy)
        {
            Py_DECREF(descr);
            return SetSdkError(__LINE__, function, "Unable to allocate memory.", Tavrin::TAVRIN_ERR_OUT_OF_MEMORY);
        }
        if (size)
            std::memcpy(copy, data, size);
        // ReadOnly passes no flags, so numpy marks the array as not writeable; Writeable asks for
        // a C-contiguous, aligned, writeable array.
        const int flags = access == ArrayAccess::Writeable ? NPY_ARRAY_CARRAY : 0;
        PyObject* array = PyArray_NewFromDescr(&PyArray_Type, descr, nd, dims, strides, copy, flags, nullptr);
        if (!array)
        {
            PyDataMem_FREE(copy);
            return nullptr;
        }
        // OWNDATA is set only after creation succeeds, so from then on the array frees the copy
        // when it dies; before that point the copy is freed here.
        PyArray_ENABLEFLAGS(reinterpret_cast<PyArrayObject*>(array), NPY_ARRAY_OWNDATA);
        return array;
    }
}
