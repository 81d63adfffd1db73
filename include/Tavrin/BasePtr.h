// Reference-counted handle of the SDK's shared objects (system, interfaces, cameras, images).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "Tavrin/Exception.h"

namespace Tavrin
{
    // T is the type reached through the handle, B the interface it is known by.
    // Copying a handle adds a reference; destroying it drops one.
    template <class T, class B = T>
    class BasePtr
    {
    public:
        BasePtr() noexcept = default;
        BasePtr(std::nullptr_t) noexcept {}
        // The integral forms exist so that a literal 0 / NULL makes an empty handle.
        BasePtr(int mustBeNull) { RequireNull(mustBeNull); }
        BasePtr(long mustBeNull) { RequireNull(mustBeNull); }
        explicit BasePtr(std::shared_ptr<T> object) noexcept : m_object(std::move(object)) {}
        BasePtr(const BasePtr&) = default;
        BasePtr(BasePtr&&) noexcept = default;
        BasePtr& operator=(const BasePtr&) = default;
        BasePtr& operator=(BasePtr&&) noexcept = default;
        BasePtr& operator=(std::nullptr_t) noexcept
        {
            m_object.reset();
            return *this;
        }
        virtual ~BasePtr() = default;

        T* operator->() const
        {
            if (!m_object)
                TAVRIN_THROW(TAVRIN_ERR_INVALID_HANDLE, "Unable to dereference null pointer.");
            return m_object.get();
        }
        T& operator*() const { return *operator->(); }
        T* get() const noexcept { return m_object.get(); }
        bool IsValid() const noexcept { return static_cast<bool>(m_object); }
        explicit operator bool() const noexcept { return IsValid(); }

        bool operator==(const BasePtr& other) const noexcept { return m_object == other.m_object; }
        bool operator!=(const BasePtr& other) const noexcept { return m_object != other.m_object; }
        bool operator==(std::nullptr_t) const noexcept { return !m_object; }
        bool operator==(int value) const noexcept { return reinterpret_cast<std::intptr_t>(get()) == value; }
        bool operator==(long value) const noexcept { return reinterpret_cast<std::intptr_t>(get()) == value; }

        // The shared state, for the SDK's own bookkeeping of who still holds an object.
        const std::shared_ptr<T>& Shared() const noexcept { return m_object; }

    private:
        static void RequireNull(long value)
        {
            if (value != 0)
                TAVRIN_THROW(TAVRIN_ERR_INVALID_PARAMETER, "A handle can only be made from a null value.");
        }

        std::shared_ptr<T> m_object;
    };
}
