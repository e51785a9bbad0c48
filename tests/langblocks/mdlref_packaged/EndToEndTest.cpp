// A package written in mode 1 from the numeric product's struct arrays, reopened for reading and
// extracted into a fresh folder, checked with the tools users have.

#include "langblocks/mdlref_packaged/ModelRefOPCNames.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "tests/langblocks/mdlref_packaged/PackageTestSupport.hpp"

#include <gtest/gtest.h>

using namespace mdlref;
namespace fs = std::filesystem;

TEST(ModelArtefactPackageEndToEnd, WriteReopenAndExtract)
{
    vntest::TempFolder dir;
    // The bytes cycle through the letters a to w: 7919 leaves 7 when divided by 23, so i = 0, 1,
    // 2, 3 gives a, h, o, v. The product reaches 1,583,792,081 and still fits a 32-bit int; more
    // than about 271,000 rounds would overflow it.
    std::string big;
    for (int i = 0; i < 200000; ++i) {
        big += static_cast<char>('a' + (i * 7919) % 23);
    }
    vntest::writeFile(dir / "build/model_msf.bin", big);
    vntest::writeFile(dir / "build/include/model.h", "#define MODEL 1\n");
    vntest::writeFile(dir / "build/binfo.xml", "<binfo/>");

    // Release and platform on the first row must come back as parameters of its content type, and
    // the "xml" on the last row as the +xml suffix; both are looked for below.
    const auto parts = pkgtest::partsArray({
        {(dir / "build/model_msf.bin").string(), "/simTarget/linuxx64/model_msf.bin", "", "simTarget",
         {{"release", "2025.1"}, {"platform", "linuxx64"}}},
        {(dir / "build/include/model.h").string(), "/simTarget/linuxx64/include/model.h", "", "simTarget", {}},
        {(dir / "build/binfo.xml").string(), "/buildInfo/binfo.xml", "xml", "buildInfo", {}},
    });
    // The buildInfo part hangs on a relationship of its own, so extracting simTarget must leave it
    // behind.
    const auto relationships = pkgtest::relationshipsArray({
        {"/simTarget/linuxx64/model_msf.bin", "2016", "simTarget"},
        {"/simTarget/linuxx64/include/model.h", "2016", "simTarget"},
        {"/buildInfo/binfo.xml", "2016", "buildInfo"},
    });
    const ModelRefOPCHelper helper;
    const fs::path file = dir / "model.vnxc";
    pkgtest::writePackage(file, parts.get(), relationships.get(), helper);

    int status = -1;
    const std::string test = vntest::runCommand("unzip -t '" + file.string() + "'", &status);
    EXPECT_EQ(status, 0) << test;
    // unzip reads member names as patterns in which brackets enclose a character set, so they are
    // escaped; the single quotes keep the backslashes from the shell.
    const std::string types = vntest::runCommand("unzip -p '" + file.string() + "' '\\[Content_Types\\].xml'");
    EXPECT_NE(types.find("ContentType=\"application/vnd.korbelt.vantric.vantriccache.simTarget;release=2025.1;"
                         "platform=linuxx64\""),
              std::string::npos)
        << types;
    EXPECT_NE(types.find("application/vnd.korbelt.vantric.vantriccache.buildInfo+xml"), std::string::npos);

    // The recorded notifications are shared state, so older ones are dropped here for the count of
    // one below to hold.
    vnsFileNameUtils::clearRecordedNotifications();
    const fs::path out = dir / "fresh";
    {
        pkgtest::OpenPackage p(file, opc::interfaces::OPEN_READ, helper);
        EXPECT_TRUE(partMatchesReleaseAndPlatform(
            p.package.getPart(opc::model::PartName(u"/simTarget/linuxx64/model_msf.bin")), u"2025.1",
            helper.getPlatform()));
        p.package.writePartsInRelationshipToDir(pkgtest::text(out), u"simTarget", u"2016", pkgtest::readerPath);
        p.package.close();
    }
    vntest::runCommand("cmp '" + (dir / "build/model_msf.bin").string() + "' '" +
                           (out / "linuxx64/model_msf.bin").string() + "'",
                       &status);
    EXPECT_EQ(status, 0);
    vntest::runCommand("cmp '" + (dir / "build/include/model.h").string() + "' '" +
                           (out / "linuxx64/include/model.h").string() + "'",
                       &status);
    EXPECT_EQ(status, 0);
    // The exact listing shows three things at once: /simTarget is dropped from the part names, no
    // binfo.xml was written and no temporary file stayed behind.
    EXPECT_EQ(vntest::runCommand("cd '" + out.string() + "' && find . | sort"),
              ".\n./linuxx64\n./linuxx64/include\n./linuxx64/include/model.h\n./linuxx64/model_msf.bin\n");
    // One extraction gives one notification covering both files; the assertion guards the index
    // that follows.
    ASSERT_EQ(vnsFileNameUtils::recordedNotifications().size(), 1u);
    EXPECT_EQ(vnsFileNameUtils::recordedNotifications()[0].size(), 2u);
    vnsFileNameUtils::clearRecordedNotifications();
}
