// Node-change callbacks: objects the node map calls after a node (or a node it depends on)
// has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "TavGenApi/INode.h"

namespace Tavrin
{
    namespace GenApi
    {
        enum ECallbackType : int32_t
        {
            // Called while the node map's lock is still held, right after the change.
            cbPostInsideLock = 1,
            // Called after the node map's lock has been released.
            cbPostOutsideLock = 2
        };

        class CNodeCallback
        {
        public:
            CNodeCallback(INode* pNode, ECallbackType CallbackType) : m_pNode(pNode), m_CallbackType(CallbackType) {}
            virtual ~CNodeCallback() = default;
            virtual void operator()(ECallbackType CallbackType) const = 0;
            // Deletes the callback; the node calls it when the callback is deregistered.
            virtual void Destroy() = 0;

            INode* GetNode() const noexcept { return m_pNode; }
            ECallbackType GetCallbackType() const noexcept { return m_CallbackType; }

        protected:
            INode* m_pNode;
            ECallbackType m_CallbackType;
        };

        // A callback that calls a function (pointer or function object) with the node.
        template <class Function>
        class Function_NodeCallback : public CNodeCallback
        {
        public:
            Function_NodeCallback(INode* pNode, const Function& function, ECallbackType CallbackType)
                : CNodeCallback(pNode, CallbackType), m_pFunction(function)
            {
            }

            void operator()(ECallbackType CallbackType) const override
            {
                if (CallbackType != m_CallbackType)
                    return;
                if constexpr (std::is_constructible_v<bool, const Function&>)
                {
                    if (!static_cast<bool>(m_pFunction))
                        return;
                }
                m_pFunction(m_pNode);
            }

            void Destroy() override { delete this; }

        private:
            const Function m_pFunction;
        };

        // Registers function(INode*) on node; the handle is for Deregister.
        template <class Function>
        CallbackHandleType Register(INode* pNode, Function function, ECallbackType CallbackType = cbPostInsideLock)
        {
            if (!pNode)
                TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Cannot register a callback on a null node");
            return pNode->RegisterCallback(new Function_NodeCallback<Function>(pNode, function, CallbackType));
        }

        // Removes the registration behind hCallback and destroys its callback. A handle that is
        // unknown or was already deregistered is refused: the result is false.
        bool Deregister(CallbackHandleType hCallback);
    }
}
