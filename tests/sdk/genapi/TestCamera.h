// The test camera of tests/data/genapi loaded into a NodeMap, with short-hands for its nodes
// and its register memory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TavGenApi/GenApi.h"
#include "Tavrin/Exception.h"

namespace GenApiTest
{
    using namespace Tavrin::GenApi;

    // GENAPI_TEST_DATA is a build-time macro naming the data folder, and a name is joined to it
    // with "/".
    inline std::string DataFile(const char* name) { return std::string(GENAPI_TEST_DATA) + "/" + name; }

    // Every description the GenApi tests walk: the test camera first, then the corpus in name order.
    inline std::vector<std::string> CorpusFiles()
    {
        // The test camera is placed first and the sort starts after it, so it keeps that place
        // even if a corpus name would sort earlier.
        std::vector<std::string> files{DataFile("TestCamera.xml")};
        // directory_iterator yields entries in no set order, hence the sort below; only .xml files
        // are kept.
        for (const auto& entry : std::filesystem::directory_iterator(DataFile("corpus")))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path().string());
        std::sort(files.begin() + 1, files.end());
        return files;
    }

    // Runs statement and expects a Tavrin::Exception with the given code; gives the exception.
#define EXPECT_TAVRIN_ERROR(statement, code)                                                       \
    do                                                                                             \
    {                                                                                              \
        try                                                                                        \
        {                                                                                          \
            statement;                                                                             \
            ADD_FAILURE() << #statement " did not throw";                                          \
        }                                                                                          \
        catch (const Tavrin::Exception& e)                                                         \
        {                                                                                          \
            EXPECT_EQ(e.GetError(), code) << e.what();                                             \
        }                                                                                          \
    } while (0)

    // SetUp gives each test a fresh NodeMap loaded from TestCamera.xml, so values written in one
    // test never carry into the next.
    class TestCamera : public ::testing::Test
    {
    protected:
        void SetUp() override { map.LoadXMLFromFile(DataFile("TestCamera.xml").c_str()); }

        // A missing name throws runtime_error. A node of the wrong interface makes the reference
        // dynamic_cast throw std::bad_cast.
        template <class Interface>
        Interface& Get(const char* name)
        {
            INode* node = map.GetNode(name);
            if (!node)
                throw std::runtime_error(std::string("no node ") + name);
            return dynamic_cast<Interface&>(*node);
        }

        // Reads four bytes straight from the Device port node, past every feature node, to show
        // what a feature actually wrote. value starts at 0.
        uint32_t ReadRegister(int64_t address)
        {
            uint32_t value = 0;
            Get<IPort>("Device").Read(&value, address, sizeof value);
            return value;
        }

        // Writes register memory behind the nodes, acting as the device changing a value on its
        // own.
        void SetRegister(int64_t address, uint32_t value) { Get<IPort>("Device").Write(&value, address, sizeof value); }

        NodeMap map;
    };
}
