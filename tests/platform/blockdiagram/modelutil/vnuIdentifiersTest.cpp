#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"

#include <gtest/gtest.h>
#include <string>

TEST(vnuIdentifiers, CIdentifiers)
{
    struct Case {
        const char* text;
        bool plain;    // without the keyword check
        bool keywords; // with it
    };
    const Case cases[] = {
        {"a", true, true},          {"_x1", true, true},  {"Fcn_2", true, true}, {"1a", false, false},
        {"a b", false, false},      {"a-b", false, false}, {"$Cfoo", false, false}, {"", false, false},
        {"while", true, false},     {"int", true, false}, {"intx", true, true},  {"\xc3\xa9t\xc3\xa9", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vnIsValidANSICIdentifier(c.text, false), c.plain);
        EXPECT_EQ(vnIsValidANSICIdentifier(c.text, true), c.keywords);
    }
    EXPECT_FALSE(vnIsValidANSICIdentifier(nullptr, true));
}

TEST(vnuIdentifiers, TrimmingRemovesWhiteSpaceAtBothEnds)
{
    EXPECT_EQ(vnuTrimStr(" \t a b \r\n"), "a b");
    EXPECT_EQ(vnuTrimStr("   "), "");
    EXPECT_EQ(vnuTrimStr(""), "");
}

TEST(vnuIdentifiers, DvfNamesAreWrittenIntoTheBuffer)
{
    char buffer[VN_MAX_DVF_NAME_LENGTH + 1] = "untouched";
    EXPECT_TRUE(vnIsValidDvfName("sig_1", buffer));
    EXPECT_STREQ(buffer, "sig_1");
    const std::string longest(VN_MAX_DVF_NAME_LENGTH, 'a');
    EXPECT_TRUE(vnIsValidDvfName(longest.c_str(), buffer));
    EXPECT_EQ(std::string(buffer), longest);
    for (const char* refused : {"", "1a", "_a", "a-b", "if"}) {
        EXPECT_FALSE(vnIsValidDvfName(refused, buffer)) << refused;
    }
    EXPECT_FALSE(vnIsValidDvfName((longest + "a").c_str(), buffer));
    EXPECT_FALSE(vnIsValidDvfName(nullptr, buffer));
    EXPECT_EQ(std::string(buffer), longest);
}
