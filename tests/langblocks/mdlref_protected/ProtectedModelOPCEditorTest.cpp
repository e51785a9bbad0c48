// The protected-model editor: the modify password gates deleting and adding but not the replacement
// of the extra information, a package without a stored modify hash cannot be changed, every
// relationship of a deleted type goes with its part, the current-folder-browser part is rewritten
// at close, and any edit that fails leaves the package file byte for byte as it was.

#include "langblocks/mdlref_protected/ProtectedModelOPCEditor.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <gtest/gtest.h>

#include <set>

#include <unistd.h>

using namespace mdlref;
using namespace prottest;
using pkgtest::raisedBy;
using pkgtest::text;

namespace {

const std::string kCorrupted = "Vantric:protectedModel:protectedModelChangedOrCorrupted";
const std::string kNoModify = "Vantric:protectedModel:protectedModelNoModifyPermission";

class ProtectedModelOPCEditorTest : public ::testing::Test {
protected:
    ProtectedModelOPCEditorTest()
        : targets("getSupportedTargetsStr",
                  [](int, dxArray** out, int, const dxArray* const*) { out[0] = dxCreateString("ert"); })
    {
        vntest::writeFile(dir.path() / "build/a.natx", "target a");
        vntest::writeFile(dir.path() / "build/b.natx", "target b");
        vntest::writeFile(dir.path() / "build/c.natx", "target c");
        vntest::writeFile(dir.path() / "build/extra.dvf", "old extra");
        vntest::writeFile(dir.path() / "build/extra2.dvf", "new extra");
        vntest::writeFile(dir.path() / "build/code.c", "int x;");
    }

    // "child.vnxp": three target parts under one enciphered relationship type, the extra
    // information, and `browserParts` current-folder-browser relationships. A modify hash is stored
    // when `modifiable`.
    void makePackage(bool modifiable, int browserRelationships = 1)
    {
        product.modifyPasswords["child"] = "modify";
        const fs::path b = dir.path() / "build";
        writeProtectedPackage(file,
                              {{b / "a.natx", {}, "/simTarget/a.natx", "simTarget", {{"platform", "linuxx64"}}},
                               {b / "b.natx", {}, "/simTarget/b.natx", "simTarget", {{"platform", "macx64"}}},
                               {b / "c.natx", {}, "/simTarget/c.natx", "simTarget", {{"platform", "winx64"}}},
                               {b / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}},
                              {{"/simTarget/a.natx", "2012", "simTarget", "hs", "vs"},
                               {"/simTarget/b.natx", "2012", "simTarget", "hs", "vs"},
                               {"/simTarget/c.natx", "2012", "simTarget", "hs", "vs"},
                               {"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}},
                              "2025.1", "3.1", *helper, modifiable ? "true" : "false");
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_EDIT);
        opc::model::Part& part = package.createPart(
            getCurrentFolderBrowserPartName(), getCurrentFolderBrowserPartContentType(getProtectedVnsvString()),
            opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_NONE, 0));
        part.getOutputStream() << "<currentFolderBrowser>old</currentFolderBrowser>";
        for (int i = 0; i < browserRelationships; ++i) {
            package.createRelationship(getCurrentFolderBrowserPartRelationship(getProtectedVnsvString()),
                                       part.getURI(), u"");
        }
        package.close(false);
        original = vntest::readFile(file);
    }

