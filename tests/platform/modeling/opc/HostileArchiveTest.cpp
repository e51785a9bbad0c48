/*
 * Feeds crafted, damaged and misplaced archives to the package reader and checks that they are
 * refused with a useful text. Archives are built entry by entry in a temporary folder and opened
 * through openError, which turns the outcome into a string: the refusal's text, or empty on
 * success. Some damage shows only when a part's data is read, so those cases open the package
 * first and expect the failure while copying.
 */
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/opc/Exception.hpp"
#include "platform/modeling/opc/Package.hpp"
#include "platform/modeling/opc/StreamHelper.hpp"
#include "platform/modeling/opc/ZipPhysicalPackage.hpp"
#include "tests/platform/modeling/support/RawZip.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace opc;
using vntest::rawzip::Entry;

namespace {

// Opens the archive for reading and answers the refusal's text, or "" when it opens.
std::string openError(const std::filesystem::path& file, const zippackage::ZipLimits& limits = {})
{
    zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring(file.string()), true);
    // The limits have to be in place before open, which is where they are applied.
    physical.setLimits(limits);
    model::Package package(physical);
    try {
        package.open(interfaces::OPEN_READ);
    } catch (const opc::Exception& e) {
        // A refused open must not leave the archive open behind it.
        EXPECT_FALSE(physical.isOpen());
        return e.what();
    }
    package.close(false);
    return "";
}

// The content-type map that the cases include, so that the entry beside it is what gets them
// refused.
Entry types()
{
    return {"[Content_Types].xml", vntest::rawzip::contentTypes()};
}

} // namespace

