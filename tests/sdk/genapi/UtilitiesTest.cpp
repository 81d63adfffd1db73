// GenICam utilities and the list classes.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestCamera.h"

namespace GenApiTest
{
    using namespace Tavrin::GenICam;

    TEST(Utilities, EnvironmentVariables)
    {
        ::setenv("TAVRIN_TEST_VAR", "camera folder", 1);
        ::unsetenv("TAVRIN_TEST_MISSING");
        EXPECT_EQ(GetValueOfEnvironmentVariable("TAVRIN_TEST_VAR"), "camera folder");
        // The one-argument form gives an empty string for a missing variable. The two-argument
        // form returns false and leaves its output untouched.
        EXPECT_EQ(GetValueOfEnvironmentVariable("TAVRIN_TEST_MISSING"), "");
        gcstring content = "untouched";
        EXPECT_FALSE(GetValueOfEnvironmentVariable("TAVRIN_TEST_MISSING", content));
        EXPECT_EQ(content, "untouched");
        EXPECT_TRUE(GetValueOfEnvironmentVariable("TAVRIN_TEST_VAR", content));
        EXPECT_EQ(content, "camera folder");
        EXPECT_TRUE(DoesEnvironmentVariableExist("TAVRIN_TEST_VAR"));

        // Each $(NAME) becomes the variable's value and a missing variable becomes nothing, while
        // an unclosed $( stays as text.
        gcstring buffer = "$(TAVRIN_TEST_VAR)/x $(TAVRIN_TEST_MISSING)y $(unclosed";
        ReplaceEnvironmentVariables(buffer);
        EXPECT_EQ(buffer, "camera folder/x y $(unclosed");
        buffer = "$(TAVRIN_TEST_VAR)";
        // With true the inserted value is URL-encoded, so the space becomes %20.
        ReplaceEnvironmentVariables(buffer, true);
        EXPECT_EQ(buffer, "camera%20folder");
    }

    TEST(Utilities, UrlsAndTokens)
    {
        // Backslashes turn into slashes and spaces into %20, while : ? = stay as they are.
        EXPECT_EQ(UrlEncode("C:\\My Files\\cam.xml?a=1"), "C:/My%20Files/cam.xml?a=1");
        // A literal percent sign is encoded, so decoding gives it back.
        EXPECT_EQ(UrlEncode("100%"), "100%25");
        // Lowercase hex such as %2f decodes. A percent not followed by two hex digits, as in %zz
        // or a trailing %4, is kept literally.
        EXPECT_EQ(UrlDecode("My%20Files%2fx%zz%4"), "My Files/x%zz%4");
        // Non-ASCII UTF-8 bytes survive an encode and decode round trip.
        EXPECT_EQ(UrlDecode(UrlEncode("a b\xc3\xa9")), "a b\xc3\xa9");

        // Tokenize appends rather than replaces, and it returns only the number it added: "kept"
        // stays first and the count is 3.
        gcstring_vector tokens{"kept"};
        EXPECT_EQ(Tokenize("  a bb  c ", tokens), 3u);
        EXPECT_EQ(tokens, (gcstring_vector{"kept", "a", "bb", "c"}));
        tokens.clear();
        // Adjacent delimiters give no empty token, so ",," adds nothing between y and z.
        EXPECT_EQ(Tokenize("x;y,,z", tokens, ";,"), 3u);
        EXPECT_EQ(tokens, (gcstring_vector{"x", "y", "z"}));
        tokens.clear();
        // A string of delimiters only adds no tokens.
        EXPECT_EQ(Tokenize("   ", tokens), 0u);
        EXPECT_TRUE(tokens.empty());
    }

    TEST(Utilities, FilesAndModules)
    {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(::testing::TempDir()) / "genapi_files";
        fs::remove_all(folder);
        // A folder named sub.xml shows that the pattern matches folders only when they are asked
        // for.
        fs::create_directories(folder / "sub.xml");
        // .hidden.xml fits *.xml but is expected to be left out, and c.zip does not fit the
        // pattern.
        for (const char* name : {"b.xml", "a.xml", "c.zip", ".hidden.xml"})
            std::ofstream(folder / name) << "x";
        gcstring_vector files;
        // Names come back without their folder and in sorted order.
        GetFiles((folder.string() + "/*.xml").c_str(), files);
        EXPECT_EQ(files, (gcstring_vector{"a.xml", "b.xml"}));
        files.clear();
        // With true, only folders are listed.
        GetFiles((folder.string() + "/*.xml").c_str(), files, true);
        EXPECT_EQ(files, (gcstring_vector{"sub.xml"}));
        files.clear();
        // A folder that does not exist gives an empty list, not an error.
        GetFiles("/nonexistent/folder/*", files);
        EXPECT_TRUE(files.empty());

        // Any function of the library resolves to the path of the module holding it, and nullptr
        // resolves to an empty string.
        const gcstring module = GetModulePathFromFunction(reinterpret_cast<void*>(&Tokenize));
        EXPECT_FALSE(module.empty());
        EXPECT_TRUE(fs::exists(module.str()));
        EXPECT_EQ(GetModulePathFromFunction(nullptr), "");
    }

