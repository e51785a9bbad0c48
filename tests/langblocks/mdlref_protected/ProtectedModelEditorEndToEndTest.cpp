// A protected model edited end to end: the package of a small model built from its diagram is given
// new extra information without the modify password, then (with it) loses its simulation targets
// and gets the running platform's back; the reader then sees the new capabilities, the same
// interface and only that platform, the consistency entry still passes for a model block that
// references it, and the target still extracts, deciphered, into the cache folder.

#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/vnGetGraphicalInterface.hpp"
#include "langblocks/mdlref_protected/ProtectedModelConsistencyChecks.hpp"
#include "langblocks/mdlref_protected/ProtectedModelCurrentFolderBrowser.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCEditor.hpp"
#include "langblocks/mdlref_protected/ProtectedModelOPCReader.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

using namespace prottest;
using pkgtest::text;

namespace {

class ProtectedModelEditorEndToEnd : public lbtest::LangBlocksTest {
protected:
    ProtectedModelEditorEndToEnd() : tmp(dir.path() / "tmp")
    {
        product.cacheFolder = (dir.path() / "cache").string();
        product.relationshipPasswords["child/modelReferenceSimTarget"] = "simulate";
        mdlref::setTrustedProtectedModelFolders({text(dir.path() / "models")});
    }
    ~ProtectedModelEditorEndToEnd() override { mdlref::setTrustedProtectedModelFolders({}); }

    // The creator object the numeric product hands the editor.
    static matrix::unique_dxarray_ptr creator()
    {
        const char* fields[] = {"Modes", "Webview", "isSimEncrypted", "isModifyEncrypted"};
        dxArray* properties = dxCreateStructMatrix(1, 1, 4, fields);
        dxSetField(properties, 0, "Modes", dxCreateString("CodeGeneration"));
        dxSetField(properties, 0, "Webview", dxCreateLogicalScalar(false));
        dxSetField(properties, 0, "isSimEncrypted", dxCreateLogicalScalar(true));
        dxSetField(properties, 0, "isModifyEncrypted", dxCreateLogicalScalar(true));
        return matrix::unique_dxarray_ptr(
            dxCreateObjectArray("Vantric.ModelReference.ProtectedModel.Creator", properties));
    }

    std::string partText(const fs::path& file, const std::u16string& name) const
    {
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_READ);
        const auto in = package.getPart(opc::model::PartName(name)).getInputStream();
        std::stringstream s;
        s << in->rdbuf();
        package.close(true);
        return s.str();
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 0};
    vnfeature::ScopedValue fileReferences{*VNFEAT_GraphicalInterfaceExternalFileReferences, 0};
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 0};
    vnfeature::ScopedValue argumentInfo{*VNFEAT_ParameterTestPoint, 0};
    vntest::TempFolder dir;
    ScopedTmpdir tmp;
    FakeProduct product;
    mdlref::ProtectedModelOPCHelper helper;
    interp::ScopedFunction targets{"getSupportedTargetsStr", [](int, dxArray** out, int, const dxArray* const*) {
                                       out[0] = dxCreateString("ert");
                                   }};
};

} // namespace

