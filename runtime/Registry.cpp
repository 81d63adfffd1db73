// The type registry shared by every module on this runtime: publishing or joining it, type
// lookups, and the conversions between wrapped objects and C++ pointers.
#include <cstring>

#include "Errors.h"
#include "Runtime.h"
#include "SdkError.h"

namespace pytav
{
    // This module's descriptor array, indexed by generated type numbers; InitTypeRegistry sets it,
    // and it is null before that.
    TypeDescriptor** g_types = nullptr;

    namespace
    {
        constexpr const char* kCapsuleName = "swig_runtime_data4.type_pointer_capsule";
        // The record held in the shared capsule, whether found there or published by this module;
        // it is null when no capsule could be found.
        RegistryRecord* g_published = nullptr;

        // The registry record of another module is read through its own fields only.
        TypeDescriptor* LookupMangled(RegistryRecord* start, RegistryRecord* end, const char* name)
        {
            // The records form a ring, and the walk runs from start up to but not including end.
            // Because the loop is a do-while, start is always searched even when it equals end;
            // TypeQuery uses that to search the whole ring.
            RegistryRecord* record = start;
            do
            {
                if (record->count)
                {
                    // Each record's types are searched by binary search on the mangled name, and a
                    // null name stops that record's search.
                    size_t lower = 0, upper = record->count - 1;
                    for (;;)
                    {
                        const size_t middle = (lower + upper) / 2;
                        const char* candidate = record->types[middle]->mangled;
                        if (!candidate)
                            break;
                        const int order = strcmp(name, candidate);
                        if (order == 0)
                            return record->types[middle];
                        if (order < 0)
                        {
                            // This guard keeps the unsigned upper bound from wrapping below zero.
                            // For example, with count 3 and a name below all of them: middle is 1,
                            // upper becomes 0, middle is then 0, and the loop breaks here.
                            if (middle == 0)
                                break;
                            upper = middle - 1;
                        }
                        else
                        {
                            lower = middle + 1;
                        }
                        if (lower > upper)
                            break;
                    }
                }
                record = record->next;
            } while (record != end);
            return nullptr;
        }

        // Compares a query with one '|'-separated alternative, ignoring blanks on both sides.
        bool SameSpelling(const char* a, const char* aEnd, const char* b)
        {
            // Spaces are skipped on both sides before every character, so "int *" matches "int*";
            // a and b match only when both run out at the same point.
            for (;;)
            {
                while (a != aEnd && *a == ' ')
                    ++a;
                while (*b == ' ')
                    ++b;
                if (a == aEnd || !*b)
                    return a == aEnd && !*b;
                if (*a++ != *b++)
                    return false;
            }
        }

        // Tries each '|'-separated alternative of pretty in turn; for example, "A|B" is compared
        // as "A" and then as "B".
        bool HasSpelling(const TypeDescriptor* type, const char* query)
        {
            if (!type->pretty)
                return false;
            const char* begin = type->pretty;
            for (;;)
            {
                const char* end = strchr(begin, '|');
                if (!end)
                    end = begin + strlen(begin);
                if (SameSpelling(begin, end, query))
                    return true;
                if (!*end)
                    return false;
                begin = end + 1;
            }
        }

        // Conversions found impossible, remembered by the addresses of the source's mangled name
        // and of the target descriptor: a dispatcher asks the same question of each candidate it
        // passes over, on every call, and a miss otherwise walks the target's whole cast list
        // comparing names. Casts are only ever added, when a module joins the registry (ours
        // through AddCast, others right after the published record), so a join forgets them.
        struct Miss
        {
            const char* source;
            const TypeDescriptor* into;
        };
        // Each pair maps to exactly one slot, so a later miss that hashes to the same slot
        // overwrites the earlier one; the only cost is one more scan of the cast list.
        constexpr size_t kMissSlots = 512;
        Miss g_misses[kMissSlots];
        const RegistryRecord* g_missesAfter = nullptr;  // the record after the published one when they were made

        // A joining module is linked right after the anchor, so anchor->next changes with every
        // join; comparing it with g_missesAfter tells whether misses have gone stale.
        const RegistryRecord* LastJoined()
        {
            const RegistryRecord* anchor = g_published ? g_published : &ThisModule();
            return anchor->next;
        }

        void ForgetMisses()
        {
            for (Miss& miss : g_misses)
                miss = Miss{};
            g_missesAfter = LastJoined();
        }

        Miss& MissSlot(const char* source, const TypeDescriptor* into)
        {
            // The low bits are shifted off before taking the slot, because aligned pointers all
            // share them.
            const auto key = reinterpret_cast<uintptr_t>(source) * 31 + reinterpret_cast<uintptr_t>(into);
            return g_misses[(key >> 4) % kMissSlots];
        }

