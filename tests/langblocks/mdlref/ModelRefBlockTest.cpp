// The model block class: its factory and initial state, copying and cloning, the compiled
// numbering, the release of compile-time information and its small operations.

#include "langblocks/mdlref/MdlRefSampleTimeConstraint.hpp"
#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmDescs.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/ParamArgMap.hpp"
#include "langblocks/mdlref/PreEvalCompTgt.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/BaseMsgID.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/siglog/ModelLoggingInfo.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using mrtest::scriptCompTgts;
using mrtest::TestCompTgt;

// An available-signal list of one signal.
AvailSigsVector* oneSignalList()
{
    // Each call allocates a new list, and the tests pass it to setAvailSigsVector without freeing
    // it, so the block has to take ownership. Two slots must not be given the same list.
    return new AvailSigsVector(std::vector<std::shared_ptr<void>>{std::make_shared<AvailSigInterface>()});
}

// Gives a block that the test itself owns and that is not placed in the diagram. Use it where the
// test destroys the block or needs no placement, and adoptModel otherwise. The result is null when
// creation fails.
std::unique_ptr<ModelRefBlock> makeDefaultBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

class ModelRefBlockTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;

    // The test host takes ownership of the block and keeps it alive, so the tests can work with a
    // plain reference. The name given here becomes part of the block's path, as in model/M.
    ModelRefBlock& adoptModel(const std::u16string& name, vnGraph* graph = nullptr)
    {
        return b.adopt(makeDefaultBlock(&b.blockContext()), name, graph);
    }
    // Makes the diagram's compile data on the first call and returns the same object on later
    // ones. The list of model blocks that createCompTgt adds to lives there, so the tests call
    // this before they create a compile target.
    VNCompBD& compiledData()
    {
        if (b.diagram().getCompBD() == nullptr) {
            b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        }
        return *b.diagram().getCompBD();
    }
};

TEST_F(ModelRefBlockTest, FactoryGivesADefaultModelBlockWithEveryMemberAtItsInitialValue)
{
    auto block = makeDefaultBlock(&b.blockContext());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getBlockType(), MODELREFERENCE_BLOCK);
    EXPECT_EQ(block->getName(), u"Model Reference");
    EXPECT_TRUE(block->getTypeRecord()->isPortGrouped);
    // The cast checks the run-time type of the methods object; a plain null check would accept any
    // other implementation.
    EXPECT_NE(dynamic_cast<ModelRefBlockMethod_ToBeDeprecated*>(block->getDAMethods().get()), nullptr);
    EXPECT_EQ((block->getAttribWord() & 0x1839ab7ffULL), 0x1839ab7ffULL & ~0x10000ULL);
    // The mask above does not contain the bit 0x10000, because its fifth hex digit from the right
    // is a, binary 1010. That this bit is clear therefore needs a check of its own.
    EXPECT_EQ(block->getAttribWord() & 0x10000ULL, 0U);
    // All the bits of 0x4062 must be set; the other bits of the flag word are left open.
    EXPECT_EQ(block->getGrFlagWord() & 0x4062U, 0x4062U);

    EXPECT_EQ(block->getCachedEvalPrm(), nullptr);
    EXPECT_EQ(block->getConsistencyChecks(), nullptr);
    EXPECT_EQ(block->getVnModelBlockPorts(), nullptr);
    EXPECT_EQ(block->getCompTgt(), nullptr);
    EXPECT_EQ(block->getPortBasedColorInfo(), nullptr);
    // Index members start at -1 because 0 is a real value: the compiled numbering gives 0 to the
    // first valid block.
    EXPECT_EQ(block->getCodeVariantIndex(), -1);
    EXPECT_TRUE(block->getVariants().empty());
    EXPECT_TRUE(block->getActiveVariantName().empty());
    EXPECT_EQ(block->getGraphicalIntrfInfo(), nullptr);
    EXPECT_EQ(block->getClonedLoggingInfo(), nullptr);
    EXPECT_TRUE(block->getClonedLoggingName().empty());
    // The slots start as null and not as empty lists. The difference matters when cloning, where a
    // null list can become an empty one.
    for (int i = 0; i < ModelRefBlock::NUM_AVAIL_SIGS_VECTORS; ++i) {
        EXPECT_EQ(block->getAvailSigsVector(i), nullptr) << i;
    }
    EXPECT_TRUE(block->getSampleTimeConstraints().empty());
    EXPECT_EQ(block->getSampleHitChecker(), nullptr);
    EXPECT_EQ(block->getModelMaskTimeStamp().getTime(), 0U);
    EXPECT_EQ(block->getSampleTimePropagator(), nullptr);
    EXPECT_FALSE(block->getInterfaceNoticeGiven());
    const ModelEventPortInfo& events = block->getMdlEventPortInfo();
    EXPECT_TRUE(events.mEventPorts.empty());
    // Each position is an index into mEventPorts, so -1 stands for no such port while 0 would name
    // the first one.
    for (int position : {events.mFirstResetIdx, events.mLastResetIdx, events.mFirstPeriodicIdx,
                         events.mLastPeriodicIdx, events.mTerminateIdx}) {
        EXPECT_EQ(position, -1);
    }
    EXPECT_EQ(block->getEventPortPositioningCount(), -1);
    EXPECT_EQ(block->getCompiledModelBlockIndex(), -1);
    EXPECT_EQ(block->getReturnedParameterArgumentValue(), nullptr);
    EXPECT_EQ(block->getPreEvalCompTgt(), nullptr);
    EXPECT_FALSE(block->getCodeVariantFlag());
    EXPECT_FALSE(block->getRefMdlSupportsEventPorts());
    EXPECT_FALSE(block->getRefreshInProgress());
    EXPECT_TRUE(block->getPendingParamArgNames().empty());
    EXPECT_TRUE(block->getParamArgMap().empty());
}