TEST_F(ProtectedModelEditorEndToEnd, EditedPackageIsReadCheckedAndItsTargetExtracted)
{
    ctx.engine.rec.answer("isRootLevelPortBlock", true);
    b.add(INPORT_BLOCK, u"u1", 0, 1);
    b.add(OUTPORT_BLOCK, u"y", 1, 0);
    b.diagram().setModelRevision(u"2.0");
    const std::shared_ptr<vnsGraphicalInterface> record = vnGetGraphicalInterface(&b.diagram());
    ASSERT_EQ(record->inports.size(), 1u);

    const fs::path build = dir.path() / "build";
    const std::string linuxTarget = "linux target " + std::string(2000, 'L');
    const std::string windowsTarget = "windows target " + std::string(1000, 'W');
    vntest::writeFile(build / "child_msf.lnx", linuxTarget);
    vntest::writeFile(build / "child_msf.lnx.enc", keyedXor(linuxTarget, "simulate", "iv-lnx"));
    vntest::writeFile(build / "child_msf.w64", windowsTarget);
    vntest::writeFile(build / "child_msf.w64.enc", keyedXor(windowsTarget, "simulate", "iv-lnx"));
    writeExtraInformation(build / "extra.dvf", {{"modelName", textValue("child")},
                                                {"modes", textValue("Normal")},
                                                {"webview", logicalValue(false)},
                                                {"vnprjVersion", textValue("4.0")}});
    writeExtraInformation(build / "extra2.dvf", {{"modelName", textValue("child")},
                                                 {"modes", textValue("CodeGeneration")},
                                                 {"webview", logicalValue(false)},
                                                 {"vnprjVersion", textValue("4.0")}});
    writeGraphicalInterface(build / "graphicalInterface.xml", *record);
    const fs::path file = dir.path() / "models/child.vnxp";
    fs::create_directories(file.parent_path());
    product.modifyPasswords["child"] = "modify";
    const ProtectedRelationship linuxRelationship{"/modelReferenceSimTarget/linuxx64/child_msf.lnx", "2012",
                                                  "modelReferenceSimTarget", fakeHash("simulate"), "iv-lnx"};
    const ProtectedPart linuxPart{build / "child_msf.lnx", build / "child_msf.lnx.enc",
                                  "/modelReferenceSimTarget/linuxx64/child_msf.lnx", "modelReferenceSimTarget",
                                  {{"platform", "linuxx64"}}};
    writeProtectedPackage(
        file,
        {linuxPart,
         {build / "child_msf.w64", build / "child_msf.w64.enc", "/modelReferenceSimTarget/win64/child_msf.w64",
          "modelReferenceSimTarget", {{"platform", "win64"}}},
         {build / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}},
         {build / "graphicalInterface.xml", {}, "/info/graphicalInterface.xml", "graphicalInterface", {}}},
        {linuxRelationship,
         {"/modelReferenceSimTarget/win64/child_msf.w64", "2012", "modelReferenceSimTarget", fakeHash("simulate"),
          "iv-lnx"},
         {"/info/extraInformation.dvf", "2012", "extraInformation", "", ""},
         {"/info/graphicalInterface.xml", "2012", "graphicalInterface", "", ""}},
        "2025.1", "2.0", helper, "true");
    {
        // The browser part the writer leaves in every package.
        opc::zippackage::ZipPhysicalPackage physical(u16(file.string()), true);
        opc::model::Package package(physical);
        package.open(opc::interfaces::OPEN_EDIT);
        const mdlref::ProtectedModelCurrentFolderBrowser empty;
        opc::model::Part& part =
            package.createPart(mdlref::getCurrentFolderBrowserPartName(),
                               mdlref::getCurrentFolderBrowserPartContentType(mdlref::getProtectedVnsvString()),
                               opc::model::StandardPartInfo(opc::interfaces::COMPRESSION_NONE, 0));
        empty.writePart(part);
        package.createRelationship(mdlref::getCurrentFolderBrowserPartRelationship(mdlref::getProtectedVnsvString()),
                                   part.getURI(), u"");
        package.close(false);
    }
    EXPECT_FALSE(mdlref::ProtectedModelOPCReader(text(file)).hasCodeGenerationSupport());

    // The extra information is replaced while the password manager holds no modify password.
    product.modifyPasswords.clear();
    {
        const auto c = creator();
        mdlref::ProtectedModelOPCEditor editor(text(file), c.get());
        editor.replaceExtraInformation(
            protectedPartsArray({{build / "extra2.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}})
                .get(),
            protectedRelationshipsArray({{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}}).get());
    }
    // With the modify password: the targets go, the running platform's comes back.
    product.modifyPasswords["child"] = "modify";
    {
        const auto c = creator();
        mdlref::ProtectedModelOPCEditor editor(text(file), c.get());
        editor.deletePartsInRelationship(vnsvString(u"modelReferenceSimTarget"), vnsvString(u"2012"));
        editor.addRelationshipsAndParts(protectedPartsArray({linuxPart}).get(),
                                        protectedRelationshipsArray({linuxRelationship}).get());
    }
    const std::string browserXml = partText(file, u"/info/currentFolderBrowser.xml");
    EXPECT_NE(browserXml.find(">true</XCGSupport>"), std::string::npos) << browserXml;

    VNBlock& modelBlock = b.add(MODELREFERENCE_BLOCK, u"M", 0, 0);
    SetModelRefNameDialog(&modelBlock, u"child");
    const auto [diagnostic, openFailed] =
        mdlref::protectedModelConsistencyChecks(text(file), u"child", &modelBlock, false);
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    EXPECT_EQ(owned, nullptr) << owned->items.at(0).identifier();
    EXPECT_FALSE(openFailed);

    const mdlref::ProtectedModelOPCReader reader(text(file));
    EXPECT_TRUE(reader.hasCodeGenerationSupport());
    EXPECT_TRUE(reader.isRelationshipEncrypted(vnsvString(u"modelReferenceSimTarget"), vnsvString(u"2012")));
    EXPECT_EQ(reader.getSimTargetPlatforms(), std::vector<vnsvString>{vnsvString(u"linuxx64")});
    const std::shared_ptr<vnsGraphicalInterface> read = reader.getGraphicalInterface();
    EXPECT_TRUE(*read == *record);
    ASSERT_EQ(helper.getPlatform().ustring(), u"linuxx64") << "the test expects the linuxx64 platform";
    reader.writeSimTargetToFile(helper.getPlatform());
    EXPECT_EQ(vntest::readFile(dir.path() / "cache" / "child_msf.lnx"), linuxTarget);
}
