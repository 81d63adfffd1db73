// Companion module: `method`, the class layer's methods.
//
// A class-layer method calls one module function with the instance as its first argument. As a
// Python function it would cost a frame of its own on every call; as a method descriptor the
// interpreter calls it like a built-in method, with the instance already in the argument array,
// so the module function runs on the caller's arguments as they are. Keywords are matched to the
// parameter names the method was given; a refused call (TypeError, or the dispatchers'
// NotImplementedError) may be handed to a retry callable, which makes the call again with
// converted arguments or raises the original error.
#include "extras/Parts.h"

#include <vector>

#if PY_VERSION_HEX < 0x03090000
// CPython 3.8 has the vector call protocol under its provisional names.
#define PyObject_Vectorcall _PyObject_Vectorcall
#define PyVectorcall_NARGS _PyVectorcall_NARGS
#define PyVectorcall_Function _PyVectorcall_Function
#define Py_TPFLAGS_HAVE_VECTORCALL _Py_TPFLAGS_HAVE_VECTORCALL
#endif
#if PY_VERSION_HEX < 0x030A0000
static inline PyObject* Py_NewRef(PyObject* object)
{
    Py_INCREF(object);
    return object;
}
#endif

namespace pytav::extras
{
    namespace
    {
        struct Method
        {
            PyObject_HEAD
            vectorcallfunc vectorcall;
            PyObject* function;    // the module function
            vectorcallfunc call;   // its vector call
            PyObject* retry;       // retry(error, function, *args), or null
            PyObject* parameters;  // names of the parameters after self (tuple), or null
            PyObject* name;        // set by __set_name__
            PyObject* qualname;
        };

        Method* AsMethod(PyObject* object) { return reinterpret_cast<Method*>(object); }

        // The vector call of a function that has none of its own.
        PyObject* CallAny(PyObject* function, PyObject* const* args, size_t nargsf, PyObject*)
        {
            return PyObject_Vectorcall(function, args, nargsf, nullptr);
        }

        // Before __init__ has run (or after a clear) there is no function: the call refuses instead of crashing.
        PyObject* Uninitialised(PyObject*, PyObject* const*, size_t, PyObject*)
        {
            PyErr_SetString(PyExc_TypeError, "method object not initialised");
            return nullptr;
        }

        // The keywords of a call placed after the positional arguments, in parameter order; false
        // with TypeError when a keyword is unknown, given twice or leaves a parameter without a
        // value.
        bool Positional(Method* m, PyObject* const* args, Py_ssize_t given, PyObject* keywords,
                        std::vector<PyObject*>& all)
        {
            PyObject* name = m->name ? m->name : m->function;
            if (!m->parameters)
            {
                PyErr_Format(PyExc_TypeError, "%S() takes no keyword arguments", name);
                return false;
            }
            const Py_ssize_t count = PyTuple_GET_SIZE(m->parameters) + 1;  // self first
            if (given > count)
            {
                PyErr_Format(PyExc_TypeError, "%S() takes %zd arguments (%zd given)", name, count, given);
                return false;
            }
            all.assign(args, args + given);
            all.resize(count, nullptr);
            for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(keywords); ++k)
            {
                PyObject* keyword = PyTuple_GET_ITEM(keywords, k);
                Py_ssize_t slot = -1;
                for (Py_ssize_t p = 0; p + 1 < count; ++p)
                    if (PyUnicode_Compare(keyword, PyTuple_GET_ITEM(m->parameters, p)) == 0)
                        slot = p + 1;
                if (slot < 0 || all[slot])
                {
                    PyErr_Format(PyExc_TypeError, slot < 0 ? "%S() got an unexpected keyword argument '%S'"
                                                           : "%S() got multiple values for argument '%S'",
                                 name, keyword);
                    return false;
                }
                all[slot] = args[given + k];
            }
            for (Py_ssize_t p = 0; p < count; ++p)
                if (!all[p])
                {
                    if (p == 0)
                        PyErr_Format(PyExc_TypeError, "%S() missing argument 'self'", name);
                    else
                        PyErr_Format(PyExc_TypeError, "%S() missing argument '%S'", name,
                                     PyTuple_GET_ITEM(m->parameters, p - 1));
                    return false;
                }
            return true;
        }

