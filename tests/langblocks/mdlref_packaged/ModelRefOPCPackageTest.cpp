/*
 * Writes real packages to a temporary folder and checks what lands in them and what comes out
 * again. Adding a part records its salted checksum, closing the package stores the checksums in
 * one signatures part, and extraction compares against them unless a feature turns the check off.
 * The fixture supplies source files, a sample package and an extraction helper. Several results
 * are inspected with unzip and a separate checksum calculation instead of the package's own
 * reader. Salt, feature values and recorded notifications are process-wide, so they are put back
 * after use.
 */
#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/PackagedModelExceptionThrower.hpp"
#include "langblocks/mdlref_packaged/PackagedModelOPCPartDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelOPCRelationshipDefinition.hpp"
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsVantricVersions.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/modeling/opc/Sha512.hpp"
#include "platform/modeling/opc/XMLHelper.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace mdlref;
using pkgtest::raisedBy;
using pkgtest::text;
namespace fs = std::filesystem;

namespace {

std::u16string u16(const fs::path& p)
{
    return fl::i18n::to_ustring(p.string());
}

// The checksum the signatures part must hold: Base64(SHA-512(SHA-512(bytes) + salt)).
std::u16string expectedChecksum(const std::string& bytes, const std::vector<std::uint8_t>& salt)
{
    // Recomputes the checksum without getHashForFile. The first digest is 64 raw bytes; with the
    // 20-byte default salt behind it, the second round hashes 84 bytes.
    const crypto::Sha512::Digest d1 = crypto::Sha512::of(bytes);
    // The length is passed explicitly because a digest may contain zero bytes, at which a plain C
    // string would end.
    std::string input(reinterpret_cast<const char*>(d1.data()), d1.size());
    input.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    const crypto::Sha512::Digest d2 = crypto::Sha512::of(input);
    return fl::i18n::to_ustring(crypto::toBase64(d2.data(), d2.size()));
}

// (part, md5) of every signature element of the package's signatures part.
std::vector<std::pair<std::u16string, std::u16string>> signatures(const fs::path& package)
{
    // The entry is read with unzip, so a mistake made alike by the package's writer and reader
    // does not stay hidden.
    const std::string xml = vntest::runCommand("unzip -p '" + package.string() + "' info/partSignatures.xml");
    const auto document = opc::xml::XMLHelper::parse(xml, "signatures");
    EXPECT_EQ(opc::xml::XMLHelper::getNamespace(*document->getDocumentElement()),
              getSchemaBaseURI().ustring() + u"vantric/2012/partSignatures");
    std::vector<std::pair<std::u16string, std::u16string>> found;
    for (const xercesc::DOMElement* e :
         opc::xml::XMLHelper::getElementsByTagName(*document->getDocumentElement(), u"signature")) {
        // The attribute is called md5 but holds the Base64 text of a salted SHA-512 checksum. The
        // vector keeps document order and repeated entries, which the tests rely on when they
        // index into it.
        found.emplace_back(opc::xml::XMLHelper::getAttribute(*e, u"part"), opc::xml::XMLHelper::getAttribute(*e, u"md5"));
    }
    return found;
}

std::size_t count(const std::string& haystack, const std::string& needle)
{
    std::size_t n = 0;
    // Moving on by one character counts overlapping matches too: "aa" is found twice in "aaa".
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

// Answers a fixed checksum for every file, so that stored checksums are wrong.
class WrongChecksums final : public ModelRefOPCHelper {
public:
    // Used as the helper while writing, this puts AAAA into the signatures part. Real checksums
    // are 88 characters long, so a later check with the ordinary helper cannot match it.
    vnsvString getSaltedHashForFile(const vnsvString&) const override { return u"AAAA"; }
};

class ModelRefOPCPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vntest::writeFile(dir / "src/one.bin", "first part");
        vntest::writeFile(dir / "src/two.bin", "second part, a little longer");
        vntest::writeFile(dir / "src/empty.bin", "");
        // Notifications are held in static state, so any left by an earlier test would upset the
        // exact count in ExtractionReusesUpToDateFilesOnly.
        vnsFileNameUtils::clearRecordedNotifications();
    }
    void TearDown() override { vnsFileNameUtils::clearRecordedNotifications(); }

