/*
 * Saves a node map's streamable, readable and writable values as an ordered list of name/value
 * entries, writes them back, and turns that list into text and back. StoreToBag groups selected
 * features by their selectors and records each group once per selector combination, with the
 * selector values first, before the unselected features. LoadFromBag writes entries in order, then
 * retries failures after writing again the selector entries that preceded them. The stream
 * operators use one line per entry, the name and escaped value split by a tab, with an optional "#
 * " info line first.
 */
#include "TavGenApi/FeatureBag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <set>

#include "Tavrin/Exception.h"
#include "TavGenApi/Access.h"
#include "TavGenApi/ICommand.h"
#include "TavGenApi/IFloat.h"
#include "TavGenApi/INodeMap.h"
#include "TavGenApi/SelectorSet.h"

namespace Tavrin::GenApi
{
    namespace
    {
        // Entries failing in one pass are tried again while the passes make progress: limits
        // that depend on each other (Width and OffsetX) need the right order, which the bag
        // does not know.
        constexpr int MaxPasses = 4;

        // Escapes backslash, tab, CR and newline so that a value stays on one line and the first
        // tab on a line is always the separator; a value "a<tab>b" is written as the four
        // characters a, backslash, t, b.
        std::string Escaped(const std::string& text)
        {
            std::string out;
            for (char c : text)
                switch (c)
                {
                case '\\': out += "\\\\"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                default: out += c;
                }
            return out;
        }

        // Reverses Escaped; an unknown escape such as backslash-x yields just x, and a lone
        // backslash at the end is kept as is.
        std::string Unescaped(const std::string& text)
        {
            std::string out;
            for (size_t i = 0; i < text.size(); ++i)
            {
                if (text[i] != '\\' || i + 1 == text.size())
                {
                    out += text[i];
                    continue;
                }
                const char c = text[++i];
                out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
            }
            return out;
        }

        // Commands are values too but are excluded; access is checked at the moment of the call.
        bool Persistable(INode* node)
        {
            auto* value = dynamic_cast<IValue*>(node);
            return value && !dynamic_cast<ICommand*>(node) && node->IsStreamable() && IsReadable(value) &&
                   IsWritable(value);
        }

