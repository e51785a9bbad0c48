// The cache reader: information records read from their data files (once, by relationship name),
// packages whose records are missing, doubled, of the wrong class or no data files, parts that lie
// outside their relationship's folder, and no temporary file left behind.

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCReader.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"
#include "tests/platform/modeling/support/RawZip.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace mdlref;
using pkgtest::raisedBy;
using pkgtest::text;
namespace fs = std::filesystem;

namespace {

// The reader's temporary files go into a folder of the test's own while it runs.
class ModelRefOPCReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "tmp");
        if (const char* old = std::getenv("TMPDIR")) {
            savedTmpdir = old;
        }
        ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    }
    void TearDown() override
    {
        if (savedTmpdir) {
            ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    bool noTemporaryFiles() const { return fs::is_empty(dir / "tmp"); }

    // A cache package of the given data files: (source, part name, relationship name) each, the
    // relationships of year 2015.
    fs::path cacheOf(const std::vector<std::vector<std::string>>& rows)
    {
        std::vector<pkgtest::PartRow> parts;
        std::vector<std::vector<std::string>> relationships;
        for (const auto& row : rows) {
            parts.push_back({(dir / row[0]).string(), row[1], "", "information", {}});
            relationships.push_back({row[1], "2015", row[2]});
        }
        const auto partArray = pkgtest::partsArray(parts);
        const auto relationshipArray = pkgtest::relationshipsArray(relationships);
        const auto releases = cachetest::releasesArray({});
        const auto name = cachetest::str(std::string("m"));
        const fs::path file = dir / ("cache" + std::to_string(++count) + ".vnxc");
        const auto fileArg = cachetest::str(file);
        EXPECT_EQ(cachetest::call(drx_package_model_artifacts, 0,
                                  {name.get(), fileArg.get(), partArray.get(), relationshipArray.get(), releases.get()})
                      .id(),
                  "");
        return file;
    }

    vntest::TempFolder dir;
    // The packages made here may be extracted.
    pkgtest::TrustedFolders trusted{{pkgtest::text(dir.path())}};
    std::optional<std::string> savedTmpdir;
    int count = 0;
};

} // namespace

TEST_F(ModelRefOPCReaderTest, RecordsAreReadOncePerRelationshipName)
{
    cachetest::writeInformationFile(dir / "master.dvf", "giMaster", "Vantric.packagedmodel.MasterInformation", "M");
    cachetest::writeInformationFile(dir / "sim.dvf", "gi", "Vantric.packagedmodel.Information", "sim");
    cachetest::writeInformationFile(dir / "rapid.dvf", "gi", "Vantric.packagedmodel.Information", "rapid");
    const fs::path file = cacheOf({{"master.dvf", "/info/master.dvf", "masterInformation"},
                                   {"sim.dvf", "/info/sim.dvf", "extraInformation_sim_linuxx64"},
                                   {"rapid.dvf", "/info/rapid.dvf", "extraInformation_rapid_linuxx64"}});
    const ModelRefOPCReader reader(text(file));
    EXPECT_EQ(ModelRefOPCReader::getExtraInfoRelName(u"sim", u"linuxx64"), vnsvString(u"extraInformation_sim_linuxx64"));
    EXPECT_EQ(ModelRefOPCReader::getExtraInformationYear(), vnsvString(u"2015"));

    const auto master = reader.getMasterInformation();
    EXPECT_EQ(cachetest::nameOf(master.get()), "M");
    EXPECT_FALSE(dxIsTemporaryArray(master.get()));
    EXPECT_EQ(cachetest::nameOf(reader.getExtraInformation(u"sim", u"linuxx64").get()), "sim");
    EXPECT_EQ(cachetest::nameOf(reader.getExtraInformation(u"rapid", u"linuxx64").get()), "rapid");
    EXPECT_TRUE(noTemporaryFiles());

    // Later reads come from what was read, even when the package file has gone.
    fs::remove(file);
    EXPECT_EQ(cachetest::nameOf(reader.getExtraInformation(u"sim", u"linuxx64").get()), "sim");
    const auto again = reader.getMasterInformation();
    EXPECT_TRUE(dxAreMatricesEqual(again.get(), master.get()));
    // Other qualifiers name another relationship, which this package does not hold.
    EXPECT_EQ(raisedBy([&] { reader.getExtraInformation(u"sim", u"maci64"); }).id,
              "Vantric:cache:vantricCacheChangedOrCorrupted");
}

TEST_F(ModelRefOPCReaderTest, BadRecordsGiveTheCorruptedFileMessage)
{
    cachetest::writeInformationFile(dir / "master.dvf", "giMaster", "Vantric.packagedmodel.MasterInformation", "M");
    cachetest::writeInformationFile(dir / "wrongClass.dvf", "giMaster", "Vantric.packagedmodel.Information", "M");
    cachetest::writeInformationFile(dir / "otherName.dvf", "gi", "Vantric.packagedmodel.MasterInformation", "M");
    vntest::writeFile(dir / "text.dvf", "this is no data file");
    {
        // A record that is a structure, not an object.
        const char* fields[] = {"Name"};
        const matrix::unique_dxarray_ptr plain(dxCreateStructMatrix(1, 1, 1, fields));
        DVFFile* f = dvfOpen((dir / "struct.dvf").c_str(), "w");
        dvfPutVariable(f, "giMaster", plain.get());
        dvfClose(f);
    }
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {"no master information", {{"master.dvf", "/info/other.dvf", "otherInformation"}}},
        {"two master informations",
         {{"master.dvf", "/info/a.dvf", "masterInformation"}, {"master.dvf", "/info/b.dvf", "masterInformation"}}},
        {"a master object of the wrong class", {{"wrongClass.dvf", "/info/m.dvf", "masterInformation"}}},
        {"a structure instead of an object", {{"struct.dvf", "/info/m.dvf", "masterInformation"}}},
        {"no variable giMaster", {{"otherName.dvf", "/info/m.dvf", "masterInformation"}}},
        {"no data file", {{"text.dvf", "/info/m.dvf", "masterInformation"}}},
    };
    for (const Case& c : cases) {
        const fs::path file = cacheOf(c.rows);
        const ModelRefOPCReader reader(text(file));
        for (int attempt = 0; attempt < 2; ++attempt) { // a failed read is not kept
            const pkgtest::Raised raised = raisedBy([&] { reader.getMasterInformation(); });
            EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted") << c.what;
            EXPECT_EQ(raised.textArguments, std::vector<std::u16string>{text(file).ustring()}) << c.what;
        }
        EXPECT_TRUE(noTemporaryFiles()) << c.what;
    }
}