TEST(OpcHostileArchive, RefusedWhenOpened)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* expected; // part of the refusal (null: any refusal)
        zippackage::ZipLimits limits;
    };
    zippackage::ZipLimits fewEntries;
    // The case using this has three entries, the content-type map among them, so it is one over.
    fewEntries.maxEntries = 2;
    zippackage::ZipLimits smallTotal;
    // Two entries of 80 bytes fit one by one, but together they make 160 and pass the limit of
    // 100.
    smallTotal.maxTotalSize = 100;
    const std::string kib(1024, 'x');
    // Most cases change one thing in an otherwise acceptable archive. The 10 GiB size is written
    // with a 64-bit operand because 10 << 30 is 10737418240, more than a 32-bit int can hold.
    const std::vector<Case> cases = {
        {"parent element", {types(), {"../x.bin", "x"}}, "is no part", {}},
        {"absolute name", {types(), {"/etc/x.bin", "x"}}, "is no part", {}},
        {"dot element", {types(), {"a/./x.bin", "x"}}, "is no part", {}},
        {"empty element", {types(), {"a//x.bin", "x"}}, "is no part", {}},
        {"backslash", {types(), {"a\\x.bin", "x"}}, "is no part", {}},
        {"folder entry", {types(), {"a/", ""}}, "is no part", {}},
        {"same name twice", {types(), {"a/x.bin", "1"}, {"a/x.bin", "2"}}, nullptr, {}}, // libzip's own refusal
        {"same part in two cases", {types(), {"a/x.bin", "1"}, {"A/X.bin", "2"}}, "another entry", {}},
        {"symbolic link", {types(), {"x.bin", "/etc/passwd", 0, {}, 0120777}}, "symbolic link", {}},
        {"device", {types(), {"x.bin", "", 0, {}, 0020644}}, "not a plain file", {}},
        {"too many entries", {types(), {"a.bin", "1"}, {"b.bin", "2"}}, "entries", fewEntries},
        {"1 KiB claiming 10 GiB", {types(), {"big.bin", kib, 8, std::uint64_t{10} << 30}}, "states", {}},
        {"too large in total", {types(), {"a.bin", std::string(80, 'a')}, {"b.bin", std::string(80, 'b')}},
         "bytes allowed", smallTotal},
        {"no content types", {{"a.bin", "1"}}, "content-type map", {}},
        {"part without a type", {types(), {"a.dat", "1"}}, "no content type", {}},
        {"malformed content types", {{"[Content_Types].xml", "<Types"}, {"a.bin", "1"}}, "refused", {}},
    };
    for (const Case& c : cases) {
        vntest::TempFolder dir;
        const auto file = dir / "hostile.zip";
        vntest::writeFile(file, vntest::rawzip::build(c.entries));
        const std::string error = openError(file, c.limits);
        // A null expectation becomes "", which is found in any string, so this check passes for
        // whatever text came back.
        EXPECT_NE(error.find(c.expected != nullptr ? c.expected : ""), std::string::npos) << c.what << ": " << error;
        // The text must name the file. This also catches an archive that opened by mistake, since
        // the empty result does not contain the name.
        EXPECT_NE(error.find("hostile.zip"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(OpcHostileArchive, CompressionRatioBound)
{
    vntest::TempFolder dir;
    const auto file = dir / "ratio.zip";
    // 40 bytes stated as 4 MB: 100000 to one.
    vntest::writeFile(file, vntest::rawzip::build({types(), {"z.bin", std::string(40, '\0'), 8, 4000000}}));
    EXPECT_NE(openError(file).find("compressed bytes"), std::string::npos);
    zippackage::ZipLimits lenient;
    // The bound of 1000000 lies above the entry's 100000 to one, so the same file now opens; the
    // refusal came from the ratio alone.
    lenient.maxCompressionRatio = 1000000;
    EXPECT_EQ(openError(file, lenient), "");
}

TEST(OpcHostileArchive, TruncatedOrDamagedArchives)
{
    vntest::TempFolder dir;
    const std::string good = vntest::rawzip::build(
        {types(), {"_rels/.rels", vntest::rawzip::relationships({})}, {"data.bin", std::string(1000, 'd')}});
    // With failsAtOpen false, the archive must open, and getting the part's stream must work as
    // well; the exception is expected from copying the bytes.
    const auto check = [&](const char* what, const std::string& bytes, bool failsAtOpen) {
        const auto file = dir / "damaged.zip";
        vntest::writeFile(file, bytes);
        const std::string error = openError(file);
        if (failsAtOpen) {
            EXPECT_NE(error, "") << what;
            return;
        }
        ASSERT_EQ(error, "") << what;
        zippackage::ZipPhysicalPackage physical(fl::i18n::to_ustring(file.string()), true);
        model::Package package(physical);
        package.open(interfaces::OPEN_READ);
        const auto in = package.getPart(model::PartName(u"/data.bin")).getInputStream();
        std::ostringstream out;
        EXPECT_THROW(StreamHelper::copyStreamToStream(*in, out), opc::Exception) << what;
    };
    // A zip archive keeps its directory at the end, so the first half has lost it.
    check("cut in half", good.substr(0, good.size() / 2), true);
    check("empty", "", true);
    check("no archive", "just text", true);
    // The run of 1000 letters is found as it stands in the archive bytes. Changing the letter 10
    // places into it keeps all sizes and offsets, so the archive still opens and the damage shows
    // on reading.
    std::string flipped = good;
    flipped[flipped.find(std::string(1000, 'd')) + 10] = 'X'; // the checksum no longer matches
    check("damaged data", flipped, false);
    // An entry stated larger than its data.
    check("short data",
          vntest::rawzip::build({types(), {"data.bin", std::string(10, 'd'), 0, std::uint64_t{20}}}), false);
}

TEST(OpcHostileArchive, MissingOrSpecialFiles)
{
    vntest::TempFolder dir;
    EXPECT_NE(openError(dir / "absent.zip").find("no such file"), std::string::npos);
    EXPECT_NE(openError(dir.path()).find("not a regular file"), std::string::npos);
    // The link itself is judged, not what it points to; making it does not need the target to
    // exist.
    std::filesystem::create_symlink("/etc/hostname", dir / "link.zip");
    EXPECT_NE(openError(dir / "link.zip").find("not a regular file"), std::string::npos);
}
