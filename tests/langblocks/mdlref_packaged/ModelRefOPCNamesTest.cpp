/*
 * Pins down the exact part names, content types and relationship types that cache and protected
 * packages are made of. Expected values are spelled out except for the schema base, which is asked
 * for and put in front. The category, vantriccache or protected, appears as a word inside the
 * results. The last two tests cover getting a model name from a path, and matching a part against
 * the release and platform held in its content type.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"

#include <gtest/gtest.h>

using namespace mdlref;

TEST(ModelRefOPCNames, ContentTypesAndRelationshipTypes)
{
    // The arguments come as purpose, type, parameters and category, but the text starts with the
    // category: vantriccache, then partSignatures, then +xml.
    EXPECT_EQ(getContentType(u"partSignatures", u"xml", {}, u"vantriccache"),
              vnsvString(u"application/vnd.korbelt.vantric.vantriccache.partSignatures+xml"));
    EXPECT_EQ(getContentType(u"simTarget", u"", {u"release=2016.1", u"platform=macx64"}, u"protected"),
              vnsvString(u"application/vnd.korbelt.vantric.protected.simTarget;release=2016.1;platform=macx64"));
    // The three-argument form leaves out the parameters and must equal the full form with an empty
    // list.
    EXPECT_EQ(getContentType(u"a", u"b", u"p"), getContentType(u"a", u"b", {}, u"p"));

    const std::u16string base = getSchemaBaseURI().ustring();
    ASSERT_FALSE(base.empty());
    // Paths such as vantric/... are appended directly, so the base has to bring the slash itself.
    EXPECT_EQ(base.back(), u'/');
    EXPECT_EQ(base.rfind(u"http://", 0), 0u);
    EXPECT_EQ(getRelationshipType(u"partSignatures", u"2012", getPackagedVnsvString()),
              vnsvString(base + u"vantric/vantriccache/2012/relationships/partSignatures"));
    EXPECT_EQ(getPackagedVnsvString(), vnsvString(u"vantriccache"));
    EXPECT_EQ(getProtectedVnsvString(), vnsvString(u"protected"));
}

// The year is fixed for each part and not shared: 2012 for signatures and the graphical interface,
// 2013 for encryption. For the browser part it depends on the category: 2016 for vantriccache,
// 2013 for protected.
TEST(ModelRefOPCNames, FixedParts)
{
    const std::u16string base = getSchemaBaseURI().ustring();
    const std::u16string cache = u"application/vnd.korbelt.vantric.vantriccache.";
    const std::u16string prot = u"application/vnd.korbelt.vantric.protected.";
    EXPECT_EQ(getSignaturePartName().toString(), u"/info/partSignatures.xml");
    EXPECT_EQ(getSignaturePartContentType(u"vantriccache").toString(), cache + u"partSignatures+xml");
    EXPECT_EQ(getSignaturePartRelationship(u"protected"), base + u"vantric/protected/2012/relationships/partSignatures");
    EXPECT_EQ(getEncryptionPartName().toString(), u"/info/encryption.xml");
    // The encryption and graphical interface functions take no category, because their types
    // belong to the protected family.
    EXPECT_EQ(getEncryptionPartContentType().toString(), prot + u"encryptionHashesIVs+xml");
    EXPECT_EQ(getEncryptionPartRelationship(), base + u"vantric/protected/2013/relationships/encryptionHashesIVs");
    EXPECT_EQ(getGraphicalInterfacePartName().toString(), u"/info/graphicalInterface.xml");
    EXPECT_EQ(getGraphicalInterfacePartContentType().toString(), prot + u"graphicalInterface+xml");
    EXPECT_EQ(getGraphicalInterfacePartRelationship(),
              base + u"vantric/protected/2012/relationships/graphicalInterface");
    EXPECT_EQ(getCurrentFolderBrowserPartName().toString(), u"/info/currentFolderBrowser.xml");
    EXPECT_EQ(getCurrentFolderBrowserPartContentType(u"protected").toString(), prot + u"currentFolderBrowser+xml");
    EXPECT_NE(getCurrentFolderBrowserPartRelationship(u"vantriccache").find(u"/2016/relationships/currentFolderBrowser"),
              std::u16string::npos);
    EXPECT_NE(getCurrentFolderBrowserPartRelationship(u"protected").find(u"/2013/relationships/currentFolderBrowser"),
              std::u16string::npos);
    // A category that is not known gets 2013 as well.
    EXPECT_EQ(getCurrentFolderBrowserRelationshipYear(u"anything"), vnsvString(u"2013"));
}

TEST(ModelRefOPCNames, ModelNameFromFileName)
{
    EXPECT_EQ(getModelNameFromFileName(u"/work/cache/model_a.vnxc"), vnsvString(u"model_a"));
    EXPECT_EQ(getModelNameFromFileName(u"model_a"), vnsvString(u"model_a"));
    // The folder is cut off first, then the last suffix: dir.d/m.tar.gz becomes m.tar.gz and then
    // m.tar. A dot in the folder name must not count.
    EXPECT_EQ(getModelNameFromFileName(u"dir.d/m.tar.gz"), vnsvString(u"m.tar"));
}

TEST(ModelRefOPCNames, PartMatchesReleaseAndPlatform)
{
    vntest::TempFolder dir;
    // Declared before the package that works on it, so it is destroyed after that package.
    opc::zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring((dir / "p.zip").string()), true);
    opc::model::Package package(physical);
    package.open(opc::interfaces::OPEN_WRITE);
    // The return type is written out because a deduced one would drop the reference and return the
    // part by value.
    const auto part = [&](const char16_t* name, const char16_t* type) -> const opc::model::Part& {
        return package.createPart(opc::model::PartName(name), opc::model::ContentType(type),
                                  opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_NORMAL, 0));
    };
    const auto& both = part(u"/a", u"application/x;release=2016.1;platform=macx64");
    const auto& none = part(u"/b", u"application/x");
    struct Case {
        const opc::model::Part& part;
        const char16_t* release;
        const char16_t* platform;
        bool matches;
    };
    // Both values must match exactly, so 2016.1 with a trailing blank fails. A part without
    // parameters is treated as having empty ones, which is why none matches two empty strings.
    const Case cases[] = {
        {both, u"2016.1", u"macx64", true},   {both, u"2016.1", u"linuxx64", false},
        {both, u"2015.1", u"macx64", false},  {both, u"2016.1 ", u"macx64", false},
        {none, u"2016.1", u"macx64", false},  {none, u"", u"", true},
    };
    for (const Case& c : cases) {
        // A failure prints the lengths, because a narrow stream has no readable output for
        // char16_t text. A release length of 7 points at the case with the trailing blank.
        EXPECT_EQ(partMatchesReleaseAndPlatform(c.part, c.release, c.platform), c.matches)
            << std::u16string(c.release).size() << " " << std::u16string(c.platform).size();
    }
    package.close(true);
}