TEST_F(ModelRefBlockTest, TwoBlocksShareTheParameterList)
{
    auto first = makeDefaultBlock(&b.blockContext());
    auto second = makeDefaultBlock(&b.blockContext());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&ModelRefBlockPrmDescs::getInstance(), &ModelRefBlockPrmDescs::getInstance());
    ASSERT_EQ(first->getDialogInfo()->prmDescs.size(), 77U);
    // The descriptors are common to all model blocks, while the dynamic info must be a separate
    // object for each block. Sharing it would let a change on one block show on the other.
    EXPECT_EQ(first->getDialogInfo()->prmDescs, second->getDialogInfo()->prmDescs);
    EXPECT_NE(first->getGrDynamicInfo(), second->getGrDynamicInfo());
}

TEST_F(ModelRefBlockTest, FactoryGivesNullAndTouchesNothingWhenTheDialogCannotBeRegistered)
{
    // Makes the next creation of dynamic info fail. The setting is static and outlives this test,
    // so it has to be set back to 0 before another block is made.
    VNRootBlock::failDynamicInfoCreations(1);
    // An EXPECT lets the reset on the next line run even when this check fails; an ASSERT would
    // leave the failure switched on for later tests.
    EXPECT_EQ(ModelRefBlock::CreateDefaultBlock(&b.blockContext()), nullptr);
    VNRootBlock::failDynamicInfoCreations(0);
    // The next block is made as usual.
    EXPECT_NE(makeDefaultBlock(&b.blockContext()), nullptr);
}

