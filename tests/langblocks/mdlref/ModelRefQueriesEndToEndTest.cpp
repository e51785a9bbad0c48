// Model blocks of a built diagram "top" asked about their models: a search path holds the model
// file "child" and the protected package "prot"; blocks reference "child", "prot", "missing" and,
// inside a subsystem, "child" again. Their names are set through the model-name parameter, their
// files and protection found through the search path, their modes set under the protected-model
// rules; the diagram is compiled, its change checker takes its snapshot, blocks are edited and
// deleted and the checker reports; the diagram saved and loaded back keeps every model name.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnMdlRefBlkPrmChk.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/platform/modeling/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
using Owned = std::unique_ptr<dxArray_tag, TDxArrayDeleter>;

std::string identifierOf(vnsvDiagnosticImpl* diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    return owned == nullptr || owned->empty() ? std::string() : owned->items.front().identifier();
}

std::vector<std::string> parameters(VNBlock& block, int index)
{
    std::vector<std::string> out;
    GetModelRefParameters(&block, false, index, out);
    return out;
}

class ModelRefQueriesEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vnsv::clearRecordedWarnings();
        mrtest::scriptCompTgts(ctx.engine);
    }

    // The model name as the user types it into the block's dialog.
    static void typeModelName(VNBlock& block, const char* name)
    {
        VNPrmDesc* desc = block.getDialogInfo()->prmDescs.at(prm::ModelNameDialog);
        Owned text(dxCreateString(name));
        vnsvDiagnosticImpl* refused = desc->setInDx_Impl(&block, prm::ModelNameDialog, text.get());
        EXPECT_EQ(refused, nullptr) << name;
        vnsvDiscardDiagnostic(refused);
    }

    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
    vntest::TempFolder& folder = files.folder;

private:
};

