// The consistency entry of protected models: every failure comes back as a diagnostic, with the flag
// that says whether the package could not be opened.

#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/BareBlock.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"

#include <gtest/gtest.h>

using namespace mdlref;
using namespace prottest;
using pkgtest::text;

namespace {

class ProtectedModelConsistencyChecksTest : public ::testing::Test {
protected:
    ProtectedModelConsistencyChecksTest() : tmp(dir.path() / "tmp") {}

    // A package of model "child" with a simulation target for the given platform.
    fs::path package(const std::string& stem, const std::string& platform)
    {
        vntest::writeFile(dir.path() / "build/t.bin", "target");
        writeExtraInformation(dir.path() / "build/extra.dvf",
                              {{"modelName", textValue("child")}, {"modes", textValue("Normal")},
                               {"vnprjVersion", textValue("4.0")}});
        const fs::path file = dir.path() / (stem + ".vnxp");
        writeProtectedPackage(file,
                              {{dir.path() / "build/t.bin", {}, "/modelReferenceSimTarget/" + platform + "/t.bin",
                                "modelReferenceSimTarget", {{"platform", platform}}},
                               {dir.path() / "build/extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation",
                                {}}},
                              {{"/modelReferenceSimTarget/" + platform + "/t.bin", "2012", "modelReferenceSimTarget",
                                "", ""},
                               {"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}},
                              "2025.1", std::nullopt, helper);
        return file;
    }

    struct Outcome {
        std::unique_ptr<vnsvDiagnosticImpl> diagnostic;
        bool openFailed;
        std::string id() const { return diagnostic == nullptr ? "" : diagnostic->items.at(0).identifier(); }
    };

    Outcome run(const fs::path& file, const std::u16string& name, const VNBlock* block, bool skipPlatform)
    {
        const auto [diagnostic, openFailed] = protectedModelConsistencyChecks(text(file), name, block, skipPlatform);
        return {std::unique_ptr<vnsvDiagnosticImpl>(diagnostic), openFailed};
    }

    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    ProtectedModelOPCHelper helper;
};

} // namespace

TEST_F(ProtectedModelConsistencyChecksTest, AnOldSingleFileModelIsRefusedWithoutOpeningIt)
{
    // The file does not even exist: it is never opened.
    const Outcome o = run(dir.path() / "old.MDLP", u"old", nullptr, false);
    EXPECT_EQ(o.id(), "Vantric:protectedModel:protectedModelVantricVersionMismatchForMDLP");
    EXPECT_FALSE(o.openFailed);
    const auto& arguments = o.diagnostic->items.at(0).message->getArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(std::get<std::u16string>(arguments[0]), u"old");
    EXPECT_EQ(std::get<std::u16string>(arguments[1]), u"old");
}

TEST_F(ProtectedModelConsistencyChecksTest, AMissingFileFailsToOpenAndNamesTheBlock)
{
    const vntest::BareBlock block;
    const Outcome withBlock = run(dir.path() / "none.vnxp", u"none", &block, false);
    EXPECT_EQ(withBlock.id(), "Vantric:protectedModel:unableToFindProtectedModelFile");
    EXPECT_TRUE(withBlock.openFailed);
    EXPECT_EQ(withBlock.diagnostic->items.back().handles, (std::vector<double>{block.getHandle()}));
    const Outcome withoutBlock = run(dir.path() / "none.vnxp", u"none", nullptr, false);
    EXPECT_TRUE(withoutBlock.openFailed);
    EXPECT_TRUE(withoutBlock.diagnostic->items.back().handles.empty());
}

TEST_F(ProtectedModelConsistencyChecksTest, ARenamedPackageFailsItsChecksAfterOpening)
{
    const vntest::BareBlock block;
    const Outcome o = run(package("renamed", "linuxx64"), u"renamed", &block, false);
    EXPECT_EQ(o.id(), "Vantric:protectedModel:protectedModelRenamed");
    EXPECT_FALSE(o.openFailed);
    EXPECT_EQ(run(package("child", "linuxx64"), u"child", &block, false).id(), "");
}

TEST_F(ProtectedModelConsistencyChecksTest, ThePlatformCheckCanBeLeftOut)
{
    const fs::path file = package("child", "win64");
    EXPECT_EQ(run(file, u"child", nullptr, false).id(), "Vantric:protectedModel:protectedModelNatxWrongPlatformSim");
    const Outcome skipped = run(file, u"child", nullptr, true);
    EXPECT_EQ(skipped.id(), "");
    EXPECT_FALSE(skipped.openFailed);
}
