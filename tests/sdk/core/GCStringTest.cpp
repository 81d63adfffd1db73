/*
 * Checks that gcstring behaves the way the SDK relies on, std::string style. Searches return npos
 * on a miss, and construction handles counts and null. assign and append chain, substr handles its
 * bounds and returns an independent copy, and compare, the operators and swap order strings.
 */
#include <gtest/gtest.h>

#include "TavGenApi/GCString.h"

using Tavrin::GenICam::gcstring;

TEST(GCString, FindFamilyAndNpos)
{
    const gcstring s("abcabc");
    EXPECT_EQ(s.find('b'), 1u);
    EXPECT_EQ(s.find('b', 2), 4u);
    EXPECT_EQ(s.find("ca"), 2u);
    EXPECT_EQ(s.find(gcstring("bc"), 2), 4u);
    // The count 2 limits the needle to "bc", so the unmatched 'X' is ignored and the match is at
    // 1.
    EXPECT_EQ(s.find("bcX", 0, 2), 1u);
    EXPECT_EQ(s.find("zz"), gcstring::npos);
    EXPECT_EQ(gcstring::_npos(), static_cast<size_t>(-1));
    EXPECT_EQ(s.find_first_of(gcstring("c")), 2u);
    EXPECT_EQ(s.find_first_not_of(gcstring("ab")), 2u);
}

TEST(GCString, ConstructAssignAppendSubstr)
{
    EXPECT_TRUE(gcstring().empty());
    EXPECT_EQ(gcstring(3, 'x'), "xxx");
    EXPECT_EQ(gcstring("hello", 2), "he");
    EXPECT_EQ(gcstring("hi", 10), "hi");  // a count past the end stops at the terminator
    EXPECT_EQ(gcstring(nullptr), "");

    gcstring s;
    s.assign("abc").append(2, '!');
    EXPECT_EQ(s, "abc!!");
    EXPECT_EQ(s.substr(), s);
    EXPECT_EQ(s.substr(1, 2), "bc");
    // A start past the end is expected to give an empty string rather than throw.
    EXPECT_EQ(s.substr(99), "");
    gcstring copy = s.substr();
    // Resizing the copy must leave s intact, so substr() must return a separate string.
    copy.resize(1);
    EXPECT_EQ(s, "abc!!");
}

TEST(GCString, Ordering)
{
    EXPECT_LT(gcstring("a").compare(gcstring("b")), 0);
    EXPECT_TRUE(gcstring("b") > gcstring("a"));
    EXPECT_TRUE(gcstring("a") < gcstring("b"));
    gcstring a("1"), b("2");
    a.swap(b);
    EXPECT_EQ(a, "2");
    EXPECT_EQ(b, "1");
}
