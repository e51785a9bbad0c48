// The change checker of a compiled diagram's model blocks: what it snapshots and what it reports.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/VnMdlRefBlkPrmChk.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<ModelRefBlock> newBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

// The parts of a diagnostic the tests compare, copied out so that they remain after it is deleted.
struct Reported {
    std::string identifier;
    std::vector<resource_core::MsgArgument> arguments;
};

// Takes ownership of the diagnostic and deletes it on return. A null one gives an empty identifier
// and no arguments, so a missing report shows up as a failed comparison. Otherwise there must be
// exactly one item, without handles.
Reported reported(vnsvDiagnosticImpl* diagnostic)
{
    std::unique_ptr<vnsvDiagnosticImpl> owned(diagnostic);
    if (owned == nullptr) {
        return {};
    }
    EXPECT_EQ(owned->size(), 1U);
    EXPECT_TRUE(owned->items.front().handles.empty());
    return {owned->items.front().identifier(), owned->items.front().message->getArguments()};
}

class VnMdlRefBlkPrmChkTest : public lbtest::LangBlocksTest {
protected:
    // Every block starts with the same model name, child, and the same mode, accelerator. Any
    // difference the checker reports must then come from what the test changes after the snapshot.
    ModelRefBlock& model(const std::u16string& name, vnGraph* graph = nullptr)
    {
        ModelRefBlock& m = b.adopt(newBlock(&b.blockContext()), name, graph);
        SetModelRefNameDialog(&m, u"child");
        EXPECT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_ACCEL), nullptr);
        return m;
    }

    vntest::ScopedEngineContexts ctx;
    VnMdlRefBlkPrmChk checker;
};

TEST_F(VnMdlRefBlkPrmChkTest, TheNameChangeIsReportedBeforeTheModeChange)
{
    ModelRefBlock& m = model(u"M");
    // A null result means that the snapshot was taken without an error.
    ASSERT_EQ(checker.cache(&b.diagram()), nullptr);
    SetModelRefNameDialog(&m, u"other");
    ASSERT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_NORMAL), nullptr);
    // Name and mode both differ now, yet reported() accepts a single item only: the name change
    // hides the mode change until it is undone.
    const Reported r = reported(checker.checkBlock(&m));
    EXPECT_EQ(r.identifier, "Vantric:modelReference:MdlRefInvalidModelNameChange");
    ASSERT_EQ(r.arguments.size(), 3U);
    EXPECT_EQ(std::get<std::u16string>(r.arguments[0]), u"model/M");
    EXPECT_EQ(std::get<std::u16string>(r.arguments[1]), u"child");
    EXPECT_EQ(std::get<std::u16string>(r.arguments[2]), u"other");

    // Back to the old name: only the mode differs now, reported with the choice texts.
    SetModelRefNameDialog(&m, u"child");
    const Reported mode = reported(checker.checkBlock(&m));
    EXPECT_EQ(mode.identifier, "Vantric:modelReference:MdlRefInvalidSimModeChange");
    ASSERT_EQ(mode.arguments.size(), 3U);
    // The mode texts are held as std::string, whereas the model names above are std::u16string.
    // std::get throws if the wrong type is asked for.
    EXPECT_EQ(std::get<std::string>(mode.arguments[1]), "Accelerator");
    EXPECT_EQ(std::get<std::string>(mode.arguments[2]), "Normal");

    // Once both values are back, nothing is reported. The comparison is with the snapshot, not
    // with the state at the previous check.
    ASSERT_EQ(set_model_blk_sim_mode(&m, mdlref::MDLREF_ACCEL), nullptr);
    EXPECT_EQ(checker.checkBlock(&m), nullptr);
}