        void AddCast(TypeDescriptor* into, CastEntry* entry)
        {
            // Once the registry is initialised LastJoined never returns null, so this null makes
            // the next CastCheck call ForgetMisses.
            g_missesAfter = nullptr;  // forgotten on the next check
            CastEntry* head = into->casts;
            // The entry is pushed on the front of the doubly linked cast list, and its prev is
            // cleared because it becomes the head.
            if (head)
            {
                head->prev = entry;
                entry->next = head;
            }
            entry->prev = nullptr;
            into->casts = entry;
        }

        // This runs as the capsule's destructor and cannot report errors, so a failed lookup only
        // clears the error. Only descriptors that own their class record drop its Python
        // references, so a record shared by several descriptors is released once.
        void ReleaseRegistry(PyObject* capsule)
        {
            auto* record = static_cast<RegistryRecord*>(PyCapsule_GetPointer(capsule, kCapsuleName));
            if (!record)
            {
                PyErr_Clear();
                return;
            }
            for (size_t i = 0; i < record->count; ++i)
            {
                TypeDescriptor* type = record->types[i];
                if (type && type->ownsClassRecord && type->classRecord)
                {
                    auto* data = static_cast<ClassRecord*>(type->classRecord);
                    Py_XDECREF(data->newRaw);
                    Py_XDECREF(data->newArgs);
                    Py_XDECREF(data->destroy);
                }
            }
            // The cached name of the `this` attribute is rebuilt on next use.
            ForgetThisAttributeName();
        }

        RegistryRecord* FindPublished()
        {
            // A failed import only means that no module has published yet, so the error is cleared
            // and null is returned.
            auto* record = static_cast<RegistryRecord*>(PyCapsule_Import(kCapsuleName, 0));
            if (!record)
                PyErr_Clear();
            return record;
        }

        void Publish(RegistryRecord* record)
        {
            PyObject* capsule = PyCapsule_New(record, kCapsuleName, ReleaseRegistry);
            if (!capsule)
            {
                PyErr_Clear();
                return;
            }
            PyObject* module = PyImport_AddModule("swig_runtime_data4");  // borrowed
            // PyModule_AddObject takes over the capsule only on success, so the capsule is
            // released here on failure; the registry then simply stays unpublished.
            if (!module || PyModule_AddObject(module, "type_pointer_capsule", capsule) < 0)
            {
                PyErr_Clear();
                Py_DECREF(capsule);
            }
        }
    }

    void InitTypeRegistry()
    {
        RegistryRecord& self = ThisModule();
        bool fill = false;
        // The ring and the types are set up only on the first call, when next is still null; the
        // single-member ring points at itself.
        if (!self.next)
        {
            self.next = &self;
            fill = true;
        }

        g_published = FindPublished();
        if (!g_published)
        {
            Publish(&self);
        }
        else
        {
            RegistryRecord* record = g_published;
            do
            {
                // This is reached on a repeat call after this module has already joined the ring,
                // and its types were filled on that first call.
                if (record == &self)
                    return;  // already linked in
                record = record->next;
            } while (record != g_published);
            // The module is linked right after the published record, which is what LastJoined
            // watches for.
            self.next = g_published->next;
            g_published->next = &self;
        }
        if (!fill)
            return;

        const bool others = self.next != &self;
        for (size_t i = 0; i < self.count; ++i)
        {
            TypeDescriptor* own = self.initialTypes[i];
            TypeDescriptor* type = own;
            if (others)
            {
                // When another module already has a descriptor with the same mangled name, both
                // modules share it; this module's class record replaces the other's when this
                // module has one.
                if (TypeDescriptor* found = LookupMangled(self.next, &self, own->mangled))
                {
                    if (own->classRecord)
                        found->classRecord = own->classRecord;
                    type = found;
                }
            }
            // Each module's cast list ends with an entry whose source is null.
            for (CastEntry* entry = self.initialCasts[i]; entry->source; ++entry)
            {
                TypeDescriptor* source = others ? LookupMangled(self.next, &self, entry->source->mangled) : nullptr;
                if (source)
                {
                    // When this module keeps its own descriptor, the entry's source is pointed at
                    // the other module's descriptor. When the descriptor is shared, entries the
                    // other module already covers are skipped so that no conversion is listed
                    // twice.
                    if (type == own)
                        entry->source = source;
                    else if (CastCheck(source->mangled, type))
                        continue;  // the other module already converts from this type
                }
                AddCast(type, entry);
            }
            self.types[i] = type;
        }
        // The array is null-terminated, so it needs count plus one slots.
        self.types[self.count] = nullptr;
        g_types = self.types;
    }