TEST_F(ModelRefBlockTest, CloneWithoutInterfaceInfoStartsAfreshButSharesEventPortsAndCopiesArguments)
{
    ModelRefBlock& source = adoptModel(u"M");
    source.setGrParamValue(mdlref::prm::ModelName, u"child");
    source.setGrParamValue(mdlref::prm::NormalModeModelName, u"child_copy");
    auto port = std::make_shared<ModelResetPortInterface>(u"r1", false);
    source.getMdlEventPortInfo().mEventPorts.push_back(port);
    source.getMdlEventPortInfo().mFirstResetIdx = 0;
    source.getMdlEventPortInfo().mLastResetIdx = 0;
    source.getParamArgMap().updateValue(u"k", u"3", u"0");
    source.setCompiledModelBlockIndex(4);
    source.setCachedEvalPrm(std::make_unique<ModelRefBlockCachedEvalPrm>(&source));
    source.getSampleTimeConstraints().emplace("dsm", std::make_shared<MdlRefSampleTimeConstraint>());
    // Without this script the engine makes no compile target and createCompTgt returns a
    // diagnostic, as a later test shows.
    scriptCompTgts(ctx.engine);
    compiledData();
    ASSERT_EQ(source.createCompTgt(&b.diagram()), nullptr);

    // The source has an evaluated-parameter cache, a compile target and a compiled index of 4, but
    // no graphical interface info. The checks below can thus tell state that is carried over from
    // state that starts again.
    std::unique_ptr<ModelRefBlock> copy(static_cast<ModelRefBlock*>(source.Clone()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getGraphicalIntrfInfo(), nullptr);
    EXPECT_EQ(dxGetNumberOfFields(copy->getGraphicalIntrfInfo()->getInportNames()), 0);
    // The copy gets an empty interface object even though the source has none, and that object
    // must point back to the copy. A pointer to the source would dangle once the source is
    // destroyed.
    EXPECT_EQ(copy->getGraphicalIntrfInfo()->getBlock(), copy.get());
    ASSERT_NE(copy->getPortBasedColorInfo(), nullptr);
    EXPECT_TRUE(copy->getPortBasedColorInfo()->getInportColors().empty());
    // The normal-mode name is cleared although the model name is kept: the source held child_copy
    // and child, and the copy holds an empty text and child.
    EXPECT_EQ(mdlref::GetModelRefNormalModeModelName(copy.get()), u"");
    EXPECT_EQ(mdlref::GetModelRefName(copy.get()), u"child");
    // The clone's index is neither the source's 4 nor the -1 of a factory-made block, but 0.
    EXPECT_EQ(copy->getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(copy->getCompTgt(), nullptr);
    EXPECT_EQ(copy->getCachedEvalPrm(), nullptr);
    EXPECT_EQ(copy->getEventPortPositioningCount(), -1);
    // The constraint map is carried over entry by entry.
    EXPECT_EQ(copy->getSampleTimeConstraints().size(), 1U);

    ASSERT_EQ(copy->getMdlEventPortInfo().mEventPorts.size(), 1U);
    // Pointer equality shows that the event ports are shared through the shared_ptr, not copied. A
    // change to a port object made through one block is seen by the other.
    EXPECT_EQ(copy->getMdlEventPortInfo().mEventPorts[0].get(), port.get());
    EXPECT_EQ(copy->getMdlEventPortInfo().mFirstResetIdx, 0);
    EXPECT_EQ(copy->getMdlEventPortInfo().mLastResetIdx, 0);
    EXPECT_EQ(copy->getMdlEventPortInfo().mTerminateIdx, -1);

    ASSERT_TRUE(copy->getParamArgMap().hasValue(u"k"));
    EXPECT_NE(&copy->getParamArgMap(), &source.getParamArgMap());
    // The source is changed after cloning, from 3 to 4. The copy must still read 3, which proves
    // that its map holds its own values.
    source.getParamArgMap().updateValue(u"k", u"4", u"0");
    EXPECT_EQ(copy->getParamArgMap().getValue(u"k").getValue(), u"3");
}

TEST_F(ModelRefBlockTest, CloneWithInterfaceInfoCopiesFlagsLoggingListsAndVariantName)
{
    ModelRefBlock& source = adoptModel(u"M");
    source.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&source));
    {
        const char* const field[] = {"port0"};
        matrix::unique_dxarray_ptr names(dxCreateStructMatrix(1, 1, 1, field));
        dxSetFieldByNumber(names.get(), 0, 0, dxCreateString("In1"));
        // The structure in names is freed at the end of this scope, before the clone reads In1.
        // The interface info must therefore keep its own copy and not the bare pointer.
        source.getGraphicalIntrfInfo()->setInportNames(names.get());
    }
    // One flag is set and the other left alone, so a clone that set or cleared both alike would
    // fail one of the two flag checks below.
    mdlref::SetBlockMismatch(&source, mdlref::VersionMismatch, true);
    // The raw pointer is read again after cloning, to compare the lists of logged signals. That
    // works as long as the source, which has been given the object, keeps it alive.
    auto* logging = new vng::ModelLoggingInfo();
    logging->loggedSignals = {u"top/M/sig"};
    source.setClonedLoggingInfo(logging, u"top/M");
    // Slot 0 gets a list while slots 1 and 2 stay null, so the three slots cover different cases
    // in the copy.
    source.setAvailSigsVector(0, oneSignalList());
    source.setActiveVariantName("V1");

    std::unique_ptr<ModelRefBlock> copy(static_cast<ModelRefBlock*>(source.Clone()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getGraphicalIntrfInfo(), source.getGraphicalIntrfInfo());
    EXPECT_EQ(copy->getGraphicalIntrfInfo()->getInportName(0).ustring(), u"In1");
    EXPECT_EQ(copy->getGraphicalIntrfInfo()->getBlock(), copy.get());
    EXPECT_FALSE(mdlref::GetBlockMismatch(copy.get(), mdlref::IOMismatch));
    EXPECT_TRUE(mdlref::GetBlockMismatch(copy.get(), mdlref::VersionMismatch));
    ASSERT_NE(copy->getClonedLoggingInfo(), nullptr);
    EXPECT_EQ(copy->getClonedLoggingInfo()->loggedSignals, logging->loggedSignals);
    EXPECT_EQ(copy->getClonedLoggingName(), u"top/M");
    ASSERT_NE(copy->getAvailSigsVector(0), nullptr);
    // The copy has a list object of its own with the same number of entries, so replacing or
    // releasing the source's list leaves the copy's list alone.
    EXPECT_NE(copy->getAvailSigsVector(0), source.getAvailSigsVector(0));
    EXPECT_EQ(copy->getAvailSigsVector(0)->size(), 1U);
    ASSERT_NE(copy->getAvailSigsVector(1), nullptr);
    // A null slot 1 comes out as an empty list, while a null slot 2 stays null. Code that reads
    // slot 2 of a clone must still allow for null.
    EXPECT_TRUE(copy->getAvailSigsVector(1)->empty());
    EXPECT_EQ(copy->getAvailSigsVector(2), nullptr);
    EXPECT_EQ(copy->getActiveVariantName(), "V1");
    // A new block starts without the interface notice.
    EXPECT_FALSE(copy->getInterfaceNoticeGiven());
}

TEST_F(ModelRefBlockTest, CloneGivesNullWhenAnAvailableSignalListCannotBeCopied)
{
    ModelRefBlock& source = adoptModel(u"M");
    source.setGraphicalIntrfInfo(std::make_unique<mdlref::ModelBlockGraphicalIntrfInfo>(&source));
    source.setAvailSigsVector(0, oneSignalList());
    // With both slots filled, the failure of the first copy happens while a second list is still
    // waiting to be copied.
    source.setAvailSigsVector(1, oneSignalList());
    // A null list copies as an empty one.
    std::unique_ptr<AvailSigsVector> empty(CopyQBIVector(nullptr, false));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->empty());
    // The first copy fails: the copy and everything made for it go (ASan checks for leaks).
    failQBIVectorCopies(1);
    // A failed copy makes the whole clone null; no half-filled block is handed out. EXPECT is used
    // so that the failure counter is still reset on the next line.
    EXPECT_EQ(source.Clone(), nullptr);
    failQBIVectorCopies(0);
    // The source is unchanged.
    EXPECT_EQ(source.getAvailSigsVector(0)->size(), 1U);
}

