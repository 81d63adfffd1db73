// Binding, image family: stream buffers in Python memory.
#include "image/UserBuffers.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/CallFrame.h"
#include "runtime/SdkError.h"

namespace pytav
{
    namespace
    {
        using Tavrin::TAVRIN_ERR_BUFFER_TOO_SMALL;
        using Tavrin::TAVRIN_ERR_INVALID_PARAMETER;

        // Writable views of the objects of one call; released unless the camera took them.
        class Views
        {
        public:
            Views() = default;
            Views(const Views&) = delete;
            Views& operator=(const Views&) = delete;
            // Releases every view still held when the call failed before Keep; an empty list skips
            // taking the lock.
            ~Views()
            {
                if (m_views.empty())
                    return;
                LockState locked;
                for (Py_buffer& view : m_views)
                    PyBuffer_Release(&view);
            }

            // Called with the lock held.
            void* Add(PyObject* object, uint64_t size, const char* name)
            {
                Py_buffer view;
                // PyBUF_WRITABLE refuses read-only objects such as bytes, since the camera writes
                // into them.
                if (PyObject_GetBuffer(object, &view, PyBUF_WRITABLE) != 0)
                {
                    PyErr_Clear();
                    RaiseSdkError(__LINE__, "SetUserBuffers",
                                  (std::string(name) + " must be a writable bytes-like object (a bytearray, a numpy array).").c_str(),
                                  TAVRIN_ERR_INVALID_PARAMETER);
                }
                // Stored before the size check so that a too-small view is still released by the
                // destructor when the raise unwinds.
                m_views.push_back(view);
                // For example, bytearray(1000) given for 4096 bytes raises
                // TAVRIN_ERR_BUFFER_TOO_SMALL.
                if (size > static_cast<uint64_t>(view.len))
                    RaiseSdkError(__LINE__, "SetUserBuffers",
                                  (std::string(name) + " holds " + std::to_string(view.len) + " bytes, fewer than the " +
                                   std::to_string(size) + " bytes given for it.").c_str(),
                                  TAVRIN_ERR_BUFFER_TOO_SMALL);
                return view.buf;
            }

            // The camera writes into them from now on: held for good.
            void Keep()
            {
                LockState locked;
                // Allocated once and never destroyed, so the held views are never released, even
                // at interpreter shutdown, and each object's memory stays exported for the camera.
                static auto* held = new std::vector<Py_buffer>;  // never freed: see the header
                held->insert(held->end(), m_views.begin(), m_views.end());
                // Cleared so the destructor releases none of the views now kept.
                m_views.clear();
            }

        private:
            std::vector<Py_buffer> m_views;
        };
    }

    void SetUserBuffers(Tavrin::ICameraBase& camera, PyObject* pMemBuffers, uint64_t totalSize)
    {
        Views views;
        void* memory;
        {
            LockState locked;
            memory = views.Add(pMemBuffers, totalSize, "pMemBuffers");
        }
        // Called with the lock released; if the SDK throws, the destructor releases the view, as
        // Keep has not run.
        camera.SetUserBuffers(memory, totalSize);
        views.Keep();
    }

    void SetUserBuffers(Tavrin::ICameraBase& camera, PyObject* ppMemBuffers, uint64_t bufferCount, uint64_t bufferSize)
    {
        Views views;
        std::vector<void*> buffers;
        {
            LockState locked;
            // Yields a list or tuple form of any sequence; its message is never shown, as the
            // error is cleared for the SDK's own.
            PyObject* sequence = PySequence_Fast(ppMemBuffers, "");
            if (!sequence)
            {
                PyErr_Clear();
                RaiseSdkError(__LINE__, "SetUserBuffers", "ppMemBuffers must be a list of writable bytes-like objects.",
                              TAVRIN_ERR_INVALID_PARAMETER);
            }
            const auto held = static_cast<uint64_t>(PySequence_Fast_GET_SIZE(sequence));
            try
            {
                // A count of 4 with a list of 3 is refused; items beyond bufferCount are left
                // unused.
                if (bufferCount > held)
                    RaiseSdkError(__LINE__, "SetUserBuffers",
                                  ("bufferCount is " + std::to_string(bufferCount) + ", but ppMemBuffers holds " +
                                   std::to_string(held) + " buffers.").c_str(),
                                  TAVRIN_ERR_INVALID_PARAMETER);
                for (uint64_t i = 0; i < bufferCount; ++i)
                    buffers.push_back(views.Add(PySequence_Fast_GET_ITEM(sequence, i), bufferSize,
                                                ("ppMemBuffers[" + std::to_string(i) + "]").c_str()));
            }
            catch (...)
            {
                // The sequence is a new reference, dropped on both paths; views added before a
                // failure go with the Views destructor.
                Py_DECREF(sequence);
                throw;
            }
            Py_DECREF(sequence);
        }
        // buffers holds one address per item, in list order, each checked to hold bufferSize
        // bytes.
        camera.SetUserBuffers(buffers.data(), bufferCount, bufferSize);
        views.Keep();
    }
}
