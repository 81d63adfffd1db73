/*
 * Steps through every combination of values of the selectors that govern a node, like an odometer,
 * so that a caller can visit each selected instance of it. The constructor collects the node's
 * selectors transitively. It keeps those that are readable, writable and have a finite value list,
 * and records each one's current value. SetFirst followed by repeated SetNext(true) writes each
 * combination to the selectors in turn. GetSelectorList reports which selectors changed, ToString
 * names the current combination, and Restore writes back the values recorded at construction.
 */
#include "TavGenApi/SelectorSet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Tavrin/Exception.h"
#include "TavGenApi/Access.h"
#include "TavGenApi/IBoolean.h"
#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IInteger.h"

namespace Tavrin::GenApi
{
    namespace
    {
        // Beyond this many values an integer selector is not stepped through.
        constexpr int64_t MaxIntegerSelectorValues = 4096;

        // Enumerations give their symbolic names. Integers give every value from min to max in
        // steps of inc, with an inc below 1 treated as 1: min 0, max 6, inc 2 gives 0, 2, 4, 6.
        // Booleans give 0 and 1. Any other type gives an empty list, and the constructor then
        // skips that selector.
        std::vector<std::string> ValuesOf(IValue& selector)
        {
            std::vector<std::string> values;
            if (auto* enumeration = dynamic_cast<IEnumeration*>(&selector))
            {
                GenICam::gcstring_vector symbolics;
                enumeration->GetSymbolics(symbolics);
                for (const auto& symbolic : symbolics)
                    values.push_back(symbolic.str());
            }
            else if (auto* integer = dynamic_cast<IInteger*>(&selector))
            {
                const int64_t min = integer->GetMin(), max = integer->GetMax();
                const int64_t inc = std::max<int64_t>(1, integer->GetInc());
                // (max - min) / inc counts the steps. The range 0..8191 with inc 1 gives 8191,
                // which is not below 4096, so no values are produced and the selector is skipped.
                if (max >= min && (max - min) / inc < MaxIntegerSelectorValues)
                    for (int64_t v = min; v <= max; v += inc)
                        values.push_back(std::to_string(v));
            }
            else if (dynamic_cast<IBoolean*>(&selector))
                values = {"0", "1"};
            return values;
        }
    }

    // Holds one odometer digit per usable selector. position indexes values, original is the
    // selector's text at construction, and changed marks the digits touched by the last SetFirst
    // or SetNext.
    struct CSelectorSet::Digits
    {
        struct Digit
        {
            IValue* selector;
            std::vector<std::string> values;
            size_t position = 0;
            std::string original;
            bool changed = false;
        };
        std::vector<Digit> digits; // outermost selector first

        // Writes the digit's current value to the device as text; position must be within values.
        void Apply(Digit& digit) { digit.selector->FromString(digit.values[digit.position].c_str()); }
    };

    CSelectorSet::CSelectorSet(IBase* pBase) : m_digits(std::make_unique<Digits>())
    {
        // A base that is not an INode leaves the set empty, so SetFirst and SetNext return false.
        auto* node = dynamic_cast<INode*>(pBase);
        SetReference(node);
        if (!node)
            return;
        // The node's selectors, and theirs in front of them.
        std::vector<IValue*> selectors;
        std::vector<INode*> pending{node};
        while (!pending.empty())
        {
            INode* current = pending.back();
            pending.pop_back();
            FeatureList_t selecting;
            current->GetSelectingFeatures(selecting);
            for (IValue* selector : selecting)
                if (std::find(selectors.begin(), selectors.end(), selector) == selectors.end())
                {
                    // Each new selector is inserted at the front, so selectors of selectors come
                    // before the selectors they govern. The find keeps a selector reachable by two
                    // paths from being added twice, and it also ends cycles.
                    selectors.insert(selectors.begin(), selector);
                    pending.push_back(selector);
                }
        }
        for (IValue* selector : selectors)
        {
            // A selector that cannot be both read and written can be neither stepped nor restored,
            // so it takes no part in the combinations.
            if (!IsReadable(selector) || !IsWritable(selector))
                continue;
            Digits::Digit digit;
            digit.selector = selector;
            digit.values = ValuesOf(*selector);
            if (digit.values.empty())
                continue;
            digit.original = selector->ToString().str();
            m_digits->digits.push_back(std::move(digit));
        }
    }

    CSelectorSet::~CSelectorSet() = default;

    bool CSelectorSet::IsEmpty() { return m_digits->digits.empty(); }

    bool CSelectorSet::SetFirst()
    {
        for (auto& digit : m_digits->digits)
        {
            digit.position = 0;
            // After SetFirst every digit counts as changed, so an incremental selector list names
            // all of them.
            digit.changed = true;
            m_digits->Apply(digit);
        }
        return !IsEmpty();
    }

    bool CSelectorSet::SetNext(bool Tick)
    {
        auto& digits = m_digits->digits;
        for (auto& digit : digits)
            digit.changed = false;
        // Without Tick the current combination is written again, and nothing is reported as
        // changed.
        if (!Tick)
        {
            for (auto& digit : digits)
                m_digits->Apply(digit);
            return !IsEmpty();
        }
        // The innermost selector turns fastest.
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit)
        {
            digit->changed = true;
            // Carry works like an odometer. A digit that runs past its last value goes back to its
            // first, and the loop advances the next outer digit. With values {A,B} outer and {0,1}
            // inner, moving on from A,1 resets the inner digit to 0 and moves the outer one to B;
            // both are then marked changed.
            if (++digit->position < digit->values.size())
            {
                m_digits->Apply(*digit);
                return true;
            }
            digit->position = 0;
            m_digits->Apply(*digit);
        }
        // Every digit has wrapped, so all selectors are back at their first values and the
        // enumeration has ended.
        return false;
    }

    void CSelectorSet::Restore()
    {
        // Writes back the text read at construction, which may lie outside the stepped values.
        for (auto& digit : m_digits->digits)
            digit.selector->FromString(digit.original.c_str());
    }

    GenICam::gcstring CSelectorSet::ToString()
    {
        std::string text;
        for (auto& digit : m_digits->digits)
        {
            if (!text.empty())
                text += ' ';
            // Produces space-separated name=value pairs, outermost first, for example "A=x B=1".
            text += digit.selector->GetName().str() + "=" + digit.values[digit.position];
        }
        return text;
    }

    void CSelectorSet::GetSelectorList(FeatureList_t& SelectorList, bool Incremental)
    {
        SelectorList.clear();
        // Incremental lists only the selectors changed by the last SetFirst or SetNext; otherwise
        // it lists all of them, outermost first.
        for (auto& digit : m_digits->digits)
            if (!Incremental || digit.changed)
                SelectorList.push_back(digit.selector);
    }
}
