// Feature bags: the streamable features of a node map with their values, stored as text and
// written back later.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "TavGenApi/Container.h"
#include "TavGenApi/GCString.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct INodeMap;
        struct IValue;

        struct IPersistScript
        {
            virtual ~IPersistScript() = default;
            virtual void SetInfo(GenICam::gcstring& Info) = 0;
            virtual void PersistFeature(IValue& item) = 0;
        };

        // The text form: an optional "# <info>" line, then one "<feature>\t<value>" line per
        // entry, in the order they are written back (selectors before what they select).
        class CFeatureBag : public IPersistScript
        {
        public:
            void SetInfo(GenICam::gcstring& Info) override;
            void PersistFeature(IValue& item) override;

            // Writes the bag to the map in its order. With Verify, each written value is read
            // back and compared. Errors go to pErrorList when given (loading goes on), otherwise
            // the first one is thrown. True when every entry was written.
            bool LoadFromBag(INodeMap* pNodeMap, bool Verify = true, GenICam::gcstring_vector* pErrorList = nullptr);
            // Records every streamable, readable and writable feature; selected features once per
            // selector value. Returns the number of entries (at most MaxNumPersistSkriptEntries
            // unless that is -1).
            int64_t StoreToBag(INodeMap* pNodeMap, const int MaxNumPersistSkriptEntries = -1,
                               GenICam::gcstring_vector* pFeatureFilter = nullptr);
            bool operator==(const CFeatureBag& FeatureBag) const;
            void* GetFeatureBagHandle();

            struct Entry
            {
                std::string name;
                std::string value;
                bool operator==(const Entry&) const = default;
            };
            const std::vector<Entry>& Entries() const noexcept { return m_entries; }

            friend std::ostream& operator<<(std::ostream& os, const CFeatureBag& FeatureBag);
            friend std::istream& operator>>(std::istream& is, CFeatureBag& FeatureBag);

        private:
            std::string m_info;
            std::vector<Entry> m_entries;
        };

        // Skips blank lines and lines starting with '#'.
        std::istream& EatComments(std::istream& is);
    }
}
