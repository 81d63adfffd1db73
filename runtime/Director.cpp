/*
 * Keeps a director's Python object and calls its methods. The Director holds m_self without a
 * reference until swig_disown takes one, which the destructor drops along with those in m_owned.
 * CallPythonMethod consumes its argument references and turns every failure into a director
 * exception whose Python error is set, using DescribePendingError when the method raised.
 * IsOverridden lets callers skip a Python round trip that would only come back to the C++ base.
 */
#include "Director.h"

namespace Swig
{
    // The lock is taken only when there is a reference to drop; m_disown means swig_disown added
    // the reference to m_self that is released here.
    Director::~Director()
    {
        if (m_disown || !m_owned.empty())
        {
            pytav::LockState locked;
            if (m_disown)
                Py_XDECREF(m_self);
            for (auto& [pointer, object] : m_owned)
                Py_XDECREF(object);
        }
    }

    // Only the first call adds a reference, so however often it runs the destructor's single
    // release balances it.
    void Director::swig_disown() const
    {
        if (!m_disown)
        {
            m_disown = true;
            Py_INCREF(m_self);
        }
    }

    // A name never set reads as false.
    bool Director::swig_get_inner(const char* name) const
    {
        auto it = m_inner.find(name);
        return it != m_inner.end() && it->second;
    }

    void Director::swig_set_inner(const char* name, bool value) const { m_inner[name] = value; }
}

namespace pytav
{
    namespace
    {
        // The most arguments a director forwards to one Python method, `self` not counted: the
        // bound of the argument vector, well above what any subclassable operation takes.
        constexpr size_t kMaxMethodArguments = 7;
    }

    // Normalizing first makes value an exception instance whose str is its message. Example:
    // method "OnEvent" raising ValueError("bad") gives "In method 'OnEvent': ValueError: bad". A
    // part that cannot be read is left out, and the error from reading it is cleared with the
    // original.
    std::string DescribePendingError(const char* method)
    {
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        std::string text = std::string("In method '") + method + "': ";
        if (type)
        {
            if (PyObject* typeName = PyObject_GetAttrString(type, "__name__"))
            {
                if (const char* s = PyUnicode_AsUTF8(typeName))
                    text += s;
                Py_DECREF(typeName);
            }
        }
        if (value)
        {
            if (PyObject* str = PyObject_Str(value))
            {
                if (const char* s = PyUnicode_AsUTF8(str))
                {
                    text += ": ";
                    text += s;
                }
                Py_DECREF(str);
            }
        }
        PyErr_Clear();
        Py_XDECREF(type);
        Py_XDECREF(value);
        Py_XDECREF(traceback);
        return text;
    }

    PyObject* CallPythonMethod(const Swig::Director& director, const char* className, const char* method,
                               std::initializer_list<PyObject*> args)
    {
        auto releaseArgs = [&] {
            for (PyObject* a : args)
                Py_XDECREF(a);
        };
        // Every exit releases the arguments, since the caller handed over their references; this
        // check also keeps the vector below in bounds.
        if (args.size() > kMaxMethodArguments)
        {
            releaseArgs();
            throw Swig::DirectorException(PyExc_SystemError, "too many arguments for a director method:", method);
        }
        for (PyObject* a : args)
        {
            // DirectorException sets its error only when none is pending, so the conversion's own
            // error is the one Python sees.
            if (!a)
            {
                releaseArgs();
                throw Swig::DirectorMethodException();  // an argument could not be made: its error is pending
            }
        }
        PyObject* self = director.swig_get_self();
        if (!self)
        {
            releaseArgs();
            const std::string text = std::string("'self' uninitialized, maybe you forgot to call ") + className +
                                     ".__init__.";
            throw Swig::DirectorException(PyExc_RuntimeError, text.c_str());
        }
        PyObject* name = PyUnicode_FromString(method);
        PyObject* result = nullptr;
        if (name)
        {
            // The module supports CPython 3.8, which has no PyObject_VectorcallMethod.
#if PY_VERSION_HEX >= 0x03090000
            PyObject* vector[1 + kMaxMethodArguments];
            size_t n = 0;
            // self is element 0, so two arguments give n = 3.
            vector[n++] = self;
            for (PyObject* a : args)
                vector[n++] = a;
            result = PyObject_VectorcallMethod(name, vector, n, nullptr);
#else
            if (PyObject* bound = PyObject_GetAttr(self, name))
            {
                PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(args.size()));
                Py_ssize_t i = 0;
                for (PyObject* a : args)
                {
                    // The tuple steals a reference and releaseArgs still drops the caller's, so
                    // each argument gains one first.
                    Py_INCREF(a);
                    PyTuple_SET_ITEM(tuple, i++, a);
                }
                result = tuple ? PyObject_Call(bound, tuple, nullptr) : nullptr;
                Py_XDECREF(tuple);
                Py_DECREF(bound);
            }
#endif
            Py_DECREF(name);
        }
        releaseArgs();
        if (result)
            return result;

        // The method raised: its description goes into the method error raised in its place.
        throw Swig::DirectorMethodException(DescribePendingError(method).c_str());
    }

    // Answers true whenever it cannot tell, which keeps the Python call. _PyType_Lookup searches
    // each class's MRO and returns borrowed pointers, so equal results mean the subclass inherits
    // the base's attribute; a subclass defining its own OnEvent yields a different object and
    // true.
    bool IsOverridden(const Swig::Director& director, TypeDescriptor* base, const char* method)
    {
        auto* record = static_cast<ClassRecord*>(base->classRecord);
        PyObject* self = director.swig_get_self();
        if (!record || !self || !PyType_Check(record->klass))
            return true;
        PyObject* name = PyUnicode_FromString(method);
        if (!name)
        {
            PyErr_Clear();
            return true;
        }
        PyObject* mine = _PyType_Lookup(Py_TYPE(self), name);
        PyObject* inherited = _PyType_Lookup(reinterpret_cast<PyTypeObject*>(record->klass), name);
        Py_DECREF(name);
        return mine != inherited;
    }

    // A null director is ignored.
    void Disown(Swig::Director* director)
    {
        if (director)
            director->swig_disown();
    }
}