    // Returns the entry that converts from the type with this mangled name into `into`, or null
    // when no such entry exists.
    CastEntry* CastCheck(const char* sourceMangled, TypeDescriptor* into)
    {
        // Descriptors of one module share their name strings, so the conversion found last
        // (moved to the front below) is usually recognised by address, before any string compare.
        CastEntry* head = into->casts;
        if (head && head->source->mangled == sourceMangled)
            return head;
        // Misses are forgotten when a module has joined since they were recorded, because a join
        // may have added casts.
        if (g_missesAfter != LastJoined())
            ForgetMisses();
        Miss& miss = MissSlot(sourceMangled, into);
        if (miss.source == sourceMangled && miss.into == into)
            return nullptr;
        for (CastEntry* entry = head; entry; entry = entry->next)
        {
            // Addresses are compared first, and the string compare runs only when the addresses
            // differ.
            if (entry->source->mangled != sourceMangled && strcmp(entry->source->mangled, sourceMangled) != 0)
                continue;
            if (entry != head)
            {
                // Move to the front: a repeated conversion between the same types finds it first.
                entry->prev->next = entry->next;
                if (entry->next)
                    entry->next->prev = entry->prev;
                entry->next = head;
                entry->prev = nullptr;
                head->prev = entry;
                into->casts = entry;
            }
            return entry;
        }
        // The miss is remembered so that the same question skips the scan until the next join.
        miss = Miss{sourceMangled, into};
        return nullptr;
    }

    TypeDescriptor* TypeQuery(const char* name)
    {
        RegistryRecord* self = &ThisModule();
        // First an exact mangled-name search over the whole ring, then a linear scan of every
        // record's pretty spellings; for example, "std::string *" is found by its pretty name.
        if (TypeDescriptor* found = LookupMangled(self, self, name))
            return found;
        RegistryRecord* record = self;
        do
        {
            for (size_t i = 0; i < record->count; ++i)
                if (HasSpelling(record->types[i], name))
                    return record->types[i];
            record = record->next;
        } while (record != self);
        return nullptr;
    }

    TypeDescriptor* CharPointerType()
    {
        // The first result is kept for later calls, and a null result is kept as well.
        static TypeDescriptor* type = TypeQuery("_p_char");
        return type;
    }

    TypeDescriptor* StdStringType()
    {
        static TypeDescriptor* type = TypeQuery("std::string *");
        return type;
    }

    const char* DisplayName(const TypeDescriptor* type)
    {
        if (!type)
            return "unknown";
        if (!type->pretty)
            return type->mangled;
        // The last '|' alternative is the one shown; for example, "A|B" gives "B".
        const char* last = strrchr(type->pretty, '|');
        return last ? last + 1 : type->pretty;
    }

    namespace
    {
        // Only this module's wrapper type records a lifetime. An object counts as gone only when
        // gone details are present and the token has expired.
        bool IsGone(const WrappedObject* w)
        {
            if (Py_TYPE(w) != g_wrappedType)  // another module's objects carry no lifetime
                return false;
            const BorrowedLife& life = static_cast<const TrackedObject*>(w)->life;
            return life.gone && life.token.expired();
        }
    }

    // Returns 0 on success; None succeeds with a null pointer. The chain of wrappers is walked
    // until one matches wanted, and a null wanted accepts the first wrapper.
    int ConvertPtr(PyObject* object, void** pointer, TypeDescriptor* wanted, int flags, WrappedObject** matched)
    {
        if (matched)
            *matched = nullptr;
        if (!object)
            return kUnknownError;
        if (object == Py_None)
        {
            *pointer = nullptr;
            return 0;
        }
        for (WrappedObject* w = FindWrapped(object); w; w = NextWrapped(w))
        {
            CastEntry* entry = nullptr;
            // entry stays null when the types are exactly equal, so the pointer is used unchanged.
            if (wanted && w->type != wanted && !(entry = CastCheck(w->type->mangled, wanted)))
                continue;
            if (matched)
                *matched = w;
            // Before the cast: a cast through a virtual base reads the object, which may be freed.
            if (IsGone(w))
                return kObjectGone;
            if (entry && entry->converter)
            {
                int newMemory = 0;
                *pointer = entry->converter(w->pointer, &newMemory);
            }
            else
            {
                *pointer = w->pointer;
            }
            // kDisown hands ownership of the C++ object away from the wrapper that matched.
            if (flags & kDisown)
                w->own = 0;
            return 0;
        }
        return kUnknownError;
    }

    // This may only be called with a wrapper for which ConvertPtr returned kObjectGone, because it
    // reads life.gone without checking it.
    int SetGoneError(const WrappedObject* w)
    {
        const GoneError& gone = *static_cast<const TrackedObject*>(w)->life.gone;
        SetSdkError(__LINE__, gone.function, gone.text, static_cast<Tavrin::Error>(gone.code));
        return kErrorSet;
    }

