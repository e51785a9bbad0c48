#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

TEST(vnsvString, EqualTextsAreOneSharedObject)
{
    const vnsvString a(u"Subsystem");
    const vnsvString b(std::u16string(u"Subsystem"));
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.c_str(), b.c_str()); // the very same text
    EXPECT_EQ(a.use_count(), 2);
    {
        const vnsvString c = a;
        EXPECT_EQ(a.use_count(), 3);
    }
    EXPECT_EQ(a.use_count(), 2);
    EXPECT_NE(a, vnsvString(u"Subsystem2"));
    EXPECT_EQ(hash_value(a), hash_value(b));

    EXPECT_TRUE(vnsvString().empty());
    EXPECT_EQ(vnsvString(), vnsvString(u""));
    EXPECT_EQ(vnsvString(static_cast<const char16_t*>(nullptr)), vnsvString());
    EXPECT_EQ(vnsvString().c_str()[0], u'\0');
}

TEST(vnsvString, ATextLeavesThePoolWithItsLastHandleAndOrdersByText)
{
    {
        const vnsvString gone(u"released with its last handle");
        EXPECT_EQ(gone.use_count(), 1);
    }
    const vnsvString again(u"released with its last handle");
    EXPECT_EQ(again.use_count(), 1); // a new object, not a dangling one
    EXPECT_EQ(again.ustring(), u"released with its last handle");

    const std::set<vnsvString> ordered{vnsvString(u"b"), vnsvString(u"a"), vnsvString(u"c"), vnsvString(u"a")};
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered.begin()->ustring(), u"a");
    const std::unordered_set<vnsvString> hashed{vnsvString(u"x"), vnsvString(u"x")};
    EXPECT_EQ(hashed.size(), 1u);
}
