// The state of one node map: the loaded nodes and their links, the port, the callbacks and
// the mutex that guards all of it.
#pragma once

#include <arv.h>

#include <map>
#include <memory>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sdk/genapi/internal/ArvNodes.h"
#include "TavGenApi/NodeCallback.h"
#include "sdk/genapi/internal/XmlDescription.h"
#include "sdk/genapi/internal/AravisNodeMap.h"
#include "sdk/genapi/internal/MemoryPort.h"

namespace Tavrin::GenApi::Internal
{
    class NodeMapCore : public std::enable_shared_from_this<NodeMapCore>
    {
    public:
        NodeMapCore(INodeMap& owner, std::string deviceName, NodeMapOptions options);
        ~NodeMapCore();

        // Loading replaces the nodes only once the new description has been fully built. Only a
        // document that is no GenICam description is refused: a node that cannot work (see
        // XmlDescription::NodeFaults, and the nodes on a reference cycle or reading such a node)
        // raises when it is used, and the load logs a warning for each.
        void LoadXml(std::string_view xml);
        void LoadDevice(ArvDevice* device);
        void Clear();
        bool IsLoaded() const { return m_loaded != nullptr; }

        ArvNodeBase* Find(std::string_view name) const;
        void AllNodes(NodeList_t& nodes) const;
        size_t NodeCount() const;
        const DescriptionHeader& Header() const;
        ArvGc* Genicam() const;
        bool Connect(IPort* port, std::string_view portName);
        // The port that serves the registers of descriptions loaded from now on.
        void UsePort(IPort* port);
        void InvalidateAll();
        // Cached node values (CachedValue.h) are those of this generation. Mutex held.
        uint64_t ValueGeneration() const noexcept { return m_valueGeneration; }
        // Registers may have changed: no cached value is current any more. Mutex held.
        void InvalidateValues() noexcept { ++m_valueGeneration; }

        // Callbacks. Handles are unique in the process.
        CallbackHandleType Register(ArvNodeBase& node, CNodeCallback* callback);
        bool Deregister(CallbackHandleType handle);
        // After node changed (mutex held): calls the in-lock callbacks of node and its
        // dependents and adds the registrations to call once the mutex is released.
        void Notify(ArvNodeBase& node, std::vector<CallbackHandleType>& later);
        void CallLater(const std::vector<CallbackHandleType>& later);
        const std::vector<ArvNodeBase*>& Affected(ArvNodeBase& node);
        void Poll(int64_t elapsed);
        // An event arrived: the nodes of its data, named after it as the standard names them
        // ("EventExposureEnd" -> "EventExposureEndTimestamp", "EventExposureEndFrameID"), have
        // changed.
        void NotifyEventData(std::string_view eventName);

        std::shared_ptr<void> Keep(const std::string& key, std::shared_ptr<void> made);
        // The lifetime of the nodes loaded now: expired when they are dropped or replaced.
        std::weak_ptr<const void> Generation() const;

        INodeMap& Owner() const { return m_owner; }
        const std::string& DeviceName() const { return m_deviceName; }

        mutable std::recursive_mutex mutex;

    private:
        struct Loaded;
        struct Registration
        {
            ArvNodeBase* node;
            CNodeCallback* callback;
        };

        std::unique_ptr<Loaded> Load(const XmlDescription& description, std::string_view xml, ArvDevice* device,
                                     ArvGc* genicam);
        std::unique_ptr<Loaded> Build(ArvGc* genicam, ArvDevice* device, const XmlDescription& description,
                                      XmlDescription::Faults faults);
        void Install(std::unique_ptr<Loaded> loaded);
        void DropCallbacks();
        void Call(const std::vector<CallbackHandleType>& handles, ECallbackType type);
        void Bury(CNodeCallback* callback);

        INodeMap& m_owner;
        std::string m_deviceName;
        NodeMapOptions m_options;
        MemoryPort m_memoryPort;
        IPort* m_port;
        std::unique_ptr<Loaded> m_loaded;
        uint64_t m_valueGeneration = 1; // 0 marks a value never cached
        // One per set of loaded nodes. Read without the mutex: the lifetime of a node is asked
        // for by code that may hold other locks (a binding's interpreter lock) while a callback
        // holding the mutex waits for them.
        std::atomic<std::shared_ptr<const char>> m_generation;
        std::map<CallbackHandleType, Registration> m_callbacks;
        std::unordered_map<const ArvNodeBase*, std::vector<CallbackHandleType>> m_callbacksByNode;
        int m_dispatchDepth = 0;
        std::vector<CNodeCallback*> m_graveyard; // deregistered while being called
        std::map<std::string, std::shared_ptr<void>> m_kept;
    };
}

namespace Tavrin::GenApi::Internal
{
    template <class Write>
    void ArvNodeBase::WriteAndNotify(Write write)
    {
        std::vector<CallbackHandleType> later;
        {
            std::lock_guard lock(m_core->mutex);
            RequireWritable();
            // Also when the write fails: part of it may have reached the device.
            try
            {
                write();
            }
            catch (...)
            {
                m_core->InvalidateValues();
                throw;
            }
            m_core->InvalidateValues();
            m_core->Notify(*this, later);
        }
        m_core->CallLater(later);
    }

    inline uint64_t ArvNodeBase::ValueGeneration() const noexcept { return m_core->ValueGeneration(); }

    template <class T>
    bool ArvNodeBase::IsFresh(const CachedValue<T>& cache) const
    {
        std::lock_guard lock(m_core->mutex);
        return cache.Fresh(m_core->ValueGeneration());
    }
}
