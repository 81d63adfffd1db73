#include "events/Registrations.h"

#include <utility>
#include <vector>

#include "runtime/Director.h"
#include "runtime/ObjectReference.h"

namespace pytav
{
    namespace
    {
        struct Registration
        {
            const void* registrar;
            const void* handler;
            ObjectReference python;  // null for a handler written in C++
            std::function<void()> undo;
        };

        // Touched only with the interpreter lock held, which is what serialises it.
        std::vector<Registration>& Registered()
        {
            static auto* registered = new std::vector<Registration>;  // outlives the interpreter
            return *registered;
        }

        // The log is one for the whole process, whichever system a handler was registered with.
        const char kLog = 0;

        PyObject* UndoAll(PyObject*, PyObject*)
        {
            std::vector<Registration> left = std::exchange(Registered(), {});
            Py_BEGIN_ALLOW_THREADS
            // The most recent first, as a program cleaning up would.
            for (auto r = left.rbegin(); r != left.rend(); ++r)
            {
                try
                {
                    r->undo();
                }
                catch (...)
                {
                    // Nothing is left to tell at exit; the registration is gone either way.
                }
            }
            Py_END_ALLOW_THREADS
            Py_RETURN_NONE;  // the handlers' Python objects go with `left`, now unregistered
        }

        PyMethodDef g_undoAll = {"_unregister_handlers_at_exit", UndoAll, METH_NOARGS, nullptr};

        // Once: the interpreter calls UndoAll at exit, before it tears modules and objects down.
        void UndoAtExit()
        {
            static bool registered = false;
            if (registered)
                return;
            PyObject* atexit = PyImport_ImportModule("atexit");
            PyObject* function = atexit ? PyCFunction_New(&g_undoAll, nullptr) : nullptr;
            PyObject* result = function ? PyObject_CallMethod(atexit, "register", "O", function) : nullptr;
            registered = result != nullptr;
            if (!result)
                PyErr_WriteUnraisable(atexit);
            Py_XDECREF(result);
            Py_XDECREF(function);
            Py_XDECREF(atexit);
        }

        PyObject* PythonObjectOf(const Tavrin::EventHandler& handler)
        {
            const auto* director = dynamic_cast<const Swig::Director*>(&handler);
            return director ? director->swig_get_self() : nullptr;
        }

        template <class Owner>
        std::function<void()> Undo(Owner& owner, void (Owner::*unregister)(Tavrin::EventHandler&),
                                   Tavrin::EventHandler& handler)
        {
            // An owner gone took its registrations with it.
            return [&owner, unregister, &handler, life = Tavrin::LifetimeOf(&owner)] {
                if (!life.expired())
                    (owner.*unregister)(handler);
            };
        }

        // A handler is known by its EventHandler part, whichever interface it was passed as.
        const void* Key(const Tavrin::EventHandler& handler) { return &handler; }

        void Keep(const void* registrar, Tavrin::EventHandler& handler, std::function<void()> undo)
        {
            KeepRegistered(registrar, Key(handler), PythonObjectOf(handler), std::move(undo));
        }

        template <class Owner>
        void Keep(Owner& owner, void (Owner::*unregister)(Tavrin::EventHandler&), Tavrin::EventHandler& handler)
        {
            Keep(&owner, handler, Undo(owner, unregister, handler));
        }
    }

    void KeepRegistered(const void* registrar, const void* handler, PyObject* python, std::function<void()> undo)
    {
        LockState locked;
        UndoAtExit();
        Registration registration{registrar, handler, {}, std::move(undo)};
        registration.python = python;
        Registered().push_back(std::move(registration));
    }

    void ForgetRegistered(const void* registrar, const void* handler)
    {
        if (!Py_IsInitialized())
            return;  // after the exit's undoing, nothing is kept
        LockState locked;
        auto& registered = Registered();
        for (auto r = registered.rbegin(); r != registered.rend(); ++r)
        {
            if (r->registrar == registrar && r->handler == handler)
            {
                // Moved out first: dropping the last reference may run Python code that registers.
                Registration gone = std::move(*r);
                registered.erase(std::next(r).base());
                return;
            }
        }
    }