TEST_F(ModelRefOPCReaderTest, FilesThatCannotBeOpenedForReading)
{
    const fs::path missing = dir / "missing.vnxc";
    pkgtest::Raised raised = raisedBy([&] { ModelRefOPCReader reader(text(missing)); });
    EXPECT_EQ(raised.id, "Vantric:cache:unableToFindVantricCacheFile");
    EXPECT_EQ(raised.textArguments, std::vector<std::u16string>{text(missing).ustring()});

    vntest::writeFile(dir / "garbage.vnxc", "PK\x03\x04 but nothing more");
    raised = raisedBy([&] { ModelRefOPCReader reader(text(dir / "garbage.vnxc")); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorruptedDetailed");

    // A package without a signatures part: its records cannot be checked.
    const std::string masterType =
        fl::i18n::to_string(getRelationshipType(u"masterInformation", u"2015", u"vantriccache").ustring());
    vntest::writeFile(dir / "unsigned.vnxc",
                      vntest::rawzip::build({{"[Content_Types].xml", vntest::rawzip::contentTypes()},
                                             {"_rels/.rels", vntest::rawzip::relationships(
                                                                 {{"rId1", masterType, "/info/m.bin"}})},
                                             {"info/m.bin", vntest::readFile(dir / "garbage.vnxc")}}));
    raised = raisedBy([&] { ModelRefOPCReader(text(dir / "unsigned.vnxc")).getMasterInformation(); });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
    EXPECT_TRUE(noTemporaryFiles());

    cachetest::openToOthers(dir.path());
    cachetest::writeInformationFile(dir / "master.dvf", "giMaster", "Vantric.packagedmodel.MasterInformation", "M");
    const fs::path file = cacheOf({{"master.dvf", "/info/m.dvf", "masterInformation"}});
    fs::permissions(file, fs::perms::owner_write);
    const bool refused = cachetest::runUnprivileged([&] {
        const pkgtest::Raised r = raisedBy([&] { ModelRefOPCReader reader(text(file)); });
        return r.id == "Vantric:cache:noReadPermissions" && r.textArguments.size() == 1;
    });
    EXPECT_TRUE(refused);
}

TEST_F(ModelRefOPCReaderTest, PartsOutsideTheirRelationshipsFolderAreRefused)
{
    vntest::writeFile(dir / "a.bin", "a");
    struct Case {
        const char* what;
        const char* partName;
    };
    // Parts reached through "simTarget" whose names have nothing below a "simTarget" element: they
    // would land on the target folder itself.
    const Case cases[] = {
        {"no element of the relationship's name", "/other/a.bin"},
        {"the relationship's name as the last element", "/bins/simTarget"},
    };
    for (const Case& c : cases) {
        const auto parts = pkgtest::partsArray({{(dir / "a.bin").string(), c.partName, "", "simTarget", {}}});
        const auto relationships = pkgtest::relationshipsArray({{c.partName, "2016", "simTarget"}});
        const fs::path file = dir / "cache.vnxc";
        {
            const auto name = cachetest::str(std::string("m"));
            const auto fileArg = cachetest::str(file);
            ASSERT_EQ(cachetest::call(drx_package_model_artifacts, 0,
                                      {name.get(), fileArg.get(), parts.get(), relationships.get(), nullptr})
                          .id(),
                      "");
        }
        fs::create_directories(dir / "out");
        ModelRefOPCReader reader(text(file));
        const pkgtest::Raised raised =
            raisedBy([&] { reader.writePartsInRelationshipToDir(text(dir / "out"), u"simTarget", u"2016"); });
        EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted") << c.what;
        EXPECT_TRUE(fs::is_empty(dir / "out")) << c.what;
    }
    // A part whose name repeats the relationship's name goes below the first one.
    const auto parts =
        pkgtest::partsArray({{(dir / "a.bin").string(), "/simTarget/x/simTarget/a.bin", "", "simTarget", {}}});
    const auto relationships = pkgtest::relationshipsArray({{"/simTarget/x/simTarget/a.bin", "2016", "simTarget"}});
    const auto name = cachetest::str(std::string("m"));
    const auto fileArg = cachetest::str(dir / "nested.vnxc");
    ASSERT_EQ(cachetest::call(drx_package_model_artifacts, 0,
                              {name.get(), fileArg.get(), parts.get(), relationships.get(), nullptr})
                  .id(),
              "");
    ModelRefOPCReader(text(dir / "nested.vnxc")).writePartsInRelationshipToDir(text(dir / "out"), u"simTarget", u"2016");
    EXPECT_EQ(vntest::readFile(dir / "out/x/simTarget/a.bin"), "a");
}
