// Loading descriptions: file, text, zip, injection; what the header says; bad input.
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "TestCamera.h"

namespace GenApiTest
{
    namespace
    {
        std::string ReadText(const std::string& path)
        {
            // The file is read in text mode, which on POSIX keeps bytes unchanged; MakeZip relies
            // on this to read back an archive.
            std::ifstream file(path);
            std::ostringstream text;
            text << file.rdbuf();
            return text.str();
        }

        // A zip archive in memory holding the given members.
        std::string MakeZip(std::initializer_list<std::pair<const char*, std::string>> members)
        {
            // The archive is built in a fixed temporary file. Any old copy is removed first, and
            // the bytes are read back at the end.
            const std::string path = ::testing::TempDir() + "genapi_test.zip";
            std::remove(path.c_str());
            int error = 0;
            // ZIP_TRUNCATE starts from an empty archive even if the file exists.
            zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
            EXPECT_NE(archive, nullptr);
            for (const auto& [name, content] : members)
            {
                // A last argument of 0 tells libzip not to free the buffer. The buffers belong to
                // the initializer list, which lives until this call ends, past zip_close, where
                // the data is actually read.
                zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
                // ZIP_FL_OVERWRITE replaces a member of the same name instead of failing.
                EXPECT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
            }
            // zip_close is where the archive is written to disk.
            EXPECT_EQ(zip_close(archive), 0);
            return ReadText(path);
        }

