// The call frame every wrapper runs: unpack, convert, release the interpreter lock around the
// one SDK call, convert the result, translate exceptions.
#pragma once

#include <optional>
#include <tuple>
#include <utility>

#include "ConversionTraits.h"
#include "Errors.h"
#include "ResultPolicies.h"

namespace pytav
{
    // Releases the interpreter lock for its lifetime (or until End).
    class ThreadRelease
    {
    public:
        ThreadRelease() : m_state(PyEval_SaveThread()) {}
        ~ThreadRelease() { End(); }
        void End()
        {
            if (m_state)
                PyEval_RestoreThread(std::exchange(m_state, nullptr));
        }
        ThreadRelease(const ThreadRelease&) = delete;
        ThreadRelease& operator=(const ThreadRelease&) = delete;

    private:
        PyThreadState* m_state;
    };

    // The guard of the wrappers that keep the lock: the methods of subclassable classes.
    struct KeepLock
    {
        void End() {}
    };

    // Holds the interpreter lock for its lifetime, whether or not the thread held it before.
    class LockState
    {
    public:
        LockState() : m_state(PyGILState_Ensure()) {}
        ~LockState() { PyGILState_Release(m_state); }
        LockState(const LockState&) = delete;
        LockState& operator=(const LockState&) = delete;

    private:
        PyGILState_STATE m_state;
    };

    // The object behind an SDK handle, reached through the handle's own dereference, which
    // refuses an empty handle with the SDK's error.
    template <class Handle>
    decltype(auto) Pointee(Handle& handle)
    {
        return *handle.operator->();
    }

    // `self` of an operation a handle offers for the object behind it: converted as the handle,
    // passed on as the object (an empty handle refuses the call with the SDK's error).
    template <class Handle, int TypeIndex>
    struct Through : Self<Handle, TypeIndex>
    {
        static decltype(auto) Pass(Handle* handle) { return Pointee(*handle); }
    };

    // What a wrapper says about itself: its Python name and its parameters' C++ type texts.
    struct Site
    {
        const char* name;
        const char* const* types;
    };

    // Arguments arrive as a vector (METH_FASTCALL): the positional arguments, nothing else.
    bool CheckCount(Py_ssize_t given, const char* name, Py_ssize_t count);
    void ArgumentError(const Site& site, int index, int code);
    void NullReferenceError(const Site& site, int index);

    namespace detail
    {
        template <class A>
        using Stored = typename A::Value;

        template <class A>
        decltype(auto) Pass(Stored<A>& v)
        {
            if constexpr (requires { A::Pass(v); })
                return A::Pass(v);
            else if constexpr (NeedsObject<A>)
                return *v;
            else
                return (v);
        }

        // Converts an argument, taking what the dispatcher's test converted when there is.
        template <class Arg>
        int ConvertOne(PyObject* o, const Matched* matched, Stored<Arg>& value)
        {
            if constexpr (requires { Arg::Adopt(o, matched, value); })
                return Arg::Adopt(o, matched, value);
            else
                return Arg::Convert(o, value);
        }

        template <class... A, size_t... I>
        bool ConvertAll(const Site& site, PyObject* const* objects, const Matched* matched,
                        std::tuple<Stored<A>...>& values, std::index_sequence<I...>)
        {
            int failedAt = -1, code = 0;
            bool nullReference = false;
            [[maybe_unused]] auto one = [&](auto tag, auto index, PyObject* o, auto& value) {
                using Arg = typename decltype(tag)::type;
                if (failedAt >= 0)
                    return;
                if (int rc = ConvertOne<Arg>(o, matched ? matched + index : nullptr, value); rc != 0)
                {
                    failedAt = static_cast<int>(index);
                    code = rc;
                    return;
                }
                if constexpr (NeedsObject<Arg>)
                {
                    if (!value)
                    {
                        failedAt = static_cast<int>(index);
                        nullReference = true;
                    }
                }
            };
            (one(std::type_identity<A>{}, std::integral_constant<size_t, I>{}, objects[I], std::get<I>(values)), ...);
            if (failedAt < 0)
                return true;
            if (nullReference)
                NullReferenceError(site, failedAt);
            else if (code != kErrorSet)
                ArgumentError(site, failedAt, code);
            return false;
        }
    }

    // R: the result's conversion trait or policy; A...: the argument traits, self first.
    // ReleaseLock: whether the interpreter lock is released around the wrapped operation.
    template <bool ReleaseLock, class R, class... A>
    struct BasicFrame
    {
        using Guard = std::conditional_t<ReleaseLock, ThreadRelease, KeepLock>;

        // `matched`: what a dispatcher's tests converted, one per argument (null when called directly).
        template <class Fn>
        static PyObject* Call(PyObject* const* args, Py_ssize_t nargs, const Site& site, Fn&& fn,
                              const Matched* matched = nullptr)
        {
            constexpr size_t N = sizeof...(A);
            if (!CheckCount(nargs, site.name, N))
                return nullptr;
            std::tuple<detail::Stored<A>...> values{};
            if (!detail::ConvertAll<A...>(site, args, matched, values, std::index_sequence_for<A...>{}))
                return nullptr;
            return Invoke(args, values, std::forward<Fn>(fn), std::index_sequence_for<A...>{});
        }

    private:
        template <class Fn, size_t... I>
        static PyObject* Invoke(PyObject* const* args, std::tuple<detail::Stored<A>...>& values, Fn&& fn,
                                std::index_sequence<I...>)
        {
            try
            {
                if constexpr (std::is_same_v<R, Void>)
                {
                    {
                        [[maybe_unused]] Guard unlocked;
                        fn(detail::Pass<A>(std::get<I>(values))...);
                    }
                    Py_RETURN_NONE;
                }
                else
                {
                    std::optional<typename ResultOf<R>::Type> result;
                    {
                        [[maybe_unused]] Guard unlocked;
                        result.emplace(fn(detail::Pass<A>(std::get<I>(values))...));
                    }
                    if constexpr (requires { R::Make(std::move(*result), args[0]); })
                        return R::Make(std::move(*result), args[0]);  // a member: self holds it
                    else
                        return R::Make(std::move(*result));
                }
            }
            catch (...)
            {
                return TranslateException();
            }
        }
    };

    template <class R, class... A>
    using Frame = BasicFrame<true, R, A...>;
    template <class R, class... A>
    using LockedFrame = BasicFrame<false, R, A...>;
}
