// A referenced model in a built diagram, found on disk: a model file in the package format and a
// protected model's package on the search path; model blocks name them, the dispatcher resolves the
// names, the referenced-package manager opens the files' readers, and the compiled interface is
// asked of both kinds (the compiled parent's record for the ordinary model, the package for the
// protected one).

#include "langblocks/mdlref/ModelBlockReferencedPackageManager.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsContainerSupport.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageHelper.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageReader.hpp"
#include "platform/blockdiagram/modelfileio/vnsPackageWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsPartDefinition.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref_protected/ProtectedTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace prm = mdlref::prm;

class ModelRefFileDispatchEndToEndTest : public ::testing::Test {
protected:
    ModelRefFileDispatchEndToEndTest() : tmp(files.folder.path() / "tmp") {}

    // The model name as the user types it into the block's dialog.
    static void typeModelName(VNBlock& block, const char* name)
    {
        VNPrmDesc* desc = block.getDialogInfo()->prmDescs.at(prm::ModelNameDialog);
        const matrix::unique_dxarray_ptr text(dxCreateString(name));
        vnsvDiagnosticImpl* refused = desc->setInDx_Impl(&block, prm::ModelNameDialog, text.get());
        EXPECT_EQ(refused, nullptr) << name;
        vnsvDiscardDiagnostic(refused);
    }

    // "child.vnx": the diagram saved by the writer, in the block-diagram part of a package.
    std::string writeChildModel()
    {
        const std::filesystem::path scratch = files.folder.path() / "scratch" / "child.mdl";
        std::filesystem::create_directories(scratch.parent_path());
        {
            lbtest::LangBlocksHost child(u"child");
            vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring(scratch.string()), true);
        }
        const std::string xml = vntest::readFile(scratch);
        vnsPackageWriter writer(pkgtest::text(files.folder.path() / "child.vnx"));
        vnsPackageHelper::writer::partFromString(writer, vnsContainerSupport::getBlockDiagramPartDefinition(), xml);
        writer.commit();
        return xml;
    }

    // "sealed.vnxp": a protected package whose extra information holds the model's interface.
    void writeSealedModel()
    {
        prottest::Properties extra = {
            {"modelName", prottest::textValue("sealed")},
            {"serializedTTR", prottest::textValue("sealed-ttr")},
            {"simInterfaceChecksum", prottest::textValue("sealed-sim")},
            {"functionCallInitiator",
             [] {
                 dxArray* c = dxCreateCellMatrix(1, 2);
                 dxSetCell(c, 0, dxCreateDoubleScalar(0));
                 dxSetCell(c, 1, dxCreateDoubleScalar(1));
                 return c;
             }},
        };
        const std::filesystem::path build = files.folder.path() / "build";
        prottest::writeExtraInformation(build / "extra.dvf", extra);
        prottest::writeProtectedPackage(files.folder.path() / "sealed.vnxp",
                                        {{build / "extra.dvf", {}, "/info/extraInformation.dvf", "extraInformation", {}}},
                                        {{"/info/extraInformation.dvf", "2012", "extraInformation", "", ""}}, "2025.1",
                                        "1.0", writerHelper);
    }

    vntest::ScopedEngineContexts ctx;
    mrtest::ModelFilesOnSearchPath files;
    prottest::ScopedTmpdir tmp;
    prottest::FakeProduct product;
    mdlref::ProtectedModelOPCHelper writerHelper;
};