    // A package of two parts of relationship "simTarget" (2016) and one of "buildInfo".
    fs::path writeSample(const ModelRefOPCHelper& with)
    {
        const fs::path file = dir / "sample.vnxc";
        // The rows are not in name order, so the sorted order seen later in the signatures and
        // notifications cannot come from the order of adding.
        const auto parts = pkgtest::partsArray({
            {(dir / "src/two.bin").string(), "/simTarget/sub/two.bin", "", "simTarget", {}},
            {(dir / "src/one.bin").string(), "/simTarget/one.bin", "", "simTarget", {}},
            {(dir / "src/empty.bin").string(), "/buildInfo/empty.bin", "", "buildInfo", {}},
        });
        // Extraction finds parts by relationship, so a part without a row here would not be
        // written out. The buildInfo part has its own relationship and stays behind when simTarget
        // is extracted.
        const auto relationships = pkgtest::relationshipsArray({
            {"/simTarget/one.bin", "2016", "simTarget"},
            {"/simTarget/sub/two.bin", "2016", "simTarget"},
            {"/buildInfo/empty.bin", "2016", "buildInfo"},
        });
        pkgtest::writePackage(file, parts.get(), relationships.get(), with);
        return file;
    }
    fs::path writeSample() { return writeSample(helper); }

    // Opens the package anew on each call, so nothing the package object held in memory carries
    // over to the next extraction. Checksums are compared with the ordinary helper, whichever
    // helper wrote the package.
    void extract(const fs::path& package, const fs::path& to, const char16_t* relationship = u"simTarget")
    {
        pkgtest::OpenPackage p(package, opc::interfaces::OPEN_READ, helper);
        p.package.writePartsInRelationshipToDir(text(to), relationship, u"2016", pkgtest::readerPath);
        p.package.close();
    }

    vntest::TempFolder dir;
    const ModelRefOPCHelper helper{};
};

} // namespace

