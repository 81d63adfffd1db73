// Constructs of the GenICam schema that real descriptions use: nodes nested in other nodes,
// the increments and limits of each node kind, zero-length registers, reference cycles and
// formula errors. Each description is a few nodes on a little-endian memory port.
#include <cfloat>
#include <climits>
#include <string>

#include "TestCamera.h"
#include <arv.h>

#include "sdk/genapi/internal/ArvError.h"

namespace GenApiTest
{
    namespace
    {
        // Callers pass only node elements. The result is a complete document with the Device port,
        // used both for loading and as the input of ExtractIndependentSubtree.
        std::string Describe(const std::string& nodes)
        {
            return R"(<?xml version="1.0" encoding="UTF-8"?>
<RegisterDescription ModelName="Constructs" VendorName="PyTav" StandardNameSpace="None"
    SchemaMajorVersion="1" SchemaMinorVersion="1" SchemaSubMinorVersion="0"
    MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ProductGuid="0F7C2B9E-0000-4000-8000-000000000011" VersionGuid="0F7C2B9E-0000-4000-8000-000000000012"
    xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Port Name="Device"/>
)" + nodes + "\n</RegisterDescription>\n";
        }

        // Each test gets a fresh NodeMap, and Load fills it from node fragments wrapped by
        // Describe.
        class Construct : public ::testing::Test
        {
        protected:
            void Load(const std::string& nodes) { map.LoadXMLFromString(Describe(nodes).c_str()); }

            template <class Interface>
            Interface& Get(const char* name)
            {
                // A missing name throws runtime_error instead of dereferencing null. The
                // dynamic_cast to a reference throws std::bad_cast when the node lacks the
                // interface.
                INode* node = map.GetNode(name);
                if (!node)
                    throw std::runtime_error(std::string("no node ") + name);
                return dynamic_cast<Interface&>(*node);
            }

            NodeMap map;
        };

