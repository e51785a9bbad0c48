#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/KrLocale.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace fl::i18n;

TEST(UnicodeConversions, RoundTripAndMalformedInputBecomesReplacementCharacters)
{
    const std::string utf8 = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; // a, e acute, euro sign, one astral character
    const std::u16string utf16 = u"a\u00e9\u20ac\U0001F600";
    EXPECT_EQ(to_ustring(utf8), utf16);
    EXPECT_EQ(to_string(utf16), utf8);
    EXPECT_EQ(to_wstring(utf16), L"a\u00e9\u20ac\U0001F600");

    EXPECT_EQ(to_ustring("x\xffy"), u"x\uFFFDy");
    EXPECT_EQ(to_ustring("\xc0\xaf"), u"\uFFFD\uFFFD");     // an overlong form
    EXPECT_EQ(to_ustring("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD"); // an encoded surrogate
    EXPECT_EQ(to_ustring("\xe2\x82"), u"\uFFFD\uFFFD");     // cut off
    const std::u16string unpaired{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(to_string(unpaired), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
    EXPECT_EQ(to_wstring(unpaired), L"a\uFFFDb\uFFFD");
}

TEST(CodecvtStringToUstring, ConvertsFromTheNamedCharacterSet)
{
    EXPECT_EQ(codecvt_string_to_ustring("ISO-8859-1", true)("caf\xe9"), u"caf\u00e9");
    EXPECT_EQ(codecvt_string_to_ustring("utf8", true)("caf\xc3\xa9"), u"caf\u00e9");
    EXPECT_EQ(codecvt_string_to_ustring("UTF-8", true)(""), u"");
    EXPECT_EQ(codecvt_string_to_ustring("UTF-8", true)("a\xff"), u"a\uFFFD");
    EXPECT_EQ(codecvt_string_to_ustring("ASCII", true)("a\xffz"), u"a\uFFFDz");
    EXPECT_THROW(codecvt_string_to_ustring("UTF-8", false)("a\xff"), std::range_error);
    EXPECT_THROW(codecvt_string_to_ustring("ASCII", false)("a\xff"), std::range_error);
    EXPECT_THROW(codecvt_string_to_ustring("NO-SUCH-CHARSET", true), std::invalid_argument);
}

TEST(KrLocale, TheCharacterSetComesFromTheLocaleName)
{
    struct Case {
        const char* name;
        const char* codeset;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "UTF-8"}, {"de_DE.ISO-8859-15@euro", "ISO-8859-15"}, {"C", "UTF-8"}, {"POSIX", "UTF-8"}, {"", "UTF-8"},
        {"xx_NOWHERE", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KrLocale locale(c.name);
        ASSERT_TRUE(std::holds_alternative<std::string>(locale.get_property(KrLocale::CodeSet)));
        EXPECT_EQ(std::get<std::string>(locale.get_property(1)), c.codeset);
        EXPECT_EQ(std::get<std::string>(locale.get_property(KrLocale::Name)), c.name);
    }
    EXPECT_TRUE(std::holds_alternative<std::monostate>(KrLocale("C").get_property(9)));
    // The process locale always names a character set the converter knows.
    const auto codeset = std::get<std::string>(KrLocale::global().get_property(1));
    EXPECT_NO_THROW(codecvt_string_to_ustring(codeset, true));
}

TEST(InstallPath, IsTheRootAboveTheRuntimeLibraryAndHoldsTheCatalogues)
{
    const std::filesystem::path root(fl::filesystem::get_install_path());
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(std::filesystem::exists(root / "lib" / "libdxruntime.so"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "resources" / "messages"));
}