        bool SameValue(IValue& node, const std::string& expected, const std::string& actual)
        {
            if (expected == actual)
                return true;
            if (!dynamic_cast<IFloat*>(&node))
                return false;
            // Converters round through their registers.
            const double a = std::strtod(expected.c_str(), nullptr), b = std::strtod(actual.c_str(), nullptr);
            // Tolerance is relative, with an absolute floor of 1e-3: expected "100" and actual
            // "100.05" differ by 0.05, within 0.1, so they match.
            return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(a));
        }
    }

    void CFeatureBag::SetInfo(GenICam::gcstring& Info) { m_info = Info.str(); }

    // Appends without checking for duplicates; a selector is stored again for every combination it
    // takes part in.
    void CFeatureBag::PersistFeature(IValue& item) { m_entries.push_back({item.GetName().str(), item.ToString().str()}); }

    int64_t CFeatureBag::StoreToBag(INodeMap* pNodeMap, const int MaxNumPersistSkriptEntries,
                                    GenICam::gcstring_vector* pFeatureFilter)
    {
        if (!pNodeMap)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "No node map given");
        m_entries.clear();
        // A negative limit means no limit, and 0 gives an empty bag.
        const size_t limit = MaxNumPersistSkriptEntries < 0 ? SIZE_MAX : static_cast<size_t>(MaxNumPersistSkriptEntries);
        auto full = [&] { return m_entries.size() >= limit; };

        NodeList_t nodes;
        pNodeMap->GetNodes(nodes);
        std::vector<IValue*> plain;
        // Selected features by their selectors, in document order: the same description gives
        // the same bag.
        std::vector<std::pair<std::vector<IValue*>, std::vector<IValue*>>> bySelectors;
        for (INode* node : nodes)
        {
            if (!Persistable(node))
                continue;
            // The filter keeps a node only when its exact name is listed; a null filter keeps
            // every node.
            if (pFeatureFilter && std::find(pFeatureFilter->begin(), pFeatureFilter->end(), node->GetName()) ==
                                      pFeatureFilter->end())
                continue;
            auto* value = dynamic_cast<IValue*>(node);
            FeatureList_t selectors;
            node->GetSelectingFeatures(selectors);
            if (selectors.empty())
                plain.push_back(value);
            else
            {
                // The key keeps the order GetSelectingFeatures returns, so the same selectors in
                // another order form a separate group.
                std::vector<IValue*> key(selectors.begin(), selectors.end());
                auto group = std::find_if(bySelectors.begin(), bySelectors.end(),
                                          [&](const auto& g) { return g.first == key; });
                if (group == bySelectors.end())
                    group = bySelectors.insert(bySelectors.end(), {std::move(key), {}});
                group->second.push_back(value);
            }
        }

        // Selected features once per selector value, each preceded by its selectors' values;
        // then everything else, selectors included, so that they end as they were.
        for (auto& [selectors, features] : bySelectors)
        {
            // Every feature in a group shares its selectors, so the first one builds the set; if
            // the set is empty the whole group is left out of the bag.
            CSelectorSet set(features.front());
            if (set.IsEmpty())
                continue;
            bool more = set.SetFirst();
            while (more && !full())
            {
                FeatureList_t current;
                set.GetSelectorList(current);
                for (IValue* selector : current)
                    if (!full())
                        PersistFeature(*selector);
                // Access is checked again for each combination, since a selector's value can
                // change whether a feature is readable or writable.
                for (IValue* feature : features)
                    if (!full() && IsReadable(feature) && IsWritable(feature))
                        PersistFeature(*feature);
                more = set.SetNext();
            }
            // Runs even when the limit ended the loop early.
            set.Restore();
        }
        // Unselected features, selectors among them, come last, so on load they are written after
        // every combination.
        for (IValue* value : plain)
            if (!full())
                PersistFeature(*value);
        return static_cast<int64_t>(m_entries.size());
    }

    bool CFeatureBag::LoadFromBag(INodeMap* pNodeMap, bool Verify, GenICam::gcstring_vector* pErrorList)
    {
        if (!pNodeMap)
            TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "No node map given");
        // Each entry remembers the selector entries written right before it: retrying it
        // means writing them again first.
        std::vector<std::vector<size_t>> context(m_entries.size());
        std::vector<size_t> selectors;
        // For entries Sel1, Sel2, Gain, Width, where Sel1 and Sel2 are selectors, Gain's context
        // is {0, 1} and Width's is empty, since a non-selector or unknown name ends the run.
        for (size_t i = 0; i < m_entries.size(); ++i)
        {
            INode* node = pNodeMap->GetNode(m_entries[i].name.c_str());
            context[i] = selectors;
            if (node && node->IsSelector())
                selectors.push_back(i);
            else
                selectors.clear();
        }

        std::map<size_t, std::string> failed;
        // A success clears any earlier failure of that entry; a failure stores its message over
        // any older one. Only Exception is caught.
        auto write = [&](size_t i) -> bool {
            const Entry& entry = m_entries[i];
            auto* value = dynamic_cast<IValue*>(pNodeMap->GetNode(entry.name.c_str()));
            try
            {
                if (!value)
                    TAVRIN_THROW(GENICAM_ERR_INVALID_ARGUMENT, "The node map has no feature '" + entry.name + "'");
                value->FromString(entry.value.c_str(), Verify);
                if (Verify)
                {
                    const std::string actual = value->ToString().str();
                    if (!SameValue(*value, entry.value, actual))
                        TAVRIN_THROW(GENICAM_ERR_RUN_TIME, "Feature '" + entry.name + "' was set to '" + entry.value +
                                                               "' but reads '" + actual + "'");
                }
                failed.erase(i);
                return true;
            }
            catch (const Exception& e)
            {
                failed[i] = e.GetErrorMessage();
                return false;
            }
        };

        for (size_t i = 0; i < m_entries.size(); ++i)
            write(i);
        // At most MaxPasses - 1 retry passes, ending early when a pass leaves the failure count
        // unchanged.
        for (int pass = 1; pass < MaxPasses && !failed.empty(); ++pass)
        {
            const size_t before = failed.size();
            // Iterates over a copy because write erases and inserts into failed while the loop
            // runs.
            for (const auto& [i, message] : std::map<size_t, std::string>(failed))
            {
                for (size_t selector : context[i])
                    write(selector);
                write(i);
            }
            if (failed.size() == before)
                break;
        }
        if (failed.empty())
            return true;
        // Without an error list, the failure of the lowest entry index is thrown; with one, all
        // messages are added in entry order.
        if (!pErrorList)
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME, failed.begin()->second);
        for (const auto& [i, message] : failed)
            pErrorList->push_back(message);
        return false;
    }

    bool CFeatureBag::operator==(const CFeatureBag& FeatureBag) const
    {
        // Entries must match in order, so equal sets stored in another order compare unequal.
        return m_info == FeatureBag.m_info && m_entries == FeatureBag.m_entries;
    }

    // Points at the entry vector owned by this bag.
    void* CFeatureBag::GetFeatureBagHandle() { return &m_entries; }

    std::ostream& operator<<(std::ostream& os, const CFeatureBag& FeatureBag)
    {
        if (!FeatureBag.m_info.empty())
            os << "# " << Escaped(FeatureBag.m_info) << '\n';
        for (const auto& entry : FeatureBag.m_entries)
            os << entry.name << '\t' << Escaped(entry.value) << '\n';
        return os;
    }

    std::istream& operator>>(std::istream& is, CFeatureBag& FeatureBag)
    {
        // Both parts are cleared first, so a failed read leaves only what was read before the bad
        // line.
        FeatureBag.m_entries.clear();
        FeatureBag.m_info.clear();
        std::string line;
        while (std::getline(is, line))
        {
            // Drops the CR of CRLF line endings.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty())
                continue;
            if (line[0] == '#')
            {
                // Only the first comment longer than two characters becomes the info, and its
                // first two characters are dropped whatever they are; later comments are ignored.
                if (FeatureBag.m_info.empty() && line.size() > 2)
                    FeatureBag.m_info = Unescaped(line.substr(2));
                continue;
            }
            const size_t tab = line.find('\t');
            // A line with no tab, or with an empty name, sets failbit and stops reading; entries
            // already read are kept.
            if (tab == std::string::npos || tab == 0)
            {
                is.setstate(std::ios::failbit);
                break;
            }
            FeatureBag.m_entries.push_back({line.substr(0, tab), Unescaped(line.substr(tab + 1))});
        }
        // getline sets failbit on reaching the end, so after a complete read only eofbit is left
        // and callers can test the stream as succeeded.
        if (is.eof() && !is.bad())
            is.clear(std::ios::eofbit);
        return is;
    }

    // Skips lines beginning with '#' and blank lines; it stops at end of input because peek then
    // returns EOF.
    std::istream& EatComments(std::istream& is)
    {
        while (is)
        {
            const int next = is.peek();
            if (next != '#' && next != '\n' && next != '\r')
                break;
            std::string skipped;
            std::getline(is, skipped);
        }
        return is;
    }
}