        // After a refused call: the retry callable, when there is one and the refusal is a
        // TypeError or NotImplementedError, gets the error and the call's arguments.
        PyObject* Retried(Method* m, PyObject* const* args, Py_ssize_t count)
        {
            if (!m->retry ||
                !(PyErr_ExceptionMatches(PyExc_TypeError) || PyErr_ExceptionMatches(PyExc_NotImplementedError)))
                return nullptr;
            PyObject *type, *value, *traceback;
            PyErr_Fetch(&type, &value, &traceback);
            PyErr_NormalizeException(&type, &value, &traceback);
            if (traceback)
                PyException_SetTraceback(value, traceback);
            std::vector<PyObject*> all{value, m->function};
            all.insert(all.end(), args, args + count);
            PyObject* result = PyObject_Vectorcall(m->retry, all.data(), all.size(), nullptr);
            Py_XDECREF(type);
            Py_XDECREF(value);
            Py_XDECREF(traceback);
            return result;
        }

        PyObject* CallWithKeywords(Method* m, PyObject* const* args, size_t nargsf, PyObject* keywords)
        {
            std::vector<PyObject*> all;
            if (!Positional(m, args, PyVectorcall_NARGS(nargsf), keywords, all))
                return nullptr;
            const auto count = static_cast<Py_ssize_t>(all.size());
            PyObject* result = m->call(m->function, all.data(), count, nullptr);
            return result ? result : Retried(m, all.data(), count);
        }

        // The hot path: the instance and the arguments go to the module function as they came.
        PyObject* Call(PyObject* self, PyObject* const* args, size_t nargsf, PyObject* keywords)
        {
            Method* m = AsMethod(self);
            if (keywords && PyTuple_GET_SIZE(keywords))
                return CallWithKeywords(m, args, nargsf, keywords);
            PyObject* result = m->call(m->function, args, nargsf, nullptr);
            return result ? result : Retried(m, args, PyVectorcall_NARGS(nargsf));
        }

        int Init(PyObject* self, PyObject* args, PyObject* keywords)
        {
            static const char* names[] = {"function", "retry", "parameters", nullptr};
            PyObject *function, *retry = Py_None, *parameters = Py_None;
            if (!PyArg_ParseTupleAndKeywords(args, keywords, "O|OO:method", const_cast<char**>(names), &function,
                                             &retry, &parameters))
                return -1;
            if (!PyCallable_Check(function) || (retry != Py_None && !PyCallable_Check(retry)) ||
                (parameters != Py_None && !PyTuple_Check(parameters)))
            {
                PyErr_SetString(PyExc_TypeError, "method(function, retry=None, parameters=None): a callable, "
                                                 "a callable or None, and a tuple of names or None");
                return -1;
            }
            Method* m = AsMethod(self);
            Py_INCREF(function);
            Py_XSETREF(m->function, function);
            m->call = PyVectorcall_Function(function);
            if (!m->call)
                m->call = CallAny;
            Py_XSETREF(m->retry, retry == Py_None ? nullptr : Py_NewRef(retry));
            Py_XSETREF(m->parameters, parameters == Py_None ? nullptr : Py_NewRef(parameters));
            m->vectorcall = Call;
            return 0;
        }

        PyObject* Get(PyObject* self, PyObject* instance, PyObject*)
        {
            if (!instance || instance == Py_None)
                return Py_NewRef(self);
            return PyMethod_New(self, instance);
        }

        PyObject* SetName(PyObject* self, PyObject* args)
        {
            PyObject *owner, *name;
            if (!PyArg_ParseTuple(args, "OU:__set_name__", &owner, &name))
                return nullptr;
            PyObject* qualname = PyUnicode_FromFormat("%s.%U", reinterpret_cast<PyTypeObject*>(owner)->tp_name, name);
            if (!qualname)
                return nullptr;
            Method* m = AsMethod(self);
            Py_XSETREF(m->name, Py_NewRef(name));
            Py_XSETREF(m->qualname, qualname);
            Py_RETURN_NONE;
        }

        PyObject* Name(PyObject* self, void*)
        {
            Method* m = AsMethod(self);
            return m->name ? Py_NewRef(m->name) : PyObject_GetAttrString(m->function, "__name__");
        }