    matrix::unique_dxarray_ptr creator() const
    {
        const char* fields[] = {"Modes", "isModifyEncrypted"};
        dxArray* properties = dxCreateStructMatrix(1, 1, 2, fields);
        dxSetField(properties, 0, "Modes", dxCreateString("Accelerator"));
        dxSetField(properties, 0, "isModifyEncrypted", dxCreateLogicalScalar(true));
        return matrix::unique_dxarray_ptr(dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Creator", properties));
    }

    std::unique_ptr<ProtectedModelOPCEditor> editorWithBrowser() const
    {
        const auto c = creator();
        return std::make_unique<ProtectedModelOPCEditor>(text(file), c.get());
    }

    std::set<std::string> partNames() const
    {
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        std::set<std::string> names;
        for (const opc::model::PartName& n : package.getPartNames()) {
            names.insert(fl::i18n::to_string(n.toString()));
        }
        package.close(true);
        return names;
    }

    std::size_t relationshipCount(const std::string& name) const
    {
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        const std::u16string type =
            name == "currentFolderBrowser"
                ? getCurrentFolderBrowserPartRelationship(getProtectedVnsvString())
                : getRelationshipType(vnsvString(u16(name)), vnsvString(u"2012"), getProtectedVnsvString()).ustring();
        const std::size_t n = package.getRelationshipsByType(type).size();
        package.close(true);
        return n;
    }

    std::string partText(const std::string& name) const
    {
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        const auto in = package.getPart(opc::model::PartName(u16(name))).getInputStream();
        std::stringstream s;
        s << in->rdbuf();
        package.close(true);
        return s.str();
    }

    matrix::unique_dxarray_ptr newExtraParts() const
    {
        return protectedPartsArray(
            {{dir.path() / "build/extra2.dvf", {}, "/info/extraInformation2.dvf", "extraInformation", {}}});
    }
    matrix::unique_dxarray_ptr newExtraRelationships() const
    {
        return protectedRelationshipsArray({{"/info/extraInformation2.dvf", "2012", "extraInformation", "", ""}});
    }
    matrix::unique_dxarray_ptr codeParts(const fs::path& source) const
    {
        return protectedPartsArray({{source, {}, "/code/code.c", "code", {}}});
    }
    matrix::unique_dxarray_ptr codeRelationships() const
    {
        return protectedRelationshipsArray({{"/code/code.c", "2012", "code", "hc", "vc"}});
    }

    // No temporary file is left beside the package.
    void expectOnlyThePackageInItsFolder() const
    {
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            if (e.path().filename() != "build") {
                entries.push_back(e.path().filename().string());
            }
        }
        EXPECT_EQ(entries, std::vector<std::string>{"child.vnxp"});
    }

    vntest::TempFolder dir;
    FakeProduct product;
    std::shared_ptr<ProtectedModelOPCHelper> helper = std::make_shared<ProtectedModelOPCHelper>();
    const fs::path file = dir.path() / "child.vnxp";
    std::string original;

private:
    interp::ScopedFunction targets;
};

} // namespace

TEST_F(ProtectedModelOPCEditorTest, ReplacingTheExtraInformationNeedsNoModifyPasswordWhileAddAndDeleteDo)
{
    makePackage(true);
    product.modifyPasswords.clear(); // the password manager has none now

    for (const std::string edit : {"add", "delete"}) {
        SCOPED_TRACE(edit);
        {
            const auto editor = editorWithBrowser();
            const auto parts = codeParts(dir.path() / "build/code.c");
            const auto relationships = codeRelationships();
            const pkgtest::Raised r = raisedBy([&] {
                if (edit == "add") {
                    editor->addRelationshipsAndParts(parts.get(), relationships.get());
                } else {
                    editor->deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012"));
                }
            });
            EXPECT_EQ(r.id, kNoModify);
            EXPECT_EQ(r.textArguments, std::vector<std::u16string>{text(file).ustring()});
        }
        // Also after the editor (holding a browser record) is gone: nothing was committed.
        EXPECT_TRUE(vntest::readFile(file) == original) << "the package changed";
        expectOnlyThePackageInItsFolder();
    }

    {
        const auto editor = editorWithBrowser();
        const auto parts = newExtraParts();
        const auto relationships = newExtraRelationships();
        editor->replaceExtraInformation(parts.get(), relationships.get());
    }
    const std::set<std::string> names = partNames();
    EXPECT_EQ(names.count("/info/extraInformation.dvf"), 0u);
    EXPECT_EQ(partText("/info/extraInformation2.dvf"), "new extra");
    EXPECT_EQ(relationshipCount("extraInformation"), 1u);
    EXPECT_EQ(relationshipCount("simTarget"), 3u);
    // The browser part now holds the creator's record.
    EXPECT_EQ(relationshipCount("currentFolderBrowser"), 1u);
    const std::string browserXml = partText("/info/currentFolderBrowser.xml");
    EXPECT_EQ(browserXml.find(">old<"), std::string::npos) << browserXml;
    EXPECT_NE(browserXml.find(">true</SimSupport>"), std::string::npos) << browserXml;
    EXPECT_NE(browserXml.find(">ert</Target>"), std::string::npos) << browserXml;
}

