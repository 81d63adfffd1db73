// Binding, firmware-update family (the SDK side is sdk/update/).
#include "update/FirmwareUpdate.h"

#include <cstring>
#include <memory>
#include <vector>

#include "TavUpdate/TavUpdate.h"
#include "runtime/CallFrame.h"

namespace pytav
{
namespace
{
    // Message for the TypeError raised when ArgumentVector::Take rejects the argument.
    constexpr const char* kConsoleArgumentError =
        "in method 'UpdateFirmwareConsole', argument 1 of type 'int ARGC, char **ARGV'";

    // A C argument vector: owned copies of the texts, null-terminated; or another's vector
    // borrowed as it is.
    class ArgumentVector
    {
    public:
        // With the interpreter lock held. False for an argument of the wrong kind.
        bool Take(PyObject* arguments)
        {
            // Looked up once and kept; if the type is not found, only a list or tuple is accepted.
            static TypeDescriptor* const vectorType = TypeQuery("_p_p_char");
            void* borrowed = nullptr;
            // A wrapped vector is borrowed without copying and counted up to its first null entry,
            // so it must stay valid until the updater returns.
            if (vectorType && ConvertPtr(arguments, &borrowed, vectorType, 0) == 0 && borrowed)
            {
                m_vector = static_cast<char**>(borrowed);
                while (m_vector[m_count])
                    ++m_count;
                return true;
            }
            // The PySequence_Fast macros below are valid only on a list or tuple, so anything else
            // is rejected first.
            if (!PyList_Check(arguments) && !PyTuple_Check(arguments))
                return false;
            const Py_ssize_t size = PySequence_Fast_GET_SIZE(arguments);
            PyObject** items = PySequence_Fast_ITEMS(arguments);
            m_copies.reserve(static_cast<size_t>(size));
            for (Py_ssize_t i = 0; i < size; ++i)
                if (!Add(items[i]))
                    return false;
            // Entries are built only once every copy exists, and a null terminator is added that
            // Count leaves out. For example, ["a", None] gives entries {"a", null, null} and a
            // count of 2.
            m_entries.reserve(m_copies.size() + 1);
            for (const auto& copy : m_copies)
                m_entries.push_back(copy.get());
            m_entries.push_back(nullptr);
            m_vector = m_entries.data();
            m_count = static_cast<unsigned int>(m_copies.size());
            return true;
        }

        unsigned int Count() const { return m_count; }
        char** Vector() const { return m_vector; }

    private:
        bool Add(PyObject* item)
        {
            const char* text = nullptr;
            size_t size = 0;
            if (PyUnicode_Check(item))
            {
                Py_ssize_t length;
                // A str is copied from its UTF-8 text, using the length Utf8Of reports rather than
                // searching for a terminator.
                text = Utf8Of(item, &length);
                if (!text)
                    return false;
                size = static_cast<size_t>(length);
            }
            else if (item != Py_None)
            {
                void* pointer;
                if (!CharPointerType() || ConvertPtr(item, &pointer, CharPointerType(), 0) != 0)
                    return false;
                text = static_cast<const char*>(pointer);
                size = text ? std::strlen(text) : 0;
            }
            if (!text)
            {
                m_copies.emplace_back();  // None and a null pointer: a null entry
                return true;
            }
            auto copy = std::make_unique<char[]>(size + 1);
            // size + 1 also copies the byte after the text, which ends the copy as a C string.
            std::memcpy(copy.get(), text, size + 1);
            m_copies.push_back(std::move(copy));
            return true;
        }

        std::vector<std::unique_ptr<char[]>> m_copies;
        std::vector<char*> m_entries;
        char** m_vector = nullptr;
        unsigned int m_count = 0;
    };

    // The address an int holds; throws with the interpreter's error set when it holds none.
    void* AddressOf(PyObject* address)
    {
        // Held only for the conversion, because these entry points are called with the lock
        // released.
        LockState lock;
        void* pointer = PyLong_AsVoidPtr(address);
        // PyLong_AsVoidPtr returns null both for 0 and on failure, so only a pending error throws;
        // 0 sets no callback.
        if (!pointer && PyErr_Occurred())
            throw PythonErrorSet();
        return pointer;
    }
}

int UpdateFirmwareConsole(PyObject* arguments)
{
    ArgumentVector vector;
    {
        // The lock is released when this scope closes, before the updater runs; vector is declared
        // outside the scope so its copies outlive it.
        LockState lock;
        if (!vector.Take(arguments))
            throw PythonError(PyExc_TypeError, kConsoleArgumentError);
    }
    return TavUpdate::UpdateFirmwareConsole(vector.Count(), vector.Vector());
}

void SetProgressCallback(PyObject* address)
{
    // The address is used as a function pointer of the callback's type without any checks.
    TavUpdate::SetProgressCallback(reinterpret_cast<TavUpdate::UpdatorProgressCallback>(AddressOf(address)));
}

void SetMessageCallback(PyObject* address)
{
    TavUpdate::SetMessageCallback(reinterpret_cast<TavUpdate::UpdatorMessageCallback>(AddressOf(address)));
}
}