TEST_F(ModelRefBlockTest, CompiledNumberingSkipsBlocksThatAreNotValid)
{
    scriptCompTgts(ctx.engine);
    compiledData();
    ModelRefBlock& a = adoptModel(u"A");
    ModelRefBlock& bad = adoptModel(u"B");
    ModelRefBlock& c = adoptModel(u"C");
    for (ModelRefBlock* block : {&a, &bad, &c}) {
        ASSERT_EQ(block->createCompTgt(&b.diagram()), nullptr);
    }
    // The state word 0x2 is enough to take the block out of the count: three blocks have targets,
    // but two are counted.
    bad.setGrStateWord(0x2);
    // The value 7 is neither the starting -1 nor a number that this run would give, so it shows
    // whether a skipped block is left untouched or reset.
    bad.setCompiledModelBlockIndex(7);
    EXPECT_EQ(vnGetNumNonVirtualMdlRefBlocks(&b.diagram()), 2);

    // Numbers go to valid blocks without gaps: A gets 0, B is passed over and keeps 7, and C gets
    // 1, not 2.
    SetCompiledModelBlockIndices(&b.diagram());
    EXPECT_EQ(a.getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(bad.getCompiledModelBlockIndex(), 7);
    EXPECT_EQ(c.getCompiledModelBlockIndex(), 1);
}

TEST_F(ModelRefBlockTest, NumberingWithoutValidBlocksChangesNothing)
{
    scriptCompTgts(ctx.engine);
    compiledData();
    ModelRefBlock& a = adoptModel(u"A");
    ASSERT_EQ(a.createCompTgt(&b.diagram()), nullptr);
    // A different state value from the test above, 0x1, excludes the block as well. As it is the
    // only one, there is nothing to number and its index stays at -1.
    a.setGrStateWord(0x1);
    SetCompiledModelBlockIndices(&b.diagram());
    EXPECT_EQ(a.getCompiledModelBlockIndex(), -1);
}

TEST_F(ModelRefBlockTest, NewCompileTargetReplacesTheOldOneWithoutListingTheBlockTwice)
{
    scriptCompTgts(ctx.engine);
    VNCompBD& compiled = compiledData();
    ModelRefBlock& a = adoptModel(u"A");
    ASSERT_EQ(a.createCompTgt(&b.diagram()), nullptr);
    // The counter runs on across tests, so the difference is checked and not the total.
    const int destroyedBefore = TestCompTgt::destroyed();
    ASSERT_EQ(a.createCompTgt(&b.diagram()), nullptr);
    EXPECT_EQ(TestCompTgt::destroyed(), destroyedBefore + 1);
    // The second call must find the block already listed. Adding it again would leave two entries
    // for one block, and the numbering and counting of model blocks rely on such bookkeeping being
    // right.
    EXPECT_EQ(compiled.getModelBlockList(), std::vector<VNBlock*>{&a});
    EXPECT_NE(a.getConsistencyChecks(), nullptr);
    EXPECT_NE(a.getSampleTimePropagator(), nullptr);
}

TEST_F(ModelRefBlockTest, CompileTargetTheEngineDoesNotMakeIsADiagnostic)
{
    compiledData();
    ModelRefBlock& a = adoptModel(u"A");
    vnsvDiagnosticImpl* diagnostic = a.createCompTgt(&b.diagram());
    ASSERT_NE(diagnostic, nullptr);
    // The diagnostic is owned by the caller, so it is released here. No half-made target may stay
    // on the block after the failure.
    VNBlock::DiscardDiagnostic(diagnostic);
    EXPECT_EQ(a.getCompTgt(), nullptr);
}

TEST_F(ModelRefBlockTest, DestroyingCompiledInformationKeepsTheBlockListed)
{
    scriptCompTgts(ctx.engine);
    VNCompBD& compiled = compiledData();
    ModelRefBlock& a = adoptModel(u"A");
    ASSERT_EQ(a.createCompTgt(&b.diagram()), nullptr);
    a.getSampleTimeConstraints().emplace("dsm", std::make_shared<MdlRefSampleTimeConstraint>());

    // It is static so that the deleter below can count without capturing anything.
    static int preEvalDeleted = 0;
    struct PreEval : PreEvalCompTgt {
        using PreEvalCompTgt::PreEvalCompTgt;
        void preEvalOperation1() override {}
        void preEvalOperation2() override {}
        void preEvalOperation3() override {}
        void preEvalOperation4() override {}
    };
    // The static counter keeps its value when the test is run again in the same process, so it is
    // set to zero here.
    preEvalDeleted = 0;
    const auto deleter = [](PreEvalCompTgt* target) {
        ++preEvalDeleted;
        delete target;
    };
    // The deleter is handed over with the target, so the block must release it through this
    // function and not with a plain delete. The counter shows when that happens, and how often.
    a.setPreEvalCompTgt(new PreEval(&a), deleter);
    // With false, the compile target, its helper objects and the sample time constraints go, but
    // the pre-evaluation target stays. The counter is still 0 here; the call below without an
    // argument raises it to 1.
    a.destroyCompiledInformation(false);
    EXPECT_EQ(a.getCompTgt(), nullptr);
    EXPECT_EQ(a.getConsistencyChecks(), nullptr);
    EXPECT_EQ(a.getSampleTimePropagator(), nullptr);
    EXPECT_TRUE(a.getSampleTimeConstraints().empty());
    EXPECT_NE(a.getPreEvalCompTgt(), nullptr);
    EXPECT_EQ(preEvalDeleted, 0);
    a.destroyCompiledInformation();
    EXPECT_EQ(a.getPreEvalCompTgt(), nullptr);
    EXPECT_EQ(preEvalDeleted, 1);
    // Releasing compiled information does not take the block off the list, even after the second
    // call. The entry goes when the block itself is destroyed, as the next test shows.
    EXPECT_EQ(compiled.getModelBlockList(), std::vector<VNBlock*>{&a});
}

TEST_F(ModelRefBlockTest, DestroyedBlockLeavesTheModelBlockListEveryTime)
{
    scriptCompTgts(ctx.engine);
    VNCompBD& compiled = compiledData();
    // This block is owned by the test and not by the host, so the test can destroy it with reset
    // while the diagram and its compile data live on.
    auto a = makeDefaultBlock(&b.blockContext());
    ModelRefBlock& c = adoptModel(u"C");
    ASSERT_EQ(a->createCompTgt(&b.diagram()), nullptr);
    ASSERT_EQ(c.createCompTgt(&b.diagram()), nullptr);
    // Made again after its target went: still listed once.
    a->destroyCompiledInformation();
    ASSERT_EQ(a->createCompTgt(&b.diagram()), nullptr);
    // The block keeps its first place, ahead of C, after its target has been released and made
    // again.
    ASSERT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{a.get(), &c}));
    // The destructor has to remove the block's entry; otherwise the list would keep a pointer to
    // freed memory.
    a.reset();
    EXPECT_EQ(compiled.getModelBlockList(), std::vector<VNBlock*>{&c});
}