TEST_F(ModelRefOPCPackageTest, SignaturesPartOfANewPackage)
{
    const fs::path file = writeSample();
    // The option -Z1 prints bare entry names, one to a line. The count below must be exactly one
    // because a ZIP archive can hold several entries of the same name.
    const std::string listing = vntest::runCommand("unzip -Z1 '" + file.string() + "'");
    for (const char* entry : {"[Content_Types].xml", "_rels/.rels", "simTarget/one.bin", "simTarget/sub/two.bin",
                              "buildInfo/empty.bin", "info/partSignatures.xml"}) {
        EXPECT_EQ(count(listing, std::string(entry) + "\n"), 1u) << entry << "\n" << listing;
    }
    const std::string head = vntest::runCommand("unzip -p '" + file.string() + "' info/partSignatures.xml");
    EXPECT_EQ(head.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><signatures ", 0), 0u) << head;
    // The empty xmlns takes the element out of the namespace declared on the root, so a reader has
    // to look for signature without a namespace.
    EXPECT_NE(head.find("<signature xmlns=\"\" part=\"/buildInfo/empty.bin\" md5=\""), std::string::npos) << head;

    const auto found = signatures(file);
    const std::vector<std::uint8_t> salt = getDefaultPartChecksumSalt();
    // Three parts were added and three entries result: the signatures part does not list itself.
    ASSERT_EQ(found.size(), 3u);
    // Entries are sorted by part name, so /buildInfo/empty.bin comes ahead of both simTarget
    // parts. A part with no bytes still has a checksum.
    EXPECT_EQ(found[0], std::pair(std::u16string(u"/buildInfo/empty.bin"), expectedChecksum("", salt)));
    EXPECT_EQ(found[1], std::pair(std::u16string(u"/simTarget/one.bin"), expectedChecksum("first part", salt)));
    EXPECT_EQ(found[2].first, u"/simTarget/sub/two.bin");
    for (const auto& [part, md5] : found) {
        // Base64 turns 64 bytes into 22 groups of four characters, which makes 88. The first 21
        // groups take 63 bytes, and the one byte left over gives a last group that ends in two
        // equals signs.
        EXPECT_EQ(md5.size(), 88u);
        EXPECT_EQ(md5.substr(86), u"==");
    }

    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    const auto rels = p.package.getRelationshipsByType(getSignaturePartRelationship(u"vantriccache"));
    ASSERT_EQ(rels.size(), 1u);
    EXPECT_EQ(rels[0].getTargetPartName(), getSignaturePartName());
    EXPECT_EQ(p.package.getPart(getSignaturePartName()).getContentType(), getSignaturePartContentType(u"vantriccache"));
    EXPECT_EQ(p.package.getStoredChecksumForPart(p.package.getPart(opc::model::PartName(u"/simTarget/one.bin"))),
              vnsvString(expectedChecksum("first part", salt)));
    // The signatures part is deflated at the highest level whatever the package's compression.
    const std::string verbose = vntest::runCommand("unzip -v '" + file.string() + "' info/partSignatures.xml");
    // In the listing of unzip, Defl:X stands for maximum compression and Defl:N for the normal
    // level.
    EXPECT_NE(verbose.find("Defl:X"), std::string::npos) << verbose;
}

TEST_F(ModelRefOPCPackageTest, ChecksumsAndTheSaltSetting)
{
    const vnsvString empty = text(dir / "src/empty.bin");
    // As long as the default salt, so a different result is due to the salt's value and not to its
    // length.
    const std::vector<std::uint8_t> other(20, 0x11);
    EXPECT_EQ(getHashForFile(empty, getDefaultPartChecksumSalt()),
              vnsvString(expectedChecksum("", getDefaultPartChecksumSalt())));
    EXPECT_NE(getHashForFile(empty, other), getHashForFile(empty, getDefaultPartChecksumSalt()));
    const crypto::Sha512::Digest plain = crypto::Sha512::of("");
    // Without a salt there is one round of hashing, not two with an empty salt: the result is the
    // Base64 text of SHA-512(bytes).
    EXPECT_EQ(getHashForFile(empty), vnsvString(fl::i18n::to_ustring(crypto::toBase64(plain.data(), plain.size()))));

    // Holds as long as no earlier test in the process left a different salt in force.
    EXPECT_EQ(getPartChecksumSalt(), getDefaultPartChecksumSalt());
    EXPECT_EQ(getDefaultPartChecksumSalt().size(), 20u);
    // The setting reaches a const helper that already exists, because the helper looks up the salt
    // when it is asked for a hash.
    setPartChecksumSalt(other);
    EXPECT_EQ(helper.getSaltedHashForFile(empty), vnsvString(expectedChecksum("", other)));
    // Other tests compare with getDefaultPartChecksumSalt and would fail if the changed salt
    // stayed. The check in between is an EXPECT, which lets the test run on to this line even when
    // it fails.
    setPartChecksumSalt(getDefaultPartChecksumSalt());
    EXPECT_EQ(helper.getSaltedHashForFile(empty), vnsvString(expectedChecksum("", getDefaultPartChecksumSalt())));

    const pkgtest::Raised raised = raisedBy([&] { getHashForFile(text(dir / "absent.bin"), other); });
    EXPECT_EQ(raised.id, "Vantric:protectedModel:CouldNotReadFile");
    EXPECT_EQ(raised.textArguments, (std::vector<std::u16string>{u16(dir / "absent.bin")}));
}

TEST_F(ModelRefOPCPackageTest, ExtractionReusesUpToDateFilesOnly)
{
    const fs::path file = writeSample();
    const fs::path out = dir / "out";
    extract(file, out);
    EXPECT_EQ(vntest::readFile(out / "one.bin"), "first part");
    EXPECT_EQ(vntest::readFile(out / "sub/two.bin"), "second part, a little longer");
    const auto notified = vnsFileNameUtils::recordedNotifications();
    ASSERT_EQ(notified.size(), 1u); // once, with every path
    // Calling fs::canonical needs an existing path, so it is applied after the extraction. The
    // reported paths have symbolic links resolved and follow the order of the part names.
    EXPECT_EQ(notified[0], (std::vector<std::u16string>{u16(fs::canonical(out) / "one.bin"),
                                                        u16(fs::canonical(out) / "sub/two.bin")}));

    // A matching file stays as it is; a changed one is replaced.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // The old time marks the file: writing it again, even with the same bytes, would give it the
    // current time.
    fs::last_write_time(out / "one.bin", old);
    vntest::writeFile(out / "sub/two.bin", "tampered");
    extract(file, out);
    EXPECT_EQ(fs::last_write_time(out / "one.bin"), old);
    EXPECT_EQ(vntest::readFile(out / "sub/two.bin"), "second part, a little longer");
    // The option -A also shows names that start with a dot, so a temporary file left in either
    // folder would appear. The name sub is printed twice, as an entry of out and as a heading.
    EXPECT_EQ(vntest::runCommand("ls -A '" + out.string() + "' '" + (out / "sub").string() + "'"),
              out.string() + ":\none.bin\nsub\n\n" + (out / "sub").string() + ":\ntwo.bin\n");
}

TEST_F(ModelRefOPCPackageTest, PartsWithoutAChecksum)
{
    const fs::path file = dir / "nochecksum.vnxc";
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_WRITE, helper);
        // Creating the part directly stores its bytes without recording a checksum, unlike
        // addPart. The relationship added below is still needed for extraction to find it.
        opc::model::Part& part = p.package.createPart(opc::model::PartName(u"/simTarget/plain.bin"),
                                                      opc::model::ContentType(u"application/octet-stream"));
        part.getOutputStream() << "no checksum";
        p.package.createInternalRelationship(getRelationshipType(u"simTarget", u"2016", u"vantriccache").ustring(),
                                             opc::model::URI(u"/simTarget/plain.bin"));
        // This part does get a checksum, so the package has a signatures part and what it lacks is
        // the single entry for plain.bin.
        p.package.addPart(std::unique_ptr<ModelRefOPCPartDefinition>(
            new PackagedModelOPCPartDefinition(text(dir / "src/one.bin"), u"/other.bin", u"x", u"", {})));
        p.package.close();
    }
    // Nothing would tell a damaged part from a sound one: refused, onto a new path as over a file.
    const fs::path out = dir / "out";
    // The order matters: the pass without an earlier file expects the output folder not to exist,
    // and the second pass creates it.
    for (const bool earlierFile : {false, true}) {
        SCOPED_TRACE(earlierFile ? "over an earlier file" : "onto a new path");
        if (earlierFile) {
            vntest::writeFile(out / "plain.bin", "earlier");
        }
        const pkgtest::Raised raised = raisedBy([&] { extract(file, out); });
        EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
        EXPECT_EQ(raised.textArguments, (std::vector<std::u16string>{u16(file)}));
        if (earlierFile) {
            EXPECT_EQ(vntest::readFile(out / "plain.bin"), "earlier");
        } else {
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

TEST_F(ModelRefOPCPackageTest, CorruptedPartsAndTheTestingHook)
{
    EXPECT_EQ(VNFEAT_ProtectedModelPartChecksumChecks->name(), "ProtectedModelPartChecksumChecks");
    EXPECT_EQ(VNFEAT_ProtectedModelPartChecksumChecks->description(),
              "For testing purposes, disables the protected model part checksum checks");
    EXPECT_EQ(VNFEAT_ProtectedModelPartChecksumChecks->source(), "mdlref_packaged/ModelRefOPCPackage");
    EXPECT_EQ(VNFEAT_ProtectedModelPartChecksumChecks->component(), "Vantric Engine [Model Reference]");
    // A value of 1 leaves the checks on; the 0 set further down turns them off.
    EXPECT_EQ(VNFEAT_ProtectedModelPartChecksumChecks->defaultValue(), 1);
    EXPECT_TRUE(VNFEAT_ProtectedModelPartChecksumChecks->isTestingHook());

    // Stored checksums that no file matches.
    const WrongChecksums wrong;
    // Written with one helper and extracted with another: the package stores AAAA, while extract
    // compares with a checksum computed from the bytes.
    const fs::path file = writeSample(wrong);
    const fs::path out = dir / "out";
    const pkgtest::Raised raised = raisedBy([&] { extract(file, out); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
    EXPECT_EQ(raised.textArguments, (std::vector<std::u16string>{u16(file)}));
    EXPECT_FALSE(fs::exists(out)); // nothing half-extracted, no folder left

    // The counter belongs to the feature and not to this test, so the difference is compared and
    // not the total.
    const long uses = VNFEAT_ProtectedModelPartChecksumChecks->uses();
    {
        // The value applies inside this block alone, and the destructor brings back the earlier
        // one.
        vnfeature::ScopedValue off(*VNFEAT_ProtectedModelPartChecksumChecks, 0);
        extract(file, out);
    }
    EXPECT_EQ(VNFEAT_ProtectedModelPartChecksumChecks->uses(), uses + 2); // one read per extracted part
    EXPECT_EQ(vntest::readFile(out / "one.bin"), "first part");
}

TEST_F(ModelRefOPCPackageTest, EditingKeepsOldChecksumsAndOneSignaturesPart)
{
    const fs::path file = writeSample();
    vntest::writeFile(dir / "src/three.bin", "third");
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_EDIT, helper);
        p.package.addPart(std::unique_ptr<ModelRefOPCPartDefinition>(
            new PackagedModelOPCPartDefinition(text(dir / "src/three.bin"), u"/extra/three.bin", u"x", u"", {})));
        p.package.close();
    }
    const auto found = signatures(file);
    // Three old entries and a new one. By name, /extra/three.bin falls between
    // /buildInfo/empty.bin and /simTarget/one.bin, hence index 1, and one.bin moves on to index 2.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[1].first, u"/extra/three.bin");
    EXPECT_EQ(found[1].second, expectedChecksum("third", getDefaultPartChecksumSalt()));
    EXPECT_EQ(found[2].second, expectedChecksum("first part", getDefaultPartChecksumSalt()));
    const std::string listing = vntest::runCommand("unzip -Z1 '" + file.string() + "'");
    // Closing an edited package has to replace the old signatures entry; adding another would
    // leave two of the same name in the archive.
    EXPECT_EQ(count(listing, "info/partSignatures.xml"), 1u);
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    EXPECT_EQ(p.package.getRelationshipsByType(getSignaturePartRelationship(u"vantriccache")).size(), 1u);
}

TEST_F(ModelRefOPCPackageTest, DeletingEveryChecksummedPartKeepsThemDeleted)
{
    const fs::path file = writeSample();
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_EDIT, helper);
        for (const char* relationship : {"simTarget", "buildInfo"}) {
            const std::u16string type =
                getRelationshipType(fl::i18n::to_ustring(relationship), u"2016", u"vantriccache").ustring();
            for (const opc::model::Relationship& r : p.package.getRelationshipsByType(type)) {
                // Copied out before the relationship is deleted, so the part's name does not
                // depend on r afterwards.
                const opc::model::PartName target = r.getTargetPartName();
                // The relationship goes before its part, so there is no moment at which it points
                // at a part that is gone.
                p.package.deleteRelationship(r.getId(), fl::i18n::to_ustring(relationship), u"2016");
                p.package.deletePart(target);
            }
        }
        p.package.close();
    }
    EXPECT_TRUE(signatures(file).empty());
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    // The list is empty but its part remains. Skipping the write because nothing is left to sign
    // would leave the old entries in the file.
    EXPECT_EQ(p.package.getOPCPackagePtr()->getPartNames(), (std::vector<opc::model::PartName>{getSignaturePartName()}));
}

