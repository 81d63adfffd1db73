// Every description of tests/data/genapi loads, and every node of it answers as GenApi
// does over registers that all read zero: its kind, access mode, value, limits, increment,
// entries, and a ToString/FromString round trip where it is writable.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "TestCamera.h"

namespace GenApiTest
{
    namespace
    {
        // The names of the node elements a description declares (enumeration entries and
        // formula variables aside).
        std::set<std::string> DeclaredNodes(const std::string& path)
        {
            // The file is opened in text mode. A path that cannot be opened yields an empty text,
            // so the set comes back empty and the caller checks no names.
            std::ifstream file(path);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The pattern captures the tag and the Name attribute of any element whose tag is
            // followed by whitespace. For example, `<Integer Name="Width">` gives ("Integer",
            // "Width"). Elements without attributes, such as `<Value>`, do not match. Because of
            // `\b`, header attributes like ModelName do not match either. The regex is static, so
            // it is compiled once for all files.
            static const std::regex element(R"re(<([A-Za-z]+)\s[^>]*\bName="([^"]+)")re");
            std::set<std::string> names;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
            {
                const std::string kind = (*it)[1];
                // Names go into a set, so a name declared twice is checked only once.
                if (kind != "EnumEntry" && kind != "pVariable" && kind != "Constant" && kind != "Expression")
                    names.insert((*it)[2]);
            }
            return names;
        }

        // Whether the node cannot work at all (its description lacks what it needs): such a
        // node may raise for anything, and says so when read.
        bool CannotWork(INode& node)
        {
            // A node that is not an IValue is never read here, so it always counts as able to
            // work.
            auto* value = dynamic_cast<IValue*>(&node);
            try
            {
                // The read is attempted only for nodes whose access mode is NI. Its purpose is to
                // provoke the error that names what is missing. A read that succeeds falls through
                // to false.
                if (value && node.GetAccessMode() == NI)
                    value->ToString();
            }
            catch (const Tavrin::Exception& e)
            {
                // This is the same phrase LoadTest's FaultyNode cases expect in the message of a
                // node that cannot work.
                return std::string(e.what()).find("cannot be used") != std::string::npos;
            }
            return false;
        }

        // What a node legitimately raises over zero-filled registers.
        bool IsLegitimate(INode& node, const Tavrin::Exception& e)
        {
            // This check comes first because such a node may raise any error at all, whatever its
            // kind.
            if (CannotWork(node))
                return true;
            const std::string what = e.what();
            // The node's principal interface decides which messages count as expected. Matching is
            // by substring of what().
            switch (node.GetPrincipalInterfaceType())
            {
            case intfIEnumeration: // the register holds a value no entry has
                if (what.find("which has no entry") != std::string::npos)
                    return true;
                break;
            case intfIInteger:
            case intfIFloat: // a value outside limits taken from other registers, a formula dividing by one
                if (what.find("is below the minimum") != std::string::npos || what.find("is outside") != std::string::npos ||
                    what.find("division by zero") != std::string::npos)
                    return true;
                break;
            default:
                break;
            }
            // A chunk or event port holds no data until a buffer or an event is attached.
            NodeList_t terminals;
            // If any node this one reads is a port carrying a ChunkID or EventID property, the
            // error is accepted whatever its message says.
            node.GetChildren(terminals, ctReadingChildren);
            for (INode* child : terminals)
            {
                Tavrin::GenICam::gcstring value, attribute;
                if (child->GetPrincipalInterfaceType() == intfIPort &&
                    (child->GetProperty("ChunkID", value, attribute) || child->GetProperty("EventID", value, attribute)))
                    return true;
            }
            return false;
        }

        void Walk(INode& node)
        {
            // The access mode is read once and reused for every interface block below.
            const EAccessMode access = node.GetAccessMode();
            auto* value = dynamic_cast<IValue*>(&node);
            // A node can implement several interfaces, so more than one block may run for it. Any
            // Tavrin exception leaves Walk, and the test then classifies it with IsLegitimate.
            if (auto* integer = dynamic_cast<IInteger*>(&node))
            {
                // Limits are read even when the node is not readable. Results are discarded,
                // because only the absence of an exception matters.
                integer->GetMin();
                integer->GetMax();
                if (integer->GetIncMode() == fixedIncrement)
                {
                    EXPECT_GE(integer->GetInc(), 1);
                }
                if (IsReadable(access))
                    integer->GetValue();
            }
            if (auto* number = dynamic_cast<IFloat*>(&node))
            {
                number->GetMin();
                number->GetMax();
                if (number->GetIncMode() == fixedIncrement)
                {
                    EXPECT_GT(number->GetInc(), 0);
                }
                if (IsReadable(access))
                    number->GetValue();
            }
            if (auto* enumeration = dynamic_cast<IEnumeration*>(&node))
            {
                NodeList_t entries;
                // Entries are cast to a reference. If one is not an IEnumEntry, this throws
                // std::bad_cast, which is not a Tavrin::Exception, so the test's handler does not
                // catch it.
                enumeration->GetEntries(entries);
                for (INode* entry : entries)
                    dynamic_cast<IEnumEntry&>(*entry).GetValue();
                StringList_t symbolics;
                enumeration->GetSymbolics(symbolics);
                if (IsReadable(access))
                    enumeration->GetIntValue();
            }
            if (auto* text = dynamic_cast<IString*>(&node); text && IsReadable(access))
            {
                // The maximum length is clamped at zero. A negative maximum such as -1 therefore
                // admits only an empty string.
                EXPECT_LE(static_cast<int64_t>(text->GetValue().size()), std::max<int64_t>(text->GetMaxLength(), 0));
            }
            if (auto* reg = dynamic_cast<IRegister*>(&node))
            {
                EXPECT_GE(reg->GetLength(), 0);
                reg->GetAddress();
            }
            if (auto* command = dynamic_cast<ICommand*>(&node); command && IsReadable(access))
                command->IsDone();
            // Commands are left out of the string round trip.
            if (value && IsReadable(access) && node.GetPrincipalInterfaceType() != intfICommand)
            {
                const Tavrin::GenICam::gcstring text = value->ToString();
                // Ports are read but not written back. The text just read is written and read
                // again, and it must come back unchanged; the node name is shown on mismatch.
                if (IsWritable(access) && node.GetPrincipalInterfaceType() != intfIPort)
                {
                    value->FromString(text);
                    EXPECT_EQ(value->ToString(), text) << node.GetName();
                }
            }
        }
    }

    // The parameter is the path of one description from CorpusFiles().
    class Corpus : public ::testing::TestWithParam<std::string>
    {
    };

    TEST_P(Corpus, EveryNodeAnswers)
    {
        NodeMap map;
        map.LoadXMLFromFile(GetParam().c_str());
        NodeList_t nodes;
        map.GetNodes(nodes);
        // An assertion rather than an expectation stops this file's test at once if nothing
        // loaded.
        ASSERT_FALSE(nodes.empty());
        // Comparing names found in the raw XML with the map's nodes catches declared elements the
        // loader silently dropped.
        for (const std::string& name : DeclaredNodes(GetParam()))
            EXPECT_NE(map.GetNode(name.c_str()), nullptr) << name << " is declared but not a node";
        // Keyed by interface name and ordered by std::map, so the note lists kinds alphabetically.
        // Each kind keeps its node names in walk order.
        std::map<std::string, std::vector<std::string>> legitimate; // by kind
        size_t read = 0;
        for (INode* node : nodes)
        {
            SCOPED_TRACE(node->GetName().str());
            EXPECT_EQ(map.GetNode(node->GetName()), node);
            try
            {
                Walk(*node);
                // Only nodes walked without any exception are counted.
                ++read;
            }
            catch (const Tavrin::Exception& e)
            {
                // An accepted exception is recorded instead of failing the test. Any other one
                // fails with its message. Either way the loop goes on to the next node.
                if (IsLegitimate(*node, e))
                    legitimate[GetInterfaceName(node).str()].push_back(node->GetName().str());
                else
                    ADD_FAILURE() << e.what();
            }
        }
        std::ostringstream note;
        // The note reads, for example, "52 nodes, 50 walked whole; IInteger raised for X Y".
        note << nodes.size() << " nodes, " << read << " walked whole";
        for (const auto& [kind, names] : legitimate)
        {
            note << "; " << kind << " raised for";
            for (const auto& name : names)
                note << ' ' << name;
        }
        // RecordProperty puts the note into the XML test report. The printf below also shows it on
        // the console.
        RecordProperty("walk", note.str());
        std::printf("[   NOTE   ] %s: %s\n", std::filesystem::path(GetParam()).filename().c_str(), note.str().c_str());
    }

    // One instance runs per corpus file, named after the file's stem; for example,
    // corpus/Constructs.xml becomes "Constructs".
    INSTANTIATE_TEST_SUITE_P(Descriptions, Corpus, ::testing::ValuesIn(CorpusFiles()),
                             [](const auto& info) { return std::filesystem::path(info.param).stem().string(); });
}