    TEST(Utilities, RuntimeFolders)
    {
        ::unsetenv("GENICAM_CLPROTOCOL");
        // With the variable unset and nothing set by the program, the getter throws a run-time
        // error.
        EXPECT_TAVRIN_ERROR(GetGenICamCLProtocolFolder(), Tavrin::GENICAM_ERR_RUN_TIME);
        ::setenv("GENICAM_CLPROTOCOL", "/opt/clprotocol", 1);
        EXPECT_EQ(GetGenICamCLProtocolFolder(), "/opt/clprotocol");
        // A folder set by the program wins over the environment variable.
        SetGenICamCLProtocolFolder("/srv/cl");
        EXPECT_EQ(GetGenICamCLProtocolFolder(), "/srv/cl");
        SetGenICamCacheFolder("/tmp/genicam");
        EXPECT_EQ(GetGenICamCacheFolder(), "/tmp/genicam");
        // ThrowBadAlloc always raises the bad-allocation error.
        EXPECT_TAVRIN_ERROR(ThrowBadAlloc(), Tavrin::GENICAM_ERR_BAD_ALLOCATION);
    }

    TEST(Vectors, IndexesAreChecked)
    {
        // The count constructor fills the vector with null pointers.
        node_vector nodes(2);
        EXPECT_EQ(nodes.size(), 2u);
        EXPECT_EQ(nodes.at(1), nullptr);
        EXPECT_TAVRIN_ERROR(nodes.at(2), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        // An index equal to size appends, but one past it, like 5 on a vector of 3, is refused.
        nodes.insert(2, nullptr); // at the end is allowed
        EXPECT_EQ(nodes.size(), 3u);
        EXPECT_TAVRIN_ERROR(nodes.insert(5, nullptr), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        nodes.erase(0);
        nodes.pop_back();
        EXPECT_EQ(nodes.size(), 1u);
        // After erase(0) and pop_back only index 0 remains, so index 1 is out of range.
        EXPECT_TAVRIN_ERROR(nodes.erase(1), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        // Operations that name an element, or a place by iterator, refuse one that is not there.
        node_vector other(3);
        // end() names no element. An iterator from another vector is refused here even though it
        // is valid in its own vector, and insert refuses a foreign end() likewise.
        EXPECT_TAVRIN_ERROR(nodes.erase(nodes.end()), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_TAVRIN_ERROR(nodes.erase(other.begin()), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_TAVRIN_ERROR(nodes.insert(other.end(), nullptr), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        // Inserting at this vector's own end() is allowed.
        nodes.insert(nodes.end(), nullptr);
        nodes.erase(nodes.begin());
        nodes.pop_back();
        EXPECT_TRUE(nodes.empty());
        // On an empty vector, pop_back, front and back throw instead of reading past the storage,
        // and the size stays 0.
        EXPECT_TAVRIN_ERROR(nodes.pop_back(), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_TAVRIN_ERROR(nodes.front(), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_TAVRIN_ERROR(nodes.back(), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
        EXPECT_EQ(nodes.size(), 0u);
        value_vector values;
        values.resize(3);
        EXPECT_EQ(values.size(), 3u);

        // operator[] checks the index against the wrapped vector and throws with the message
        // pinned below.
        const int64_autovector_t valid(std::vector<int64_t>{1, 2, 4});
        EXPECT_EQ(valid.size(), 3u);
        EXPECT_EQ(valid[2], 4);
        try
        {
            (void)valid[3];
            ADD_FAILURE() << "no exception";
        }
        catch (const Tavrin::Exception& e)
        {
            EXPECT_STREQ(e.GetErrorMessage(), "Index out of bounds");
        }
        EXPECT_EQ(double_autovector_t(2).size(), 2u);
    }

    // A ValidValueSet makes the increment mode a list. By default the list is clipped to Min and
    // Max, so 8 (above Max 4) drops out, while false returns the full set.
    TEST_F(TestCamera, ValidValueSetsAreListIncrements)
    {
        NodeMap list;
        list.LoadXMLFromString(R"(<RegisterDescription>
  <Integer Name="Binning"><Value>1</Value><Min>1</Min><Max>4</Max><ValidValueSet>1;2;4;8</ValidValueSet></Integer>
</RegisterDescription>)");
        auto& binning = dynamic_cast<IInteger&>(*list.GetNode("Binning"));
        EXPECT_EQ(binning.GetIncMode(), listIncrement);
        EXPECT_EQ(binning.GetListOfValidValues().values(), (std::vector<int64_t>{1, 2, 4}));
        EXPECT_EQ(binning.GetListOfValidValues(false).values(), (std::vector<int64_t>{1, 2, 4, 8}));
        binning.SetValue(4);
        // 3 lies inside the range but not in the list, so it is refused as out of range.
        EXPECT_TAVRIN_ERROR(binning.SetValue(3), Tavrin::GENICAM_ERR_OUT_OF_RANGE);
    }
}
