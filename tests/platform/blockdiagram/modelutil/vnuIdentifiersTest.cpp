#include "platform/blockdiagram/modelutil/vnuIdentifiers.hpp"

#include <gtest/gtest.h>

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
