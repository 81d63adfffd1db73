// The binding runtime: wrapped objects, the type registry, and the operations every wrapper uses.
#pragma once

#include <memory>

#include "Errors.h"
#include "RegistryRecords.h"

namespace pytav
{
    // ---- module-wide state, set up once by the module's initialisation --------------------
    RegistryRecord& ThisModule();
    // The module's type table after joining the registry: index i is the descriptor in use
    // for the i-th type of this module (possibly another module's descriptor).
    extern TypeDescriptor** g_types;

    // Joins (or publishes) the shared registry and fills the type table. A registry that cannot
    // be looked up or published leaves the module on its own one; this never fails.
    void InitTypeRegistry();

    // ---- wrapped objects ----------------------------------------------------------------------
    // How long the borrowed SDK object a wrapper stands for lives, and what using the wrapper
    // raises once it is gone. Both empty for every object whose life the SDK does not track.
    struct BorrowedLife
    {
        std::weak_ptr<const void> token;
        const GoneError* gone = nullptr;
    };

    // Ours carry, after SWIG's fields, the life of the borrowed SDK object they wrap, and the
    // Python object that holds the wrapped object as a member (null for every other), kept alive
    // as long as the wrapper.
    struct TrackedObject : WrappedObject
    {
        BorrowedLife life;
        PyObject* holder;
    };
    PyTypeObject* WrappedObjectType();
    extern PyTypeObject* g_wrappedType;  // set once the type is ready
    bool IsForeignWrapped(PyObject* object);
    // Wrapped by this module, or by another module on the registry (same type name).
    inline bool IsWrapped(PyObject* object)
    {
        return Py_TYPE(object) == g_wrappedType || IsForeignWrapped(object);
    }
    WrappedObject* FindWrapped(PyObject* object);
    // The next wrapped object of the chain a Python object holds (another view of the same
    // C++ object), or null.
    inline WrappedObject* NextWrapped(const WrappedObject* w)
    {
        return w->next && IsWrapped(w->next) ? reinterpret_cast<WrappedObject*>(w->next) : nullptr;
    }
    PyObject* ThisAttributeName();
    void ForgetThisAttributeName();

    // 0 on success, kUnknownError when no wrapped object of the wanted type is there, and
    // kObjectGone when one is but the SDK object it stands for is gone (no Python error set).
    // The lifetime is asked before any cast, since a cast may read the object. `matched`, if
    // given, receives the wrapped object that converted or is gone (null for None).
    int ConvertPtr(PyObject* object, void** pointer, TypeDescriptor* wanted, int flags,
                   WrappedObject** matched = nullptr);
    // Sets the error that `wrapped`, gone, raises (TavrinException with the SDK's code) and
    // returns kErrorSet.
    int SetGoneError(const WrappedObject* wrapped);
    // A new reference, or null with an error set. `holder`, if given, is the Python object whose
    // C++ object holds `pointer` as a member: the wrapper keeps it alive.
    PyObject* WrapPtr(void* pointer, TypeDescriptor* type, int flags, const BorrowedLife& life = BorrowedLife{},
                      PyObject* holder = nullptr);

    // Type queries.
    CastEntry* CastCheck(const char* sourceMangled, TypeDescriptor* into);
    TypeDescriptor* TypeQuery(const char* name);
    TypeDescriptor* CharPointerType();   // `_p_char`, looked up once
    TypeDescriptor* StdStringType();     // "std::string *", looked up once
    const char* DisplayName(const TypeDescriptor* type);

    // <Class>_swigregister.
    PyObject* RegisterClass(PyObject* args, TypeDescriptor* type);

    // ---- the cvar object --------------------------------------------------------------------
    struct GlobalVariable
    {
        const char* name;
        PyObject* (*get)();
        int (*set)(PyObject* value);  // null: the variable is read-only
    };
    // The process's one cvar object (borrowed), or null with an error set.
    PyObject* GlobalVariables();
    // Adds `variable` at the head of the list; false with an error set.
    bool AddGlobalVariable(PyObject* cvar, const GlobalVariable& variable);

    // ---- numpy ------------------------------------------------------------------------------
    // False with the reason set as the Python error.
    bool ImportNumpy();
}
