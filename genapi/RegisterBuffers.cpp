// Binding part of the GenApi family: register reads and writes through numpy arrays.
#include "genapi/RegisterBuffers.h"

#include "runtime/CallFrame.h"
#include "runtime/NumpyApi.h"

namespace pytav
{
    namespace
    {
        // Owns a reference for the life of a call; dropping it takes the interpreter lock.
        struct ArrayReference
        {
            // Null means nothing is owned, and the destructor then skips the lock.
            PyObject* object = nullptr;
            ~ArrayReference()
            {
                if (object)
                {
                    LockState locked;
                    Py_DECREF(object);
                }
            }
            PyObject* Release() { return std::exchange(object, nullptr); }
        };
    }

    // The array is made under the lock, then the SDK fills its memory with the lock released; if
    // Get throws, the array is dropped under the lock, otherwise Release hands the reference to
    // the caller.
    PyObject* ReadRegister(Tavrin::GenApi::IRegister& reg, int64_t length, bool verify, bool ignoreCache)
    {
        // A negative length or one of 2**31 raises ValueError before anything is allocated.
        if (length < 0 || length > INT32_MAX)
            throw PythonError(PyExc_ValueError, "The register length must be between 0 and 2**31 - 1.");
        ArrayReference array;
        {
            LockState locked;
            npy_intp size = static_cast<npy_intp>(length);
            array.object = PyArray_SimpleNew(1, &size, NPY_UINT8);
            if (!array.object)
                return nullptr;
        }
        auto* data = static_cast<uint8_t*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(array.object)));
        reg.Get(data, length, verify, ignoreCache);
        return array.Release();
    }

    void WriteRegister(Tavrin::GenApi::IRegister& reg, PyObject* buffer, bool verify)
    {
        ArrayReference array;
        {
            LockState locked;
            // One dimension and an in-array layout give contiguous uint8 bytes; a failed
            // conversion leaves numpy's error pending for PythonErrorSet.
            array.object = PyArray_FROMANY(buffer, NPY_UINT8, 1, 1, NPY_ARRAY_IN_ARRAY);
            if (!array.object)
                throw PythonErrorSet();
        }
        auto* bytes = reinterpret_cast<PyArrayObject*>(array.object);
        // With one byte per element, dimension 0 is the byte count.
        reg.Set(static_cast<const uint8_t*>(PyArray_DATA(bytes)), static_cast<int64_t>(PyArray_DIM(bytes, 0)), verify);
    }
}
