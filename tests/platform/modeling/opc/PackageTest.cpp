/*
 * Writes, edits and reopens packages on disk, and checks both the file and what the reader makes
 * of it. A test puts a Package on top of a ZipPhysicalPackage, opens it in a read, write or edit
 * mode, and ends with close, whose false argument keeps the changes and true discards them.
 * writeSample makes the file that most package tests start from. Other tests cover core
 * properties, temporary files and refused permissions.
 */
#include "platform/modeling/opc/CorePropertiesManager.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/StreamHelper.hpp"
#include "platform/modeling/opc/TempfileGuard.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <string>

using namespace opc;
using namespace opc::model;

namespace {

std::u16string u16(const std::filesystem::path& p)
{
    return fl::i18n::to_ustring(p.string());
}

// Copies the whole part into memory, so it suits the small parts used here.
std::string readPart(const Part& part)
{
    const auto in = part.getInputStream();
    std::ostringstream out;
    StreamHelper::copyStreamToStream(*in, out);
    return out.str();
}

void addPart(Package& package, const char16_t* name, const char16_t* type, const std::string& bytes,
             interfaces::CompressionType compression = interfaces::COMPRESSION_NORMAL)
{
    // The part belongs to the package; the bytes written to its stream reach the file when the
    // package is closed with false.
    Part& part = package.createPart(PartName(name), ContentType(type), StandardPartInfo(compression, 0));
    part.getOutputStream() << bytes;
}

// Shared by the sample's relationships, so that a lookup by type finds both.
const std::u16string relType = u"http://schemas.example.org/relationships/data";

// A package with two parts and a relationship to each.
void writeSample(const std::filesystem::path& file)
{
    // Declared before the package that uses it, so it is destroyed after it.
    zippackage::ZipPhysicalPackage physical(u16(file), true);
    Package package(physical);
    package.open(interfaces::OPEN_WRITE);
    addPart(package, u"/data/one.bin", u"application/octet-stream", "first part");
    // Left uncompressed and given a type parameter, so the tests can see both come through the
    // file.
    addPart(package, u"/data/two.xml", u"application/xml;release=2016.1", "<a/>", interfaces::COMPRESSION_NONE);
    package.createRelationship(relType, URI(u"/data/one.bin"), u"");
    package.createRelationship(relType, URI(u"data/two.xml"), u"");
    package.close(false);
}

} // namespace

