// Model blocks of a built diagram "top" referencing "child" (by name and with its extension),
// "OTHER" (a file "Other" is on the search path), "missing" and a protected package: the engine
// evaluates, refreshes and opens each; the models load from files on a temporary search path through
// the engine's load roles, and a block with two reset ports is laid out and drawn.

#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;

std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// An empty model saved under the name in the folder.
void writeModel(const std::filesystem::path& folder, const char16_t* name)
{
    vntest::DiagramBuilder model(name);
    vnsSaveBlockDiagram(model.diagram(), fl::i18n::to_ustring((folder / (fl::i18n::to_string(name) + ".mdl")).string()),
                        true);
}

std::string firstIdentifier(const vnsvDiagnosticImpl* diagnostic)
{
    return diagnostic == nullptr || diagnostic->empty() ? std::string() : diagnostic->items.front().identifier();
}

TEST(ModelRefOpenEndToEndTest, EvaluateRefreshOpenAndDrawEventPorts)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::ModelFilesOnSearchPath files;
    writeModel(files.folder.path(), u"child");
    writeModel(files.folder.path(), u"Other");
    std::ofstream(files.folder / "prot.vnxp") << "not a package the reader can open";
    vnsv::clearRecordedWarnings();

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    auto add = [&](const char16_t* name, const char16_t* references) -> ModelRefBlock& {
        ModelRefBlock& m = b.adopt(newBlock(&b.blockContext()), name);
        SetModelRefNameDialog(&m, references);
        return m;
    };
    ModelRefBlock& child = add(u"Child", u"child");
    ModelRefBlock& withExtension = add(u"ChildExt", u"child.mdl");
    ModelRefBlock& other = add(u"Other", u"OTHER");
    ModelRefBlock& missing = add(u"Missing", u"missing");
    ModelRefBlock& protectedModel = add(u"Protected", u"prot");
    const std::vector<ModelRefBlock*> all{&child, &withExtension, &other, &missing, &protectedModel};

    // --- the engine evaluates every block through its slots
    for (ModelRefBlock* m : all) {
        m->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        ASSERT_NE(m->getCachedEvalPrm(), nullptr);
        m->UpdateStoredPrmValues(nullptr);
    }
    EXPECT_FALSE(child.getCachedEvalPrm()->isProtected());
    EXPECT_NE(child.getCachedEvalPrm()->getModelFile().ustring().find(u"child.mdl"), std::u16string::npos);
    EXPECT_EQ(mdlref::GetModelRefName(&withExtension), u"child");
    // A model without a file: the dispatcher's answer is cached as it is, nothing is reported.
    EXPECT_FALSE(missing.getCachedEvalPrm()->isProtected());
    EXPECT_TRUE(missing.getCachedEvalPrm()->getModelFile().empty());
    EXPECT_TRUE(protectedModel.getCachedEvalPrm()->isProtected());
    EXPECT_EQ(get_model_blk_sim_mode(&protectedModel), mdlref::MDLREF_ACCEL);
    EXPECT_EQ(ctx.engine.rec.count("updateModelBlockStoredValues"), all.size());
    for (ModelRefBlock* m : all) {
        m->DestroyDlgPrmCache();
    }

    // --- every block is refreshed
    for (ModelRefBlock* m : all) {
        m->Refresh();
        EXPECT_EQ(m->getCachedEvalPrm(), nullptr);
    }
    EXPECT_EQ(ctx.engine.rec.count("notifyModelBlockRefreshed"), all.size());

    // --- and opened
    // With its extension: "child" is loaded from its file and opened, with this diagram's root as
    // its model-reference parent.
    EXPECT_EQ(withExtension.Open(nullptr), nullptr);
    ASSERT_EQ(ctx.engine.loadedDiagrams().size(), 1U);
    VNRootBD* loaded = ctx.engine.loadedDiagrams().front().get();
    EXPECT_EQ(loaded->getName(), u"child");
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"child"), loaded);
    EXPECT_EQ(ctx.engine.rec.last("loadAndOpenModelByName")->args[0], "child");
    EXPECT_EQ(loaded->getModelrefParent(), u"top");
    EXPECT_EQ(ctx.engine.rec.last("windowCommand")->args[0], "tofront");

    // Already loaded: opened in its editor without a load, the parent set again.
    loaded->setModelrefParent(std::u16string());
    EXPECT_EQ(child.Open(nullptr), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("loadAndOpenModelByName"), 1U);
    ASSERT_NE(ctx.engine.rec.last("openDiagramInEditor"), nullptr);
    EXPECT_EQ(ctx.engine.rec.last("openDiagramInEditor")->args[0], "child");
    EXPECT_EQ(loaded->getModelrefParent(), u"top");

    // A name that differs in case from the file found: shown, no dialog, nothing loaded.
    EXPECT_EQ(other.Open(nullptr), nullptr);
    ASSERT_FALSE(ctx.engine.reported.empty());
    EXPECT_EQ(firstIdentifier(ctx.engine.reported.back().get()), "Vantric:modelReference:unableToLoadBdBecauseOfCase");
    EXPECT_EQ(ctx.engine.rec.count("openBlockDialog"), 0U);

    // A model without a file: after a refresh the block's dialog, nothing registered.
    const std::size_t refreshes = ctx.engine.rec.count("notifyModelBlockRefreshed");
    EXPECT_EQ(missing.Open(nullptr), nullptr);
    EXPECT_EQ(ctx.engine.rec.count("openBlockDialog"), 1U);
    EXPECT_EQ(ctx.engine.rec.last("openBlockDialog")->args[0], "Missing");
    EXPECT_GT(ctx.engine.rec.count("notifyModelBlockRefreshed"), refreshes);
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"missing"), nullptr);
    EXPECT_EQ(ctx.engine.loadedDiagrams().size(), 1U);

    // The protected package goes to its Dravex function and never becomes a diagram.
    EXPECT_EQ(protectedModel.Open(nullptr), nullptr);
    ASSERT_NE(ctx.engine.rec.last("callDravexFunction"), nullptr);
    EXPECT_EQ(ctx.engine.rec.last("callDravexFunction")->args[0], "Vantric.ModelReference.ProtectedModel.open");
    EXPECT_EQ(ctx.engine.loadedDiagrams().size(), 1U);
    EXPECT_EQ(vnBlockDiagramSet::nameToBlockDiagram(u"prot"), nullptr);

    // --- a block with one data input and two reset ports is laid out and drawn
    ModelRefBlock& resets = add(u"Resets", u"child");
    resets.setGrNumInputPorts(3);
    resets.setGrNumOutputPorts(1);
    ASSERT_EQ(resets.setMdlEventPortInfoText(u"R:r1,R:r2"), nullptr);
    ASSERT_EQ(resets.getMdlEventPortInfo().getNumEventPorts(), 2);
    const krrect location{0, 0, 100, 60};
    resets.setGrLocation(location);
    resets.getDAMethods()->positionPorts();
    EXPECT_EQ(resets.getGrLocation().bottom, location.bottom);
    // f = 2/3, m = 66 >= need 50: the band is 50, its event part 20..45, the data ports below 50.
    EXPECT_EQ(resets.getGrInputPort(1)->getLocationPoint(0), (krpoint{26, 0}));
    EXPECT_EQ(resets.getGrInputPort(2)->getLocationPoint(0), (krpoint{38, 0}));
    EXPECT_EQ(resets.getGrInputPort(0)->getLocationPoint(0), (krpoint{75, 0}));

    WinRec_tag window;
    for (int k = 0; k < 2; ++k) {
        const int port = resets.getFirstMdlResetPortIndex() + k;
        resets.getMdlEventPortInfo().mEventPorts[static_cast<std::size_t>(k)]->drawPortLabel(&resets, port, &window,
                                                                                              &location);
    }
    const auto arcs = std::count_if(window.calls.begin(), window.calls.end(), [](const std::string& call) {
        return call.find("FrameArc(") == 0 && call.find(", 130, 290)") != std::string::npos;
    });
    EXPECT_EQ(arcs, 2);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "DrawPortLabel(r1)"), window.calls.end());
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "DrawPortLabel(r2)"), window.calls.end());
}

} // namespace
