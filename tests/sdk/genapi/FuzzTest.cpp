// Mutated descriptions: nodes removed, links retargeted (cycles, wrong kinds, dangling), kinds
// swapped, huge and negative numbers, broken formulas. Each mutation either loads or is
// refused with a GenICam error, and walking every node of what loads only ever raises
// GenICam errors: no crash, no hang, no GLib critical (made fatal). Each case runs in a
// child process under a time limit.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <glib.h>

#include "TestCamera.h"

namespace GenApiTest
{
    namespace
    {
        std::string ReadFile(const std::string& path)
        {
            // The file is read in binary mode, so bytes are kept as they are. A missing file gives
            // an empty string, which the test asserts against.
            std::ifstream file(path, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        }

        // libxml stores names as unsigned xmlChar. The view stays valid only while the node is
        // alive.
        std::string_view Tag(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

        std::string Text(xmlNode* node)
        {
            // xmlNodeGetContent returns a new copy of the text of the node and its descendants, or
            // null. The copy is freed here after being copied into a std::string.
            xmlChar* content = xmlNodeGetContent(node);
            std::string text = content ? reinterpret_cast<const char*>(content) : "";
            xmlFree(content);
            return text;
        }

        void SetText(xmlNode* node, const std::string& text)
        {
            // Clearing first removes all children, including any child elements. The text is then
            // appended with xmlNodeAddContent, which stores it as literal text rather than
            // interpreting entity references as xmlNodeSetContent does.
            xmlNodeSetContent(node, nullptr);
            xmlNodeAddContent(node, reinterpret_cast<const xmlChar*>(text.c_str()));
        }

        void Collect(xmlNode* parent, std::vector<xmlNode*>& elements)
        {
            // The walk is depth first and pre-order, and it keeps elements only, skipping text,
            // comments and other node types.
            for (xmlNode* child = parent->children; child; child = child->next)
                if (child->type == XML_ELEMENT_NODE)
                {
                    elements.push_back(child);
                    Collect(child, elements);
                }
        }

        // One mutation of the description, chosen by the generator; what it did is added to
        // log.
        std::string Mutate(const std::string& xml, std::mt19937& random, std::string& log)
        {
            // The unique_ptr frees the document on every return path. XML_PARSE_NONET keeps the
            // parser from fetching anything over the network. The input is either the original
            // file or the output of an earlier Mutate.
            std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
                xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "fuzz.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
            std::vector<xmlNode*> elements, named, links, numbers, formulas;
            Collect(xmlDocGetRootElement(doc.get()), elements);
            // Each element lands in at most one bucket, and the order of the tests matters. A
            // named element is never treated as a link. pVariable carries a Name yet is excluded
            // from named, so it falls to the link test.
            for (xmlNode* element : elements)
            {
                const std::string_view tag = Tag(element);
                if (xmlHasProp(element, reinterpret_cast<const xmlChar*>("Name")) && tag != "pVariable")
                    named.push_back(element);
                else if (tag.size() > 1 && tag[0] == 'p' && std::isupper(static_cast<unsigned char>(tag[1])))
                    links.push_back(element);
                else if (tag == "Formula" || tag == "FormulaTo" || tag == "FormulaFrom" || tag == "Expression")
                    formulas.push_back(element);
                else if (tag == "Address" || tag == "Length" || tag == "Value" || tag == "Min" || tag == "Max" ||
                         tag == "Inc" || tag == "LSB" || tag == "MSB" || tag == "Bit" || tag == "CommandValue" ||
                         tag == "OnValue" || tag == "OffValue" || tag == "PollingTime")
                    numbers.push_back(element);
            }
            // pick is only called after its vector has been checked as non-empty, since modulo by
            // zero is undefined.
            auto pick = [&](const std::vector<xmlNode*>& from) { return from[random() % from.size()]; };
            // nameOf is only applied to elements known to carry a Name attribute, so xmlGetProp
            // does not return null here.
            auto nameOf = [](xmlNode* element) {
                xmlChar* name = xmlGetProp(element, reinterpret_cast<const xmlChar*>("Name"));
                std::string text = reinterpret_cast<const char*>(name);
                xmlFree(name);
                return text;
            };
            // These are the target tags for case 3. A renamed element keeps its attributes and
            // children, so a kind ends up with children written for another kind.
            static const char* const kinds[] = {"Integer", "IntReg", "MaskedIntReg", "Float", "FloatReg", "Boolean",
                                                "Command", "Enumeration", "String", "StringReg", "Register",
                                                "IntSwissKnife", "SwissKnife", "Converter", "IntConverter", "Category",
                                                "Port", "StructReg", "Node"};
            // These replacement texts for case 4 include an empty one and one with trailing
            // letters.
            static const char* const hugeNumbers[] = {"0xFFFFFFFFFFFFFFFF", "-1", "99999999999999999999", "1e308", "-9223372036854775808",
                                                      "0x7FFFFFFF", "4294967296", "", "12abc", "0"};
            // Each of these replaces the whole text of a formula element.
            static const char* const badFormulas[] = {"1/", "((", "A+", "1/0", "ZZ", "", "1 % 0", "SQRT(-1)", "LN(0)",
                                                      "1?2", "))((", "9223372036854775807 * 9", "TO/0", "FROM%0"};
            // Values 0 to 4 select one case each, and only 5 reaches the default. When a case's
            // bucket is empty, nothing changes and nothing is logged, so the result is just the
            // input serialised again. Later draws depend on which case ran.
            switch (random() % 6)
            {
            case 0: // a node disappears
                if (!named.empty())
                {
                    xmlNode* victim = pick(named);
                    log += "removed " + nameOf(victim) + "; ";
                    // The node is unlinked before being freed. Freeing it also frees its subtree.
                    // The other vectors may still point into that subtree, but they are not used
                    // after the switch.
                    xmlUnlinkNode(victim);
                    xmlFreeNode(victim);
                }
                break;
            case 1: // a link names another node (maybe of the wrong kind, maybe closing a cycle)
                if (!links.empty() && !named.empty())
                {
                    xmlNode* link = pick(links);
                    // The target may be any named element, including the link's own parent and
                    // nodes of an unsuitable kind.
                    SetText(link, nameOf(pick(named)));
                    // The line number refers to the text passed in. For a second mutation, that is
                    // the serialised output of the first.
                    log += std::string(Tag(link)) + " of line " + std::to_string(xmlGetLineNo(link)) + " -> " + Text(link) + "; ";
                }
                break;
            case 2: // a link names its own node
                if (!links.empty())
                {
                    xmlNode* link = pick(links);
                    // A link whose parent has no Name is left alone, and nothing is logged.
                    if (link->parent && xmlHasProp(link->parent, reinterpret_cast<const xmlChar*>("Name")))
                    {
                        SetText(link, nameOf(link->parent));
                        log += std::string(Tag(link)) + " of " + Text(link) + " names itself; ";
                    }
                }
                break;
            case 3: // a node changes kind
                if (!named.empty())
                {
                    xmlNode* node = pick(named);
                    const char* kind = kinds[random() % std::size(kinds)];
                    log += nameOf(node) + " becomes a " + kind + "; ";
                    // Only the tag changes; the Name attribute stays, so the node keeps its name
                    // under the new kind.
                    xmlNodeSetName(node, reinterpret_cast<const xmlChar*>(kind));
                }
                break;
            case 4: // a number out of all proportion
                if (!numbers.empty())
                {
                    xmlNode* number = pick(numbers);
                    SetText(number, hugeNumbers[random() % std::size(hugeNumbers)]);
                    log += std::string(Tag(number)) + " of line " + std::to_string(xmlGetLineNo(number)) + " = " + Text(number) + "; ";
                }
                break;
            default: // a formula that does not parse or does not evaluate
                if (!formulas.empty())
                {
                    xmlNode* formula = pick(formulas);
                    SetText(formula, badFormulas[random() % std::size(badFormulas)]);
                    log += std::string(Tag(formula)) + " of line " + std::to_string(xmlGetLineNo(formula)) + " = " + Text(formula) + "; ";
                }
                break;
            }
            xmlChar* text = nullptr;
            int size = 0;
            // xmlDocDumpMemory allocates the serialised text, which is copied and then freed. The
            // output includes an XML declaration.
            xmlDocDumpMemory(doc.get(), &text, &size);
            std::string result(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
            xmlFree(text);
            return result;
        }

        template <class Call>
        void Try(Call call)
        {
            try
            {
                call();
            }
            catch (const Tavrin::Exception&)
            {
            }
        }

        // Loads and walks the description; exits 0 when only GenICam errors were raised.
        [[noreturn]] void LoadAndWalk(const std::string& xml)
        {
            // This makes GLib error and critical messages abort the process, which the parent sees
            // as death by a signal. Because it runs in the child, the parent's GLib settings are
            // untouched.
            g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL));
            try
            {
                NodeMap map;
                try
                {
                    map.LoadXMLFromString(xml.c_str());
                }
                catch (const Tavrin::Exception&)
                {
                    // _exit skips atexit handlers, static destructors and stdio flushing inherited
                    // from the parent test process. That also holds for the other exits below.
                    _exit(0); // refused
                }
                NodeList_t nodes;
                map.GetNodes(nodes);
                for (INode* node : nodes)
                {
                    // Each call is wrapped on its own, so one raising call does not skip the rest
                    // for this node.
                    Try([&] { node->GetAccessMode(); });
                    if (auto* integer = dynamic_cast<IInteger*>(node))
                    {
                        Try([&] { integer->GetMin(); });
                        Try([&] { integer->GetMax(); });
                        Try([&] { integer->GetInc(); });
                        // The value just read is written back. If GetValue raises, SetValue is not
                        // reached.
                        Try([&] { integer->SetValue(integer->GetValue()); });
                    }
                    if (auto* number = dynamic_cast<IFloat*>(node))
                    {
                        Try([&] { number->GetMin(); });
                        Try([&] { number->GetMax(); });
                        Try([&] { number->SetValue(number->GetValue()); });
                    }
                    if (auto* enumeration = dynamic_cast<IEnumeration*>(node))
                    {
                        StringList_t symbolics;
                        Try([&] { enumeration->GetSymbolics(symbolics); });
                        Try([&] { enumeration->GetCurrentEntry(); });
                    }
                    if (auto* reg = dynamic_cast<IRegister*>(node))
                        Try([&] { reg->GetLength(); });
                    if (auto* command = dynamic_cast<ICommand*>(node))
                        Try([&] { command->IsDone(); });
                    if (auto* value = dynamic_cast<IValue*>(node))
                        Try([&] { value->FromString(value->ToString()); });
                }
            }
            catch (const Tavrin::Exception&)
            {
                _exit(0);
            }
            catch (const std::exception& e)
            {
                // A non-std exception is not caught here and escapes this noreturn function.
                // std::terminate then aborts the child, which is reported as death by a signal.
                std::fprintf(stderr, "not a GenICam error: %s\n", e.what());
                _exit(3);
            }
            _exit(0);
        }

        // How the child ended: "" when well.
        std::string RunInChild(const std::string& xml, std::chrono::seconds limit)
        {
            // The child gets a copy of the parent's memory, including xml, and runs LoadAndWalk.
            const pid_t child = fork();
            if (child == 0)
                LoadAndWalk(xml);
            if (child < 0)
                return "fork failed";
            const auto deadline = std::chrono::steady_clock::now() + limit;
            int status = 0;
            // Polling with WNOHANG every 2 ms lets the parent enforce the deadline while the child
            // runs.
            while (waitpid(child, &status, WNOHANG) == 0)
            {
                if (std::chrono::steady_clock::now() > deadline)
                {
                    // SIGKILL cannot be caught. The blocking waitpid then reaps the child so it
                    // does not stay a zombie.
                    kill(child, SIGKILL);
                    waitpid(child, &status, 0);
                    return "hung";
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // This covers, for example, SIGABRT from a fatal GLib message or a segmentation fault.
            if (WIFSIGNALED(status))
                return std::string("died of ") + strsignal(WTERMSIG(status));
            // A non-zero exit, such as 3 for a non-GenICam std exception, is reported with its
            // code.
            if (WEXITSTATUS(status) != 0)
                return "exited with " + std::to_string(WEXITSTATUS(status));
            return "";
        }
    }

    // The parameter is a data file name, resolved with DataFile.
    class Fuzz : public ::testing::TestWithParam<const char*>
    {
    };

    TEST_P(Fuzz, MutationsLoadOrAreRefusedAndNeverCrashOrHang)
    {
        const std::string original = ReadFile(DataFile(GetParam()));
        ASSERT_FALSE(original.empty());
        // The fixed seed gives the same sequence of mutations on every run. The generator carries
        // on across cases, so case i also depends on every earlier draw.
        std::mt19937 random(20261216);
        // The run is 120 cases, each given up to 20 seconds before its child is killed.
        constexpr int Cases = 120;
        for (int i = 0; i < Cases; ++i)
        {
            std::string log;
            std::string xml = Mutate(original, random, log);
            // The second mutation works on the output of the first, and the log gathers both.
            if (random() % 3 == 0) // some cases carry two mutations
                xml = Mutate(xml, random, log);
            const std::string outcome = RunInChild(xml, std::chrono::seconds(20));
            if (!outcome.empty())
            {
                // The same path is used each time, so a later failing run overwrites the file.
                const std::string path = ::testing::TempDir() + "genapi_fuzz_failure.xml";
                std::ofstream(path) << xml;
                ADD_FAILURE() << "case " << i << " of " << GetParam() << " (" << log << ") " << outcome << "; kept as "
                              << path;
                break; // one failing description is enough to read
            }
        }
    }

    // Names are built as follows: "corpus/Constructs.xml" loses everything up to '/' and then
    // everything from '.', giving "Constructs". "TestCamera.xml" has no '/', so find returns npos,
    // npos + 1 wraps to 0, and the name is "TestCamera".
    INSTANTIATE_TEST_SUITE_P(Descriptions, Fuzz,
                             ::testing::Values("TestCamera.xml", "corpus/Constructs.xml", "corpus/AravisFakeCamera.xml"),
                             [](const auto& info) {
                                 std::string name = info.param;
                                 name = name.substr(name.find('/') + 1);
                                 return name.substr(0, name.find('.'));
                             });
}
