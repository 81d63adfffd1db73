// Enumeration features read and written with the enumerators of an SDK enumeration type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IReference.h"
#include "TavGenApi/NodeRefs.h"

namespace Tavrin
{
    namespace GenApi
    {
        // EnumT must convert to and from an integer by static_cast, because the enumerator itself
        // is used as the index into the name table.
        template <class EnumT>
        struct IEnumerationT : virtual public IEnumeration, virtual public IEnumReference
        {
            using IEnumeration::GetCurrentEntry;
            using IEnumeration::GetEntry;
            using IEnumeration::operator=;

            virtual void SetValue(EnumT Value, bool Verify = true) = 0;
            virtual IEnumeration& operator=(EnumT Value) = 0;
            virtual EnumT GetValue(bool Verify = false, bool IgnoreCache = false) = 0;
            virtual EnumT operator()() = 0;
            // Null when the enumerator has no entry in the device's enumeration.
            virtual IEnumEntry* GetEntry(const EnumT Value) = 0;
        };

        // A typed enumeration over an enumeration node. The enumerator n stands for the entry
        // whose symbolic name was given by SetEnumReference(n, name).
        template <class EnumT>
        class CEnumerationTRef : virtual public IEnumerationT<EnumT>, virtual public EnumNode
        {
        public:
            using EnumNode::GetEntry;
            using EnumNode::operator=;
            using EnumNode::SetReference;

            // This resets the table to NumEnums empty names, and a negative count gives an empty
            // table. After SetNumEnums(3), every enumerator has a null entry until its name is
            // set.
            void SetNumEnums(int NumEnums) override { m_symbolics.assign(NumEnums < 0 ? 0 : NumEnums, std::string()); }
            void SetEnumReference(int Index, GenICam::gcstring Name) override
            {
                // The table grows on demand. SetEnumReference(5, name) on a table of 3 makes it 6
                // long, leaving 3 and 4 empty.
                if (Index < 0)
                    TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "Enumerator index must not be negative");
                if (static_cast<size_t>(Index) >= m_symbolics.size())
                    m_symbolics.resize(Index + 1);
                m_symbolics[Index] = Name.str();
            }

            void SetValue(EnumT Value, bool Verify = true) override
            {
                // A null entry means the enumerator has no name, or the node has no entry with
                // that name. Both throw here rather than writing.
                IEnumEntry* entry = GetEntry(Value);
                if (!entry)
                    TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT,
                                 "Enumerator " + std::to_string(static_cast<long long>(Value)) +
                                     " has no entry in enumeration '" + GetName().str() + "'");
                // The node receives the entry's integer value, not the enumerator, so the two
                // numbering schemes may differ.
                SetIntValue(entry->GetValue(), Verify);
            }
            IEnumeration& operator=(EnumT Value) override
            {
                SetValue(Value);
                return *this;
            }
            EnumT GetValue(bool Verify = false, bool IgnoreCache = false) override
            {
                // The reverse lookup matches the current entry's symbolic name against the table.
                IEnumEntry* current = GetCurrentEntry(Verify, IgnoreCache);
                if (current)
                {
                    const GenICam::gcstring symbolic = current->GetSymbolic();
                    // This is a linear search, and if two enumerators share a name, the lower one
                    // is returned.
                    for (size_t i = 0; i < m_symbolics.size(); ++i)
                        if (m_symbolics[i] == symbolic.str())
                            return static_cast<EnumT>(i);
                }
                // This is reached when there is no current entry or its name was never registered.
                TAVRIN_THROW(GENICAM_ERR_ACCESS, "The current value of enumeration '" + GetName().str() +
                                                     "' has no enumerator");
            }
            EnumT operator()() override { return GetValue(); }
            IEnumEntry* GetEntry(const EnumT Value) override
            {
                // The value is cast to long long before the size_t comparison, so a negative
                // enumerator returns null instead of wrapping to a huge index.
                const auto index = static_cast<long long>(Value);
                if (index < 0 || static_cast<size_t>(index) >= m_symbolics.size() || m_symbolics[index].empty())
                    return nullptr;
                // A null from GetEntryByName is passed straight on.
                return GetEntryByName(m_symbolics[index].c_str());
            }

        private:
            // The position in this table is the enumerator's value, and an empty string marks an
            // enumerator without an entry.
            std::vector<std::string> m_symbolics;
        };
    }
}