TEST_F(ModelRefBlockTest, SelfReferenceIsRefusedAndOnlyExactNamesCount)
{
    ModelRefBlock& block = adoptModel(u"M");
    // The diagram's own name is model, so this makes the block refer to the diagram that it would
    // be added to.
    block.setGrParamValue(mdlref::prm::ModelName, u"model");
    try {
        block.checkCanAddToGraph(true, &b.root());
        // Reached when nothing was thrown. FAIL records the failure and returns from the test, so
        // the checks below the handler do not run in that case.
        FAIL() << "a block referencing its own diagram was accepted";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id().getName(), "Vantric:modelReference:SelfReferenceNotAllowedEdit");
        // The size is asserted first because the next line indexes the argument list. std::get
        // would itself throw if the argument were held as another type.
        ASSERT_EQ(e.get_message_id().getArguments().size(), 1U);
        EXPECT_EQ(std::get<std::u16string>(e.get_message_id().getArguments()[0]), u"model");
    }
    // The comparison is case-sensitive: Model is taken as a different model from model and is
    // accepted.
    block.setGrParamValue(mdlref::prm::ModelName, u"Model");
    EXPECT_NO_THROW(block.checkCanAddToGraph(true, &b.root()));
    // A null diagram must be tolerated as well, and does not raise an error.
    EXPECT_NO_THROW(block.checkCanAddToGraph(true, nullptr));
}

