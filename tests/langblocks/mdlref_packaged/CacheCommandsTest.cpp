// The seven cache commands as the numeric product calls them: a cache package made, read, added to,
// cut down and extracted, checked with the tools users have; the feature switch and the argument
// counts that stop a command before it touches any file.

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "langblocks/mdlref_packaged/ModelRefOPCReader.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "tests/langblocks/mdlref_packaged/CacheTestSupport.hpp"

#include <gtest/gtest.h>

using namespace mdlref;
using cachetest::call;
using cachetest::str;
namespace fs = std::filesystem;

namespace {

int shell(const std::string& command)
{
    int status = -1;
    vntest::runCommand(command, &status);
    return status;
}

std::string quote(const fs::path& p)
{
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
    std::string quoted(1, '\'');
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

} // namespace

TEST(CacheCommands, PackageReadAddDeleteAndExtractEndToEnd)
{
    vntest::TempFolder dir;
    const pkgtest::TrustedFolders trusted({pkgtest::text(dir.path())});
    const cachetest::Artefacts artefacts(dir);
    const fs::path file = dir / "model.vnxc";
    ASSERT_EQ(artefacts.package(file), "");
    ASSERT_EQ(shell("unzip -tq " + quote(file)), 0);
    const auto fileArg = str(file);

    // The master and extra information come back as the records that were stored.
    cachetest::Result master = call(drx_get_packaged_model_master_information, 1, {fileArg.get()});
    ASSERT_EQ(master.id(), "");
    EXPECT_TRUE(dxIsA(master.output.get(), "Vantric.packagedmodel.MasterInformation"));
    EXPECT_EQ(cachetest::nameOf(master.output.get()), "master");
    const auto sim = str(std::string("sim"));
    const auto linux = str(std::string("linuxx64"));
    cachetest::Result extra =
        call(drx_get_packaged_model_extra_information, 1, {fileArg.get(), sim.get(), linux.get()});
    ASSERT_EQ(extra.id(), "");
    EXPECT_EQ(cachetest::nameOf(extra.output.get()), "extra sim");

    // Add a build-information part and replace the current-folder-browser record.
    vntest::writeFile(dir / "build/extra/codeInfo.txt", "code info");
    const auto moreParts = pkgtest::partsArray(
        {{(dir / "build/extra/codeInfo.txt").string(), "/buildInfo/linuxx64/codeInfo.txt", "", "buildInfo", {}}});
    const auto moreRelationships =
        pkgtest::relationshipsArray({{"/buildInfo/linuxx64/codeInfo.txt", "2016", "buildInfo"}});
    const auto releases = cachetest::releasesArray({{"2025.1", "linuxx64", cachetest::logical(true),
                                                     cachetest::logical(true)}});
    ASSERT_EQ(call(drx_add_packaged_model_artifacts, 0,
                   {fileArg.get(), moreParts.get(), moreRelationships.get(), releases.get()})
                  .id(),
              "");
    EXPECT_EQ(vntest::runCommand("unzip -p " + quote(file) + " info/currentFolderBrowser.xml | grep -c RapidSupport\\>true"),
              "1\n");

    // Delete the simulation target.
    const auto simTarget = str(std::string("simTarget"));
    const auto year = str(std::string("2016"));
    const auto unused = str(std::string(""));
    ASSERT_EQ(call(drx_delete_packaged_model_artifacts, 0,
                   {fileArg.get(), simTarget.get(), year.get(), unused.get(), unused.get()})
                  .id(),
              "");
    ASSERT_EQ(shell("unzip -tq " + quote(file)), 0);
    const std::string listing = vntest::runCommand("unzip -Z1 " + quote(file) + " | sort");
    EXPECT_EQ(listing.find("simTarget"), std::string::npos) << listing;
    EXPECT_NE(listing.find("buildInfo/linuxx64/codeInfo.txt"), std::string::npos) << listing;
    const std::string signatures = vntest::runCommand("unzip -p " + quote(file) + " info/partSignatures.xml");
    EXPECT_EQ(signatures.find("simTarget"), std::string::npos) << signatures;
    EXPECT_NE(signatures.find("/buildInfo/linuxx64/codeInfo.txt"), std::string::npos) << signatures;

    // Extract what is left: byte-identical files below the folder after the relationship name.
    const fs::path out = dir / "out";
    const auto outArg = str(out);
    const auto buildInfo = str(std::string("buildInfo"));
    ASSERT_EQ(call(drx_write_pkg_parts_in_relationship_to_dir, 0,
                   {fileArg.get(), outArg.get(), buildInfo.get(), year.get()})
                  .id(),
              "");
    EXPECT_EQ(shell("cmp " + quote(dir / "build/extra/codeInfo.txt") + " " + quote(out / "linuxx64/codeInfo.txt")),
              0);
    EXPECT_EQ(vntest::runCommand("cd " + quote(out) + " && find . | sort"), ".\n./linuxx64\n./linuxx64/codeInfo.txt\n");
    // The deleted relationship is gone for the reader too.
    const pkgtest::Raised raised = pkgtest::raisedBy([&] {
        call(drx_write_pkg_parts_in_relationship_to_dir, 0, {fileArg.get(), outArg.get(), simTarget.get(), year.get()});
    });
    EXPECT_EQ(raised.id, "Vantric:cache:vantricCacheChangedOrCorrupted");
    EXPECT_EQ(shell("unzip -tq " + quote(file)), 0);
}

TEST(CacheCommands, ExtractedFilesAreByteIdenticalToTheirSources)
{
    vntest::TempFolder dir;
    const pkgtest::TrustedFolders trusted({pkgtest::text(dir.path())});
    const cachetest::Artefacts artefacts(dir);
    const fs::path file = dir / "model.vnxc";
    ASSERT_EQ(artefacts.package(file), "");
    const fs::path out = dir / "out";
    const auto fileArg = str(file);
    const auto outArg = str(out.string() + "/");
    const auto simTarget = str(std::string("simTarget"));
    const auto year = str(std::string("2016"));
    ASSERT_EQ(call(drx_write_pkg_parts_in_relationship_to_dir, 0,
                   {fileArg.get(), outArg.get(), simTarget.get(), year.get()})
                  .id(),
              "");
    EXPECT_EQ(shell("cmp " + quote(dir / "build/model_msf.bin") + " " + quote(out / "linuxx64/model_msf.bin")), 0);
    EXPECT_EQ(shell("cmp " + quote(dir / "build/include/model.h") + " " + quote(out / "linuxx64/include/model.h")),
              0);
    // Unzip extracts the same bytes under the full part name.
    ASSERT_EQ(shell("cd " + quote(dir.path()) + " && unzip -q " + quote(file) + " -d unzipped"), 0);
    EXPECT_EQ(shell("cmp " + quote(dir / "unzipped/simTarget/linuxx64/model_msf.bin") + " " +
                    quote(out / "linuxx64/model_msf.bin")),
              0);
}

// The parts of a cache package are built artefacts that the engine loads and runs: they leave a
// package only from a trusted folder, whichever way the folder is named.
TEST(CacheCommands, AnUntrustedPackageIsRefusedAndNothingIsWritten)
{
    vntest::TempFolder dir;
    const cachetest::Artefacts artefacts(dir);
    fs::create_directories(dir / "shared");
    fs::create_directories(dir / "trusted");
    const fs::path file = dir / "shared/model.vnxc";
    ASSERT_EQ(artefacts.package(file), "");
    // A link inside the trusted folder that leads to the untrusted one does not make it trusted.
    fs::create_directory_symlink(dir / "shared", dir / "trusted/link");
    const fs::path out = dir / "out";
    const auto outArg = str(out);
    const auto simTarget = str(std::string("simTarget"));
    const auto year = str(std::string("2016"));
    const auto extract = [&](const fs::path& package) {
        const auto fileArg = str(package);
        return pkgtest::raisedBy([&] {
                   call(drx_write_pkg_parts_in_relationship_to_dir, 0,
                        {fileArg.get(), outArg.get(), simTarget.get(), year.get()});
               })
            .id;
    };
    struct Case {
        const char* what;
        std::vector<vnsvString> trusted;
        fs::path package;
    };
    const Case refused[] = {
        {"nothing trusted", {}, file},
        {"another folder", {pkgtest::text(dir / "trusted")}, file},
        {"a folder whose name begins like it", {pkgtest::text(dir / "shar")}, file},
        {"through a link", {pkgtest::text(dir / "trusted")}, dir / "trusted/link/model.vnxc"},
        {"an empty entry", {vnsvString()}, file},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const pkgtest::TrustedFolders trusted(c.trusted);
        EXPECT_EQ(extract(c.package), "Vantric:protectedModel:ProtectedModelTargetNotTrusted");
        EXPECT_FALSE(fs::exists(out));
        ModelRefOPCReader reader(pkgtest::text(c.package));
        const auto direct = [&] { reader.writePartsInRelationshipToDir(pkgtest::text(out), u"simTarget", u"2016"); };
        EXPECT_EQ(pkgtest::raisedBy(direct).id, "Vantric:protectedModel:ProtectedModelTargetNotTrusted");
        EXPECT_FALSE(fs::exists(out));
    }

    // Its own folder, or one above it, trusts it.
    for (const fs::path& folder : {dir / "shared", dir.path()}) {
        const pkgtest::TrustedFolders trusted({pkgtest::text(folder)});
        EXPECT_EQ(extract(file), "") << folder;
        EXPECT_EQ(shell("cmp " + quote(dir / "build/model_msf.bin") + " " + quote(out / "linuxx64/model_msf.bin")), 0);
        fs::remove_all(out);
    }
}

TEST(CacheCommands, FeatureOffStopsEveryCommandBeforeItTouchesAFile)
{
    vntest::TempFolder dir;
    const cachetest::Artefacts artefacts(dir);
    const fs::path existing = dir / "existing.vnxc";
    ASSERT_EQ(artefacts.package(existing), "");
    const std::string before = vntest::readFile(existing);
    const vnfeature::ScopedValue off(*VNFEAT_PackagedArtifacts, 0);

    const fs::path file = dir / "new.vnxc";
    EXPECT_EQ(artefacts.package(file), "Vantric:cache:featureOff");
    EXPECT_FALSE(fs::exists(file));

    const auto existingArg = str(existing);
    const auto text = str(std::string("simTarget"));
    const auto out = str(dir / "out");
    struct Case {
        cachetest::Command command;
        int nlhs;
        std::vector<const dxArray*> inputs;
    };
    const Case cases[] = {
        {drx_write_pkg_parts_in_relationship_to_dir, 0, {existingArg.get(), out.get(), text.get(), text.get()}},
        {drx_get_packaged_model_extra_information, 1, {existingArg.get(), text.get(), text.get()}},
        {drx_get_packaged_model_master_information, 1, {existingArg.get()}},
        {drx_add_packaged_model_artifacts, 0,
         {existingArg.get(), artefacts.parts.get(), artefacts.relationships.get(), artefacts.releases.get()}},
        {drx_delete_packaged_model_artifacts, 0,
         {existingArg.get(), text.get(), text.get(), text.get(), text.get()}},
        {drx_verify_packaged_model_read_permissions, 1, {existingArg.get()}},
    };
    for (const Case& c : cases) {
        const cachetest::Result r = call(c.command, c.nlhs, c.inputs);
        EXPECT_EQ(r.id(), "Vantric:cache:featureOff");
        EXPECT_EQ(r.output, nullptr);
    }
    EXPECT_EQ(vntest::readFile(existing), before);
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(CacheCommands, WrongArgumentCountsGiveTheCountDiagnosticAndOpenNothing)
{
    vntest::TempFolder dir;
    // A file that does not exist: any command that got as far as opening it would raise.
    const auto missing = str(dir / "missing.vnxc");
    const auto t = str(std::string("x"));
    const dxArray* a = missing.get();
    const dxArray* x = t.get();
    struct Case {
        cachetest::Command command;
        int nlhs;
        std::vector<const dxArray*> inputs;
        const char* expected;
    };
    const Case cases[] = {
        {drx_package_model_artifacts, 0, {x, a, x, x}, "Vantric:General:WrongNumberOfInputArguments"},
        {drx_package_model_artifacts, 1, {x, a, x, x, x}, "Vantric:General:TooManyOutputArguments"},
        {drx_write_pkg_parts_in_relationship_to_dir, 0, {a, x, x, x, x}, "Vantric:General:WrongNumberOfInputArguments"},
        {drx_get_packaged_model_extra_information, 1, {a, x}, "Vantric:General:WrongNumberOfInputArguments"},
        {drx_get_packaged_model_extra_information, 2, {a, x, x}, "Vantric:General:TooManyOutputArguments"},
        {drx_get_packaged_model_master_information, 1, {}, "Vantric:General:WrongNumberOfInputArguments"},
        {drx_add_packaged_model_artifacts, 0, {a, x, x}, "Vantric:General:WrongNumberOfInputArguments"},
        {drx_delete_packaged_model_artifacts, 0, {a, x, x, x}, "Vantric:General:WrongNumberOfInputArguments"},
        {drx_verify_packaged_model_read_permissions, 2, {a}, "Vantric:General:TooManyOutputArguments"},
        {drx_verify_packaged_model_read_permissions, 1, {a, a}, "Vantric:General:WrongNumberOfInputArguments"},
    };
    for (const Case& c : cases) {
        const cachetest::Result r = call(c.command, c.nlhs, c.inputs);
        EXPECT_EQ(r.id(), c.expected);
        EXPECT_EQ(r.output, nullptr);
    }
    EXPECT_TRUE(dir.listing().empty());
    // With the right counts the same file is looked for, and missed.
    EXPECT_EQ(pkgtest::raisedBy([&] { call(drx_get_packaged_model_master_information, 1, {a}); }).id,
              "Vantric:cache:unableToFindVantricCacheFile");
}

TEST(CacheCommands, ReadPermissionIsTheOwners)
{
    vntest::TempFolder dir;
    cachetest::openToOthers(dir.path());
    vntest::writeFile(dir / "own.vnxc", "x");
    vntest::writeFile(dir / "others.vnxc", "x");
    const auto own = str(dir / "own.vnxc");
    const auto others = str(dir / "others.vnxc");
    const auto missing = str(dir / "missing.vnxc");
    cachetest::Result r = call(drx_verify_packaged_model_read_permissions, 1, {own.get()});
    EXPECT_EQ(r.diagnostic, nullptr);
    EXPECT_TRUE(dxIsLogicalScalarTrue(r.output.get()));
    r = call(drx_verify_packaged_model_read_permissions, 1, {missing.get()});
    ASSERT_TRUE(dxIsLogical(r.output.get()));
    EXPECT_FALSE(dxIsLogicalScalarTrue(r.output.get()));
    // A file whose owner may only write it.
    fs::permissions(dir / "others.vnxc", fs::perms::owner_write);
    const bool unreadable = cachetest::runUnprivileged([&] {
        cachetest::Result mine = call(drx_verify_packaged_model_read_permissions, 1, {others.get()});
        return mine.diagnostic == nullptr && dxIsLogical(mine.output.get()) && !dxIsLogicalScalarTrue(mine.output.get());
    });
    EXPECT_TRUE(unreadable);
}

TEST(CacheCommands, TheCacheSwitchesAreRegisteredInOrder)
{
    struct Row {
        const char* name;
        const char* description;
        const char* group;
        int defaultValue;
    };
    const char* subsystems = "Vantric Subsystems and Models [Model Reference]";
    const char* subsystem = "Vantric Subsystem and Models [Model Reference]";
    const Row expected[] = {
        {"PackagedArtifacts", "Sharing Model Artifacts", subsystems, 1},
        {"MissingPackagedArtifactsDiagnostic", "Sharing Model Artifacts Diagnostic", subsystems, 0},
        {"PackagedToUnpackagedRebuild", "Sharing Model Artifacts Rebuild", subsystems, 0},
        {"AlwaysUsePackageNoRebuild", "Sharing Model Artifacts Always Use Package", subsystems, 0},
        {"VantricCacheLocation", "Vantric Cache Location", subsystem, 1},
        {"OmitObjFromVNXC", "Omit Packaging Object Files in VNXC", subsystem, 1},
        {"VNXCCompressionType", "VNXC Compression type", subsystem, 2},
        {"VNXCCopyToDemos", "VNXC Files Copied to Demos Work Folder", subsystem, 0},
    };
    std::vector<const VnFeature*> registered;
    for (const VnFeatureBase* f : vnfeature::all()) {
        if (f->source() == "mdlref_packaged/PackagedModelUtils") {
            const auto* feature = dynamic_cast<const VnFeature*>(f);
            ASSERT_NE(feature, nullptr) << f->name();
            registered.push_back(feature);
        }
    }
    ASSERT_EQ(registered.size(), std::size(expected));
    for (std::size_t i = 0; i < registered.size(); ++i) {
        EXPECT_EQ(registered[i]->name(), expected[i].name);
        EXPECT_EQ(registered[i]->description(), expected[i].description);
        EXPECT_EQ(registered[i]->component(), expected[i].group);
        EXPECT_EQ(registered[i]->defaultValue(), expected[i].defaultValue);
        EXPECT_EQ(registered[i]->callback(), nullptr);
    }
    EXPECT_EQ(VNFEAT_PackagedArtifacts, vnfeature::find("PackagedArtifacts"));
}
