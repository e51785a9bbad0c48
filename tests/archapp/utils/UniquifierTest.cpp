#include "archapp/utils/Uniquifier.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vn::sysarch::utils::detail::uniquifier;
using Names = std::vector<std::u16string>;

TEST(Uniquifier, AgainstAListOfNames)
{
    struct Case {
        std::u16string request;
        Names existing;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"Comp", {}, u"Comp"},
        {u"Comp", {u"Comp"}, u"Comp1"},
        {u"Comp", {u"Comp", u"Comp1"}, u"Comp2"},
        {u"Comp1", {u"Comp", u"Comp1"}, u"Comp2"},
        {u"Comp5", {u"Comp5"}, u"Comp1"}, // numbering restarts at 1
        {u"7", {u"7"}, u"1"},
        {u"42", {u"42", u"1"}, u"2"},
        {u"comp", {u"Comp"}, u"comp"}, // case counts
        {u"Comp", {u"Comp", u"Comp", u"Comp1", u"Comp1"}, u"Comp2"}, // duplicates are harmless
        {u"", {u""}, u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request.begin(), c.request.end()));
        EXPECT_EQ(uniquify(c.request, c.existing), c.expected);
    }
}

TEST(Uniquifier, ThreeRequestsOfOneName)
{
    Names existing;
    for (const char16_t* expected : {u"Comp", u"Comp1", u"Comp2"}) {
        existing.push_back(uniquify(std::u16string(u"Comp"), existing));
        EXPECT_EQ(existing.back(), expected);
    }
}

TEST(Uniquifier, WithAPredicateTheSameRuleHolds)
{
    const std::set<std::u16string> taken{u"In", u"In1", u"In2"};
    std::vector<std::u16string> asked;
    const std::u16string result = uniquify(std::u16string(u"In"), [&](const std::u16string& candidate) {
        asked.push_back(candidate);
        return taken.contains(candidate);
    });
    EXPECT_EQ(result, u"In3");
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"In", u"In1", u"In2", u"In3"}));
    EXPECT_EQ(uniquify(std::u16string(u"Out"), [](const std::u16string&) { return false; }), u"Out");
}

TEST(Uniquifier, BaseNameAndDigits)
{
    EXPECT_EQ(numbersAsString(), u"0123456789");
    EXPECT_EQ(&numbersAsString(), &numbersAsString());
    EXPECT_EQ(getBaseName(u"Comp12"), u"Comp");
    EXPECT_EQ(getBaseName(u"A1b2"), u"A1b");
    EXPECT_EQ(getBaseName(u"123"), u"");
    EXPECT_EQ(getBaseName(u"Name"), u"Name");
}

} // namespace