TEST(OpcPackage, WritesAConformingLayoutThatReadsBack)
{
    vntest::TempFolder dir;
    const auto file = dir / "sample.zip";
    writeSample(file);

    // unzip reads the archive independently of the code under test; it and xmllint must be
    // installed.
    const std::string listing = vntest::runCommand("unzip -Z1 '" + file.string() + "'");
    // The line break in the searched text ties the match to the end of an entry name.
    EXPECT_NE(listing.find("[Content_Types].xml\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("_rels/.rels\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("data/one.bin\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("data/two.xml\n"), std::string::npos) << listing;
    // Starts at -1 so that a status that was never set cannot pass for success.
    int status = -1;
    // unzip takes square brackets as a pattern, so they are escaped to mean themselves; the single
    // quotes keep the backslashes from the shell.
    vntest::runCommand("unzip -p '" + file.string() + "' '\\[Content_Types\\].xml' | xmllint --noout - 2>&1", &status);
    EXPECT_EQ(status, 0);
    vntest::runCommand("unzip -p '" + file.string() + "' _rels/.rels | xmllint --noout - 2>&1", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(vntest::runCommand("unzip -p '" + file.string() + "' data/one.bin"), "first part");
    // Stored parts are stored, the others deflated.
    const std::string verbose = vntest::runCommand("unzip -v '" + file.string() + "'");
    EXPECT_NE(verbose.find("Stored"), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("Defl"), std::string::npos) << verbose;

    zippackage::ZipPhysicalPackage physical(u16(file), true);
    Package package(physical);
    package.open(interfaces::OPEN_READ);
    // The content-type map and the relationships entry are in the zip listing but do not count as
    // parts.
    EXPECT_EQ(package.getPartNames(), (std::vector<PartName>{PartName(u"/data/one.bin"), PartName(u"/data/two.xml")}));
    EXPECT_EQ(readPart(package.getPart(PartName(u"/data/one.bin"))), "first part");
    // Written as /data/two.xml and found under another case, since part names ignore it.
    const Part& two = package.getPart(PartName(u"/DATA/Two.xml"));
    EXPECT_EQ(two.getContentType().getParameterValue(u"release"), u"2016.1");
    EXPECT_EQ(readPart(two), "<a/>");
    const std::vector<Relationship> rels = package.getRelationshipsByType(relType);
    ASSERT_EQ(rels.size(), 2u);
    // writeSample passed empty ids; the package numbered the relationships in the order they were
    // made.
    EXPECT_EQ(rels[0].getId(), u"rId1");
    EXPECT_EQ(rels[1].getId(), u"rId2");
    // The target was given as data/two.xml, without a slash, and resolves from the root.
    EXPECT_EQ(rels[1].getTargetPartName(), PartName(u"/data/two.xml"));
    // A package opened for reading takes no new parts.
    EXPECT_THROW(package.createPart(PartName(u"/x.bin"), ContentType(u"a/b"), StandardPartInfo({}, 0)), opc::Exception);
    EXPECT_THROW(package.getPart(PartName(u"/absent.bin")), opc::Exception);
    package.close(false);
}

TEST(OpcPackage, EditKeepsUntouchedPartsAndAppliesChanges)
{
    vntest::TempFolder dir;
    const auto file = dir / "sample.zip";
    writeSample(file);
    {
        zippackage::ZipPhysicalPackage physical(u16(file), true);
        Package package(physical);
        package.open(interfaces::OPEN_EDIT);
        // A part that came from the file cannot be written in place; new content needs a delete
        // and a fresh createPart, as done for two.xml below.
        EXPECT_THROW(package.getPart(PartName(u"/data/one.bin")).getOutputStream(), opc::Exception);
        // Held by value, because its target is still needed after the relationship has been
        // deleted. It is rId1, which points at one.bin.
        const Relationship first = package.getRelationshipsByType(relType).front();
        package.deleteRelationship(first.getId());
        package.deletePart(first.getTargetPartName());
        addPart(package, u"/data/three.bin", u"application/octet-stream", "third");
        // A part deleted and made again in one edit.
        package.deletePart(PartName(u"/data/two.xml"));
        addPart(package, u"/data/two.xml", u"application/xml", "<b/>");
        // The deletion above freed rId1, so it is given out again, while rId2 is still in use by
        // the relationship to two.xml.
        EXPECT_EQ(package.createRelationship(relType, URI(u"/data/three.bin"), u"").getId(), u"rId1");
        // An id asked for by name must be free; rId2 is taken, and the call fails instead of
        // picking another.
        EXPECT_THROW(package.createRelationship(relType, URI(u"/data/three.bin"), u"rId2"), opc::Exception);
        package.close(false);
    }
    zippackage::ZipPhysicalPackage physical(u16(file), true);
    Package package(physical);
    package.open(interfaces::OPEN_READ);
    EXPECT_EQ(package.getPartNames(),
              (std::vector<PartName>{PartName(u"/data/three.bin"), PartName(u"/data/two.xml")}));
    EXPECT_EQ(readPart(package.getPart(PartName(u"/data/two.xml"))), "<b/>");
    EXPECT_EQ(readPart(package.getPart(PartName(u"/data/three.bin"))), "third");
    ASSERT_EQ(package.getRelationships().size(), 2u);
    // The order is that of creation, not of the ids: rId2 came from the file, and the new rId1 was
    // added after it. Deleting and remaking two.xml did not remove its relationship.
    EXPECT_EQ(package.getRelationships()[0].getId(), u"rId2");
    EXPECT_EQ(package.getRelationships()[1].getId(), u"rId1");
}

TEST(OpcPackage, NothingReachesTheFileUnlessCloseSucceeds)
{
    vntest::TempFolder dir;
    const auto file = dir / "sample.zip";
    writeSample(file);
    const std::string before = vntest::readFile(file);
    // Starts to replace the sample with a package of one other part and leaves the ending to the
    // callback. If the callback does not close the package, it is destroyed while still open.
    const auto rewrite = [&](const std::function<void(Package&)>& end) {
        zippackage::ZipPhysicalPackage physical(u16(file), true);
        Package package(physical);
        package.open(interfaces::OPEN_WRITE);
        addPart(package, u"/other.bin", u"application/octet-stream", "other");
        end(package);
    };
    rewrite([](Package&) {});                                  // never closed
    rewrite([](Package& p) { p.close(true); });                // discarded
    rewrite([](Package& p) {                                   // the write fails
        // Has to be set before close, which is where the commit happens.
        zippackage::testing::failNextCommit();
        EXPECT_THROW(p.close(false), opc::Exception);
        // A failed close still ends the session; the package is not left open for another try.
        EXPECT_FALSE(p.isOpen());
    });
    EXPECT_EQ(vntest::readFile(file), before);
    // No temporary file may remain beside the sample after any of the three endings.
    EXPECT_EQ(dir.listing(), (std::set<std::string>{"sample.zip"}));

    // Opening for reading and closing rewrites nothing either.
    const auto stamp = std::filesystem::last_write_time(file);
    {
        zippackage::ZipPhysicalPackage physical(u16(file), true);
        Package package(physical);
        package.open(interfaces::OPEN_EDIT);
        package.close(false);
    }
    // Equal bytes alone would not reveal a rewrite with the same content; the time stamp does.
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
    EXPECT_EQ(vntest::readFile(file), before);
}

TEST(OpcPackage, CorePropertiesRoundTrip)
{
    vntest::TempFolder dir;
    const auto file = dir / "props.zip";
    props::CoreProperties written(u"application/vnd.korbelt.vantric.vantriccache", u"Vantric Cache", u"2025.1");
    written.setCreated(props::CoreProperties::getCurrentTime());
    written.setVersion(u"2025.1");
    {
        zippackage::ZipPhysicalPackage physical(u16(file), true);
        Package package(physical);
        package.open(interfaces::OPEN_WRITE);
        props::CorePropertiesManager manager(package);
        // Set twice on purpose: the second call must replace the first, and the single
        // relationship checked below shows that no second one was added.
        manager.setCoreProperties(props::CoreProperties(u"x/y", u"replaced", u"me"));
        manager.setCoreProperties(written);
        package.close(false);
    }
    int status = -1;
    vntest::runCommand("unzip -p '" + file.string() + "' docProps/core.xml | xmllint --noout - 2>&1", &status);
    EXPECT_EQ(status, 0);
    zippackage::ZipPhysicalPackage physical(u16(file), true);
    Package package(physical);
    package.open(interfaces::OPEN_READ);
    EXPECT_EQ(package.getRelationshipsByType(props::CorePropertiesManager::relationshipType()).size(), 1u);
    // Read by a new manager from the reopened file, so nothing can come from the objects that
    // wrote it.
    const props::CoreProperties read = props::CorePropertiesManager(package).getCoreProperties();
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.getCreated()->size(), 20u); // 2016-03-01T12:00:00Z
    // The revision was not set, and it comes back as absent, not as an empty text.
    EXPECT_FALSE(read.getRevision().has_value());
}

TEST(OpcTempfileGuard, MakesAFreshFileAndRemovesIt)
{
    vntest::TempFolder dir;
    std::u16string name;
    {
        // Both guards get the same folder, an empty prefix and the same extension, and live at
        // once, so they have to find different names themselves.
        util::TempfileGuard first(u16(dir.path()), u"", u".dvf");
        util::TempfileGuard second(u16(dir.path()), u"", u".dvf");
        // Copied out so that the file can be looked for after its guard is gone.
        name = first.getFileName();
        EXPECT_NE(name, second.getFileName());
        EXPECT_TRUE(std::filesystem::is_regular_file(fl::i18n::to_string(name)));
        EXPECT_EQ(std::filesystem::path(fl::i18n::to_string(name)).extension(), ".dvf");
    }
    EXPECT_FALSE(std::filesystem::exists(fl::i18n::to_string(name)));
    // The folder must exist already; the guard throws and does not create it.
    EXPECT_THROW(util::TempfileGuard(u16(dir / "missing"), u"", u""), opc::Exception);
}

TEST(OpcPackage, RefusedPermissionIsItsOwnError)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the super-user";
    }
    vntest::TempFolder dir;
    writeSample(dir / "sample.zip");
    std::filesystem::create_directories(dir / "locked");
    // Without write permission, the folder can be listed and entered, but no file can be made in
    // it.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        zippackage::ZipPhysicalPackage physical(u16(dir / "locked/new.zip"), true);
        Package package(physical);
        package.open(interfaces::OPEN_WRITE);
        addPart(package, u"/a.bin", u"application/octet-stream", "a");
        // Opening for writing and adding a part succeed; the refusal comes at close, when the file
        // has to be made.
        EXPECT_THROW(package.close(false), model::PackagePermissionDenied);
    }
    // Permissions are given back so that the temporary folder can be cleared away.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    std::filesystem::permissions(dir / "sample.zip", std::filesystem::perms::none);
    zippackage::ZipPhysicalPackage physical(u16(dir / "sample.zip"), true);
    Package package(physical);
    // Here the file itself cannot be read, so the refusal already comes from open.
    EXPECT_THROW(package.open(interfaces::OPEN_READ), model::PackagePermissionDenied);
    std::filesystem::permissions(dir / "sample.zip", std::filesystem::perms::owner_all);
}
