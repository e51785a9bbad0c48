// The protected-model writer: what it stores reads back through the reader (the interface, the
// release and the model version as core properties, the enciphered parts and their records, the
// mask and the browser part), the helper constructor leaves the mask, the browser part and the
// modify hash out, and a failed write leaves no package.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ModelMaskPart.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "tests/langblocks/mdlref/ModelMaskSupport.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace prottest;
using pkgtest::raisedBy;
using pkgtest::text;

namespace {

// Each test builds real source files in a temporary folder, describes them in the arrays the
// writer takes, writes a package with one of the two constructors, and checks the result through
// the reader, the package layer or the ZIP listing. The passwords, hashes, initialisation values
// and part names used across the members have to agree, so a change in one helper usually needs
// the same change in another.
class ProtectedModelOPCWriterTest : public ::testing::Test {
protected:
    ProtectedModelOPCWriterTest() : tmp(dir.path() / "tmp")
    {
        // The passwords are keyed by the model name alone for modify, and by the model name, a
        // slash and the relationship for a relationship. The word "simulate" returns as the cipher
        // key of the .enc file and as the hash in relationships(); the password match in the first
        // test needs the same word in all of them.
        product.modifyPasswords["child"] = "modify";
        product.relationshipPasswords["child/modelReferenceSimTarget"] = "simulate";
        record->inports.emplace_back(vnsvString(u"u1"), vnsvString(u"s1"), vnsvString(u"inherit"), vnsvString(u"u1"),
                                     vnsvString(u""), GraphicalInterface::Inport::NO_LATCH, false);
        // This value is expected back in two places: in the interface record itself and as the
        // revision in the core properties.
        record->modelVersion = vnsvString(u"1.7");
        const fs::path b = dir.path() / "build";
        vntest::writeFile(b / "child_msf.lnx", target);
        // The key and "iv-1" repeat what relationships() records for this part.
        vntest::writeFile(b / "child_msf.lnx.enc", keyedXor(target, "simulate", "iv-1"));
        writeExtraInformation(b / "extra.dvf", {{"modelName", textValue("child")},
                                                {"modes", textValue("Accelerator")},
                                                {"webview", logicalValue(false)},
                                                {"vnprjVersion", textValue("4.0")}});
    }

    std::shared_ptr<mdlref::ModelGraphicalInterface> graphicalInterface() const
    {
        return std::make_shared<mdlref::RecordGraphicalInterface>(vnsvString(u"child"), record);
    }

    // A row holds the plain source, its enciphered counterpart if there is one, the part name in
    // the package, the relationship and further attributes. Extra rows go after the two standard
    // ones, so a row that reuses a name written by the writer itself comes on top of an otherwise
    // good package.
    matrix::unique_dxarray_ptr parts(std::vector<ProtectedPart> more = {}) const
    {
        const fs::path b = dir.path() / "build";
        std::vector<ProtectedPart> rows{
            {b / "child_msf.lnx", b / "child_msf.lnx.enc", "/modelReferenceSimTarget/linuxx64/child_msf.lnx",
             "modelReferenceSimTarget", {{"platform", "linuxx64"}}},
            {b / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}};
        rows.insert(rows.end(), more.begin(), more.end());
        return protectedPartsArray(rows);
    }