    PyObject* WrapPtr(void* pointer, TypeDescriptor* type, int flags, const BorrowedLife& life, PyObject* holder)
    {
        // A null pointer becomes None instead of a wrapper.
        if (!pointer)
            Py_RETURN_NONE;
        auto* wrapped = PyObject_New(TrackedObject, WrappedObjectType());
        if (!wrapped)
            return nullptr;
        // PyObject_New runs no C++ constructors, so life is built in place here.
        new (&wrapped->life) BorrowedLife(life);
        Py_XINCREF(holder);
        wrapped->holder = holder;
        wrapped->pointer = pointer;
        wrapped->type = type;
        wrapped->own = (flags & kOwn) ? 1 : 0;
        wrapped->next = nullptr;
        auto* record = static_cast<ClassRecord*>(type->classRecord);
        // Without a class record, or with kBare, the bare wrapper itself is returned.
        if (!record || (flags & kBare))
            return reinterpret_cast<PyObject*>(wrapped);

        PyObject* instance = nullptr;
        // A null newRaw means newArgs is the class type itself, so tp_new is called directly with
        // empty arguments and no __init__ runs.
        if (!record->newRaw)
        {
            auto* klass = reinterpret_cast<PyTypeObject*>(record->newArgs);
            PyObject* empty = PyTuple_New(0);
            if (empty)
            {
                instance = klass->tp_new(klass, empty, nullptr);
                Py_DECREF(empty);
            }
            if (instance)
            {
                if (PyObject_SetAttr(instance, ThisAttributeName(), reinterpret_cast<PyObject*>(wrapped)) < 0)
                    Py_CLEAR(instance);
                else
                    PyType_Modified(Py_TYPE(instance));
            }
        }
        else
        {
            instance = PyObject_Call(record->newRaw, record->newArgs, nullptr);
            if (instance && PyObject_SetAttr(instance, ThisAttributeName(), reinterpret_cast<PyObject*>(wrapped)) < 0)
                Py_CLEAR(instance);
        }
        // On success the instance holds the wrapper through its attribute; on failure this
        // releases the wrapper, which drops its holder reference too.
        Py_DECREF(wrapped);
        return instance;
    }

    PyObject* RegisterClass(PyObject* args, TypeDescriptor* type)
    {
        PyObject* klass = nullptr;
        if (!PyArg_UnpackTuple(args, "swigregister", 1, 1, &klass))
            return nullptr;
        // The record starts zero-filled, so newRaw and destroy stay null unless they are set
        // below.
        auto* record = static_cast<ClassRecord*>(PyMem_RawCalloc(1, sizeof(ClassRecord)));
        if (!record)
            return PyErr_NoMemory();
        Py_INCREF(klass);
        record->klass = klass;
        // newArgs becomes the type itself, the packed class when the class has a __new__, or else
        // the class object; WrapPtr uses it according to whether newRaw is null.
        if (PyType_Check(klass))
        {
            Py_INCREF(klass);
            record->newArgs = klass;
        }
        else if (PyObject* newRaw = PyObject_GetAttrString(klass, "__new__"))
        {
            record->newRaw = newRaw;
            record->newArgs = PyTuple_Pack(1, klass);
            if (!record->newArgs)
                goto error;
        }
        else
        {
            PyErr_Clear();
            Py_INCREF(klass);
            record->newArgs = klass;
        }
        record->destroy = PyObject_GetAttrString(klass, "__swig_destroy__");
        if (!record->destroy)
            PyErr_Clear();
        else if (PyCFunction_Check(record->destroy))
            record->destroyArgMode = !(PyCFunction_GET_FLAGS(record->destroy) & METH_O);
        else
            record->destroyArgMode = 1;

        // Types that convert to this one without adjustment and have no class of their own
        // are represented by the same class.
        struct Attach
        {
            // The record is attached to the target before recursing, so a cycle back to it stops
            // at the classRecord check.
            static void To(TypeDescriptor* target, ClassRecord* data)
            {
                target->classRecord = data;
                for (CastEntry* entry = target->casts; entry; entry = entry->next)
                    if (!entry->converter && entry->source != target && !entry->source->classRecord)
                        To(entry->source, data);
            }
        };
        Attach::To(type, record);
        // Only the registering descriptor owns the record, so ReleaseRegistry drops the record's
        // references once.
        type->ownsClassRecord = 1;
        Py_RETURN_NONE;

    // This is reached only when packing the class into a tuple fails; the error from PyTuple_Pack
    // is left set.
    error:
        Py_XDECREF(record->newRaw);
        Py_DECREF(record->klass);
        PyMem_RawFree(record);
        return nullptr;
    }
}
