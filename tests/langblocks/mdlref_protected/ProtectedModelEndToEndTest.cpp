// A protected model end to end: the record of a small model built from its diagram, packaged with
// simulation targets for two platforms (the target relationship enciphered), extra information and
// the graphical-interface part; the package passes the consistency entry for a model block that
// references it, gives its interface back with the package's revision, and extracts the running
// platform's target, deciphered, into the cache folder the numeric product names.

#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

using namespace prottest;
using pkgtest::text;

namespace {

class ProtectedModelEndToEnd : public lbtest::LangBlocksTest {
protected:
    ProtectedModelEndToEnd() : tmp(dir.path() / "tmp")
    {
        product.cacheFolder = (dir.path() / "cache").string();
        product.relationshipPasswords["child/modelReferenceSimTarget"] = "simulate";
        mdlref::setTrustedProtectedModelFolders({text(dir.path() / "models")});
    }
    ~ProtectedModelEndToEnd() override { mdlref::setTrustedProtectedModelFolders({}); }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 0};
    vnfeature::ScopedValue fileReferences{*VNFEAT_GraphicalInterfaceExternalFileReferences, 0};
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 0};
    vnfeature::ScopedValue argumentInfo{*VNFEAT_ParameterTestPoint, 0};
    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    mdlref::ProtectedModelOPCHelper helper;
};

} // namespace

TEST_F(ProtectedModelEndToEnd, APackageWrittenFromStructArraysIsCheckedReadAndItsTargetExtracted)
{
    // The model that is protected: two inports and an outport.
    ctx.engine.rec.answer("isRootLevelPortBlock", true);
    b.add(INPORT_BLOCK, u"u1", 0, 1);
    b.add(INPORT_BLOCK, u"u2", 0, 1);
    b.add(OUTPORT_BLOCK, u"y", 1, 0);
    b.diagram().setModelRevision(u"1.4");
    const std::shared_ptr<vnsGraphicalInterface> record = vnGetGraphicalInterface(&b.diagram());
    ASSERT_EQ(record->inports.size(), 2u);
    ASSERT_EQ(record->outports.size(), 1u);

    // What the protected-model creator hands over: the files and the two struct arrays.
    const fs::path build = dir.path() / "build";
    const std::string linuxTarget = "linux target \x7f" + std::string(4000, 'L');
    const std::string windowsTarget = "windows target " + std::string(3000, 'W');
    vntest::writeFile(build / "child_msf.lnx", linuxTarget);
    vntest::writeFile(build / "child_msf.lnx.enc", keyedXor(linuxTarget, "simulate", "iv-lnx"));
    vntest::writeFile(build / "child_msf.w64", windowsTarget);
    vntest::writeFile(build / "child_msf.w64.enc", keyedXor(windowsTarget, "simulate", "iv-lnx"));
    writeExtraInformation(build / "extra.dvf", {{"modelName", textValue("child")},
                                                {"modes", textValue("Normal")},
                                                {"webview", logicalValue(false)},
                                                {"vnprjVersion", textValue("4.0")}});
    writeGraphicalInterface(build / "graphicalInterface.xml", *record);
    const fs::path file = dir.path() / "models/child.vnxp";
    fs::create_directories(file.parent_path());
    writeProtectedPackage(
        file,
        {{build / "child_msf.lnx", build / "child_msf.lnx.enc", "/modelReferenceSimTarget/linuxx64/child_msf.lnx",
          "modelReferenceSimTarget", {{"platform", "linuxx64"}}},
         {build / "child_msf.w64", build / "child_msf.w64.enc", "/modelReferenceSimTarget/win64/child_msf.w64",
          "modelReferenceSimTarget", {{"platform", "win64"}}},
         {build / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}},
         {build / "graphicalInterface.xml", {}, "/info/graphicalInterface.xml", "graphicalInterface", {}}},
        {{"/modelReferenceSimTarget/linuxx64/child_msf.lnx", "2012", "modelReferenceSimTarget", fakeHash("simulate"),
          "iv-lnx"},
         {"/modelReferenceSimTarget/win64/child_msf.w64", "2012", "modelReferenceSimTarget", fakeHash("simulate"),
          "iv-lnx"},
         {"/info/extraInformation.dvf", "2012", "extraInformation", "", ""},
         {"/info/graphicalInterface.xml", "2012", "graphicalInterface", "", ""}},
        "2025.1", "1.4", helper);

    // A model block of the parent refers to it.
    VNBlock& modelBlock = b.add(MODELREFERENCE_BLOCK, u"M", 0, 0);
    SetModelRefNameDialog(&modelBlock, u"child");
    const auto [diagnostic, openFailed] =
        mdlref::protectedModelConsistencyChecks(text(file), u"child", &modelBlock, false);
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    EXPECT_EQ(owned, nullptr) << owned->items.at(0).identifier();
    EXPECT_FALSE(openFailed);

    const mdlref::ProtectedModelOPCReader reader(text(file));
    const std::shared_ptr<vnsGraphicalInterface> read = reader.getGraphicalInterface();
    EXPECT_TRUE(*read == *record);
    EXPECT_EQ(read->modelVersion.ustring(), u"1.4");

    reader.writeSimTargetToFile(helper.getPlatform());
    const std::string platformFile = helper.getPlatform().ustring() == u"linuxx64" ? "child_msf.lnx" : "";
    ASSERT_FALSE(platformFile.empty()) << "the test expects the linuxx64 platform";
    EXPECT_EQ(vntest::readFile(dir.path() / "cache" / platformFile), linuxTarget);
    EXPECT_EQ(product.cleared, (std::vector<std::string>{"child_msf"}));
    EXPECT_TRUE(fs::is_empty(dir.path() / "tmp"));
    // Extracting again finds the target up to date and writes nothing.
    const std::size_t deciphered = product.decryptedFiles.size();
    reader.writeSimTargetToFile(helper.getPlatform());
    EXPECT_EQ(product.decryptedFiles.size(), deciphered);
}
