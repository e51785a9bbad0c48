#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringUtilities.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(vnsvStringUtilities, SplitsAtEveryDelimiterAndAnEmptyTextHasNoPieces)
{
    using Pieces = std::vector<std::u16string>;
    struct Case {
        std::u16string text;
        bool trim;
        Pieces pieces;
    };
    const Case cases[] = {
        {u"", false, {}},
        {u"2,3", false, {u"2", u"3"}},
        {u"5", false, {u"5"}},
        {u"a,,b", false, {u"a", u"", u"b"}},
        {u",", false, {u"", u""}},
        {u" a , b", false, {u" a ", u" b"}},
        {u" a , b", true, {u"a", u"b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(delimited_ustring_to_vector(c.text, u',', c.trim), c.pieces)
            << std::string(c.text.begin(), c.text.end());
    }
}

TEST(vnsvStringUtilities, RemovesBlanksExceptOneBetweenWords)
{
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"[ N , M ]", u"[N,M]"}, {u"  a   b  ", u"a b"}, {u"a\t\tb", u"a b"},   {u"f( x )", u"f(x)"},
        {u"", u""},               {u"   ", u""},         {u"x_1  y", u"x_1 y"}, {u"\u00e9  \u00e8", u"\u00e9 \u00e8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vnsvRemoveExtraSpacesUString(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(vnsvStringConversions, RoundTripsUtf8AndUtf16)
{
    const std::string bytes = "Gr\xc3\xbc\xc3\x9f" "e/\xe2\x82\xac";
    const std::u16string text = u"Gr\u00fc\u00dfe/\u20ac";
    EXPECT_EQ(ConvertStdStringToUString(bytes, true), text);
    EXPECT_EQ(ConvertUStringToStdString(text, true), bytes);
    EXPECT_EQ(ConvertStdStringToUString("", true), u"");
}

TEST(vnsvStringUtilities, TrimTakesWhiteSpaceFromBothEndsOnly)
{
    EXPECT_EQ(vnsvTrimUString(u"  a b \t\n"), u"a b");
    EXPECT_EQ(vnsvTrimUString(u"\v\f\r"), u"");
    EXPECT_EQ(vnsvTrimUString(u""), u"");
    EXPECT_EQ(vnsvTrimUString(u"x"), u"x");
}

TEST(vnsvStringUtilities, ComparisonsLeaveEveryWhiteSpaceCharacterOut)
{
    struct Case {
        std::u16string a, b;
        std::size_t n; // 0: the whole comparison
        int sign;
    };
    const Case cases[] = {
        {u"In 1", u"In1", 0, 0},
        {u" a\tb ", u"ab", 0, 0},
        {u"ab", u"ac", 0, -1},
        {u"b", u"a", 0, 1},
        {u"ab", u"a b c", 0, -1}, // the shorter text first
        {u"abcX", u"a bcY", 3, 0},
        {u"abcX", u"a bcY", 4, -1},
        {u"ab", u"ab  ", 62, 0},
        {u"", u"   ", 0, 0},
    };
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a.begin(), c.a.end()) + " / " + std::string(c.b.begin(), c.b.end()));
        const int got = c.n == 0 ? vnsvStrcmpWS(c.a, c.b) : vnsvStrncmpWS(c.a, c.b, c.n);
        EXPECT_EQ(sign(got), c.sign);
    }
}
