// The cache editor: deleting a relationship's parts with their checksums, adding parts with one
// current-folder-browser part afterwards, and edits that fail part-way leaving the package file
// byte for byte as it was.

#include "langblocks/mdlref_packaged/ModelRefOPCEditor.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace mdlref;
using pkgtest::raisedBy;
using pkgtest::text;
namespace fs = std::filesystem;

namespace {

// The part names listed in the package's signatures part.
std::set<std::u16string> signedParts(const fs::path& file)
{
    const ModelRefOPCHelper helper;
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    const auto relationships = p.package.getRelationshipsByType(getSignaturePartRelationship(u"vantriccache"));
    // A non-fatal check, since the fatal ASSERT macros need a function that returns void. With no
    // such relationship, at(0) below throws and the test fails all the same.
    EXPECT_EQ(relationships.size(), 1u);
    const auto in = p.package.getPart(relationships.at(0).getTargetPartName()).getInputStream();
    const auto document = opc::xml::XMLHelper::parse(*in, "signatures");
    // A set drops order and duplicates, so its size is the number of distinct part names.
    std::set<std::u16string> names;
    for (const xercesc::DOMElement* e :
         opc::xml::XMLHelper::getElementsByTagName(*document->getDocumentElement(), u"signature")) {
        names.insert(opc::xml::XMLHelper::getAttribute(*e, u"part"));
    }
    return names;
}

// Lists what the package really holds, so that a part dropped from the signature list but left in
// the package is still noticed.
std::vector<std::u16string> partNames(const fs::path& file)
{
    const ModelRefOPCHelper helper;
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    std::vector<std::u16string> names;
    for (const opc::model::PartName& n : p.package.getOPCPackagePtr()->getPartNames()) {
        names.push_back(n.toString());
    }
    return names;
}

// Gives each test its own package file. Members are initialised in the order they are declared, so
// dir has to stay ahead of artefacts and file, which both use it. A fatal failure in SetUp keeps
// the test body from running on a package that was not written.
class ModelRefOPCEditorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(artefacts.package(file), ""); }

    vntest::TempFolder dir;
    const cachetest::Artefacts artefacts{dir};
    const fs::path file = dir / "model.vnxc";
};

} // namespace

TEST_F(ModelRefOPCEditorTest, DeletingRemovesThePartsAndTheirSignatures)
{
    // Establishes that the part is signed beforehand; otherwise its absence below would prove
    // nothing.
    EXPECT_EQ(signedParts(file).count(u"/simTarget/linuxx64/model_msf.bin"), 1u);
    // The editor is a temporary, destroyed at the end of this statement and so before the file is
    // opened again for reading. The edit needs no separate call to save it.
    ModelRefOPCEditor(text(file)).deletePartsInRelationship(u"simTarget", u"2016", u"", u"");

    // Compared as a whole set: the simTarget entries must go, and both info entries must survive
    // the rewriting of the signatures part.
    const std::set<std::u16string> expectedSigned = {u"/info/extraInformation_sim_linuxx64.dvf",
                                                     u"/info/masterInformation.dvf"};
    EXPECT_EQ(signedParts(file), expectedSigned);
    const std::vector<std::u16string> names = partNames(file);
    for (const std::u16string& n : names) {
        EXPECT_EQ(n.find(u"/simTarget/"), std::u16string::npos);
    }
    const ModelRefOPCHelper helper;
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    // The relationship has to go along with its parts, since one left behind would point at parts
    // that no longer exist.
    EXPECT_TRUE(p.package.getRelationshipsByType(getRelationshipType(u"simTarget", u"2016", u"vantriccache").ustring())
                    .empty());
    EXPECT_EQ(p.package.getRelationshipsByType(getRelationshipType(u"masterInformation", u"2015", u"vantriccache")
                                                   .ustring())
                  .size(),
              1u);
}

