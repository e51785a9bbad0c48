// Hostile or damaged packages and unsafe extraction targets: each gives a clear error naming the
// package, leaves the target folder as it was and leaves no temporary file anywhere.

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"
#include "tests/platform/modeling/support/RawZip.hpp"

#include <gtest/gtest.h>

using namespace mdlref;
using pkgtest::raisedBy;
using pkgtest::text;
using vntest::rawzip::Entry;
namespace fs = std::filesystem;

namespace {

// Asks the product code for the type instead of spelling it out, with the same year 2016 that
// extract() requests; the two must stay equal for the raw package's relationship to be the one
// asked for.
std::string relType(const char* name)
{
    return fl::i18n::to_string(getRelationshipType(fl::i18n::to_ustring(name), u"2016", u"vantriccache").ustring());
}

std::string signaturesType()
{
    return fl::i18n::to_string(getSignaturePartRelationship(u"vantriccache"));
}

// A package as the writer makes it, around the given entries: one "simTarget" relationship to
// "/simTarget/a.bin" and a signatures part (its content given).
std::string rawPackage(std::vector<Entry> extra, const std::string& signaturesXml,
                       const std::string& target = "/simTarget/a.bin")
{
    // Relationship targets are part names with a leading slash, while the zip entries are named
    // without it. The target is not checked against the entries, so a relationship to an absent
    // part can be built.
    std::vector<Entry> entries = {
        {"[Content_Types].xml", vntest::rawzip::contentTypes()},
        {"_rels/.rels", vntest::rawzip::relationships({{"rId1", relType("simTarget"), target},
                                                       {"rId2", signaturesType(), "/info/partSignatures.xml"}})},
        {"info/partSignatures.xml", signaturesXml},
    };
    for (Entry& e : extra) {
        entries.push_back(std::move(e));
    }
    return vntest::rawzip::build(entries);
}

// Holds no signature at all, so packages built with it record no checksum for their part. Their
// cases therefore also match a detail text, which tells the intended refusal from one over the
// checksum.
const std::string noSignatures = "<signatures xmlns=\"http://example.com/\"/>";

class HostileExtraction : public ::testing::Test {
protected:
    // A target folder with one file, and beside it a folder with a file that must never change.
    void reset()
    {
        // remove_all deletes a symbolic link itself and does not follow it, so links left by the
        // previous case go away without touching what they point to.
        fs::remove_all(root / "target");
        fs::remove_all(root / "outside");
        fs::create_directories(root / "target");
        fs::create_directories(root / "outside");
        vntest::writeFile(root / "target/keep.txt", "kept");
        vntest::writeFile(root / "outside/victim.bin", "victim");
    }

    // Opens the package for reading and extracts "simTarget" into the target folder.
    pkgtest::Raised extract(const PartPathFunction& pathFunction)
    {
        // Opening and extracting are both inside the call, so a package may be refused at either
        // step.
        return raisedBy([&] {
            pkgtest::OpenPackage p(packageFile, opc::interfaces::OPEN_READ, helper);
            p.package.writePartsInRelationshipToDir(text(root / "target"), u"simTarget", u"2016", pathFunction);
            p.package.close();
        });
    }

    // Must be declared before packageFile, which is initialised from it: members are constructed
    // in declaration order.
    vntest::TempFolder root;
    const fs::path packageFile = root / "hostile.vnxc";
    const ModelRefOPCHelper helper{};
};

} // namespace