    void ForgetAllRegistered(const void* registrar)
    {
        LockState locked;
        std::vector<Registration> gone;
        auto& registered = Registered();
        for (auto r = registered.begin(); r != registered.end();)
        {
            if (r->registrar == registrar)
            {
                gone.push_back(std::move(*r));
                r = registered.erase(r);
            }
            else
            {
                ++r;
            }
        }
    }

    void RegisterHandler(Tavrin::ICameraBase& camera, Tavrin::EventHandler& handler)
    {
        camera.RegisterEventHandler(handler);
        Keep(camera, &Tavrin::ICameraBase::UnregisterEventHandler, handler);
    }

    void RegisterHandler(Tavrin::ICameraBase& camera, Tavrin::EventHandler& handler,
                         const Tavrin::GenICam::gcstring& eventName)
    {
        camera.RegisterEventHandler(handler, eventName);
        Keep(camera, &Tavrin::ICameraBase::UnregisterEventHandler, handler);
    }

    void UnregisterHandler(Tavrin::ICameraBase& camera, Tavrin::EventHandler& handler)
    {
        camera.UnregisterEventHandler(handler);
        ForgetRegistered(&camera, Key(handler));
    }

    void RegisterHandler(Tavrin::IInterface& interface, Tavrin::EventHandler& handler)
    {
        interface.RegisterEventHandler(handler);
        Keep(interface, &Tavrin::IInterface::UnregisterEventHandler, handler);
    }

    void UnregisterHandler(Tavrin::IInterface& interface, Tavrin::EventHandler& handler)
    {
        interface.UnregisterEventHandler(handler);
        ForgetRegistered(&interface, Key(handler));
    }

    void RegisterHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler)
    {
        system.RegisterEventHandler(handler);
        Keep(system, &Tavrin::ISystem::UnregisterEventHandler, handler);
    }

    void UnregisterHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler)
    {
        system.UnregisterEventHandler(handler);
        ForgetRegistered(&system, Key(handler));
    }

    // The system's interface handlers are kept apart from its own: the two are unregistered apart.
    static const void* InterfacesOf(const Tavrin::ISystem& system)
    {
        return reinterpret_cast<const char*>(&system) + 1;
    }

    void RegisterInterfaceHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler, bool updateInterface)
    {
        system.RegisterInterfaceEventHandler(handler, updateInterface);
        Keep(InterfacesOf(system), handler, Undo(system, &Tavrin::ISystem::UnregisterInterfaceEventHandler, handler));
    }

    void UnregisterInterfaceHandler(Tavrin::ISystem& system, Tavrin::EventHandler& handler)
    {
        system.UnregisterInterfaceEventHandler(handler);
        ForgetRegistered(InterfacesOf(system), Key(handler));
    }

    void RegisterLoggingHandler(Tavrin::ISystem& system, Tavrin::LoggingEventHandler& handler)
    {
        system.RegisterLoggingEventHandler(handler);
        // The log outlives any one system: one that is gone is asked for again.
        Keep(&kLog, handler, [&handler, &system, life = Tavrin::LifetimeOf(&system)] {
            if (!life.expired())
                system.UnregisterLoggingEventHandler(handler);
            else
                Tavrin::System::GetInstance()->UnregisterLoggingEventHandler(handler);
        });
    }

    void UnregisterLoggingHandler(Tavrin::ISystem& system, Tavrin::LoggingEventHandler& handler)
    {
        system.UnregisterLoggingEventHandler(handler);
        ForgetRegistered(&kLog, Key(handler));
    }

    void UnregisterAllLoggingHandlers(Tavrin::ISystem& system)
    {
        system.UnregisterAllLoggingEventHandlers();
        ForgetAllRegistered(&kLog);
    }
}