TEST_F(ModelRefOPCEditorTest, AddingKeepsOneBrowserPartAndTheOldChecksums)
{
    vntest::writeFile(dir / "build/code.c", "int main(void) { return 0; }\n");
    const auto parts =
        pkgtest::partsArray({{(dir / "build/code.c").string(), "/code/linuxx64/code.c", "", "code", {}}});
    // The target repeats the part's destination, which is what ties the two descriptions together.
    // Extracting by relationship depends on it.
    const auto relationships = pkgtest::relationshipsArray({{"/code/linuxx64/code.c", "2016", "code"}});
    // Two rows, one for each platform, which become the two child elements counted in the browser
    // part below.
    const auto releases = cachetest::releasesArray(
        {{"2025.1", "linuxx64", cachetest::logical(true), cachetest::logical(true)},
         {"2025.1", "maci64", cachetest::logical(true), cachetest::logical(false)}});
    ModelRefOPCEditor editor(text(file));
    editor.addRelationshipsAndParts(parts.get(), relationships.get(), releases.get());

    // The entries of the earlier parts are carried over and the code part adds its own. Recording
    // the added part alone would give 1.
    EXPECT_EQ(signedParts(file).size(), 5u);
    const ModelRefOPCHelper helper;
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    const auto browsers = p.package.getRelationshipsByType(getCurrentFolderBrowserPartRelationship(u"vantriccache"));
    ASSERT_EQ(browsers.size(), 1u);
    // Counting names as well as relationships catches an old browser part that lost its
    // relationship but stayed in the package.
    int browserParts = 0;
    for (const opc::model::PartName& n : p.package.getOPCPackagePtr()->getPartNames()) {
        browserParts += n.toString().find(u"currentFolderBrowser") != std::u16string::npos ? 1 : 0;
    }
    EXPECT_EQ(browserParts, 1);
    const auto in = p.package.getPart(browsers[0].getTargetPartName()).getInputStream();
    const auto document = opc::xml::XMLHelper::parse(*in, "browser");
    EXPECT_EQ(opc::xml::XMLHelper::getChildElements(*document->getDocumentElement()).size(), 2u);
    // The new part extracts and passes its checksum check; the old ones still do.
    p.package.writePartsInRelationshipToDir(text(dir / "out"), u"code", u"2016", pkgtest::readerPath);
    p.package.writePartsInRelationshipToDir(text(dir / "out"), u"simTarget", u"2016", pkgtest::readerPath);
    // The leading folder of the part name is not repeated on disk: /code/linuxx64/code.c is
    // extracted to out/linuxx64/code.c.
    EXPECT_EQ(vntest::readFile(dir / "out/linuxx64/code.c"), vntest::readFile(dir / "build/code.c"));
    EXPECT_EQ(vntest::readFile(dir / "out/linuxx64/include/model.h"), vntest::readFile(dir / "build/include/model.h"));
}

TEST_F(ModelRefOPCEditorTest, FailedEditsLeaveThePackageAsItWas)
{
    // All cases run against the same file, so one that changed it would also disturb the cases
    // after it.
    const std::string before = vntest::readFile(file);
    vntest::writeFile(dir / "build/new.bin", "new");
    struct Case {
        const char* what;
        std::function<void(ModelRefOPCEditor&)> edit;
        const char* expected;
    };
    // This description is valid, so when it is paired with notAStruct the failure comes from the
    // browser record alone.
    const auto goodPart = pkgtest::partsArray({{(dir / "build/new.bin").string(), "/extra/new.bin", "", "x", {}}});
    // The first part is added before the second turns out to be unreadable.
    const auto halfReadable = pkgtest::partsArray({{(dir / "build/new.bin").string(), "/extra/new.bin", "", "x", {}},
                                                   {(dir / "build/gone.bin").string(), "/extra/gone.bin", "", "x", {}}});
    const auto existingPart =
        pkgtest::partsArray({{(dir / "build/new.bin").string(), "/info/masterInformation.dvf", "", "x", {}}});
    const auto noRelationships = pkgtest::relationshipsArray({});
    const auto releases = cachetest::releasesArray({});
    const auto notAStruct = cachetest::str(std::string("not a struct"));
    // The year belongs to the relationship type, so simTarget with 2015 is as unknown as a name
    // that does not exist, and both give the same error. The lambdas capture the arrays by
    // reference, which is why those are declared ahead of the table.
    const Case cases[] = {
        {"deleting an unknown relationship",
         [](ModelRefOPCEditor& e) { e.deletePartsInRelationship(u"unknown", u"2016", u"", u""); },
         "Vantric:cache:vantricCacheChangedOrCorrupted"},
        {"deleting with the wrong year",
         [](ModelRefOPCEditor& e) { e.deletePartsInRelationship(u"simTarget", u"2015", u"", u""); },
         "Vantric:cache:vantricCacheChangedOrCorrupted"},
        {"adding with an unreadable second source",
         [&](ModelRefOPCEditor& e) { e.addRelationshipsAndParts(halfReadable.get(), noRelationships.get(), releases.get()); },
         "Vantric:protectedModel:CouldNotReadFile"},
        {"adding a part the package has",
         [&](ModelRefOPCEditor& e) { e.addRelationshipsAndParts(existingPart.get(), noRelationships.get(), releases.get()); },
         "Vantric:cache:vantricCacheChangedOrCorruptedDetailed"},
        {"adding with a browser record that is no structure",
         [&](ModelRefOPCEditor& e) { e.addRelationshipsAndParts(goodPart.get(), noRelationships.get(), notAStruct.get()); },
         "Vantric:modelReference:PackageDescriptionNotStruct"},
    };
    for (const Case& c : cases) {
        const pkgtest::Raised raised = raisedBy([&] {
            // Created inside the lambda, so the exception destroys the editor before the file and
            // folder are examined. What its destructor does is thus part of the check.
            ModelRefOPCEditor editor(text(file));
            c.edit(editor);
        });
        EXPECT_EQ(raised.id, c.expected) << c.what;
        // Calling rfind with position 0 tests for a prefix. Errors with this prefix name the
        // package as their first argument, whereas CouldNotReadFile names the source that could
        // not be read.
        if (raised.id.rfind("Vantric:cache:", 0) == 0) {
            EXPECT_EQ(raised.textArguments.at(0), text(file).ustring()) << c.what;
        }
        EXPECT_EQ(vntest::readFile(file), before) << c.what;
        EXPECT_TRUE(cachetest::temporaryFilesIn(dir.path()).empty()) << c.what;
    }
}