    // The records refer to parts by name, so the first column has to repeat the part names given
    // in parts(). The extra rows a test passes to parts() get no record here.
    static matrix::unique_dxarray_ptr relationships()
    {
        return protectedRelationshipsArray({{"/modelReferenceSimTarget/linuxx64/child_msf.lnx", "2012",
                                             "modelReferenceSimTarget", fakeHash("simulate"), "iv-1"},
                                            {"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}});
    }

    // Builds the creator object from a one-element struct with two properties. The tests vary only
    // isModifyEncrypted, which decides whether a modify hash is stored.
    static matrix::unique_dxarray_ptr creator(bool modifyEncrypted)
    {
        const char* fields[] = {"Modes", "isModifyEncrypted"};
        dxArray* properties = dxCreateStructMatrix(1, 1, 2, fields);
        dxSetField(properties, 0, "Modes", dxCreateString("Accelerator"));
        dxSetField(properties, 0, "isModifyEncrypted", dxCreateLogicalScalar(modifyEncrypted));
        return matrix::unique_dxarray_ptr(
            dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Creator", properties));
    }

    // Written with the creator constructor.
    void write(const fs::path& file, std::shared_ptr<vnsModelMaskInterface> mask, bool modifyEncrypted = true,
               const dxArray* partArray = nullptr)
    {
        // The three arrays stay in locals because the writer receives plain pointers to them; they
        // have to live until createOPC() has returned.
        const auto p = parts();
        const auto r = relationships();
        const auto c = creator(modifyEncrypted);
        // A given partArray replaces the standard rows altogether, so a caller that wants them too
        // has to build its array with parts().
        mdlref::ProtectedModelOPCWriter writer(vnsvString(u"child"), text(file), partArray != nullptr ? partArray : p.get(),
                                               r.get(), graphicalInterface(), std::move(mask), c.get());
        writer.createOPC();
    }

    // Written with the helper constructor.
    void writeWithHelper(const fs::path& file)
    {
        const auto p = parts();
        const auto r = relationships();
        // The helper takes the place of both the mask and the creator object, so nothing in this
        // call supplies a mask or a modify setting.
        mdlref::ProtectedModelOPCWriter writer(vnsvString(u"child"), text(file), p.get(), r.get(),
                                               graphicalInterface(), helper);
        writer.createOPC();
    }

    // The entries of the ZIP file as the archiver lists them.
    static std::set<std::string> entries(const fs::path& file)
    {
        // The listing has one name per line without the leading slash of a part name:
        // /info/modelMask.xml appears as info/modelMask.xml. The set drops the order of the
        // entries, so two packages can be compared by content alone.
        int status = 0;
        std::istringstream listing(vntest::runCommand("unzip -Z1 '" + file.string() + "'", &status));
        // An EXPECT is used since a fatal assertion cannot stand in a function that returns a
        // value. It makes a failed unzip visible, which would otherwise look like a package with
        // few or no entries.
        EXPECT_EQ(status, 0);
        std::set<std::string> names;
        for (std::string line; std::getline(listing, line);) {
            names.insert(line);
        }
        return names;
    }

    // Reads the properties through the package layer, independently of the protected-model reader.
    // They are held in a local object so that the package can be closed before they are returned.
    static opc::props::CoreProperties coreProperties(const fs::path& file)
    {
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        const opc::props::CoreProperties properties =
            opc::props::CorePropertiesManager(package).getCoreProperties();
        package.close(true);
        return properties;
    }

    // The folder has to be declared before tmp, whose initialiser uses its path. Members are
    // destroyed in reverse order, so tmp also goes before the folder does.
    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    std::shared_ptr<mdlref::ProtectedModelOPCHelper> helper = std::make_shared<mdlref::ProtectedModelOPCHelper>();
    // graphicalInterface() passes on this same object, so the tests can compare what was read with
    // exactly what was handed to the writer.
    std::shared_ptr<vnsGraphicalInterface> record = std::make_shared<vnsGraphicalInterface>();
    // The content is 13 + 500 = 513 bytes long. The default initialiser runs before the
    // constructor body, which writes this string to disk.
    std::string target = "linux target " + std::string(500, 'L');
    // Answers "ert" whatever the arguments are, for as long as the fixture lives.
    interp::ScopedFunction targets{"getSupportedTargetsStr", [](int, dxArray** out, int, const dxArray* const*) {
                                       out[0] = dxCreateString("ert");
                                   }};
};

} // namespace

TEST_F(ProtectedModelOPCWriterTest, WhatTheWriterStoresReadsBack)
{
    const fs::path file = dir / "models/child.vnxp";
    fs::create_directories(file.parent_path());
    write(file, std::make_shared<vnsModelMaskInterface>(modelmasktest::newMaskObject()));

    const mdlref::ProtectedModelOPCReader reader(text(file));
    const std::shared_ptr<vnsGraphicalInterface> read = reader.getGraphicalInterface();
    // The dereferenced records are compared by value, as the reader returns an object of its own.
    EXPECT_TRUE(*read == *record);
    EXPECT_EQ(read->modelVersion.ustring(), u"1.7");
    EXPECT_EQ(reader.getVantricVersion(), vnsVantricVersions::getCurrentReleaseName());
    EXPECT_EQ(reader.getModelName().ustring(), u"child");
    EXPECT_TRUE(reader.isRelationshipEncrypted(vnsvString(u"modelReferenceSimTarget"), vnsvString(u"2012")));
    EXPECT_TRUE(reader.doPasswordsForRelationshipMatch(vnsvString(u"modelReferenceSimTarget"), vnsvString(u"2012")));
    // This holds because write() asks for modify encryption by default and the fake product has a
    // modify password for "child".
    EXPECT_TRUE(reader.doPasswordsMatchForModify());

    const opc::props::CoreProperties properties = coreProperties(file);
    EXPECT_EQ(properties.getTitle(), std::u16string(u"Vantric Protected Model"));
    EXPECT_EQ(properties.getContentType(), std::u16string(u"application/vnd.korbelt.vantric.protectedmodel"));
    // Version and revision are easily swapped: the version is the product release, while the
    // revision is the model's own version from the record.
    EXPECT_EQ(properties.getVersion(), vnsVantricVersions::getCurrentReleaseName().ustring());
    EXPECT_EQ(properties.getRevision(), std::u16string(u"1.7"));
    // Only the presence of the creation time is checked, since its value differs from run to run.
    EXPECT_TRUE(properties.getCreated().has_value());

    opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
    opc::model::Package package(physical);
    package.open(opc::interfaces::OPEN_READ);
    const auto masks = package.getRelationshipsByType(ModelMaskPartHelper::getModelMaskPartRelationship(true));
    // The count is a fatal assertion because the next line indexes the first element.
    ASSERT_EQ(masks.size(), 1U);
    EXPECT_EQ(masks[0].getTargetPartName().toString(), u"/info/modelMask.xml");
    EXPECT_EQ(package.getPart(ModelMaskPartHelper::getModelMaskPartName(true)).getContentType().toString(),
              u"application/vnd.korbelt.vantric.protected.modelMask+xml");
    const auto browsers = package.getRelationshipsByType(
        mdlref::getCurrentFolderBrowserPartRelationship(mdlref::getProtectedVnsvString()));
    ASSERT_EQ(browsers.size(), 1U);
    EXPECT_EQ(browsers[0].getTargetPartName().toString(), u"/info/currentFolderBrowser.xml");
    const auto interfaces = package.getRelationshipsByType(mdlref::getGraphicalInterfacePartRelationship());
    ASSERT_EQ(interfaces.size(), 1U);
    EXPECT_EQ(interfaces[0].getTargetPartName().toString(), u"/info/graphicalInterface.xml");
    package.close(true);
}

TEST_F(ProtectedModelOPCWriterTest, HelperConstructorWritesNoMaskNoBrowserPartAndNoModifyHash)
{
    const fs::path full = dir / "full/child.vnxp";
    const fs::path plain = dir / "plain/child.vnxp";
    fs::create_directories(full.parent_path());
    fs::create_directories(plain.parent_path());
    write(full, std::make_shared<vnsModelMaskInterface>(modelmasktest::newMaskObject()));
    writeWithHelper(plain);

    // The expected set is derived from the full package. Each erase has to return 1, which proves
    // that the creator constructor did write that entry; the comparison then shows that the helper
    // package lacks these two entries and differs in no other.
    std::set<std::string> expected = entries(full);
    ASSERT_EQ(expected.erase("info/modelMask.xml"), 1U);
    ASSERT_EQ(expected.erase("info/currentFolderBrowser.xml"), 1U);
    EXPECT_EQ(entries(plain), expected);

    // The modify setting was "false": no hash, although the password manager has a password.
    const mdlref::ProtectedModelOPCReader reader(text(plain));
    EXPECT_FALSE(reader.doPasswordsMatchForModify());
    EXPECT_TRUE(*reader.getGraphicalInterface() == *record);
    EXPECT_EQ(coreProperties(plain).getRevision(), std::u16string(u"1.7"));
}

// Both writes go to the same path and differ only in the setting. The password is available each
// time, so the first result can come only from the setting, and the second shows that a new write
// replaces the old package.
TEST_F(ProtectedModelOPCWriterTest, TheCreatorsModifySettingDecidesTheModifyHash)
{
    const fs::path file = dir / "child.vnxp";
    write(file, nullptr, false);
    EXPECT_FALSE(mdlref::ProtectedModelOPCReader(text(file)).doPasswordsMatchForModify());
    write(file, nullptr, true);
    EXPECT_TRUE(mdlref::ProtectedModelOPCReader(text(file)).doPasswordsMatchForModify());
}

TEST_F(ProtectedModelOPCWriterTest, AMaskWithoutObjectAddsNoPart)
{
    const fs::path file = dir / "child.vnxp";
    // The two ways of having no mask are a null pointer and a mask that holds no object; both have
    // to give the same package.
    for (const auto& mask : {std::shared_ptr<vnsModelMaskInterface>(), std::make_shared<vnsModelMaskInterface>()}) {
        write(file, mask);
        const std::set<std::string> names = entries(file);
        EXPECT_EQ(names.count("info/modelMask.xml"), 0U);
        EXPECT_EQ(names.count("info/currentFolderBrowser.xml"), 1U);
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        // The relationship is checked besides the entry, because one without its part would point
        // at nothing.
        EXPECT_TRUE(package.getRelationshipsByType(ModelMaskPartHelper::getModelMaskPartRelationship(true)).empty());
        package.close(true);
    }
}

TEST_F(ProtectedModelOPCWriterTest, FailedWritesLeaveNoPackage)
{
    // A good package is written first, so that the failing writes can also be aimed at an existing
    // file, which has to survive byte for byte.
    const fs::path earlier = dir / "earlier.vnxp";
    write(earlier, nullptr);
    const std::string earlierBytes = vntest::readFile(earlier);
    const fs::path b = dir.path() / "build";
    struct Case {
        const char* what;
        matrix::unique_dxarray_ptr parts;
        const char* expected;
    };
    // The cases are pushed one at a time because each owns its array through a move-only pointer,
    // which an initialiser list could not copy out.
    std::vector<Case> cases;
    // missing.lnx is never created, so this case fails on reading a source and has its own
    // message, unlike the two name collisions below.
    cases.push_back({"an unreadable source",
                     parts({{b / "missing.lnx", {}, "/modelReferenceSimTarget/x.lnx", "x", {}}}),
                     "Vantric:protectedModel:CouldNotReadFile"});
    cases.push_back({"a part over the interface part",
                     parts({{b / "extra.dvf", {}, "/info/graphicalInterface.xml", "graphicalInterface", {}}}),
                     "Vantric:protectedModel:cannotWriteProtectedModel"});
    cases.push_back({"a part over the browser part",
                     parts({{b / "extra.dvf", {}, "/info/currentFolderBrowser.xml", "x", {}}}),
                     "Vantric:protectedModel:cannotWriteProtectedModel"});
    for (const Case& c : cases) {
        // Every case runs against a path that does not exist and against the earlier package:
        // three cases by two files make six failing writes.
        for (const fs::path& file : {dir / "new.vnxp", earlier}) {
            const pkgtest::Raised raised = raisedBy([&] { write(file, nullptr, true, c.parts.get()); });
            EXPECT_EQ(raised.id, c.expected) << c.what;
            // Only this message is checked for its argument, the path of the package.
            if (raised.id == "Vantric:protectedModel:cannotWriteProtectedModel") {
                EXPECT_EQ(raised.textArguments, std::vector<std::u16string>{text(file).ustring()}) << c.what;
            }
        }
        EXPECT_FALSE(fs::exists(dir / "new.vnxp")) << c.what;
        EXPECT_EQ(vntest::readFile(earlier), earlierBytes) << c.what;
        EXPECT_TRUE(cachetest::temporaryFilesIn(dir.path()).empty()) << c.what;
    }
    // A failure while the container itself is written.
    opc::zippackage::testing::failNextCommit();
    EXPECT_EQ(raisedBy([&] { write(dir / "new.vnxp", nullptr); }).id,
              "Vantric:protectedModel:cannotWriteProtectedModel");
    EXPECT_FALSE(fs::exists(dir / "new.vnxp"));
    EXPECT_TRUE(cachetest::temporaryFilesIn(dir.path()).empty());
}

TEST_F(ProtectedModelOPCWriterTest, AReadOnlyFolderGivesThePermissionMessage)
{
    // The folders and the three source files are opened to other users first. Otherwise the write
    // could already fail on reading its sources, with a different message from the one tested
    // here.
    cachetest::openToOthers(dir.path());
    cachetest::openToOthers(dir.path() / "build");
    fs::permissions(dir.path() / "build/extra.dvf", fs::perms::others_read, fs::perm_options::add);
    fs::permissions(dir.path() / "build/child_msf.lnx", fs::perms::others_read, fs::perm_options::add);
    fs::permissions(dir.path() / "build/child_msf.lnx.enc", fs::perms::others_read, fs::perm_options::add);
    fs::create_directories(dir / "locked");
    // Everyone may list and enter the folder but nobody may write to it, the owner included (mode
    // 0555).
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path file = dir / "locked/child.vnxp";
    // The message and its argument are combined into one result inside the call, and the
    // expectation is made outside it.
    const bool refused = cachetest::runUnprivileged([&] {
        const pkgtest::Raised raised = raisedBy([&] { write(file, nullptr); });
        return raised.id == "Vantric:protectedModel:cannotWriteProtectedModelPermissionDenied" &&
               raised.textArguments == std::vector<std::u16string>{text(file).ustring()};
    });
    EXPECT_TRUE(refused);
    // An empty folder shows that no partial package or temporary file stayed beside the target
    // either.
    EXPECT_TRUE(fs::is_empty(dir / "locked"));
    // The owner's rights are restored before the fixture goes, so that clean-up does not meet a
    // write-protected folder.
    fs::permissions(dir / "locked", fs::perms::owner_all);
}
