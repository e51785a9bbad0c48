// The cache command that writes a relationship's parts out of a package, over files an earlier
// extraction left: a package that is damaged, has a part without checksum or would write more than
// the extraction bounds allow changes none of those files; an honest one replaces them all.

#include "langblocks/mdlref_packaged/ModelRefOPCHelper.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCPackage.hpp"
#include "langblocks/mdlref_packaged/PackagedModelUtils.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace mdlref;
namespace fs = std::filesystem;

namespace {

const std::string kCorrupted = "Vantric:cache:vantricCacheChangedOrCorrupted";
const std::string kCorruptedDetailed = "Vantric:cache:vantricCacheChangedOrCorruptedDetailed";

// Records checksums as the writer does, except an empty one for the file named `empty` and one no
// file matches for the file named `wrong`.
class Hashes final : public ModelRefOPCHelper {
public:
    Hashes(std::string empty, std::string wrong) : mEmpty(std::move(empty)), mWrong(std::move(wrong)) {}
    vnsvString getSaltedHashForFile(const vnsvString& fileName) const override
    {
        const std::string name = fs::path(fl::i18n::to_string(fileName.ustring())).filename().string();
        if (name == mEmpty) {
            return vnsvString();
        }
        if (name == mWrong) {
            return vnsvString(u"AAAA");
        }
        return ModelRefOPCHelper::getSaltedHashForFile(fileName);
    }

private:
    std::string mEmpty;
    std::string mWrong;
};

class ScopedBounds {
public:
    explicit ScopedBounds(const ExtractionBounds& bounds) { setExtractionBounds(bounds); }
    ~ScopedBounds() { setExtractionBounds(mBefore); }
    ScopedBounds(const ScopedBounds&) = delete;
    ScopedBounds& operator=(const ScopedBounds&) = delete;

private:
    ExtractionBounds mBefore = getExtractionBounds();
};

// Every file below the folder with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) {
        return files;
    }
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) {
            files[fs::relative(e.path(), folder).string()] = vntest::readFile(e.path());
        }
    }
    return files;
}

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(ExtractionAllOrNothing, ARefusedPackageLeavesTheEarlierFilesAndAnHonestOneReplacesThem)
{
    struct Case {
        const char* what;
        std::string first;  // the bytes of the first part, then of the second
        std::string second;
        std::string emptyChecksum; // the file whose checksum is recorded empty
        std::string wrongChecksum; // the file whose checksum no file matches
        ExtractionBounds bounds;
        std::string id; // empty: extracted
    };
    const std::string zeros(2 * kMiB, '\0'); // about a thousand times its packed size
    const std::vector<Case> cases{
        {"the first part fails its checksum", "new first", "new second", "", "one.bin", {}, kCorrupted},
        {"the second part fails its checksum", "new first", "new second", "", "two.bin", {}, kCorrupted},
        {"the first part's checksum is empty", "new first", "new second", "one.bin", "", {}, kCorrupted},
        {"the second part's checksum is empty", "new first", "new second", "two.bin", "", {}, kCorrupted},
        {"a part over the bound of a part", "new first", zeros, "", "", {kMiB, 8 * kMiB}, kCorruptedDetailed},
        {"the parts over the bound of an extraction", zeros, zeros, "", "", {4 * kMiB, 3 * kMiB},
         kCorruptedDetailed},
        {"within the bounds", zeros, zeros, "", "", {2 * kMiB, 4 * kMiB}, ""},
        {"an honest package under the default bounds", "new first", "new second", "", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vntest::TempFolder dir;
        const pkgtest::TrustedFolders trusted({pkgtest::text(dir.path())});
        vntest::writeFile(dir / "src/one.bin", c.first);
        vntest::writeFile(dir / "src/two.bin", c.second);
        const fs::path file = dir / "model.vnxc";
        const auto parts = pkgtest::partsArray({
            {(dir / "src/one.bin").string(), "/simTarget/one.bin", "", "simTarget", {}},
            {(dir / "src/two.bin").string(), "/simTarget/sub/two.bin", "", "simTarget", {}},
        });
        const auto relationships = pkgtest::relationshipsArray({
            {"/simTarget/one.bin", "2016", "simTarget"},
            {"/simTarget/sub/two.bin", "2016", "simTarget"},
        });
        pkgtest::writePackage(file, parts.get(), relationships.get(), Hashes(c.emptyChecksum, c.wrongChecksum));

        // What an earlier extraction left.
        const fs::path out = dir / "out";
        vntest::writeFile(out / "one.bin", "old first");
        vntest::writeFile(out / "sub/two.bin", "old second");
        const std::map<std::string, std::string> before = filesBelow(out);

        const ScopedBounds bounds(c.bounds);
        const auto fileArg = cachetest::str(file);
        const auto outArg = cachetest::str(out);
        const auto simTarget = cachetest::str(std::string("simTarget"));
        const auto year = cachetest::str(std::string("2016"));
        const std::string id = pkgtest::raisedBy([&] {
                                   cachetest::call(drx_write_pkg_parts_in_relationship_to_dir, 0,
                                                   {fileArg.get(), outArg.get(), simTarget.get(), year.get()});
                               }).id;
        EXPECT_EQ(id, c.id);
        if (c.id.empty()) {
            EXPECT_EQ(filesBelow(out), (std::map<std::string, std::string>{{"one.bin", c.first}, {"sub/two.bin", c.second}}));
        } else {
            EXPECT_EQ(filesBelow(out), before); // no temporary file either
        }
    }
}

// Into an empty folder a refused package writes nothing, not even the folders it would have made;
// a part without checksum is refused there too, where no earlier file could be compared with it.
TEST(ExtractionAllOrNothing, IntoAnEmptyFolderARefusedPackageMakesNothing)
{
    struct Case {
        const char* what;
        std::string emptyChecksum;
        std::string wrongChecksum;
    };
    for (const Case& c : {Case{"the second part fails its checksum", "", "two.bin"},
                          Case{"the first part's checksum is empty", "one.bin", ""},
                          Case{"the second part's checksum is empty", "two.bin", ""}}) {
        SCOPED_TRACE(c.what);
        vntest::TempFolder dir;
        const pkgtest::TrustedFolders trusted({pkgtest::text(dir.path())});
        vntest::writeFile(dir / "src/one.bin", "first");
        vntest::writeFile(dir / "src/two.bin", "second");
        const fs::path file = dir / "model.vnxc";
        const auto parts = pkgtest::partsArray({
            {(dir / "src/one.bin").string(), "/simTarget/a/one.bin", "", "simTarget", {}},
            {(dir / "src/two.bin").string(), "/simTarget/b/two.bin", "", "simTarget", {}},
        });
        const auto relationships = pkgtest::relationshipsArray({
            {"/simTarget/a/one.bin", "2016", "simTarget"},
            {"/simTarget/b/two.bin", "2016", "simTarget"},
        });
        pkgtest::writePackage(file, parts.get(), relationships.get(), Hashes(c.emptyChecksum, c.wrongChecksum));
        const fs::path out = dir / "out";
        const auto fileArg = cachetest::str(file);
        const auto outArg = cachetest::str(out);
        const auto simTarget = cachetest::str(std::string("simTarget"));
        const auto year = cachetest::str(std::string("2016"));
        EXPECT_EQ(pkgtest::raisedBy([&] {
                      cachetest::call(drx_write_pkg_parts_in_relationship_to_dir, 0,
                                      {fileArg.get(), outArg.get(), simTarget.get(), year.get()});
                  }).id,
                  kCorrupted);
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(ExtractionAllOrNothing, TheBoundsAreASettingWithTheirDefaults)
{
    const ExtractionBounds defaults;
    EXPECT_EQ(defaults.maxPartBytes, 256 * kMiB);
    EXPECT_EQ(defaults.maxExtractionBytes, 1024 * kMiB);
    EXPECT_EQ(getExtractionBounds().maxPartBytes, 256 * kMiB);
    EXPECT_EQ(getExtractionBounds().maxExtractionBytes, 1024 * kMiB);
    {
        const ScopedBounds set({kMiB, 2 * kMiB});
        EXPECT_EQ(getExtractionBounds().maxPartBytes, kMiB);
        EXPECT_EQ(getExtractionBounds().maxExtractionBytes, 2 * kMiB);
    }
    EXPECT_EQ(getExtractionBounds().maxPartBytes, 256 * kMiB);
}

} // namespace