        // B reads A through pValue, so both give 7. Several tests use this document as a known
        // starting state.
        const char* const minimal = R"(<?xml version="1.0"?>
<RegisterDescription ModelName="Mini" VendorName="V">
  <Integer Name="A"><Value>7</Value></Integer>
  <Integer Name="B"><pValue>A</pValue></Integer>
</RegisterDescription>)";
    }

    TEST_F(TestCamera, LoadsEveryNodeWithItsKind)
    {
        NodeList_t nodes;
        map.GetNodes(nodes);
        // GetNodes and GetNumNodes must agree on the fixture's map.
        EXPECT_EQ(nodes.size(), map.GetNumNodes());
        EXPECT_GT(nodes.size(), 40u);
        const std::pair<const char*, EInterfaceType> kinds[] = {
            {"Root", intfICategory},         {"Width", intfIInteger},          {"WidthReg", intfIInteger},
            {"WidthMax", intfIInteger},      {"ExposureTime", intfIFloat},     {"FrameTime", intfIFloat},
            {"BlackLevelReg", intfIFloat},   {"GainSelector", intfIEnumeration}, {"ReverseX", intfIBoolean},
            {"TriggerSoftware", intfICommand}, {"DeviceModelName", intfIString}, {"DeviceUserID", intfIString},
            {"LUTValueAll", intfIRegister},  {"Device", intfIPort},           {"EnumEntry_GainSelector_Red", intfIEnumEntry},
        };
        for (const auto& [name, kind] : kinds)
        {
            INode* node = map.GetNode(name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_EQ(node->GetPrincipalInterfaceType(), kind) << name;
            EXPECT_EQ(GetInterfaceName(node), GetInterfaceName(node)); // never throws for a node
        }
        EXPECT_EQ(GetInterfaceName(map.GetNode("GainSelector")), "IEnumeration");
        // Register-backed kinds reach both their value interface and IRegister.
        EXPECT_NE(dynamic_cast<IRegister*>(map.GetNode("WidthReg")), nullptr);
        EXPECT_NE(dynamic_cast<IRegister*>(map.GetNode("DeviceUserID")), nullptr);
        EXPECT_EQ(dynamic_cast<IRegister*>(map.GetNode("Width")), nullptr);
        // An unknown name gives nullptr rather than an exception.
        EXPECT_EQ(map.GetNode("NoSuchNode"), nullptr);
    }

    TEST_F(TestCamera, DeviceInfoComesFromTheHeader)
    {
        EXPECT_EQ(map.GetModelName(), "TestCamera");
        EXPECT_EQ(map.GetVendorName(), "PyTav");
        EXPECT_EQ(map.GetToolTip(), "GenApi test device");
        EXPECT_EQ(map.GetStandardNameSpace(), "GEV");
        EXPECT_EQ(map.GetProductGuid(), "0F7C2B9E-0000-4000-8000-000000000001");
        EXPECT_EQ(map.GetVersionGuid(), "0F7C2B9E-0000-4000-8000-000000000002");
        Tavrin::GenICam::Version_t version{};
        map.GetSchemaVersion(version);
        // Comparing the parts as arrays checks all three in one expectation.
        EXPECT_EQ((std::array{version.Major, version.Minor, version.SubMinor}), (std::array<uint16_t, 3>{1, 1, 0}));
        map.GetDeviceVersion(version);
        EXPECT_EQ((std::array{version.Major, version.Minor, version.SubMinor}), (std::array<uint16_t, 3>{2, 3, 4}));
        uint16_t build = 0;
        // Only the major version is checked; the build number is not.
        map.GetGenApiVersion(version, build);
        EXPECT_EQ(version.Major, 2);
        EXPECT_EQ(map.GetDeviceName(), "Device");
        Tavrin::GenICam::gcstring_vector schemas;
        map.GetSupportedSchemaVersions(schemas);
        // The list is exactly 1.0 and 1.1. The UnreadableSchema case below expects 2.0 to be
        // refused.
        EXPECT_EQ(schemas, (Tavrin::GenICam::gcstring_vector{"1.0", "1.1"}));
    }

    TEST(NodeMapLoad, AnEmptyMapHasNoNodesAndKeepsItsName)
    {
        NodeMap map("Cam0");
        // The list starts with one nullptr element, so the emptiness check shows GetNodes clears
        // the list rather than appending to it.
        NodeList_t nodes{nullptr};
        map.GetNodes(nodes);
        EXPECT_TRUE(nodes.empty());
        EXPECT_EQ(map.GetNumNodes(), 0u);
        EXPECT_EQ(map.GetNode("A"), nullptr);
        EXPECT_EQ(map.GetDeviceName(), "Cam0");
        EXPECT_EQ(NodeMap().GetDeviceName(), "Device");
    }

    TEST(NodeMapLoad, FromTextAndFromZip)
    {
        NodeMap text;
        text.LoadXMLFromString(minimal);
        // B's 7 comes through its link to A.
        EXPECT_EQ(CIntegerPtr(text.GetNode("B"))->GetValue(), 7);

        // The loader has to pass over readme.txt and take Mini.XML despite its upper-case
        // extension.
        const std::string zip = MakeZip({{"readme.txt", "not this"}, {"Mini.XML", minimal}});
        NodeMap zipped;
        zipped.LoadXMLFromZIPData(zip.data(), zip.size());
        EXPECT_EQ(zipped.GetModelName(), "Mini");
        EXPECT_EQ(CIntegerPtr(zipped.GetNode("A"))->GetValue(), 7);

        const std::string path = ::testing::TempDir() + "mini.zip";
        std::ofstream(path, std::ios::binary) << zip;
        NodeMap fromFile;
        fromFile.LoadXMLFromZIPFile(path.c_str());
        // Only A and B are loaded from the same archive bytes written to a file.
        EXPECT_EQ(fromFile.GetNumNodes(), 2u);
    }

    TEST(NodeMapLoad, InjectionAddsAndReplacesNodes)
    {
        const char* inject = R"(<RegisterDescription>
  <Integer Name="A"><Value>9</Value></Integer>
  <Integer Name="C"><Value>3</Value></Integer>
</RegisterDescription>)";
        NodeMap map;
        // The injected A (9) replaces the main A (7), and B, which reads A, now gives 9. C is
        // added. The header still comes from the main document.
        map.LoadXMLFromStringInject(minimal, inject);
        EXPECT_EQ(map.GetModelName(), "Mini");
        EXPECT_EQ(CIntegerPtr(map.GetNode("B"))->GetValue(), 9);
        EXPECT_EQ(CIntegerPtr(map.GetNode("C"))->GetValue(), 3);
    }

    TEST(NodeMapLoad, ExtractsAnIndependentSubtree)
    {
        Tavrin::GenICam::gcstring subtree;
        NodeMap holder;
        holder.LoadXMLFromString(minimal);
        // The loading operations live on the map a NodeMap holds, not on the NodeMap itself.
        EXPECT_FALSE(CNodeMapDynPtr(&holder).IsValid());
        // The full TestCamera.xml text is passed in, with an empty second argument and "OffsetX"
        // as the node to start from. The result is written into subtree as XML text.
        CNodeMapDynPtr(holder._Ptr)->ExtractIndependentSubtree(
            ReadText(DataFile("TestCamera.xml")).c_str(), "", "OffsetX", subtree);
        NodeMap extracted;
        // The extracted text must load on its own as a complete description.
        extracted.LoadXMLFromString(subtree);
        // OffsetX, its register, its limit, and everything the limit reads (Width and its own).
        for (const char* name : {"OffsetX", "OffsetXReg", "OffsetXMax", "Width", "WidthMax", "TLParamsLocked", "Device"})
            EXPECT_NE(extracted.GetNode(name), nullptr) << name;
        // Nodes that OffsetX does not depend on must be left out.
        for (const char* name : {"GainSelector", "Root", "Unrelated"})
            EXPECT_EQ(extracted.GetNode(name), nullptr) << name;
        EXPECT_EQ(extracted.GetModelName(), "TestCamera");
    }

    struct BadInput
    {
        // name becomes the instance name; code and messagePart are what the refusal must carry.
        const char* name;
        std::string xml;
        Tavrin::Error code;
        const char* messagePart;
    };

    class BadDescription : public ::testing::TestWithParam<BadInput>
    {
    };

    TEST_P(BadDescription, IsRefusedAndLeavesTheMapEmpty)
    {
        NodeMap map;
        // Loading minimal first lets the test show that a refused load also discards the nodes
        // already there.
        map.LoadXMLFromString(minimal);
        ASSERT_EQ(map.GetNumNodes(), 2u);
        try
        {
            map.LoadXMLFromString(GetParam().xml);
            FAIL() << "loaded";
        }
        catch (const Tavrin::Exception& e)
        {
            EXPECT_EQ(e.GetError(), GetParam().code);
            EXPECT_NE(std::string(e.GetErrorMessage()).find(GetParam().messagePart), std::string::npos)
                << e.GetErrorMessage();
        }
        // Both the count and a lookup of A show the earlier nodes are gone.
        EXPECT_EQ(map.GetNumNodes(), 0u);
        EXPECT_EQ(map.GetNode("A"), nullptr);
    }

    // An empty text is an invalid argument; every other case is a run-time error. The document
    // type declaration is refused before its external entity is used.
    INSTANTIATE_TEST_SUITE_P(
        Documents, BadDescription,
        ::testing::Values(
            BadInput{"Empty", "", Tavrin::GENICAM_ERR_INVALID_ARGUMENT, "empty"},
            BadInput{"NotXml", "this is not xml", Tavrin::GENICAM_ERR_RUN_TIME, "not well-formed"},
            BadInput{"Unclosed", "<RegisterDescription><Integer Name=\"A\">", Tavrin::GENICAM_ERR_RUN_TIME,
                     "not well-formed"},
            BadInput{"WrongRoot", "<Camera/>", Tavrin::GENICAM_ERR_RUN_TIME, "RegisterDescription"},
            BadInput{"UnreadableSchema",
                     "<RegisterDescription SchemaMajorVersion=\"2\" SchemaMinorVersion=\"0\"><Integer Name=\"A\">"
                     "<Value>1</Value></Integer></RegisterDescription>",
                     Tavrin::GENICAM_ERR_RUN_TIME, "schema version 2.0"},
            BadInput{"ExternalEntity",
                     "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><RegisterDescription>"
                     "<String Name=\"S\"><Value>&x;</Value></String></RegisterDescription>",
                     Tavrin::GENICAM_ERR_RUN_TIME, "document type declaration"}),
        [](const auto& info) { return info.param.name; });

    // A node that cannot work does not keep the others from loading: it is not implemented,
    // using it raises what is wrong with it (as does using a node that reads it), and the
    // others work.
    struct FaultyInput
    {
        // name becomes the instance name. nodes is the fragment appended to the document. faulty
        // is the node expected to be NI, and messagePart is what its error must contain.
        const char* name;
        std::string nodes;
        const char* faulty;
        const char* messagePart;
    };

    class FaultyNode : public ::testing::TestWithParam<FaultyInput>
    {
    };

    TEST_P(FaultyNode, LoadsAndRaisesWhenUsed)
    {
        NodeMap map;
        // The document holds Good, Reader (reading the faulty node through pValue), a Port named
        // Device for registers to point at, and then the fragment. For example,
        // RegisterWithoutAddress adds an IntReg R with pPort Device.
        map.LoadXMLFromString(("<RegisterDescription><Integer Name=\"Good\"><Value>7</Value></Integer>"
                               "<Integer Name=\"Reader\"><pValue>" +
                               std::string(GetParam().faulty) + "</pValue></Integer><Port Name=\"Device\"/>" +
                               GetParam().nodes + "</RegisterDescription>")
                                  .c_str());
        INode* faulty = map.GetNode(GetParam().faulty);
        ASSERT_NE(faulty, nullptr);
        EXPECT_EQ(faulty->GetAccessMode(), NI);
        for (const char* name : {GetParam().faulty, "Reader"})
        {
            // Both the faulty node and Reader must raise when read as text.
            auto& value = dynamic_cast<IValue&>(*map.GetNode(name));
            try
            {
                value.ToString();
                ADD_FAILURE() << name << " read";
            }
            catch (const Tavrin::Exception& e)
            {
                EXPECT_EQ(e.GetError(), Tavrin::GENICAM_ERR_RUN_TIME);
                const std::string message = e.GetErrorMessage();
                EXPECT_NE(message.find("Node '" + std::string(name) + "' cannot be used"), std::string::npos) << message;
                // The comparison is of pointers, and it holds because name was taken from that
                // same pointer. The faulty node's message must contain messagePart, and Reader's
                // message must contain the faulty node's name, such as "R".
                EXPECT_NE(message.find(name == GetParam().faulty ? GetParam().messagePart : GetParam().faulty),
                          std::string::npos)
                    << message;
            }
        }
        // A faulty node does not disturb unrelated nodes.
        EXPECT_EQ(dynamic_cast<IInteger&>(*map.GetNode("Good")).GetValue(), 7);
    }

    // Each case is loaded through the template above. For example, Cycle makes C read C2 and C2
    // read C, and C's error must spell out the loop.
    INSTANTIATE_TEST_SUITE_P(
        Documents, FaultyNode,
        ::testing::Values(
            FaultyInput{"RegisterWithoutPort", "<IntReg Name=\"R\"><Address>0</Address><Length>4</Length></IntReg>", "R",
                        "has no pPort"},
            FaultyInput{"RegisterWithoutAddress", "<IntReg Name=\"R\"><Length>4</Length><pPort>Device</pPort></IntReg>", "R",
                        "has no Address"},
            FaultyInput{"RegisterWithoutLength", "<IntReg Name=\"R\"><Address>0</Address><pPort>Device</pPort></IntReg>", "R",
                        "has no Length"},
            FaultyInput{"HugeRegisterLength",
                        "<IntReg Name=\"R\"><Address>0</Address><Length>0x7fffffffffffffff</Length><pPort>Device</pPort></IntReg>",
                        "R", "invalid Length"},
            FaultyInput{"NegativeIntegerLength",
                        "<IntReg Name=\"R\"><Address>0</Address><Length>-1</Length><pPort>Device</pPort></IntReg>", "R",
                        "invalid Length"},
            FaultyInput{"FormulaWithoutFormula", "<IntSwissKnife Name=\"F\"><pVariable Name=\"G\">Good</pVariable></IntSwissKnife>",
                        "F", "has no Formula"},
            FaultyInput{"DanglingLink", "<Integer Name=\"D\"><pValue>Nope</pValue></Integer>", "D", "unknown node 'Nope'"},
            FaultyInput{"NamelessEnumEntry", "<Enumeration Name=\"E\"><EnumEntry><Value>1</Value></EnumEntry><Value>1</Value></Enumeration>",
                        "E", "entry without a name"},
            FaultyInput{"Cycle", "<Integer Name=\"C\"><pValue>C2</pValue></Integer><Integer Name=\"C2\"><pValue>C</pValue></Integer>",
                        "C", "reference cycle C -> C2 -> C"}),
        [](const auto& info) { return info.param.name; });

    TEST(NodeMapLoad, ASecondNodeOfOneNameIsUnreachable)
    {
        NodeMap map;
        map.LoadXMLFromString("<RegisterDescription><Integer Name=\"A\"><Value>1</Value></Integer>"
                              "<Integer Name=\"A\"><Value>2</Value></Integer></RegisterDescription>");
        // The first A (value 1) is the one found by name.
        EXPECT_EQ(dynamic_cast<IInteger&>(*map.GetNode("A")).GetValue(), 1);
    }

    TEST(NodeMapLoad, MissingFilesAndCorruptZipsAreErrors)
    {
        NodeMap map;
        // Missing files are invalid arguments, while unreadable contents below are run-time
        // errors.
        EXPECT_TAVRIN_ERROR(map.LoadXMLFromFile("/nonexistent/camera.xml"), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        EXPECT_TAVRIN_ERROR(map.LoadXMLFromZIPFile("/nonexistent/camera.zip"), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        // The text starts with the zip local-file signature, so only parsing past those bytes can
        // reject it.
        const std::string garbage = "PK\x03\x04 certainly not a zip archive";
        EXPECT_TAVRIN_ERROR(map.LoadXMLFromZIPData(garbage.data(), garbage.size()), Tavrin::GENICAM_ERR_RUN_TIME);
        std::string truncated = MakeZip({{"a.xml", minimal}});
        // Cutting the archive in half drops its end, where a zip keeps its central directory.
        truncated.resize(truncated.size() / 2);
        EXPECT_TAVRIN_ERROR(map.LoadXMLFromZIPData(truncated.data(), truncated.size()), Tavrin::GENICAM_ERR_RUN_TIME);
        const std::string noXml = MakeZip({{"a.txt", "text"}});
        EXPECT_TAVRIN_ERROR(map.LoadXMLFromZIPData(noXml.data(), noXml.size()), Tavrin::GENICAM_ERR_RUN_TIME);
        // Null data with zero size is treated as an invalid argument.
        EXPECT_TAVRIN_ERROR(map.LoadXMLFromZIPData(nullptr, 0), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        // None of the failed loads left nodes behind.
        EXPECT_EQ(map.GetNumNodes(), 0u);
    }
}
