#include "genapi/PythonNodeCallback.h"

#include <functional>
#include <utility>

#include "events/Registrations.h"
#include "runtime/Director.h"
#include "runtime/SdkError.h"

namespace
{
    // The Python object behind a director, or null for a plain C++ subclass.
    PyObject* PythonObjectOf(NodeCallback& f)
    {
        const auto* director = dynamic_cast<const Swig::Director*>(&f);
        return director ? director->swig_get_self() : nullptr;
    }

    // Runs with the interpreter lock released whether or not the caller holds it: a
    // registration being called holds the node map's lock and waits for the interpreter's.
    template <class Work>
    void WithoutInterpreterLock(Work&& work)
    {
        if (!Py_IsInitialized() || !PyGILState_Check())
            return work();
        PyThreadState* state = PyEval_SaveThread();
        try
        {
            work();
        }
        catch (...)
        {
            PyEval_RestoreThread(state);
            throw;
        }
        PyEval_RestoreThread(state);
    }
}

NodeCallback::~NodeCallback()
{
    if (m_handles.empty())
        return;
    pytav::ForgetRegistered(this, this);
    WithoutInterpreterLock([this] {
        for (auto handle = m_handles.rbegin(); handle != m_handles.rend(); ++handle)
            Tavrin::GenApi::Deregister(*handle);
    });
}

void RegisterNodeCallback(Tavrin::GenApi::INode* pNode, NodeCallback& f)
{
    // The function holds a reference to f, not a copy: the Python subclass is the callback.
    std::function<void(Tavrin::GenApi::INode*)> call = std::bind(&NodeCallback::CallbackFunction, std::ref(f),
                                                                 std::placeholders::_1);
    const auto handle = Tavrin::GenApi::Register(pNode, std::move(call), Tavrin::GenApi::cbPostInsideLock);
    f.m_handles.push_back(handle);
    if (f.m_handles.size() == 1)
    {
        f.m_keepAlive = PythonObjectOf(f);
        // Left registered at exit, it is deregistered before the interpreter goes.
        pytav::KeepRegistered(&f, &f, nullptr, [&f] {
            for (auto h = f.m_handles.rbegin(); h != f.m_handles.rend(); ++h)
                Tavrin::GenApi::Deregister(*h);
            f.m_handles.clear();
        });
    }
}

void DeregisterNodeCallback(NodeCallback& f)
{
    if (f.m_handles.empty())
        pytav::RaiseSdkError(__LINE__, "NodeCallback::GetCallbackAddr", "Callback function already deregistered.",
                             Tavrin::TAVRIN_ERR_NOT_INITIALIZED);
    const auto handle = f.m_handles.back();
    f.m_handles.pop_back();
    // A registration whose node map is gone has left the SDK already: nothing to remove.
    Tavrin::GenApi::Deregister(handle);
    if (f.m_handles.empty())
    {
        pytav::ForgetRegistered(&f, &f);
        // Released last: it may hold the only reference to f.
        auto released = std::exchange(f.m_keepAlive, pytav::ObjectReference());
    }
}
