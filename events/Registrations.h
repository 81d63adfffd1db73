// Binding, events family: handlers that the SDK holds by reference while Python owns them.
// A registration keeps the handler's Python object alive until it is undone, so that an SDK
// thread never calls a handler the program dropped; and when the interpreter exits, every
// registration still in place is undone first, so that no SDK thread calls into an interpreter
// that is finalising.
#pragma once

#include <functional>

#include <Python.h>

#include "Tavrin/Camera.h"
#include "Tavrin/Interface.h"
#include "Tavrin/LoggingEventHandler.h"
#include "Tavrin/System.h"

namespace pytav
{
    // `registrar` is whatever the handler is registered with (a camera, an interface, the system,
    // the log, or a node-callback object); `python` is the Python object kept alive (null: none);
    // `undo` removes the registration, run at exit without the interpreter lock.
    void KeepRegistered(const void* registrar, const void* handler, PyObject* python, std::function<void()> undo);
    // The program removed the registration: its Python object may go.
    void ForgetRegistered(const void* registrar, const void* handler);
    // Every registration with `registrar` was removed at once.
    void ForgetAllRegistered(const void* registrar);

    void RegisterHandler(Tavrin::ICameraBase& camera, Tavrin::EventHandler& handler);
    void RegisterHandler(Tavrin::ICameraBase& camera, Tavrin::EventHandler& handler,
                         const Tavrin::GenICam::gcstring& eventName);
    void UnregisterHandler(Tavrin::ICameraBase& camera, Tavrin::EventHandler& handler);
    void RegisterHandler(Tavrin::IInterface& interface, Tavrin::EventHandler& handler);
    void UnregisterHandler(Tavrin::IInterface& interface, Tavrin::EventHandler& handler);
    void RegisterHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler);
    void UnregisterHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler);
    void RegisterInterfaceHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler, bool updateInterface);
    void UnregisterInterfaceHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler);
    void RegisterLoggingHandler(Tavrin::ISystem& system, Tavrin::LoggingEventHandler& handler);
    void UnregisterLoggingHandler(Tavrin::ISystem& system, Tavrin::LoggingEventHandler& handler);
    void UnregisterAllLoggingHandlers(Tavrin::ISystem& system);
}
