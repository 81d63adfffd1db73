// Binding, events family (the SDK side is the handlers in sdk/devices/): event payloads as numpy arrays.
#include "events/Payload.h"

#include "runtime/CallFrame.h"
#include "runtime/NumpyApi.h"

namespace pytav
{
    PyObject* PayloadArray(const Tavrin::EventHandler& handler)
    {
        const size_t size = handler.GetEventPayloadDataSize();
        const void* payload = handler.GetEventPayloadData();
        npy_intp length = static_cast<npy_intp>(size);
        LockState locked;
        return NewOwnedArray(NPY_UBYTE, 1, &length, nullptr, payload, size, ArrayAccess::Writeable,
                             "Tavrin_EventHandler_GetEventPayloadData");
    }
}