TEST_F(ProtectedModelOPCEditorTest, WithoutAStoredModifyHashDeleteAndAddAreRefusedEvenWithAPassword)
{
    makePackage(false);
    ASSERT_EQ(product.modifyPasswords.at("child"), "modify");
    ProtectedModelOPCEditor editor(text(file), helper);
    const auto parts = codeParts(dir.path() / "build/code.c");
    const auto relationships = codeRelationships();
    EXPECT_EQ(raisedBy([&] { editor.addRelationshipsAndParts(parts.get(), relationships.get()); }).id, kNoModify);
    EXPECT_EQ(raisedBy([&] { editor.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012")); }).id,
              kNoModify);
    EXPECT_TRUE(vntest::readFile(file) == original) << "the package changed";
}

TEST_F(ProtectedModelOPCEditorTest, DeletingATypePresentThreeTimesRemovesAllThreeRelationshipsPartsAndItsRecord)
{
    makePackage(true);
    {
        const auto editor = editorWithBrowser();
        editor->deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012"));
    }
    const std::set<std::string> names = partNames();
    for (const char* gone : {"/simTarget/a.natx", "/simTarget/b.natx", "/simTarget/c.natx"}) {
        EXPECT_EQ(names.count(gone), 0u) << gone;
    }
    EXPECT_EQ(names.count("/info/extraInformation.dvf"), 1u);
    EXPECT_EQ(relationshipCount("simTarget"), 0u);
    EXPECT_EQ(relationshipCount("extraInformation"), 1u);
    EXPECT_EQ(relationshipCount("currentFolderBrowser"), 1u);

    opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
    ProtectedModelOPCPackage package(physical, text(file), *helper);
    package.open(opc::interfaces::OPEN_READ);
    EXPECT_EQ(package.getEncryptionInfo().count(vnsvString(u16(encryptionKey("simTarget")))), 0u);
    EXPECT_TRUE(package.doPasswordsMatchForModify(vnsvString(u"child"))); // the modify hash stays
    package.getOPCPackagePtr()->close(true);
}

TEST_F(ProtectedModelOPCEditorTest, AddingWithTheModifyPasswordAddsPartsRelationshipsAndRecords)
{
    makePackage(true);
    {
        ProtectedModelOPCEditor editor(text(file), helper);
        const auto parts = codeParts(dir.path() / "build/code.c");
        const auto relationships = codeRelationships();
        editor.addRelationshipsAndParts(parts.get(), relationships.get());
    }
    EXPECT_EQ(partText("/code/code.c"), "int x;");
    EXPECT_EQ(relationshipCount("code"), 1u);
    // Without a browser record the browser part is left as it was.
    EXPECT_EQ(partText("/info/currentFolderBrowser.xml"), "<currentFolderBrowser>old</currentFolderBrowser>");

    opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
    ProtectedModelOPCPackage package(physical, text(file), *helper);
    package.open(opc::interfaces::OPEN_READ);
    EXPECT_TRUE(package.isRelationshipEncrypted(vnsvString(u"code"), vnsvString(u"2012")));
    package.getOPCPackagePtr()->close(true);
}

TEST_F(ProtectedModelOPCEditorTest, EditsThatFailPartWayLeaveThePackageByteIdentical)
{
    struct Case {
        std::string label;
        int browserRelationships;
        std::function<void(ProtectedModelOPCEditor&)> edit;
        std::string expectedId;
    };
    const auto missingSource = codeParts(dir.path() / "build/missing.c");
    const auto codeRels = codeRelationships();
    const auto extraParts = newExtraParts();
    const auto extraRels = newExtraRelationships();
    const std::vector<Case> cases = {
        {"a part whose source is missing", 1,
         [&](ProtectedModelOPCEditor& e) { e.addRelationshipsAndParts(missingSource.get(), codeRels.get()); }, ""},
        {"a type the package lacks", 1,
         [](ProtectedModelOPCEditor& e) { e.deletePartsInRelationship(vnsvString(u"nothing"), vnsvString(u"2012")); },
         kCorrupted},
        {"two browser relationships at close", 2,
         [](ProtectedModelOPCEditor& e) { e.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012")); },
         kCorrupted},
        {"a replacement after the old extra information is deleted", 1,
         [&](ProtectedModelOPCEditor& e) { e.replaceExtraInformation(missingSource.get(), extraRels.get()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(file);
        makePackage(true, c.browserRelationships);
        bool failed = false;
        {
            const auto editor = editorWithBrowser();
            try {
                c.edit(*editor);
            } catch (const vnsv::except::DiagnosticException& e) {
                failed = true;
                if (!c.expectedId.empty()) {
                    EXPECT_EQ(e.get_message_id().getName(), c.expectedId);
                }
            } catch (const std::exception&) {
                failed = true;
            }
        }
        EXPECT_TRUE(failed);
        EXPECT_TRUE(vntest::readFile(file) == original) << "the package changed";
        expectOnlyThePackageInItsFolder();
    }
}

TEST_F(ProtectedModelOPCEditorTest, NotExactlyOneExtraInformationIsACorruptedFile)
{
    makePackage(true);
    {
        ProtectedModelOPCEditor editor(text(file), helper);
        editor.replaceExtraInformation(newExtraParts().get(), newExtraRelationships().get());
        // Now the old one is gone; add a second so that two are present.
        const auto again = protectedPartsArray(
            {{dir.path() / "build/extra.dvf", {}, "/info/extraInformation3.dvf", "extraInformation", {}}});
        const auto againRels =
            protectedRelationshipsArray({{"/info/extraInformation3.dvf", "2012", "extraInformation", "", ""}});
        editor.addRelationshipsAndParts(again.get(), againRels.get());
    }
    ASSERT_EQ(relationshipCount("extraInformation"), 2u);
    const std::string before = vntest::readFile(file);
    ProtectedModelOPCEditor editor(text(file), helper);
    EXPECT_EQ(raisedBy([&] { editor.replaceExtraInformation(newExtraParts().get(), newExtraRelationships().get()); }).id,
              kCorrupted);
    EXPECT_TRUE(vntest::readFile(file) == before) << "the package changed";
}

TEST_F(ProtectedModelOPCEditorTest, AMissingOrReadOnlyFileIsReportedBeforeAnythingOpens)
{
    ProtectedModelOPCEditor missing(text(dir.path() / "nothing.vnxp"), helper);
    EXPECT_EQ(raisedBy([&] { missing.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012")); }).id,
              "Vantric:protectedModel:unableToFindProtectedModelFile");

    makePackage(true);
    if (::geteuid() == 0) {
        return; // the superuser may write any file
    }
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ProtectedModelOPCEditor readOnly(text(file), helper);
    EXPECT_EQ(raisedBy([&] { readOnly.replaceExtraInformation(newExtraParts().get(), newExtraRelationships().get()); })
                  .id,
              "Vantric:protectedModel:noWritePermissions");
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(vntest::readFile(file) == original) << "the package changed";
}

TEST_F(ProtectedModelOPCEditorTest, AFileThatIsNoPackageIsADetailedCorruptedFileAndStaysAsItWas)
{
    vntest::writeFile(file, "not a package at all");
    const auto editor = editorWithBrowser();
    const pkgtest::Raised r =
        raisedBy([&] { editor->replaceExtraInformation(newExtraParts().get(), newExtraRelationships().get()); });
    EXPECT_EQ(r.id, "Vantric:protectedModel:protectedModelChangedOrCorruptedDetailed");
    ASSERT_FALSE(r.textArguments.empty());
    EXPECT_EQ(r.textArguments.front(), text(file).ustring());
    EXPECT_EQ(vntest::readFile(file), "not a package at all");
    expectOnlyThePackageInItsFolder();
}

TEST_F(ProtectedModelOPCEditorTest, OneEditorMakesSeveralEditsEachOpeningThePackageAnew)
{
    makePackage(true);
    ProtectedModelOPCEditor editor(text(file), helper);
    const auto parts = codeParts(dir.path() / "build/code.c");
    const auto relationships = codeRelationships();
    editor.addRelationshipsAndParts(parts.get(), relationships.get());
    editor.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012"));
    // A failed edit in between drops only its own changes.
    EXPECT_EQ(raisedBy([&] { editor.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012")); }).id,
              kCorrupted);
    editor.deletePartsInRelationship(vnsvString(u"code"), vnsvString(u"2012"));
    const std::set<std::string> names = partNames();
    EXPECT_EQ(names.count("/code/code.c"), 0u);
    EXPECT_EQ(names.count("/simTarget/a.natx"), 0u);
    EXPECT_EQ(names.count("/info/extraInformation.dvf"), 1u);
    EXPECT_EQ(relationshipCount("currentFolderBrowser"), 1u);
}

TEST_F(ProtectedModelOPCEditorTest, ReplacingTheExtraInformationNeitherDropsNorReplacesTheModifyHash)
{
    // Without the modify password, and with another password that was never checked.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(), std::optional<std::string>("other")}) {
        SCOPED_TRACE(answer.value_or("no password"));
        fs::remove(file);
        makePackage(true);
        product.modifyPasswords.clear();
        if (answer) {
            product.modifyPasswords["child"] = *answer;
        }
        {
            const auto editor = editorWithBrowser();
            editor->replaceExtraInformation(newExtraParts().get(), newExtraRelationships().get());
        }
        ProtectedModelOPCEditor editor(text(file), helper);
        if (answer) {
            // The unchecked password did not become the modify password.
            EXPECT_EQ(
                raisedBy([&] { editor.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012")); }).id,
                kNoModify);
        }
        product.modifyPasswords["child"] = "modify";
        EXPECT_EQ(raisedBy([&] { editor.deletePartsInRelationship(vnsvString(u"simTarget"), vnsvString(u"2012")); }).id,
                  "");
        EXPECT_EQ(relationshipCount("simTarget"), 0u);
    }
}