TEST_F(ModelRefBlockTest, InterfaceNoticeIsShownOnce)
{
    ModelRefBlock& block = adoptModel(u"M");
    // Three calls must lead to one notice. The flag that prevents repeats is kept on the block and
    // starts as false, also on a clone.
    for (int i = 0; i < 3; ++i) {
        block.notifyUserOnceAboutInconsistentInterface();
    }
    const auto& calls = ctx.engine.rec.calls();
    int shown = 0;
    for (const vntest::RecordedCall& call : calls) {
        if (call.op == "showEditorNotification") {
            ++shown;
            EXPECT_EQ(call.arg<double>(0), b.diagram().getBlockDiagramHandle());
            EXPECT_EQ(call.arg<std::string>(1), "Vantric:modelReference:IOMismatchNotificationBar");
            // The block's path is looked for within the text, so the wording around it may change
            // without breaking the test.
            EXPECT_NE(call.arg<std::u16string>(2).find(u"model/M"), std::u16string::npos);
        }
    }
    // This also catches the case of no notice at all, in which the checks inside the loop would
    // never have run.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(block.getInterfaceNoticeGiven());
}

struct NormalCopyCase {
    int mode;
    std::u16string normalName;
    bool expected;
};

class IsNormalModelCopyTest : public ModelRefBlockTest, public ::testing::WithParamInterface<NormalCopyCase> {};

