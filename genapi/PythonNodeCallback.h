// Node-change callbacks written in Python: the abstract class a program subclasses, and the
// functions that attach it to nodes through the SDK's callback mechanism.
#pragma once

#include <vector>

#include "TavGenApi/NodeCallback.h"
#include "runtime/ObjectReference.h"

class NodeCallback
{
public:
    NodeCallback() = default;
    NodeCallback(const NodeCallback&) = delete;
    NodeCallback& operator=(const NodeCallback&) = delete;
    // Deregisters what is still registered: the SDK must never call an object that is gone.
    virtual ~NodeCallback();

    // Called (callback type cbPostInsideLock) after the node, or a node it depends on, changed.
    virtual void CallbackFunction(Tavrin::GenApi::INode* node) = 0;

private:
    friend void RegisterNodeCallback(Tavrin::GenApi::INode* pNode, NodeCallback& f);
    friend void DeregisterNodeCallback(NodeCallback& f);

    // The SDK's handles of the registrations made with this object, the most recent last.
    std::vector<Tavrin::GenApi::CallbackHandleType> m_handles;
    // While registered, the Python object of a Python subclass is kept alive, and with it this
    // object: the SDK calls it from any thread until it is deregistered.
    pytav::ObjectReference m_keepAlive;
};

// Registers f on pNode; a null node is refused with the SDK's error.
void RegisterNodeCallback(Tavrin::GenApi::INode* pNode, NodeCallback& f);
// Removes f's most recent registration; TAVRIN_ERR_NOT_INITIALIZED when none is left.
void DeregisterNodeCallback(NodeCallback& f);
