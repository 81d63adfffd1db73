/*
 * Routes GLib log messages from the Aravis domain and from the default domain (where Aravis's
 * argument checks log) to a sink the SDK installs, falling back to GLib's default handler when no
 * sink is set. A per-thread depth counter, raised by AravisCallScope, marks when a thread is
 * inside a node call. Within such a call, the first error or critical message is kept per thread
 * so the caller can check AravisMessagePending and then TakeAravisMessage. RouteAravisLog installs
 * the handlers once, and SetAravisLogSink may swap the sink at any time under a mutex.
 */
#include "sdk/genapi/internal/AravisLog.h"

#include <mutex>
#include <string>
#include <utility>

namespace Tavrin::GenApi::Internal
{
    namespace
    {
        // Nesting depth of AravisCallScope on this thread; only the outermost scope clears the
        // pending flag, so a nested call does not drop an error an outer call already caught.
        thread_local int t_depth = 0;
        thread_local bool t_pending = false;
        thread_local std::string t_message;

        std::mutex g_sinkMutex;
        AravisLogSink g_sink;

        void Handle(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
        {
            const bool inCall = t_depth > 0;
            // The handler is registered only for the Aravis domain and the default one, so a null
            // domain outside a call is an ordinary default-domain message and goes straight to
            // GLib.
            if (!inCall && !domain) // not Aravis's, nor raised under a node's call
                return g_log_default_handler(domain, level, message, nullptr);
            // Only the first error or critical message of a call is kept; later ones still reach
            // the sink but never overwrite it.
            if (inCall && (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) && !t_pending)
            {
                t_pending = true;
                t_message = message ? message : "";
            }
            std::unique_lock lock(g_sinkMutex);
            // With no sink, messages raised inside a call are not printed (an error is only kept),
            // while those outside a call go to GLib's default handler.
            if (g_sink)
            {
                // The sink is copied and the lock released before calling it, so a sink that logs
                // again or calls SetAravisLogSink does not deadlock on g_sinkMutex.
                const AravisLogSink sink = g_sink;
                lock.unlock();
                sink(level, "Aravis", message ? message : "");
            }
            else if (!inCall)
            {
                lock.unlock();
                g_log_default_handler(domain, level, message, nullptr);
            }
        }
    }

    void RouteAravisLog()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            // Aravis logs under its own domain; its argument checks under the default one.
            const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
            g_log_set_handler("Aravis", levels, Handle, nullptr);
            g_log_set_handler(nullptr, levels, Handle, nullptr);
        });
    }

    void SetAravisLogSink(AravisLogSink sink)
    {
        std::lock_guard lock(g_sinkMutex);
        g_sink = std::move(sink);
    }

    void LogGenApiWarning(std::string_view message)
    {
        std::unique_lock lock(g_sinkMutex);
        if (!g_sink)
            return;
        const AravisLogSink sink = g_sink;
        lock.unlock();
        sink(G_LOG_LEVEL_WARNING, "GenApi", message);
    }

    AravisCallScope::AravisCallScope() noexcept
    {
        // Only entering the outermost scope (depth 0 to 1) starts with a clean pending flag.
        if (t_depth++ == 0)
            t_pending = false;
    }
    AravisCallScope::~AravisCallScope() { --t_depth; }

    bool AravisMessagePending() noexcept { return t_pending; }

    std::string TakeAravisMessage()
    {
        // Clears the flag and leaves t_message empty, so the same message is never reported twice.
        t_pending = false;
        return std::exchange(t_message, {});
    }
}
