// A node's last value read from the device, kept so that the next read need not enter Aravis.
//
// Validity is one number: the map's value generation (NodeMapCore::ValueGeneration), which
// every write, invalidation, poll, event and reload moves on. A value is served only while the
// generation it was read in is still current. One map-wide generation rather than per-node
// dependency lists, because a write can change registers the description never links to the
// written node (a camera recomputing WidthMax when binning changes, with no pInvalidator saying
// so): after any write nothing cached is trusted, so a cached read can only be stale where the
// device changed on its own, which is what the description's NoCache and PollingTime are for.
// Maps are read far more often than written; a write costs each node one fresh read.
//
// Guarded by the map's mutex, like everything else of a node.
#pragma once

#include <cstdint>

namespace Tavrin::GenApi::Internal
{
    template <class T>
    class CachedValue
    {
    public:
        // Generation 0 is never current (the map's generations start at 1): nothing is cached.
        bool Fresh(uint64_t generation) const noexcept { return m_generation == generation; }
        T Value() const noexcept { return m_value; }
        // Keeps value, read in generation, if the node's value may be cached at all.
        void Keep(bool cachable, uint64_t generation, T value) noexcept
        {
            if (!cachable)
                return;
            m_generation = generation;
            m_value = value;
        }

    private:
        uint64_t m_generation = 0;
        T m_value{};
    };
}
