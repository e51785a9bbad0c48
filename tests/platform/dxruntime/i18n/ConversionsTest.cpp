#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/KrLocale.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"
#include "tests/support/TestCatalogues.hpp"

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
}

TEST(UnicodeConversions, AWideStringKeepsUnpairedSurrogates)
{
    // An unpaired surrogate may be the escape of a byte that did not decode: the wide string keeps it
    // as it is, and a pair still becomes one code point.
    const std::u16string text{u'a', char16_t(0xD800), u'b', char16_t(0xDCFF), char16_t(0xDC80), char16_t(0xD834),
                              char16_t(0xDD1E), char16_t(0xDBFF)};
    const std::wstring wide{L'a', wchar_t(0xD800), L'b', wchar_t(0xDCFF), wchar_t(0xDC80), wchar_t(0x1D11E), wchar_t(0xDBFF)};
    EXPECT_EQ(to_wstring(text), wide);
}

TEST(CodecvtStringToUstring, ConvertsFromTheNamedCharacterSet)
{
    EXPECT_EQ(codecvt_string_to_ustring("ISO-8859-1", true)("caf\xe9"), u"caf\u00e9");
    EXPECT_EQ(codecvt_string_to_ustring("utf8", true)("caf\xc3\xa9"), u"caf\u00e9");
    EXPECT_EQ(codecvt_string_to_ustring("UTF-8", true)("\xf0\x9d\x84\x9e \xef\xbb\xbf"), u"\U0001D11E \uFEFF");
    EXPECT_EQ(codecvt_string_to_ustring("UTF-8", true)(""), u"");
    EXPECT_THROW(codecvt_string_to_ustring("UTF-8", false)("a\xff"), std::range_error);
    EXPECT_THROW(codecvt_string_to_ustring("ASCII", false)("a\xff"), std::range_error);
    EXPECT_THROW(codecvt_string_to_ustring("NO-SUCH-CHARSET", true), std::invalid_argument);
}

// Leniently, each byte that does not decode becomes U+DC00 + byte, as the interpreter's own argument
// decoding escapes it; what decodes around it is kept.
TEST(CodecvtStringToUstring, LenientlyEscapesEachByteThatDoesNotDecode)
{
    struct Case {
        const char* charset;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"UTF-8", "a\xff" "b", {u'a', 0xDCFF, u'b'}},
        {"UTF-8", "\xff\xfe", {0xDCFF, 0xDCFE}},
        {"UTF-8", "\xc0\xaf", {0xDCC0, 0xDCAF}},               // an overlong form
        {"UTF-8", "\xed\xa0\x80", {0xDCED, 0xDCA0, 0xDC80}},   // an encoded surrogate
        {"UTF-8", "\xf4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}}, // beyond U+10FFFF
        {"UTF-8", "\xe2\x82x\xe2\x82", {0xDCE2, 0xDC82, u'x', 0xDCE2, 0xDC82}}, // cut off, inside and at the end
        {"UTF-8", "\xe9\xc3\xa9", {0xDCE9, 0x00E9}},
        {"ASCII", "a\xffz", {u'a', 0xDCFF, u'z'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.charset) + " " + c.bytes);
        EXPECT_EQ(codecvt_string_to_ustring(c.charset, true)(c.bytes), c.text);
    }
}

// The C library names the locale and its character set; a locale it does not have (none of these
// is installed) leaves the C locale, which runs in UTF-8.
TEST(KrLocale, TheCLibraryResolvesTheLocaleAndItsCharacterSet)
{
    struct Case {
        const char* name;
        const char* resolved;
        const char* codeset;
    };
    const Case cases[] = {
        {"C", "C", "UTF-8"},
        {"POSIX", "C", "UTF-8"},
        {"C.UTF-8", "C.UTF-8", "UTF-8"},
        {"xx_NOWHERE", "C", "UTF-8"},
        {"de_DE.ISO-8859-15@euro", "C", "UTF-8"},
        {"xx_XX.NO-SUCH-CHARSET", "C", "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KrLocale locale(c.name);
        ASSERT_TRUE(std::holds_alternative<std::string>(locale.get_property(KrLocale::CodeSet)));
        EXPECT_EQ(std::get<std::string>(locale.get_property(1)), c.codeset);
        EXPECT_EQ(std::get<std::string>(locale.get_property(KrLocale::Name)), c.resolved);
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

// The install tree ships the product's catalogues only; the test programs read a tree of their own
// that adds the catalogues of the test-only tables.
TEST(InstallPath, ShipsNoTestOnlyCatalogue)
{
    const std::filesystem::path shipped = std::filesystem::path(fl::filesystem::get_install_path()) / "resources" / "messages";
    const std::filesystem::path tests = std::filesystem::path(vn::testing::testInstallRoot()) / "resources" / "messages";
    for (const char* product : {"Vantric.dialog.msgs", "Vantric.DataType.msgs"}) {
        EXPECT_TRUE(std::filesystem::exists(shipped / product)) << product;
        EXPECT_TRUE(std::filesystem::exists(tests / product)) << product;
    }
    EXPECT_TRUE(std::filesystem::exists(tests / "VnTest.odd-words.msgs"));
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        EXPECT_NE(entry.path().filename().string().rfind("VnTest.", 0), 0u) << entry.path();
    }
}