TEST_F(ModelRefOPCPackageTest, ReadingWritesNothing)
{
    const fs::path file = writeSample();
    const std::string before = vntest::readFile(file);
    // The time catches a rewrite with identical bytes, which comparing content alone would miss.
    const auto stamp = fs::last_write_time(file);
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
        // Loading the checksums fills the state that a signatures part is written from, and
        // closing in read mode must still not write one.
        p.package.cachePartChecksums();
        p.package.close();
    }
    EXPECT_EQ(vntest::readFile(file), before);
    EXPECT_EQ(fs::last_write_time(file), stamp);
}

// Damage to the package and trouble with the target file come out as Vantric errors. A mistake by
// the caller, such as an empty path function, passes through unchanged as std::bad_function_call.
TEST_F(ModelRefOPCPackageTest, ExtractionFailuresAreReported)
{
    const fs::path file = writeSample();
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    // No relationship of that name.
    pkgtest::Raised raised =
        raisedBy([&] { p.package.writePartsInRelationshipToDir(text(dir / "out"), u"absent", u"2016", pkgtest::readerPath); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
    EXPECT_EQ(raised.textArguments, (std::vector<std::u16string>{u16(file)}));
    // An empty path function.
    EXPECT_THROW(p.package.writePartsInRelationshipToDir(text(dir / "out"), u"simTarget", u"2016", {}),
                 std::bad_function_call);

    // A file that cannot be opened for writing.
    const opc::model::Part& one = p.package.getPart(opc::model::PartName(u"/simTarget/one.bin"));
    // Parent folders are not created by this call, so the open fails, and the message has to
    // contain the path. A folder in the place of the target file, tried next, gives the same error
    // id.
    raised = raisedBy([&] { p.package.extractPartToFileName(one, text(dir / "missing/folder/one.bin"), false); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorruptedDetailed");
    EXPECT_NE(raised.what.find("missing/folder/one.bin"), std::string::npos) << raised.what;
    raised = raisedBy([&] { p.package.extractPartToFileName(one, text(dir.path()), false); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorruptedDetailed");
    // Root is not held back by permission bits, so the locked folder would not stop it.
    if (::geteuid() != 0) {
        fs::create_directories(dir / "locked");
        // Read and execute let the process enter the folder, but without write permission no file
        // can be created in it.
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        raised = raisedBy([&] { p.package.extractPartToFileName(one, text(dir / "locked/one.bin"), false); });
        EXPECT_EQ(raised.id, "Vantric:cache:noWritePermissions");
        // Write access has to come back so that the temporary folder's contents can be removed
        // later.
        fs::permissions(dir / "locked", fs::perms::owner_all);
    }

    // Extracting to a single file goes through a temporary file beside it and tells the path manager.
    const fs::path single = dir / "single/one.bin";
    // The temporary file is made beside the target, so the folder has to exist first.
    fs::create_directories(single.parent_path());
    p.package.extractAndVerifyPart(one, text(single));
    EXPECT_EQ(vntest::readFile(single), "first part");
    EXPECT_EQ(vnsFileNameUtils::recordedNotifications().back(), (std::vector<std::u16string>{u16(single)}));
    // Exactly one name may remain, which shows that the temporary file is gone once the call
    // returns.
    EXPECT_EQ(vntest::runCommand("ls -A '" + single.parent_path().string() + "'"), "one.bin\n");
    EXPECT_EQ(fs::status(single).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(ModelRefOPCPackageTest, APackageWithoutSignaturesIsCorrupted)
{
    const fs::path file = dir / "unsigned.vnxc";
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_WRITE, helper);
        opc::model::Part& part =
            p.package.createPart(opc::model::PartName(u"/simTarget/a.bin"), opc::model::ContentType(u"a/b"));
        part.getOutputStream() << "a";
        p.package.createInternalRelationship(getRelationshipType(u"simTarget", u"2016", u"vantriccache").ustring(),
                                             opc::model::URI(u"/simTarget/a.bin"));
        p.package.close();
    }
    pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
    // Called directly, the failed lookup surfaces as a bare std::out_of_range. Extraction turns
    // the same condition into the error for a corrupted package.
    EXPECT_THROW(p.package.cachePartChecksums(), std::out_of_range);
    const pkgtest::Raised raised = raisedBy(
        [&] { p.package.writePartsInRelationshipToDir(text(dir / "out"), u"simTarget", u"2016", pkgtest::readerPath); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(ModelRefOPCPackageTest, UnreadableSourceFailsTheWrite)
{
    const fs::path file = writeSample();
    const std::string before = vntest::readFile(file);
    // The first source is readable and the second is not, so one good part does not make the write
    // succeed, and the sample already at that path must keep its bytes. A null relationships array
    // stands for none.
    const auto parts = pkgtest::partsArray({
        {(dir / "src/one.bin").string(), "/a.bin", "", "x", {}},
        {(dir / "src/absent.bin").string(), "/b.bin", "", "x", {}},
    });
    const pkgtest::Raised raised =
        raisedBy([&] { pkgtest::writePackage(file, parts.get(), nullptr, helper); });
    EXPECT_EQ(raised.id, "Vantric:protectedModel:CouldNotReadFile");
    EXPECT_EQ(vntest::readFile(file), before);
}

namespace {

// Exposes the compression code a package takes.
struct CompressionProbe : ModelRefOPCPackage {
    using ModelRefOPCPackage::ModelRefOPCPackage;
    // The member is reached through derivation, and the inherited constructors let a probe be
    // built from the same arguments as the package.
    std::int32_t code() const { return compressionType; }
};

} // namespace

TEST_F(ModelRefOPCPackageTest, CompressionFollowsTheFeature)
{
    EXPECT_EQ(VNFEAT_VNXCCompressionType->defaultValue(), 2);
    EXPECT_EQ(VNFEAT_VNXCCompressionType->source(), "mdlref_packaged/PackagedModelUtils");
    opc::zippackage::ZipPhysicalPackage physical(u16(dir / "c.vnxc"), true);
    // Pairs of feature value and resulting code. Value 0 gives code 2, which stores without
    // compression as the end of the test confirms, and value 3 ends up with the same code.
    for (const auto& [value, code] : std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {0, 2}, {3, 2}}) {
        // The feature is set before the probe is built, because the code is read straight after
        // construction with no other call in between.
        vnfeature::ScopedValue feature(*VNFEAT_VNXCCompressionType, value);
        CompressionProbe probe(physical, text(dir / "c.vnxc"), helper);
        EXPECT_EQ(probe.code(), code) << value;
    }
    {
        vnfeature::ScopedValue stored(*VNFEAT_VNXCCompressionType, 0);
        writeSample();
    }
    const std::string verbose = vntest::runCommand("unzip -v '" + (dir / "sample.vnxc").string() + "' simTarget/one.bin");
    EXPECT_NE(verbose.find("Stored"), std::string::npos) << verbose;
}

TEST_F(ModelRefOPCPackageTest, FileChecks)
{
    // Held as a pointer to the base class because the checks take it in that form. The concrete
    // thrower decides the family of the errors, here Vantric:cache.
    std::unique_ptr<ExceptionThrower> thrower = std::make_unique<PackagedModelExceptionThrower>();
    const vnsvString present = text(dir / "src/one.bin");
    const vnsvString absent = text(dir / "src/absent.bin");
    EXPECT_TRUE(hasPermissions(present, fl::filesystem::owner_read));
    EXPECT_TRUE(hasPermissions(present, fl::filesystem::owner_write));
    // A file that does not exist answers false here, whereas the check functions raise an error
    // for it.
    EXPECT_FALSE(hasPermissions(absent, fl::filesystem::owner_read));
    // These calls need no expectation around them: an exception from either would fail the test.
    checkFileReadProperties(present, thrower);
    checkFileWriteProperties(present, thrower);
    const pkgtest::Raised raised = raisedBy([&] { checkFileReadProperties(absent, thrower); });
    EXPECT_EQ(raised.id, "Vantric:cache:unableToFindVantricCacheFile");
    EXPECT_EQ(raised.textArguments, (std::vector<std::u16string>{absent.ustring()}));
    EXPECT_EQ(raisedBy([&] { checkFileWriteProperties(absent, thrower); }).id,
              "Vantric:cache:unableToFindVantricCacheFile");
    if (::geteuid() != 0) {
        // What counts is whether this process may read or write, not the owner's bits.
        fs::permissions(dir / "src/one.bin", fs::perms::none);
        EXPECT_EQ(raisedBy([&] { checkFileReadProperties(present, thrower); }).id, "Vantric:cache:noReadPermissions");
        EXPECT_EQ(raisedBy([&] { checkFileWriteProperties(present, thrower); }).id, "Vantric:cache:noWritePermissions");
        fs::permissions(dir / "src/one.bin", fs::perms::owner_all);
    }
}

TEST_F(ModelRefOPCPackageTest, HelperAnswers)
{
    std::vector<std::string> arguments;
    // Answers for the interpreter function until fake goes out of scope. The vector is captured by
    // reference and declared first, so it outlives the fake.
    interp::ScopedFunction fake("coder.internal.modelRefUtil",
                                [&](int nlhs, dxArray** outputs, int nrhs, const dxArray* const* inputs) {
                                    // Records the numbers of outputs and inputs, then an entry for
                                    // each input with its class, so one comparison covers the
                                    // whole call: "1/2" is one output and two inputs.
                                    arguments.push_back(std::to_string(nlhs) + "/" + std::to_string(nrhs));
                                    for (int i = 0; i < nrhs; ++i) {
                                        arguments.push_back((dxIsChar(inputs[i]) ? "char:" : "other:") +
                                                            dxArrayToStdString(inputs[i]));
                                    }
                                    outputs[0] = dxCreateString("7.1");
                                });
    EXPECT_EQ(helper.getVnprjVersion(), vnsvString(u"7.1"));
    EXPECT_EQ(arguments, (std::vector<std::string>{"1/2", "char:", "char:getLatestVnprjVersion"}));
    EXPECT_EQ(helper.getVantricVersion(), vnsVantricVersions::getCurrentReleaseName());
    EXPECT_FALSE(helper.getPlatform().empty());
    const matrix::unique_dxarray_ptr none;
    EXPECT_TRUE(helper.getSupportedTargets(none).empty());
    const matrix::unique_dxarray_ptr checksum = helper.getXCGInterfaceChecksum(none);
    // Without an input the answer is an empty char array and not a null pointer, so a caller has
    // an array to pass on.
    EXPECT_TRUE(dxIsChar(checksum.get()) && dxIsEmpty(checksum.get()));
    EXPECT_TRUE(helper.getPasswordForModify(u"f").empty());
    EXPECT_TRUE(helper.getPasswordForRelationship(u"f", u"r").empty());
}

TEST(ModelRefOPCHelperCalls, AMissingFunctionPropagates)
{
    const ModelRefOPCHelper helper;
    // Makes sure that no function of this name is registered, whatever ran before. The
    // interpreter's error must then reach the caller under its own id, not turned into a cache
    // error.
    interp::unregisterFunction("coder.internal.modelRefUtil");
    const pkgtest::Raised raised = raisedBy([&] { helper.getVnprjVersion(); });
    EXPECT_EQ(raised.id, "Vantric:General:UndefinedFunction");
}
