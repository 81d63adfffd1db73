#include "events/Payload.h"

#include <cstring>

#include "Tavrin/Exception.h"
#include "runtime/NumpyApi.h"

namespace pytav
{
    PyObject* PayloadArray(const Tavrin::EventHandler& handler)
    {
        const size_t size = handler.GetEventPayloadDataSize();
        const void* payload = handler.GetEventPayloadData();

        const PyGILState_STATE lock = PyGILState_Ensure();
        void* copy = PyDataMem_NEW(size ? size : 1);
        if (!copy)
        {
            PyGILState_Release(lock);
            throw Tavrin::Exception(14, "EventHandler", "Tavrin_EventHandler_GetEventPayloadData",
                                    "Unable to allocate memory.", Tavrin::TAVRIN_ERR_OUT_OF_MEMORY);
        }
        if (size)
            std::memcpy(copy, payload, size);
        npy_intp length = static_cast<npy_intp>(size);
        PyObject* array = PyArray_New(&PyArray_Type, 1, &length, NPY_UBYTE, nullptr, copy, 0, NPY_ARRAY_CARRAY, nullptr);
        if (array)
            PyArray_ENABLEFLAGS(reinterpret_cast<PyArrayObject*>(array), NPY_ARRAY_OWNDATA);
        else
            PyDataMem_FREE(copy);
        PyGILState_Release(lock);
        return array;
    }
}
