// Stepping through every combination of the selectors a feature depends on.
#pragma once

#include <memory>

#include "TavGenApi/NodeRefs.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct ISelectorDigit
        {
            virtual ~ISelectorDigit() = default;
            virtual bool SetFirst() = 0;
            virtual bool SetNext(bool Tick = true) = 0;
            virtual void Restore() = 0;
            virtual GenICam::gcstring ToString() = 0;
            virtual void GetSelectorList(FeatureList_t& SelectorList, bool Incremental = false) = 0;
        };

        // Built over a feature: its selectors (and theirs) are the digits of a counter.
        // SetFirst sets every selector to its first value; SetNext advances the counter and is
        // false once every combination has been visited; Restore writes back the values the
        // selectors had when the set was built.
        class CSelectorSet : public Node
        {
        public:
            explicit CSelectorSet(IBase* pBase);
            ~CSelectorSet() override;

            bool IsEmpty();
            bool SetFirst();
            bool SetNext(bool Tick = true);
            void Restore();
            // "Selector=Value" for every selector, joined by blanks.
            GenICam::gcstring ToString();
            void GetSelectorList(FeatureList_t& SelectorList, bool Incremental = false);

        private:
            struct Digits;
            std::unique_ptr<Digits> m_digits;
        };
    }
}