        PyObject* QualifiedName(PyObject* self, void*)
        {
            Method* m = AsMethod(self);
            return m->qualname ? Py_NewRef(m->qualname) : Name(self, nullptr);
        }

        PyObject* Doc(PyObject* self, void*) { return PyObject_GetAttrString(AsMethod(self)->function, "__doc__"); }

        // "($self, Value, Verify)": what inspect.signature and help() read for a method descriptor.
        PyObject* TextSignature(PyObject* self, void*)
        {
            Method* m = AsMethod(self);
            if (!m->parameters)
                Py_RETURN_NONE;
            PyObject* separator = PyUnicode_FromString(", ");
            PyObject* names = separator ? PyUnicode_Join(separator, m->parameters) : nullptr;
            Py_XDECREF(separator);
            if (!names)
                return nullptr;
            PyObject* text = PyUnicode_GET_LENGTH(names) ? PyUnicode_FromFormat("($self, %U)", names)
                                                         : PyUnicode_FromString("($self)");
            Py_DECREF(names);
            return text;
        }

        PyObject* Repr(PyObject* self)
        {
            Method* m = AsMethod(self);
            return m->qualname ? PyUnicode_FromFormat("<method %R>", m->qualname)
                               : PyUnicode_FromFormat("<method of %R>", m->function);
        }

        int Traverse(PyObject* self, visitproc visit, void* arg)
        {
            Method* m = AsMethod(self);
            Py_VISIT(m->function);
            Py_VISIT(m->retry);
            Py_VISIT(m->parameters);
            return 0;
        }

        int Clear(PyObject* self)
        {
            Method* m = AsMethod(self);
            m->vectorcall = Uninitialised;
            Py_CLEAR(m->function);
            Py_CLEAR(m->retry);
            Py_CLEAR(m->parameters);
            Py_CLEAR(m->name);
            Py_CLEAR(m->qualname);
            return 0;
        }

        void Dealloc(PyObject* self)
        {
            PyObject_GC_UnTrack(self);
            Clear(self);
            Py_TYPE(self)->tp_free(self);
        }

        PyObject* New(PyTypeObject* type, PyObject*, PyObject*)
        {
            PyObject* self = type->tp_alloc(type, 0);
            if (self)
                AsMethod(self)->vectorcall = Uninitialised;
            return self;
        }

        PyMethodDef g_methods[] = {
            {"__set_name__", SetName, METH_VARARGS, "Records the method's name and its class."},
            {nullptr, nullptr, 0, nullptr},
        };

        PyGetSetDef g_attributes[] = {
            {"__name__", Name, nullptr, nullptr, nullptr},
            {"__qualname__", QualifiedName, nullptr, nullptr, nullptr},
            {"__doc__", Doc, nullptr, nullptr, nullptr},
            {"__text_signature__", TextSignature, nullptr, nullptr, nullptr},
            {nullptr, nullptr, nullptr, nullptr, nullptr},
        };

        PyTypeObject g_method = [] {
            PyTypeObject t{};
            reinterpret_cast<PyObject*>(&t)->ob_refcnt = 1;  // what PyVarObject_HEAD_INIT gives a static type
            t.tp_name = "PyTav._extras.method";
            t.tp_basicsize = sizeof(Method);
            t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_METHOD_DESCRIPTOR |
                         Py_TPFLAGS_HAVE_VECTORCALL;
            t.tp_vectorcall_offset = offsetof(Method, vectorcall);
            t.tp_call = PyVectorcall_Call;
            t.tp_descr_get = Get;
            t.tp_repr = Repr;
            t.tp_traverse = Traverse;
            t.tp_clear = Clear;
            t.tp_dealloc = Dealloc;
            t.tp_new = New;
            t.tp_init = Init;
            t.tp_methods = g_methods;
            t.tp_getset = g_attributes;
            t.tp_doc = "method(function, retry=None, parameters=None): a class-layer method calling "
                       "function(self, *args); retry(error, function, self, *args) is called when the "
                       "call is refused (TypeError or NotImplementedError).";
            return t;
        }();
    }

    bool AddMethods(PyObject* module) { return AddType(module, "method", &g_method); }
}