TEST_F(ModelRefQueriesEndToEndTest, QueriesAccessorsAndTheChangeCheckerOnABuiltDiagram)
{
    {
        lbtest::LangBlocksHost child(u"child");
        vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring((folder / "child.mdl").string()), true);
    }
    std::ofstream(folder / "prot.vnxp", std::ios::binary) << "not a readable package";

    std::map<std::u16string, std::u16string> typedNames;
    {
        lbtest::LangBlocksHost host(u"top");
        vntest::DiagramBuilder& b = host.builder();
        VNBlock& c = b.add(MODELREFERENCE_BLOCK, u"C", 0, 0);
        VNBlock& p = b.add(MODELREFERENCE_BLOCK, u"P", 0, 0);
        VNBlock& x = b.add(MODELREFERENCE_BLOCK, u"X", 0, 0);
        auto ss = b.subsystem(u"S", 0, 0);
        auto nestedOwned =
            std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext())));
        ModelRefBlock& n = b.adopt(std::move(nestedOwned), u"N", ss.graph);
        typeModelName(c, " child.mdl ");
        typeModelName(p, "prot");
        typeModelName(x, "missing");
        typeModelName(n, "child");

        // Names, files and protection through the search path.
        EXPECT_EQ(mdlref::GetModelRefName(&c), u"child");
        EXPECT_EQ(GetModelRefNameDialog(&c).ustring(), u" child.mdl ");
        EXPECT_EQ(GetModelRefFile(&c), u"child.mdl");
        EXPECT_EQ(GetModelRefFile(&x), u"");
        EXPECT_EQ(GetModelRefFile(&p), u"prot.vnxp");
        EXPECT_EQ(parameters(p, prm::ProtectedModel), std::vector<std::string>{"on"});
        EXPECT_EQ(parameters(c, prm::ProtectedModel), std::vector<std::string>{"off"});
        EXPECT_EQ(parameters(n, prm::ModelFile), std::vector<std::string>{"child.mdl"});
        EXPECT_EQ(parameters(x, 5), std::vector<std::string>{""});
        vnsvString accepted;
        EXPECT_EQ(mdlref::StripCheckModelName(&n, GetModelRefNameDialog(&n), mdlref::EvalStrict, accepted), nullptr);
        EXPECT_EQ(identifierOf(mdlref::StripCheckModelName(&n, vnsvString(u"top"), mdlref::EvalStrict, accepted)),
                  "Vantric:modelReference:SelfReferenceNotAllowed");

        // The protected model, as its last refresh found it: Accelerator only, the package being
        // unreadable.
        p.setGrParamValue(prm::ProtectedModelFromRefresh, "on");
        EXPECT_EQ(identifierOf(set_model_blk_sim_mode(&p, mdlref::MDLREF_NORMAL)),
                  "Vantric:protectedModel:UnsupportedSimulationModeForThisProtectedModel");
        EXPECT_EQ(identifierOf(set_model_blk_sim_mode(&p, mdlref::MDLREF_SIL)),
                  "Vantric:protectedModel:UnsupportedSimulationModeForThisProtectedModel");
        EXPECT_EQ(vnsv::recordedWarnings().size(), 1U);
        EXPECT_EQ(set_model_blk_sim_mode(&p, mdlref::MDLREF_ACCEL), nullptr);
        EXPECT_EQ(set_model_blk_sim_mode(&c, mdlref::MDLREF_ACCEL), nullptr);
        EXPECT_EQ(set_model_blk_sim_mode(&n, mdlref::MDLREF_ACCEL), nullptr);
        EXPECT_EQ(set_model_blk_sim_mode(&x, mdlref::MDLREF_ACCEL), nullptr);

        // Compile: every model block gets its target, the checker takes its snapshot.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        VNCompBD& compiled = *b.diagram().getCompBD();
        for (VNBlock* block : {&c, &p, &x, static_cast<VNBlock*>(&n)}) {
            ASSERT_EQ(dynamic_cast<ModelRefBlock&>(*block).createCompTgt(&b.diagram()), nullptr);
        }
        EXPECT_EQ(vnGetNumNonVirtualMdlRefBlocks(&b.diagram()), 4);
        VnMdlRefBlkPrmChk& checker = VnMdlRefBlkPrmChk::ofCompiledDiagram(compiled);
        ASSERT_EQ(checker.cache(&b.diagram()), nullptr);
        EXPECT_EQ(checker.numSnapshots(), 4U);
        EXPECT_TRUE(mdlref::vnIsMdlRefBlkAcceleratedModeBasedOnContext(&n));

        // Edits: a changed mode and name is one name change; a name changed and back is none.
        typeModelName(n, "other");
        EXPECT_EQ(set_model_blk_sim_mode(&n, mdlref::MDLREF_NORMAL), nullptr);
        EXPECT_EQ(identifierOf(checker.checkBlock(&n)), "Vantric:modelReference:MdlRefInvalidModelNameChange");
        typeModelName(c, "child");
        typeModelName(c, " child.mdl ");
        EXPECT_EQ(checker.checkBlock(&c), nullptr);

        // Deletions: two blocks gone, one report.
        EXPECT_EQ(checker.checkForDeletedBlks(), nullptr);
        delete b.root().removeBlock(&x);
        delete ss.graph->removeBlock(&n);
        EXPECT_EQ(identifierOf(checker.checkForDeletedBlks()), "Vantric:modelReference:MdlRefInvalidDelete");
        EXPECT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{&c, &p}));

        b.diagram().setCompBD(nullptr);
        // The protected model's block stays out of the file (writing its ModelName refuses to read
        // the name of a protected model), and so does the emptied subsystem, which the loader here
        // cannot make.
        delete b.root().removeBlock(&p);
        delete b.root().removeBlock(ss.block);
        for (VNBlock* block : b.root().getBlocks()) {
            if (block->getBlockType() == MODELREFERENCE_BLOCK) {
                typedNames[block->getName()] = GetModelRefNameDialog(block).ustring();
            }
        }
        vnsSaveBlockDiagram(b.diagram(), fl::i18n::to_ustring((folder / "top.mdl").string()), true);
    }

    // The model names come back from the file through the model-name parameter.
    std::unique_ptr<VNRootBD> loaded = vnsBlockDiagramLoader::loadByName(u"top", &loadContext);
    ASSERT_NE(loaded, nullptr);
    std::map<std::u16string, std::u16string> loadedNames;
    for (VNBlock* block : loaded->getRootGraph()->getBlocks()) {
        if (block->getBlockType() == MODELREFERENCE_BLOCK) {
            loadedNames[block->getName()] = GetModelRefNameDialog(block).ustring();
            if (block->getName() == u"C") {
                EXPECT_EQ(mdlref::GetModelRefName(block), u"child");
            }
        }
    }
    EXPECT_EQ(loadedNames, typedNames);
    EXPECT_EQ(loadedNames.at(u"C"), u" child.mdl ");
}

} // namespace