TEST_F(VnMdlRefBlkPrmChkTest, NestedBlocksAreSnapshottedAndSynthesisedOnesIgnored)
{
    // Two levels of subsystems, so the snapshot has to go down the whole hierarchy and not just
    // into the first level.
    auto outer = b.subsystem(u"Outer", 0, 0);
    auto inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    ModelRefBlock& top = model(u"Top");
    ModelRefBlock& nested = model(u"Nested", inner.graph);
    ModelRefBlock& synthesised = model(u"Synth");
    // Set before the snapshot is taken, which therefore counts 2 of the 3 model blocks. The later
    // check must recognise the flag as well, or it would report this block as added.
    synthesised.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    ASSERT_EQ(checker.cache(&b.diagram()), nullptr);
    EXPECT_EQ(checker.numSnapshots(), 2U);
    EXPECT_EQ(checker.checkBlock(&top), nullptr);
    EXPECT_EQ(checker.checkBlock(&nested), nullptr);
    EXPECT_EQ(checker.checkBlock(&synthesised), nullptr);

    // A model block added after the snapshot.
    ModelRefBlock& late = model(u"Late");
    const Reported added = reported(checker.checkBlock(&late));
    EXPECT_EQ(added.identifier, "Vantric:modelReference:MdlRefInvalidAdd");
    EXPECT_EQ(std::get<std::u16string>(added.arguments.at(0)), u"model/Late");
}

TEST_F(VnMdlRefBlkPrmChkTest, TwoDeletionsGiveOneReportWithoutArguments)
{
    ModelRefBlock& first = model(u"First");
    ModelRefBlock& second = model(u"Second");
    model(u"Kept");
    ASSERT_EQ(checker.cache(&b.diagram()), nullptr);
    // Shows first that an unchanged diagram gives no report, so the one below is due to the
    // deletions.
    EXPECT_EQ(checker.checkForDeletedBlks(), nullptr);
    // Removing a block hands it back to the caller, who has to delete it. The references first and
    // second must not be used after this.
    delete b.root().removeBlock(&first);
    delete b.root().removeBlock(&second);
    // Two of three blocks are gone, but there is one item for both, and its empty argument list
    // names neither.
    const Reported r = reported(checker.checkForDeletedBlks());
    EXPECT_EQ(r.identifier, "Vantric:modelReference:MdlRefInvalidDelete");
    EXPECT_TRUE(r.arguments.empty());
}

TEST_F(VnMdlRefBlkPrmChkTest, ASnapshotIsComparedWithWhicheverBlockHoldsItsHandle)
{
    // Handles are never reused here, so a snapshot taken of one block is compared with another to
    // show that the comparison reads the block it is given against the old snapshot.
    ModelRefBlock& old = model(u"Old");
    const VnMdlRefBlkPrmChk::VnMdlRefBlkPrms snapshot(&old);
    ModelRefBlock& newcomer = model(u"New");
    // The blocks differ in their own names, Old and New, but agree in model name and mode, so
    // there is nothing to report.
    EXPECT_EQ(snapshot.compareToBlock(&newcomer), nullptr);
    SetModelRefNameDialog(&newcomer, u"elsewhere");
    EXPECT_EQ(reported(snapshot.compareToBlock(&newcomer)).identifier,
              "Vantric:modelReference:MdlRefInvalidModelNameChange");
}

TEST_F(VnMdlRefBlkPrmChkTest, TheCompiledDiagramHoldsOneCheckerForItsLife)
{
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    VNCompBD& compiled = *b.diagram().getCompBD();
    // The compiled diagram starts without a checker; the first call of ofCompiledDiagram() creates
    // it and later calls return the same one.
    EXPECT_EQ(compiled.getMdlRefBlkPrmChk(), nullptr);
    VnMdlRefBlkPrmChk& held = VnMdlRefBlkPrmChk::ofCompiledDiagram(compiled);
    EXPECT_EQ(&VnMdlRefBlkPrmChk::ofCompiledDiagram(compiled), &held);
    EXPECT_EQ(compiled.getMdlRefBlkPrmChk(), &held);
    // Both compiled and held refer to destroyed objects from here on, so this has to stay the last
    // step.
    b.diagram().setCompBD(nullptr); // releases the checker (leak checks would tell otherwise)
}

} // namespace
