// A small C++ surface with one operation per parameter and result kind, so that the binding's
// call frame can be tested on its own, independent of any camera family.
#pragma once

#include <Python.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "Tavrin/Exception.h"
#include "TavGenApi/GCString.h"

namespace Probe
{
    using Tavrin::GenICam::gcstring;

    inline bool EchoBool(bool v) { return v; }
    inline int EchoInt(int v) { return v; }
    inline long EchoLong(long v) { return v; }
    inline short EchoShort(short v) { return v; }
    inline unsigned int EchoUInt(unsigned int v) { return v; }
    inline uint16_t EchoUInt16(uint16_t v) { return v; }
    inline int64_t EchoInt64(int64_t v) { return v; }
    inline uint64_t EchoUInt64(uint64_t v) { return v; }
    inline size_t EchoSize(size_t v) { return v; }
    inline double EchoDouble(double v) { return v; }
    inline float EchoFloat(float v) { return v; }
    inline int EchoChar(char v) { return static_cast<unsigned char>(v); }
    inline Tavrin::TavrinLogLevel EchoLevel(Tavrin::TavrinLogLevel v) { return v; }
    inline const char* EchoText(const char* v) { return v; }
    inline bool IsNullText(const char* v) { return v == nullptr; }
    inline std::string EchoStdString(const std::string& v) { return v; }
    inline gcstring EchoGcstring(const gcstring& v) { return v; }
    inline size_t GcstringSize(const gcstring& v) { return v.size(); }

    // Bytes that are not UTF-8, as text and as a GenICam string.
    inline const char* InvalidUtf8Text() { return "ok\xff"; }
    inline gcstring InvalidUtf8Gcstring() { return gcstring("ok\xff"); }

    inline void Throw(Tavrin::Error code, const char* message) { TAVRIN_THROW(code, message); }
    inline void ThrowStandard() { throw std::runtime_error("standard failure"); }
    // True when the calling thread does not hold the interpreter lock.
    inline bool LockReleased() { return PyGILState_Check() == 0; }

    // Overloads whose choice is visible in the result.
    struct Base;
    inline int Pick(int) { return 1; }
    inline int Pick(const char*) { return 2; }
    inline int Pick(Base*) { return 3; }
    inline int Flags(int, bool flag = true, bool other = false) { return 10 + flag * 2 + other; }

    // A hierarchy with virtual bases, so that up-casts move the pointer.
    struct Base
    {
        virtual ~Base() = default;
        int baseValue = 7;
    };
    struct Other
    {
        virtual ~Other() = default;
        int otherValue = 11;
    };
    struct Middle : virtual Base
    {
        int middleValue = 5;
    };
    struct Leaf : Middle, virtual Other
    {
        int leafValue = 3;
    };

    inline int BaseValue(Base& b) { return b.baseValue; }
    inline int OtherValue(const Other* o) { return o ? o->otherValue : -1; }
    inline bool IsSame(Base* a, Base* b) { return a == b; }
    inline Base& AsBase(Leaf& leaf) { return leaf; }
}

namespace Probe
{
    // Overloaded on a GenICam string parameter: dispatch tests these as text.
    inline int Describe(const Tavrin::GenICam::gcstring& s) { return static_cast<int>(s.size()); }
    inline int Describe(int, int) { return -1; }
}

namespace Probe
{
    inline size_t GcstringPointerSize(const Tavrin::GenICam::gcstring* s) { return s ? s->size() : 0; }
}

#include <atomic>
#include <thread>

namespace Probe
{
    // A handler interface that Python subclasses, and the object that calls it.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void OnValue(int64_t value) = 0;
        virtual uint64_t GetId() { return 77; }
        virtual gcstring GetName() { return gcstring("default"); }
        virtual void OnText(gcstring text) = 0;
    };

    class Emitter
    {
    public:
        void Register(Handler& handler) { m_handler = &handler; }
        void Emit(int64_t value) { m_handler->OnValue(value); }
        // Delivers from a thread that has never run Python code; returns whether it failed.
        bool EmitFromThread(int64_t value)
        {
            bool failed = false;
            std::thread([&] {
                try
                {
                    m_handler->OnValue(value);
                }
                catch (...)
                {
                    failed = true;
                }
            }).join();
            return failed;
        }
        uint64_t AskId() { return m_handler->GetId(); }
        gcstring AskName() { return m_handler->GetName(); }
        void SendText(const char* text) { m_handler->OnText(gcstring(text)); }

    private:
        Handler* m_handler = nullptr;
    };
}

#include <memory>

#include "Tavrin/BasePtr.h"

namespace Probe
{
    // A reference-counted handle over an interface, as the SDK hands out its shared objects.
    class IThing
    {
    public:
        virtual ~IThing() = default;
        virtual int Value() const = 0;
        virtual void Set(int value, bool twice = false) = 0;
        int label = 0;
    };

    class Thing : public IThing
    {
    public:
        explicit Thing(int value) : m_value(value) {}
        int Value() const override { return m_value; }
        void Set(int value, bool twice) override { m_value = twice ? 2 * value : value; }

    private:
        int m_value;
    };

    class ThingPtr : public Tavrin::BasePtr<IThing>
    {
    public:
        using BasePtr::BasePtr;
        ThingPtr() = default;
        ThingPtr(const BasePtr& other) : BasePtr(other) {}
    };

    inline ThingPtr MakeThing(int value) { return ThingPtr(std::make_shared<Thing>(value)); }
    inline long UseCount(const Tavrin::BasePtr<IThing>& handle) { return handle.Shared().use_count(); }
}