TEST_F(ModelRefOPCEditorTest, PackagesThatCannotBeEdited)
{
    const std::string before = vntest::readFile(file);
    // Two browser relationships: the record to replace is not clear.
    {
        const ModelRefOPCHelper helper;
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_EDIT, helper);
        // The additional relationship points at a part that exists, so the error is due to the
        // number of browser relationships and not to a target that cannot be found.
        p.package.createInternalRelationship(getCurrentFolderBrowserPartRelationship(u"vantriccache"),
                                             opc::model::URI(u"/info/masterInformation.dvf"));
        p.package.close();
    }
    // The failed edit is compared with this doubled state and not with before, since the block
    // above has already changed the file.
    const std::string doubled = vntest::readFile(file);
    // Even with no parts to add the call must fail, because the browser record is dealt with
    // whether or not the list is empty.
    const auto none = pkgtest::partsArray({});
    const auto releases = cachetest::releasesArray({});
    pkgtest::Raised raised = raisedBy([&] {
        // The unnamed relationships array lives until the end of the full expression, so its raw
        // pointer stays valid during the call.
        ModelRefOPCEditor(text(file)).addRelationshipsAndParts(none.get(), pkgtest::relationshipsArray({}).get(),
                                                               releases.get());
    });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
    EXPECT_EQ(vntest::readFile(file), doubled);

    // Calling initialize reports the missing file, and the deletion below reports it too without
    // initialize having been called first.
    raised = raisedBy([&] { ModelRefOPCEditor(text(dir / "missing.vnxc")).initialize(); });
    EXPECT_EQ(raised.id, "Vantric:cache:unableToFindVantricCacheFile");
    EXPECT_EQ(raisedBy([&] {
                  ModelRefOPCEditor(text(dir / "missing.vnxc")).deletePartsInRelationship(u"a", u"b", u"", u"");
              }).id,
              "Vantric:cache:unableToFindVantricCacheFile");

    // Brings back the single browser relationship, so that a missing write permission is the
    // reason left for a failure.
    vntest::writeFile(file, before);
    cachetest::openToOthers(dir.path());
    const bool refused = cachetest::runUnprivileged([&] {
        const pkgtest::Raised r = raisedBy([&] {
            ModelRefOPCEditor(text(file)).deletePartsInRelationship(u"simTarget", u"2016", u"", u"");
        });
        return r.id == "Vantric:cache:noWritePermissions";
    });
    // The refusal is demanded just for root, whose file another user may not write. An ordinary
    // user who runs the tests owns the file, so the same refusal cannot be expected.
    if (::geteuid() == 0) {
        EXPECT_TRUE(refused); // root's file, 0644: others may not write it
    }
    EXPECT_EQ(vntest::readFile(file), before);
}
