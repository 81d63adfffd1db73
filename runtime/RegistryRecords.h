// Records that every extension module on the shared type registry reads directly. Their field
// order and widths are a binary contract with those modules (SWIG 4's runtime "4"): never
// reorder, resize or add fields.
#pragma once

#include <Python.h>

#include <cstddef>

namespace pytav
{
    struct TypeDescriptor;

    using CastConverter = void* (*)(void* pointer, int* newMemory);
    using DynamicCast = TypeDescriptor* (*)(void** pointer);

    // One entry of a descriptor's list of types that convert to it.
    struct CastEntry
    {
        TypeDescriptor* source;
        CastConverter converter;  // null: the pointer is used as it is
        CastEntry* next;
        CastEntry* prev;
    };

    // One per wrapped C++ type.
    struct TypeDescriptor
    {
        const char* mangled;     // "_p_Tavrin__CameraList"
        const char* pretty;      // every C++ spelling, separated by '|'
        DynamicCast dynamicCast;  // always null here
        CastEntry* casts;
        void* classRecord;       // ClassRecord*, set by <Class>_swigregister
        int ownsClassRecord;
    };

    // One per module; modules sharing a registry form a circular list of these.
    struct RegistryRecord
    {
        TypeDescriptor** types;
        size_t count;
        RegistryRecord* next;
        TypeDescriptor** initialTypes;
        CastEntry** initialCasts;
        void* clientData;
    };

    // Links a descriptor to the Python class that represents it.
    struct ClassRecord
    {
        PyObject* klass;
        PyObject* newRaw;   // null when klass is a type object
        PyObject* newArgs;
        PyObject* destroy;  // the class's __swig_destroy__, or null
        int destroyArgMode;
        int implicitConversion;
        PyTypeObject* pyType;
    };

    // The Python object that carries a C++ pointer.
    struct WrappedObject
    {
        PyObject_HEAD
        void* pointer;
        TypeDescriptor* type;
        int own;
        PyObject* next;
    };

    static_assert(sizeof(CastEntry) == 32);
    static_assert(sizeof(TypeDescriptor) == 48);
    static_assert(offsetof(TypeDescriptor, classRecord) == 32);
    static_assert(sizeof(RegistryRecord) == 48);
    static_assert(sizeof(ClassRecord) == 48 && offsetof(ClassRecord, pyType) == 40);
    static_assert(sizeof(WrappedObject) == 48 && offsetof(WrappedObject, pointer) == 16 &&
                  offsetof(WrappedObject, next) == 40);

    // Flags of wrap-pointer and convert-to-pointer.
    inline constexpr int kOwn = 0x1;       // the new wrapped object owns the C++ object
    inline constexpr int kBare = 0x2;      // no proxy instance, the wrapped object itself
    inline constexpr int kDisown = 0x1;    // conversion takes ownership away from the object
    inline constexpr int kNewMemory = 0x200;
}
