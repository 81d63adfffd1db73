// GLib messages that Aravis emits (criticals of its argument checks, warnings) never reach
// the user's terminal from a GenApi call: a critical raised while a node calls Aravis becomes
// that call's exception, and Aravis's messages go to the sink libtavrin's log installs.
#pragma once

#include <functional>
#include <string_view>

#include <glib.h>

namespace Tavrin::GenApi::Internal
{
    // category: "Aravis" for Aravis's own messages, "GenApi" for the node maps'.
    using AravisLogSink = std::function<void(GLogLevelFlags level, std::string_view category, std::string_view message)>;

    // Installs the GLib handler once per process; later calls do nothing.
    void RouteAravisLog();

    // Where Aravis's messages go; without a sink, those raised outside a GenApi call go to
    // GLib's default handler as before, and those raised inside one are dropped (a critical
    // still becomes the call's exception).
    void SetAravisLogSink(AravisLogSink sink);

    // A warning of the node maps (category "GenApi") to the same sink; dropped without one.
    void LogGenApiWarning(std::string_view message);

    // Marks the thread as inside a call to Aravis for the scope's lifetime.
    class AravisCallScope
    {
    public:
        AravisCallScope() noexcept;
        ~AravisCallScope();
        AravisCallScope(const AravisCallScope&) = delete;
        AravisCallScope& operator=(const AravisCallScope&) = delete;
    };

    // Whether a critical was raised on this thread inside the current outermost scope.
    bool AravisMessagePending() noexcept;
    // The first such message, clearing it.
    std::string TakeAravisMessage();
}
