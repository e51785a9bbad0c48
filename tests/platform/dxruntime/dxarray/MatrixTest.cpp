#include "platform/dxruntime/dxarray/matrix.hpp"

#include "platform/dxruntime/i18n/codecvt_ustring_to_string.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(MatrixTest, TextsComeOutOfCharacterArraysOnlyAndGoBackAsNewOnes)
{
    matrix::unique_array text(dxCreateString_UTF16(u"zw\u00f6lf"));
    EXPECT_EQ(matrix::get_string(text.get()), "zw\xc3\xb6lf");
    EXPECT_EQ(matrix::get_string(text.get(), fl::i18n::codecvt_ustring_to_string("ISO-8859-1", false)), "zw\xf6lf");

    matrix::unique_array number(dxCreateDoubleScalar(4));
    EXPECT_THROW(matrix::get_string(number.get()), std::invalid_argument);
    EXPECT_EQ(matrix::get_string(nullptr), "");

    const std::string bytes("a\0b", 3);
    dxArray* handed = matrix::to_dravex(matrix::create(bytes.data(), bytes.size()));
    EXPECT_TRUE(dxIsChar(handed));
    EXPECT_EQ(dxGetNumberOfElements(handed), 3u);
    EXPECT_EQ(dxArrayToStdString(handed), bytes);
    dxDestroyArray(handed);
    dxArray* empty = matrix::to_dravex(matrix::create("", 0));
    EXPECT_TRUE(dxIsChar(empty));
    EXPECT_EQ(dxGetNumberOfElements(empty), 0u);
    dxDestroyArray(empty);
}

TEST(CodecvtUstringToStringTest, ConvertsToTheNamedSetAndTreatsWhatItCannotWriteAsAsked)
{
    const std::u16string lone(1, char16_t(0xD800));
    EXPECT_EQ(fl::i18n::codecvt_ustring_to_string("UTF-8", true)(u"\u20ac"), "\xe2\x82\xac");
    EXPECT_EQ(fl::i18n::codecvt_ustring_to_string("UTF-8", true)(u"a" + lone + u"b"), "a?b");
    EXPECT_THROW(fl::i18n::codecvt_ustring_to_string("UTF-8", false)(lone), std::range_error);
    EXPECT_THROW(fl::i18n::codecvt_ustring_to_string("ISO-8859-1", false)(u"\u20ac"), std::range_error);
    EXPECT_THROW(fl::i18n::codecvt_ustring_to_string("NO-SUCH-SET", true), std::invalid_argument);
    EXPECT_EQ(fl::i18n::codecvt_ustring_to_string("UTF-8", true)(u""), "");
}

} // namespace