TEST_P(IsNormalModelCopyTest, NormalModeWithADifferentNormalModeName)
{
    ModelRefBlock& block = adoptModel(u"M");
    block.setGrParamValue(mdlref::prm::ModelName, u"child");
    // SimulationMode takes the enum's number here: 0 is Normal and 1 is Accelerator.
    block.setGrEnumParamValue(mdlref::prm::SimulationMode, GetParam().mode);
    block.setGrParamValue(mdlref::prm::NormalModeModelName, GetParam().normalName);
    EXPECT_EQ(block.isNormalModelCopy(), GetParam().expected);
}

// The model is called child in all cases. In Normal mode child_1 counts as a copy, an empty name
// or child does not, and Child does because the comparison is case-sensitive. In mode 1 even
// child_1 gives false.
INSTANTIATE_TEST_SUITE_P(Cases, IsNormalModelCopyTest,
                         ::testing::Values(NormalCopyCase{0, u"child_1", true}, NormalCopyCase{0, u"", false},
                                           NormalCopyCase{0, u"child", false}, NormalCopyCase{0, u"Child", true},
                                           NormalCopyCase{1, u"child_1", false}));

TEST_F(ModelRefBlockTest, TargetTypesFollowTheCodeInterfaceAndTheContext)
{
    scriptCompTgts(ctx.engine);
    VNCompBD& compiled = compiledData();
    ModelRefBlock& block = adoptModel(u"M");
    // CodeInterface is still at its default of 0, which gives 2; setting it to 1 gives 0. The
    // simulation mode plays no part in these two checks.
    EXPECT_EQ(block.getMdlRefTgtTypeForSILPIL(), 2);
    block.setGrEnumParamValue(mdlref::prm::CodeInterface, 1);
    EXPECT_EQ(block.getMdlRefTgtTypeForSILPIL(), 0);

    // No target, Normal mode: a simulation target.
    EXPECT_EQ(block.getMdlRefTgtTypeBasedOnContext(), 1);
    // SIL in a compile that runs SIL blocks.
    block.setGrEnumParamValue(mdlref::prm::SimulationMode, 2);
    // In this mode the answer matches getMdlRefTgtTypeForSILPIL: 0 for CodeInterface 1 and, two
    // lines further on, 2 for CodeInterface 0.
    EXPECT_EQ(block.getMdlRefTgtTypeBasedOnContext(), 0);
    block.setGrEnumParamValue(mdlref::prm::CodeInterface, 0);
    EXPECT_EQ(block.getMdlRefTgtTypeBasedOnContext(), 2);
    // A compile that generates target code runs none.
    compiled.setBuildFlags(0x1);
    EXPECT_EQ(block.getMdlRefTgtTypeBasedOnContext(), 1);
    // A parent that generates code wins.
    ASSERT_EQ(block.createCompTgt(&b.diagram()), nullptr);
    // The cast is valid because scriptCompTgts makes the engine hand out TestCompTgt objects.
    // Without it, the type of the target would be unknown here.
    static_cast<TestCompTgt*>(block.getCompTgt())->parentGeneratesCode = true;
    block.setGrEnumParamValue(mdlref::prm::CodeInterface, 1);
    // The build flag is still set, which alone would give 1, and CodeInterface 1 would give 0 by
    // the rule above it. A result of 2 shows that the parent's state is looked at before either of
    // them.
    EXPECT_EQ(block.getMdlRefTgtTypeBasedOnContext(), 2);
}

