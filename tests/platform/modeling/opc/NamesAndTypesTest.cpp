/*
 * Checks the rules for part names, for URIs that point at parts and for content types. Part names
 * are validated on construction, compared without regard to ASCII case and converted to and from
 * zip entry names. URIs resolve to such part names from the package root, so equal names show that
 * different spellings reach the same part. Text that breaks the rules is refused with
 * opc::Exception.
 */
#include "platform/modeling/opc/ContentType.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/PartName.hpp"
#include "platform/modeling/opc/URI.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using opc::model::ContentType;
using opc::model::PartName;
using opc::model::URI;

TEST(OpcPartName, ValidAndInvalidNames)
{
    struct Case {
        std::u16string name;
        bool valid;
    };
    // Percent escapes are judged by what they decode to: %41 is a plain letter and passes, while
    // %2F and %5c would bring in a separator. %zz and %4 are not two hex digits. The lone
    // surrogate is appended as a number because a string literal cannot spell it.
    const std::vector<Case> cases = {
        {u"/info/partSignatures.xml", true},
        {u"/a", true},
        {u"/sim/Model_%41.bin", true},
        {u"/\u00e9t\u00e9/caf\u00e9.txt", true},
        {u"/_rels/.rels", true},
        {u"", false},
        {u"info/a.xml", false},       // relative
        {u"/", false},
        {u"/info/", false},           // ends with "/"
        {u"//etc/passwd", false},     // empty segment (an absolute entry name)
        {u"/a//b", false},
        {u"/../x", false},
        {u"/a/../x", false},
        {u"/./x", false},
        {u"/a/b.", false},            // segment ending in "."
        {u"/a\\b", false},            // backslash
        {u"/a%2Fb", false},           // encoded separators
        {u"/a%5cb", false},
        {u"/a%zz", false},
        {u"/a%4", false},
        {u"/a b", false},
        {u"/a?b", false},
        {u"/a#b", false},
        {std::u16string(u"/a") + char16_t(0xD800), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartName::isValid(c.name), c.valid) << std::string(c.name.begin(), c.name.end());
        // The constructor must refuse the same names that isValid turns down.
        if (!c.valid) {
            EXPECT_THROW(PartName{c.name}, opc::Exception);
        }
    }
}

TEST(OpcPartName, ComparesWithoutAsciiCaseAndMapsToEntries)
{
    EXPECT_EQ(PartName(u"/Info/A.xml"), PartName(u"/info/a.XML"));
    // The order ignores case too: by character code "B" comes before "a", but here /a/one.bin
    // sorts before /B/two.bin.
    EXPECT_LT(PartName(u"/a/one.bin"), PartName(u"/B/two.bin"));
    EXPECT_LT(PartName(u"/B/two.bin"), PartName(u"/c"));
    EXPECT_EQ(PartName(u"/info/a.xml").toEntryName(), "info/a.xml");
    // Entry names are UTF-8 without the leading slash; the two bytes C3 A9 become one character.
    EXPECT_EQ(PartName::fromEntryName("info/caf\xC3\xA9.xml").toString(), u"/info/caf\u00e9.xml");
    EXPECT_THROW(PartName::fromEntryName("../x"), opc::Exception);
    // Put behind the leading slash of a part name, this would start with "//", an empty segment.
    EXPECT_THROW(PartName::fromEntryName("/etc/x"), opc::Exception);
    EXPECT_EQ(PartName(u"/sim/x/model.bin").getSegments(), (std::vector<std::u16string>{u"sim", u"x", u"model.bin"}));
    // The dot belongs to the folder a.b; the extension is taken from the last segment, after its
    // last dot.
    EXPECT_EQ(PartName(u"/a.b/c").getExtension(), u"");
    EXPECT_EQ(PartName(u"/a/c.tar.gz").getExtension(), u"gz");
}

TEST(OpcUri, ResolvesAgainstThePackageRoot)
{
    EXPECT_EQ(URI(u"/info/a.xml").resolveAgainstRoot(), PartName(u"/info/a.xml"));
    EXPECT_EQ(URI(u"info/a.xml").resolveAgainstRoot(), PartName(u"/info/a.xml"));
    EXPECT_EQ(URI(u"./info/./a.xml").resolveAgainstRoot(), PartName(u"/info/a.xml"));
    // ".." never climbs above the root.
    EXPECT_EQ(URI(u"../../info/a.xml").resolveAgainstRoot(), PartName(u"/info/a.xml"));
    // A scheme, a fragment, an empty reference and a trailing slash do not lead to a part name.
    EXPECT_THROW(URI(u"http://example.com/x").resolveAgainstRoot(), opc::Exception);
    EXPECT_THROW(URI(u"/a.xml#frag").resolveAgainstRoot(), opc::Exception);
    EXPECT_THROW(URI(u"").resolveAgainstRoot(), opc::Exception);
    EXPECT_THROW(URI(u"/info/").resolveAgainstRoot(), opc::Exception);
}

TEST(OpcContentType, ParsesTypeSubtypeAndParameters)
{
    const ContentType plain(u"application/vnd.korbelt.vantric.vantriccache.partSignatures+xml");
    EXPECT_EQ(plain.getType(), u"application");
    EXPECT_EQ(plain.getSubType(), u"vnd.korbelt.vantric.vantriccache.partSignatures+xml");
    EXPECT_TRUE(plain.getParameters().empty());

    // Quotes let a value hold blanks and semicolons. They are dropped when the value is read but
    // kept by toString, as is the spelling of the key Platform.
    const ContentType withParameters(u"application/vnd.x;release=2016.1;Platform=macx64;note=\"a b;c\"");
    EXPECT_EQ(withParameters.getParameterValue(u"release"), u"2016.1");
    EXPECT_EQ(withParameters.getParameterValue(u"platform"), u"macx64"); // keys ignore case
    EXPECT_EQ(withParameters.getParameterValue(u"note"), u"a b;c");
    // An absent key reads as an empty text, so hasParameter is the way to ask whether it is there.
    EXPECT_EQ(withParameters.getParameterValue(u"absent"), u"");
    EXPECT_FALSE(withParameters.hasParameter(u"absent"));
    EXPECT_EQ(withParameters.toString(), u"application/vnd.x;release=2016.1;Platform=macx64;note=\"a b;c\"");

    // The faults run from a missing type or subtype to a blank after the semicolon, a parameter
    // without "=", key or value, an unquoted blank and an unclosed quote.
    for (const char16_t* bad : {u"", u"application", u"application/", u"/xml", u"application/x; a=b", u"a/b;c",
                                u"a/b;=c", u"a/b;c=", u"a/b c", u"a/b;c=\"open"}) {
        EXPECT_THROW(ContentType{bad}, opc::Exception) << std::u16string(bad).size();
    }
}