TEST_F(ModelRefFileDispatchEndToEndTest, ModelBlocksResolveTheirModelsOpenTheirPackagesAndAskTheirInterfaces)
{
    mrtest::scriptCompTgts(ctx.engine);
    const std::string childXml = writeChildModel();
    writeSealedModel();

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    VNBlock& ordinary = b.add(MODELREFERENCE_BLOCK, u"Ordinary", 0, 0);
    VNBlock& sealed = b.add(MODELREFERENCE_BLOCK, u"Sealed", 0, 0);
    VNBlock& unset = b.add(MODELREFERENCE_BLOCK, u"Unset", 0, 0);
    typeModelName(ordinary, " child.vnx ");
    typeModelName(sealed, "sealed");

    // The dispatcher, through the blocks' typed names.
    const mdlref::ModelFileInformation childInfo = mdlref::askDispatcherForModelFileInformation(&ordinary);
    EXPECT_FALSE(childInfo.isProtected);
    EXPECT_EQ(childInfo.modelFile.ustring(), pkgtest::text(files.folder.path() / "child.vnx").ustring());
    const mdlref::ModelFileInformation sealedInfo = mdlref::askDispatcherForModelFileInformation(&sealed);
    EXPECT_TRUE(sealedInfo.isProtected);
    EXPECT_EQ(sealedInfo.modelFile.ustring(), pkgtest::text(files.folder.path() / "sealed.vnxp").ustring());
    EXPECT_TRUE(mdlref::isModelRefDefaultModelName(std::u16string_view(mdlref::GetModelRefName(&unset))));
    EXPECT_TRUE(mdlref::askDispatcherForModelFileInformation(&unset).modelFile.empty());

    // The package manager opens each file's reader.
    vnsPackageReader::resetCounts();
    {
        const mdlref::ModelBlockReferencedPackageManager manager(&ordinary, GetModelRefNameDialog(&ordinary),
                                                                 childInfo.isProtected);
        EXPECT_EQ(manager.getReferencedModelName().ustring(), u"child");
        EXPECT_EQ(manager.getReferencedBD(), nullptr);
        ASSERT_NE(manager.getPackageReader(), nullptr);
        EXPECT_EQ(vnsPackageHelper::reader::partToString(*manager.getPackageReader(),
                                                         vnsContainerSupport::getBlockDiagramPartDefinition().getPartName()),
                  childXml);
    }
    {
        const mdlref::ModelBlockReferencedPackageManager manager(&sealed, GetModelRefNameDialog(&sealed),
                                                                 sealedInfo.isProtected);
        EXPECT_TRUE(manager.isProtectedModel());
        ASSERT_NE(manager.getPackageReader(), nullptr);
        EXPECT_EQ(manager.getPackageReader()->getFileName().ustring(), sealedInfo.modelFile.ustring());
        EXPECT_TRUE(manager.getPackageReader()->hasPart(vnsvString(u"/info/extraInformation.dvf")));
    }
    EXPECT_EQ(vnsPackageReader::openCount(), 2);
    {
        // The unset block references nothing.
        const mdlref::ModelBlockReferencedPackageManager manager(&unset, GetModelRefNameDialog(&unset), false);
        EXPECT_EQ(manager.getPackageReader(), nullptr);
    }

    // The compiled interface: the parent's record of the ordinary model, the package of the other.
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    VNCompBD& compiled = *b.diagram().getCompBD();
    {
        const char* fields[] = {"modelInterface"};
        dxArray* record = dxCreateStructMatrix(1, 1, 1, fields);
        const char* interfaceFields[] = {"RTMTypeName"};
        dxArray* modelInterface = dxCreateStructMatrix(1, 1, 1, interfaceFields);
        dxSetField(modelInterface, 0, "RTMTypeName", dxCreateString("RT_MODEL_child_T"));
        dxSetField(record, 0, "modelInterface", modelInterface);
        compiled.setInfoStructForModel(u"child", MDLREF_SIM_TGT, record);
    }
    const vnsvString childName(mdlref::GetModelRefName(&ordinary));
    EXPECT_EQ(mdlref::getModelRefRTMTypeName(&compiled, childName, MDLREF_SIM_TGT), "RT_MODEL_child_T");
    EXPECT_EQ(dxArrayToStdString(mdlref::getProtectedModelTTR(sealedInfo.modelFile).get()), "sealed-ttr");
    EXPECT_EQ(dxArrayToStdString(mdlref::getProtectedModelInterfaceChecksum(sealedInfo.modelFile, MDLREF_SIM_TGT).get()),
              "sealed-sim");
    EXPECT_TRUE(mdlref::isProtectedModelBlockInportFunctionCallInitiator(sealedInfo.modelFile, 1));
    b.diagram().setCompBD(nullptr);
}

} // namespace
