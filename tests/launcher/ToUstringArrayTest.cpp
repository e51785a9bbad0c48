#include "launcher/to_ustring_array.hpp"

#include <gtest/gtest.h>

#include <array>
#include <list>

using foundation::msg_svc::i18n::to_ustring_array;

TEST(ToUstringArray, ConvertsEachByteStringInOrder)
{
    const std::vector<std::string> bytes{"a", "", "gr\xc3\xbc\xc3\x9f" "e", "\xf0\x9d\x84\x9e", "x\xff"};
    const std::vector<std::u16string> expected{u"a", u"", u"gr\u00fc\u00dfe", u"\U0001D11E", u"x\uFFFD"};
    EXPECT_EQ(to_ustring_array(bytes), expected);

    const std::array<const char*, 2> pointers{"one", "two"};
    EXPECT_EQ(to_ustring_array(pointers), (std::vector<std::u16string>{u"one", u"two"}));
    const std::list<std::string_view> views{"v"};
    EXPECT_EQ(to_ustring_array(views), std::vector<std::u16string>{u"v"});
    EXPECT_TRUE(to_ustring_array(std::vector<std::string>{}).empty());
}