        // Bits is bits 0 to 7 of the word at 0, and Shown reads it. A StructReg without a name
        // covers the word at 4: FlagBit is bit 0 and Mode is bits 4 to 7. Flag reads FlagBit.
        const char* const maskedIntReg = R"(
  <MaskedIntReg Name="Bits"><Address>0</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <LSB>0</LSB><MSB>7</MSB><Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></MaskedIntReg>
  <Integer Name="Shown"><pValue>Bits</pValue></Integer>
  <Integer Name="Flag"><pValue>FlagBit</pValue></Integer>
  <StructReg Comment="Flags"><Address>4</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Endianess>LittleEndian</Endianess>
    <StructEntry Name="FlagBit"><Bit>0</Bit></StructEntry>
    <StructEntry Name="Mode"><LSB>4</LSB><MSB>7</MSB></StructEntry>
  </StructReg>)";
    }

    TEST_F(Construct, StructEntriesOfANamelessStructRegAreIntegerRegisters)
    {
        Load(maskedIntReg);
        for (const char* name : {"FlagBit", "Mode"})
        {
            INode* entry = map.GetNode(name);
            ASSERT_NE(entry, nullptr) << name;
            // A struct entry must be both an integer node and a register.
            EXPECT_EQ(entry->GetPrincipalInterfaceType(), intfIInteger) << name;
            EXPECT_NE(dynamic_cast<IRegister*>(entry), nullptr) << name;
        }
        // Mode and FlagBit share one word, so each write must keep the other field's bits.
        Get<IInteger>("Mode").SetValue(5);
        Get<IInteger>("Flag").SetValue(1);
        EXPECT_EQ(Get<IInteger>("FlagBit").GetValue(), 1);
        EXPECT_EQ(Get<IInteger>("Mode").GetValue(), 5);
        uint32_t word = 0;
        Get<IPort>("Device").Read(&word, 4, sizeof word);
        // Mode 5 in bits 4 to 7 gives 0x50, and Flag 1 sets bit 0 through FlagBit. Together they
        // make 0x51 in the word at address 4.
        EXPECT_EQ(word, 0x51u);
        // Four bits give a maximum of 2^4 - 1 = 15.
        EXPECT_EQ(Get<IInteger>("Mode").GetMax(), 15);
    }

    TEST_F(Construct, ASubtreeOfANestedNodeCarriesItsContainer)
    {
        Load(maskedIntReg);
        Tavrin::GenICam::gcstring subtree;
        // The subtree extracted for Flag must bring in FlagBit's whole StructReg, including the
        // sibling Mode, and the Device port. It must leave out Bits, which Flag never reaches.
        CNodeMapDynPtr(map._Ptr)->ExtractIndependentSubtree(Describe(maskedIntReg).c_str(), "", "Flag", subtree);
        NodeMap extracted;
        extracted.LoadXMLFromString(subtree);
        for (const char* name : {"Flag", "FlagBit", "Mode", "Device"})
            EXPECT_NE(extracted.GetNode(name), nullptr) << name;
        EXPECT_EQ(extracted.GetNode("Bits"), nullptr);
        // The extracted map works on its own port, and the write through Flag reads back through
        // FlagBit.
        CIntegerPtr(extracted.GetNode("Flag"))->SetValue(1);
        EXPECT_EQ(CIntegerPtr(extracted.GetNode("FlagBit"))->GetValue(), 1);
    }

    TEST_F(Construct, BitFieldsIncrementByOneAndVerifiedWritesSucceed)
    {
        Load(maskedIntReg);
        // Even one-bit FlagBit, whose range is 0 to 1, must accept 1 with increment 1.
        for (const char* name : {"Bits", "Shown", "FlagBit", "Flag", "Mode"})
        {
            auto& node = Get<IInteger>(name);
            EXPECT_EQ(node.GetInc(), 1) << name;
            EXPECT_EQ(node.GetIncMode(), fixedIncrement) << name;
            node.SetValue(1); // verified against min, max and increment
            EXPECT_EQ(node.GetValue(), 1) << name;
        }
        // Eight bits give 255, so 256 must fail as out of range.
        EXPECT_EQ(Get<IInteger>("Shown").GetMax(), 255);
        EXPECT_TAVRIN_ERROR(Get<IInteger>("Shown").SetValue(256), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
    }

    TEST_F(Construct, SwissKnivesSpanTheirTypeAndIncrementByOne)
    {
        // Swiss knives and the nodes that show them have no limits of their own here. Only Bounded
        // sets Min, Max and Inc.
        Load(R"(
  <IntSwissKnife Name="Two"><Formula>1+1</Formula></IntSwissKnife>
  <SwissKnife Name="Half"><Formula>1/2</Formula></SwissKnife>
  <Integer Name="Derived"><pValue>Two</pValue></Integer>
  <Integer Name="Bounded"><pValue>Two</pValue><Min>0</Min><Max>10</Max><Inc>2</Inc></Integer>
  <Float Name="DerivedFloat"><pValue>Half</pValue></Float>)");
        for (const char* name : {"Two", "Derived"})
        {
            auto& node = Get<IInteger>(name);
            EXPECT_EQ(node.GetValue(), 2) << name;
            // Without Min or Max, the integer range spans the full int64_t type.
            EXPECT_EQ(node.GetMin(), INT64_MIN) << name;
            EXPECT_EQ(node.GetMax(), INT64_MAX) << name;
            EXPECT_EQ(node.GetInc(), 1) << name;
            EXPECT_EQ(node.GetIncMode(), fixedIncrement) << name;
        }
        auto& bounded = Get<IInteger>("Bounded");
        EXPECT_EQ(bounded.GetMin(), 0);
        EXPECT_EQ(bounded.GetMax(), 10);
        EXPECT_EQ(bounded.GetInc(), 2);
        // Float swiss knives span the full double range and report no increment.
        for (const char* name : {"Half", "DerivedFloat"})
        {
            auto& node = Get<IFloat>(name);
            EXPECT_DOUBLE_EQ(node.GetValue(), 0.5) << name;
            EXPECT_EQ(node.GetMin(), -DBL_MAX) << name;
            EXPECT_EQ(node.GetMax(), DBL_MAX) << name;
            EXPECT_EQ(node.GetIncMode(), noIncrement) << name;
        }
    }

    TEST_F(Construct, ANamedSwissKnifeInsideARegisterIsANode)
    {
        // The IntSwissKnife named inside the IntReg supplies its address and is also a node of the
        // map.
        Load(R"(
  <IntReg Name="Indexed"><IntSwissKnife Name="IndexedAddress"><Formula>0x100</Formula></IntSwissKnife>
    <Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort><Sign>Unsigned</Sign>
    <Endianess>LittleEndian</Endianess></IntReg>
  <Integer Name="ShowAddress"><pValue>IndexedAddress</pValue></Integer>)");
        INode* address = map.GetNode("IndexedAddress");
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(address->GetPrincipalInterfaceType(), intfIInteger);
        NodeList_t nodes;
        map.GetNodes(nodes);
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), address), nodes.end());
        // The formula's 0x100 is both the value shown and the register address, so the write of 77
        // lands in the port's word at 0x100.
        EXPECT_EQ(Get<IInteger>("ShowAddress").GetValue(), 0x100);
        EXPECT_EQ(Get<IRegister>("Indexed").GetAddress(), 0x100);
        Get<IInteger>("Indexed").SetValue(77);
        uint32_t word = 0;
        Get<IPort>("Device").Read(&word, 0x100, sizeof word);
        EXPECT_EQ(word, 77u);
    }

    TEST_F(Construct, ZeroLengthRegistersReadAsNothing)
    {
        // pLength reads Len, which is 0, so both registers have zero length.
        Load(R"(
  <Integer Name="Len"><Value>0</Value></Integer>
  <StringReg Name="Text"><Address>0</Address><pLength>Len</pLength><AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>
  <Register Name="Block"><Address>0</Address><pLength>Len</pLength><AccessMode>RW</AccessMode><pPort>Device</pPort></Register>)");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Get<IString>("Text").GetValue(), "");
        EXPECT_EQ(Get<IValue>("Text").ToString(), "");
        auto& block = Get<IRegister>("Block");
        EXPECT_EQ(block.GetLength(), 0);
        uint8_t byte = 0xAB;
        // A zero-length Get or Set touches no memory, so byte keeps 0xAB.
        block.Get(&byte, 0);
        block.Set(&byte, 0);
        EXPECT_EQ(byte, 0xAB);
        EXPECT_EQ(block.ToString(), "");
        block.FromString("");
        // Zero-length access must also write no diagnostics to stderr.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }

    TEST_F(Construct, NodesOnReferenceCyclesLoadAndRaiseWhenUsed)
    {
        // There are four cycles. Two swiss knives read each other, two Integers read each other's
        // pValue, and one Integer reads itself. In the last, A's availability needs C, C reads B,
        // and B reads A.
        const char* const cycles[] = {
            R"(<IntSwissKnife Name="A"><pVariable Name="VB">B</pVariable><Formula>VB</Formula></IntSwissKnife>
               <IntSwissKnife Name="B"><pVariable Name="VA">A</pVariable><Formula>VA</Formula></IntSwissKnife>)",
            R"(<Integer Name="A"><pValue>B</pValue></Integer><Integer Name="B"><pValue>A</pValue></Integer>)",
            R"(<Integer Name="A"><pValue>A</pValue></Integer>)",
            R"(<Integer Name="A"><Value>1</Value><pIsAvailable>C</pIsAvailable></Integer>
               <Integer Name="B"><pValue>A</pValue></Integer>
               <IntSwissKnife Name="C"><pVariable Name="X">B</pVariable><Formula>X</Formula></IntSwissKnife>)",
        };
        for (const char* nodes : cycles)
        {
            NodeMap cyclic;
            cyclic.LoadXMLFromString(Describe(nodes).c_str());
            auto& a = dynamic_cast<IInteger&>(*cyclic.GetNode("A"));
            // A node on a cycle still loads but reports NI.
            EXPECT_EQ(a.GetAccessMode(), NI) << nodes;
            // Its limits answer or raise, but never go round the cycle.
            try
            {
                // Any exception from the limits is swallowed. What is checked is that the calls
                // return instead of recursing.
                a.GetMin();
                a.GetMax();
            }
            catch (const Tavrin::Exception&)
            {
            }
            try
            {
                // Reading the value must raise, so reaching the next line is a failure.
                a.GetValue();
                ADD_FAILURE() << "read " << nodes;
            }
            catch (const Tavrin::Exception& e)
            {
                // The error must be a run-time error whose message contains "cannot be used".
                EXPECT_EQ(e.GetError(), Tavrin::GENICAM_ERR_RUN_TIME) << e.what();
                EXPECT_NE(std::string(e.what()).find("cannot be used"), std::string::npos) << e.what();
            }
        }
        // Links that do not read a value may go round: categories, selectors, invalidators.
        Load(R"(
  <Category Name="Root"><pFeature>Sub</pFeature></Category>
  <Category Name="Sub"><pFeature>Root</pFeature><pFeature>A</pFeature></Category>
  <Integer Name="A"><pSelected>B</pSelected><pInvalidator>B</pInvalidator><Value>1</Value></Integer>
  <Integer Name="B"><pSelected>A</pSelected><pInvalidator>A</pInvalidator><Value>2</Value></Integer>)");
        // Category, selector and invalidator cycles do not make A or B unusable, so B still reads
        // its Value of 2.
        EXPECT_EQ(Get<IInteger>("B").GetValue(), 2);
    }

    TEST_F(Construct, DivisionByZeroIsAnErrorInEveryFormula)
    {
        // Zero reads the port's word at 0. The expected errors below rely on that word reading as
        // 0 in a fresh map.
        Load(R"(
  <IntReg Name="Zero"><Address>0</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort>
    <Sign>Unsigned</Sign><Endianess>LittleEndian</Endianess></IntReg>
  <SwissKnife Name="Ratio"><pVariable Name="Z">Zero</pVariable><Formula>1/Z</Formula></SwissKnife>
  <IntSwissKnife Name="IntRatio"><pVariable Name="Z">Zero</pVariable><Formula>1/Z</Formula></IntSwissKnife>
  <Float Name="Target"><Value>1</Value></Float>
  <Converter Name="Scaled"><pVariable Name="Z">Zero</pVariable><FormulaTo>FROM*Z</FormulaTo>
    <FormulaFrom>TO/Z</FormulaFrom><pValue>Target</pValue></Converter>)");
        // Scaled fails too, because its FormulaFrom computes TO/Z.
        for (const char* name : {"Ratio", "Scaled"})
            EXPECT_TAVRIN_ERROR(Get<IFloat>(name).GetValue(), Tavrin::GENICAM_ERR_RUN_TIME);
        EXPECT_TAVRIN_ERROR(Get<IInteger>("IntRatio").GetValue(), Tavrin::GENICAM_ERR_RUN_TIME);
    }

    TEST(Ieee1394Kinds, AreNodesOfTheirInterfaceReportedAsNotImplemented)
    {
        // These 1394 kinds load with their interface type but report NI, and ToString raises
        // GENICAM_ERR_ACCESS. Other nodes of the same file, such as Brightness, keep working.
        NodeMap map;
        map.LoadXMLFromFile(DataFile("corpus/Legacy.xml").c_str());
        const std::pair<const char*, EInterfaceType> kinds[] = {
            {"Rom", intfIInteger},    {"VendorText", intfIString},   {"UnitSpecId", intfIInteger},
            {"HasPio", intfIInteger}, {"FeatureLock", intfIInteger},
        };
        for (const auto& [name, kind] : kinds)
        {
            INode* node = map.GetNode(name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_EQ(node->GetPrincipalInterfaceType(), kind) << name;
            EXPECT_EQ(node->GetAccessMode(), NI) << name;
            EXPECT_TAVRIN_ERROR(dynamic_cast<IValue&>(*node).ToString(), Tavrin::GENICAM_ERR_ACCESS);
        }
        EXPECT_EQ(CIntegerPtr(map.GetNode("Brightness"))->GetMax(), 4095);
    }

    TEST(AravisLog, ACriticalInsideACallBecomesItsExceptionAndReachesTheSink)
    {
        NodeMap map;
        Tavrin::GenApi::Internal::RouteAravisLog(); // as every map that loads a description does
        std::vector<std::string> logged;
        // Each logged entry is recorded as "category: message" so the checks below can match on
        // prefixes.
        Tavrin::GenApi::Internal::SetAravisLogSink([&](GLogLevelFlags, std::string_view category, std::string_view message) {
            logged.push_back(std::string(category) + ": " + std::string(message));
        });
        ::testing::internal::CaptureStderr();
        // Passing a null node makes Aravis report a critical. ArvCall turns it into a
        // GENICAM_ERR_LOGICAL exception instead of printing it.
        EXPECT_TAVRIN_ERROR(Tavrin::GenApi::Internal::ArvCall("Probe", arv_gc_integer_get_value,
                                                              static_cast<ArvGcInteger*>(nullptr)),
                            Tavrin::GENICAM_ERR_LOGICAL);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // A node that cannot work is a warning of the load.
        NodeMap faulty;
        // An IntReg without pPort cannot work, and the load logs one GenApi warning about it.
        faulty.LoadXMLFromString(Describe(R"(<IntReg Name="R"><Address>0</Address><Length>4</Length></IntReg>)").c_str());
        // The sink is cleared before the checks, so later logging never touches logged after this
        // scope.
        Tavrin::GenApi::Internal::SetAravisLogSink(nullptr);
        // Exactly two entries are expected: the critical from the call and the warning from the
        // load.
        ASSERT_EQ(logged.size(), 2u);
        // rfind with position 0 tests that the entry starts with "Aravis: ".
        EXPECT_EQ(logged[0].rfind("Aravis: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find("arv_gc_integer_get_value"), std::string::npos) << logged[0];
        EXPECT_EQ(logged[1], "GenApi: Node 'R' cannot be used: it has no pPort");
        // The next call is not blamed for it.
        map.LoadXMLFromString(Describe(R"(<Integer Name="A"><Value>3</Value></Integer>)").c_str());
        // The earlier critical left nothing pending, so this load and read succeed with 3.
        EXPECT_EQ(CIntegerPtr(map.GetNode("A"))->GetValue(), 3);
    }
}
