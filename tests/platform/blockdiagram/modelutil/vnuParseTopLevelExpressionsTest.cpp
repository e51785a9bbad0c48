// Splitting argument-value texts into their top-level expressions and comments.

#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/vnuParseTopLevelExpressions.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::u16string text;
    std::vector<std::u16string> expressions;
    std::vector<std::u16string> comments;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << '"' << fl::i18n::to_string(c.text) << '"';
}

class ParseTopLevelTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseTopLevelTest, SplitsAtTopLevelCommasOnly)
{
    const Case& c = GetParam();
    std::vector<std::u16string> expressions{u"stale"};
    std::vector<std::u16string> comments{u"stale"};
    vnsvDiagnosticImpl* failed = vnuParseTopLevelExpressions(c.text, expressions, comments);
    EXPECT_EQ(failed, nullptr);
    vnsvDiscardDiagnostic(failed);
    EXPECT_EQ(expressions, c.expressions);
    EXPECT_EQ(comments, c.comments);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTopLevelTest,
    ::testing::Values(Case{u"", {}, {}}, Case{u"   ", {}, {}}, Case{u"1", {u"1"}, {}},
                      Case{u"1,[2 3]", {u"1", u"[2 3]"}, {}}, Case{u" a , b ", {u"a", u"b"}, {}},
                      Case{u"f(1,2),{3,[4,5]}", {u"f(1,2)", u"{3,[4,5]}"}, {}},
                      Case{u"1,,2", {u"1", u"2"}, {}}, Case{u"'a,b',2", {u"'a,b'", u"2"}, {}},
                      Case{u"x',y", {u"x'", u"y"}, {}}, Case{u"'it''s,%',1", {u"'it''s,%'", u"1"}, {}},
                      Case{u"3 % three", {u"3"}, {u"% three"}},
                      Case{u"1 % one\n,2", {u"1", u"2"}, {u"% one"}}));

TEST(ParseTopLevelFaultsTest, UnbalancedBracketsAndOpenQuotesGiveADiagnostic)
{
    for (const std::u16string text : {u"[1,2", u"1)", u"(1]", u"'abc", u"{[}]"}) {
        std::vector<std::u16string> expressions;
        std::vector<std::u16string> comments;
        vnsvDiagnosticImpl* failed = vnuParseTopLevelExpressions(text, expressions, comments);
        ASSERT_NE(failed, nullptr);
        const std::string id = failed->items.at(0).identifier();
        EXPECT_TRUE(id == "Vantric:Parameters:UnbalancedBrackets" || id == "Vantric:Parameters:UnterminatedText") << id;
        vnsvDiscardDiagnostic(failed);
    }
}

} // namespace
