// The single-precision number text and the escaped byte string of the model services.

#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

// 0.1000000001 and 0.1 round to the same single, so the shorter text is enough to identify it. As
// a double the two differ, and the digits must stay.
TEST(vnsvStringConversionsTest, TheSinglePrecisionTextIsTheShortestForTheSingle)
{
    EXPECT_EQ(vnsv_stoa(static_cast<float>(0.1000000001), true), "0.1");
    EXPECT_EQ(vnsv_dtoa(0.1000000001, true), "0.1000000001");
    EXPECT_EQ(vnsv_stoa(2.0F, true), "2");
    EXPECT_EQ(vnsv_stoa(std::numeric_limits<float>::infinity(), true), "inf");
    EXPECT_EQ(vnsv_stoa(std::numeric_limits<float>::quiet_NaN(), true), "nan");
}

// Beyond ASCII the UTF-8 bytes are written in octal: U+00E9 is c3 a9, hence 303 and 251. Style 0
// leaves the quote unescaped.
TEST(vnsvStringConversionsTest, EscapeStyleFourIsTheBodyOfACStringLiteral)
{
    EXPECT_EQ(ConvertUStringWithEscaping(u"m/A", true, 4), "m/A");
    EXPECT_EQ(ConvertUStringWithEscaping(u"a\"b\\c\nd", true, 4), "a\\\"b\\\\c\\nd");
    EXPECT_EQ(ConvertUStringWithEscaping(u"\u00e9", true, 4), "\\303\\251");
    EXPECT_EQ(ConvertUStringWithEscaping(u"a\"b", true, 0), "a\"b");
}

} // namespace
