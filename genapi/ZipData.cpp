// Binding part of the GenApi family: zipped descriptions from Python memory.
#include "genapi/ZipData.h"

#include "runtime/CallFrame.h"
#include "runtime/SdkError.h"

namespace pytav
{
    namespace
    {
        // The object's memory for the life of a load; dropping it takes the interpreter lock.
        class HeldBuffer
        {
        public:
            // When the view cannot be acquired, the pending Python error is cleared so only the
            // SDK exception reaches the caller.
            HeldBuffer(PyObject* object, size_t wanted)
            {
                LockState locked;
                if (PyObject_GetBuffer(object, &m_view, PyBUF_SIMPLE) != 0)
                {
                    PyErr_Clear();
                    RaiseSdkError(__LINE__, "LoadXMLFromZIPData", "zipData must be a bytes-like object.",
                                  Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
                }
                // Set before the size check so that Release frees the view on that raise; a
                // constructor that throws never reaches the destructor.
                m_held = true;
                // For example, zipSize 100 over a 64-byte bytes object is refused, so the SDK
                // never reads past the object's memory.
                if (wanted > static_cast<size_t>(m_view.len))
                {
                    Release();
                    RaiseSdkError(__LINE__, "LoadXMLFromZIPData", "zipSize is larger than zipData.",
                                  Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
                }
            }
            ~HeldBuffer()
            {
                LockState locked;
                Release();
            }
            HeldBuffer(const HeldBuffer&) = delete;
            HeldBuffer& operator=(const HeldBuffer&) = delete;
            const void* Data() const { return m_view.buf; }

        private:
            void Release()
            {
                // The exchange makes a second release a no-op.
                if (std::exchange(m_held, false))
                    PyBuffer_Release(&m_view);
            }
            Py_buffer m_view{};
            bool m_held = false;
        };

        template <class Map>
        void Load(Map& map, PyObject* zipData, size_t zipSize)
        {
            // The view stays held for the whole load, which runs with the lock released; the
            // destructor then takes the lock to let it go.
            const HeldBuffer buffer(zipData, zipSize);
            map.LoadXMLFromZIPData(buffer.Data(), zipSize);
        }
    }

    // Both map types share Load, which needs only their LoadXMLFromZIPData.
    void LoadZipData(Tavrin::GenApi::INodeMapDyn& map, PyObject* zipData, size_t zipSize) { Load(map, zipData, zipSize); }
    void LoadZipData(Tavrin::GenApi::NodeMap& map, PyObject* zipData, size_t zipSize) { Load(map, zipData, zipSize); }
}