TEST_F(HostileExtraction, RefusedWithTheCorruptedFileMessage)
{
    // A well-formed package to damage.
    const fs::path good = root / "good.vnxc";
    vntest::writeFile(root / "a.bin", std::string(4096, 'a'));
    {
        const auto parts = pkgtest::partsArray({{(root / "a.bin").string(), "/simTarget/a.bin", "", "simTarget", {}}});
        const auto rels = pkgtest::relationshipsArray({{"/simTarget/a.bin", "2016", "simTarget"}});
        pkgtest::writePackage(good, parts.get(), rels.get(), helper);
        fs::remove(root / "a.bin");
    }
    const std::string goodBytes = vntest::readFile(good);
    fs::remove(good);
    std::string damaged = goodBytes;
    // The name has 15 characters, so offset 18 from its start is the fourth byte after it.
    // Flipping bits keeps the length, so the offsets in the archive's directory still fit.
    damaged[damaged.find("simTarget/a.bin") + 18] ^= 0x55; // inside the deflated data

    struct Case {
        const char* what;
        std::function<void()> prepare; // changes to the disk before extraction
        std::string bytes;
        PartPathFunction pathFunction;
        const char* detail; // in the message text, or null
    };
    // readerPath drops the /simTarget prefix, so the part would be written to target/a.bin,
    // exactly where this link to the victim lies.
    const auto linkTarget = [&] { fs::create_symlink(root / "outside/victim.bin", root / "target/a.bin"); };
    // Paired with intoSub: target/sub/victim.bin then names outside/victim.bin, although the path
    // text stays below the target.
    const auto linkParent = [&] { fs::create_directory_symlink(root / "outside", root / "target/sub"); };
    const auto nothing = [] {};
    const auto intoSub = [&](const opc::model::Part&, const vnsvString& d, const vnsvString&) {
        return fl::filesystem::path(d.ustring()).append(u"sub").append(u"victim.bin");
    };
    // Gives target/../outside/victim.bin, which begins with the target folder but resolves to the
    // victim beside it.
    const auto escaping = [&](const opc::model::Part&, const vnsvString& d, const vnsvString&) {
        return fl::filesystem::path(d.ustring()).append(u"..").append(u"outside").append(u"victim.bin");
    };
    const auto absolute = [&](const opc::model::Part&, const vnsvString&, const vnsvString&) {
        return fl::filesystem::path(fl::i18n::to_ustring((root / "outside/victim.bin").string()));
    };
    // Cases on goodBytes, or on bytes derived from it, start from a well-formed package; the
    // others build a raw one around the bad entry, signatures or target. A zip's closing record
    // takes 22 bytes without a comment, so cutting 30 removes it whole. In mode 0120777 the
    // leading digits mark a symbolic link. Where the detail is null any wording will do, but the
    // error id and the package name are still checked.
    const std::vector<Case> cases = {
        {"entry ../x", nothing, rawPackage({{"../x.bin", "x"}}, noSignatures), pkgtest::readerPath, "is no part"},
        {"entry /etc/x", nothing, rawPackage({{"/etc/x.bin", "x"}}, noSignatures), pkgtest::readerPath, "is no part"},
        {"symbolic-link entry", nothing,
         rawPackage({{"simTarget/a.bin", "/etc/passwd", 0, std::nullopt, 0120777}}, noSignatures), pkgtest::readerPath,
         "symbolic link"},
        {"symbolic link at the target", linkTarget, goodBytes, pkgtest::readerPath, "symbolic link"},
        {"symbolic link above the target", linkParent, goodBytes, intoSub, "symbolic link"},
        {"target outside the folder", nothing, goodBytes, escaping, "outside"},
        {"absolute target elsewhere", nothing, goodBytes, absolute, "outside"},
        {"truncated archive", nothing, goodBytes.substr(0, goodBytes.size() - 30), pkgtest::readerPath, nullptr},
        {"damaged part data", nothing, damaged, pkgtest::readerPath, nullptr},
        {"1 KiB entry claiming 10 GiB", nothing,
         rawPackage({{"simTarget/a.bin", std::string(1024, 'z'), 8, std::uint64_t{10} << 30}}, noSignatures),
         pkgtest::readerPath, "states"},
        {"signatures with an external entity", nothing,
         rawPackage({{"simTarget/a.bin", "a"}},
                    "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                    "<signatures><signature part=\"/simTarget/a.bin\" md5=\"&x;\"/></signatures>"),
         pkgtest::readerPath, "document type declaration"},
        {"relationship to a missing part", nothing, rawPackage({}, noSignatures, "/simTarget/gone.bin"),
         pkgtest::readerPath, "no part"},
    };
    for (const Case& c : cases) {
        reset();
        c.prepare();
        vntest::writeFile(packageFile, c.bytes);
        // Taken after the links and the package file are in place, since they belong to the
        // expected state. reset() has to run before prepare(), which makes its links in the
        // folders reset() creates.
        const std::set<std::string> before = root.listing();
        const pkgtest::Raised raised = extract(c.pathFunction);
        EXPECT_TRUE(raised.id == "Vantric:cache:vantricCacheChangedOrCorruptedDetailed" ||
                    raised.id == "Vantric:cache:vantricCacheChangedOrCorrupted")
            << c.what << ": " << raised.id << " " << raised.what;
        // front() needs a non-empty list, so this is an assertion and ends the whole test; the
        // expectations let the remaining cases run.
        ASSERT_FALSE(raised.textArguments.empty()) << c.what;
        EXPECT_EQ(raised.textArguments.front(), text(packageFile).ustring()) << c.what;
        if (c.detail != nullptr) {
            EXPECT_NE(raised.what.find(c.detail), std::string::npos) << c.what << ": " << raised.what;
        }
        // The target folder and everything around it as they were, the victim untouched.
        std::set<std::string> after = root.listing();
        EXPECT_EQ(after, before) << c.what;
        // The bytes are read back as well, because a write through a link would change them
        // without adding a file.
        EXPECT_EQ(vntest::readFile(root / "outside/victim.bin"), "victim") << c.what;
        EXPECT_EQ(vntest::readFile(root / "target/keep.txt"), "kept") << c.what;
    }
}