TEST(ModelRefEvalTypeTest, ModelNotFoundIsReportedForRefreshesAndStrictEvaluation)
{
    // Indexed by the numeric value of the evaluation type: 3, 4 and 5 report the missing model,
    // while 0 to 2 and 6 stay silent. A value added in the middle of the enum would shift these
    // answers.
    const bool expected[] = {false, false, false, true, true, true, false};
    for (int type = 0; type <= 6; ++type) {
        EXPECT_EQ(ReportErrorIfModelNotFound(static_cast<mdlref::ModelRefEvalType>(type)), expected[type]) << type;
    }
}

TEST(ExternalCatalogNameTest, OnlyTheLegacyTwoPartCatalogueIsRenamed)
{
    EXPECT_EQ(resource_core::makeExternalCatalogName("Dravex:legacy_two_part"), "Dravex");
    EXPECT_EQ(resource_core::makeExternalCatalogName("Vantric:modelReference"), "Vantric:modelReference");
    // One extra letter at the end is enough to leave the name alone, so the match is on the whole
    // text and not on a prefix. The next check does the same for the part before the colon.
    EXPECT_EQ(resource_core::makeExternalCatalogName("Dravex:legacy_two_partx"), "Dravex:legacy_two_partx");
    EXPECT_EQ(resource_core::makeExternalCatalogName("Other:legacy_two_part"), "Other:legacy_two_part");
    // The message id applies the same renaming before it joins the key, giving Dravex:Key and not
    // the three-part form.
    EXPECT_EQ(resource_core::BaseMsgID("Dravex:legacy_two_part", "Key", 0).getName(), "Dravex:Key");
}

TEST_F(ModelRefBlockTest, FunctionCallerPortGroupsAreListedInOrder)
{
    ModelRefBlock& block = adoptModel(u"M");
    const vn::fcncall::QualifiedFunctionName f{"f", u""};
    const vn::fcncall::QualifiedFunctionName g{"g", u""};
    block.mFcnCallPortGroups.emplace_back(0);
    block.mFcnCallPortGroups.back().mFcnCallersInside = {f};
    block.mFcnCallPortGroups.emplace_back(1);
    block.mFcnCallPortGroups.back().mFcnCallersInside = {g};
    block.mFcnCallPortGroups.emplace_back(2);
    block.mFcnCallPortGroups.back().mFcnCallersInside = {g, f};
    // The 9 is there to show that the call replaces the contents of the vector and does not append
    // to them.
    std::vector<int> out{9};
    block.getFunctionCallerPortGroupIdx(f, out);
    // Groups 0 and 2 contain f. In group 2 it is the second entry, so the search has to go past
    // the first caller of a group.
    EXPECT_EQ(out, (std::vector<int>{0, 2}));
    // A function without any group empties the vector, which still held 0 and 2 from the call
    // before.
    block.getFunctionCallerPortGroupIdx(vn::fcncall::QualifiedFunctionName{"h", u""}, out);
    EXPECT_TRUE(out.empty());
}

} // namespace
