// The For Each block's run-time state: per-iteration caches, the indexed-block sets, the per-phase
// lists of the hidden selectors' run-time blocks, the hidden-block tables and the profiling report.

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;

// Checks the state that a For Each block keeps for its loop: caches sized per iteration, tables of
// hidden blocks indexed by port, and the phase lists built from those tables. The fixture puts the
// block into an atomic subsystem with three inputs and two outputs, which fixes the table sizes
// used throughout. Tests that need partitioning script the contexts' answers, evaluate the dialog
// parameters, size the tables and then fill them, in that order.
// CacheImplicitSelectorAssignmentSimBlks turns the filled tables into lists of run-time blocks,
// and InitImplicitIteratorData clears part of this state again.
class ForEachCachesTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    // Initialised by a member function during construction, so made() may rely on the base class
    // and on contexts, but not on fe, which is declared after it.
    vntest::DiagramBuilder::Subsystem ss = made();
    // Takes the last block of the graph, which holds as long as made() adds the For Each block
    // after everything else.
    VNImplicitIteratorBlock& fe = *static_cast<VNImplicitIteratorBlock*>(ss.graph->getBlocks().back());

    vntest::DiagramBuilder::Subsystem made()
    {
        auto s = b.subsystem(u"S", 3, 2);
        s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, s.graph);
        return s;
    }
    void separateStates(bool on, int iterations)
    {
        fe.setGrEnumParamValue(List::STATE_HANDLING, on ? 1 : 0);
        // Sets the count directly, without evaluating any partition; -1 stands for a count that is
        // not known.
        Util::SetNumIters(&fe, iterations);
    }
    static bool allNull(const VNImplicitIteratorBlock::IterCache& cache)
    {
        // An empty cache also passes as all null, so callers check the size as well.
        for (const void* slot : cache.slots) {
            if (slot != nullptr) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ForEachCachesTest, DataCachesHoldOneUnitPerIterationWithSeparateStatesElseOne)
{
    int marker = 0;
    separateStates(true, 3);
    fe.setExecDataCacheUnitSize(4);
    // Four entries for each of three iterations: 4 * 3 = 12.
    EXPECT_EQ(fe.getExecDataCache().slots.size(), 12U);
    EXPECT_TRUE(allNull(fe.getExecDataCache()));
    // Slot 5 is entry 1 of iteration 1 (1 * 4 + 1). It still exists after the cut to 2 * 3 = 6
    // slots, so finding it null shows that the contents were dropped and not merely trimmed.
    fe.getExecDataCache().slots[5] = &marker;
    fe.setExecDataCacheUnitSize(2);
    EXPECT_EQ(fe.getExecDataCache().slots.size(), 6U);
    EXPECT_TRUE(allNull(fe.getExecDataCache())) << "the old entries are gone";
    EXPECT_EQ(fe.getExecDataCache().unitSize, 2U);

    fe.setUserDataCacheUnitSize(4);
    EXPECT_EQ(fe.getUserDataCache().slots.size(), 12U);
    // The slot is made by hand, before any unit size is set, to give the resize below an array to
    // release.
    fe.getSFcnParamsCache().slots.assign(1, nullptr);
    fe.getSFcnParamsCache().slots[0] = dxCreateDoubleScalar(1.0); // held: released on resizing
    fe.setSFcnParamsCacheUnitSize(1);
    EXPECT_EQ(fe.getSFcnParamsCache().slots.size(), 3U);
    EXPECT_TRUE(allNull(fe.getSFcnParamsCache()));

    // The count stays at 3 but no longer multiplies: without separate states the iterations share
    // one unit, so 4 slots are expected.
    separateStates(false, 3);
    fe.setExecDataCacheUnitSize(4);
    EXPECT_EQ(fe.getExecDataCache().slots.size(), 4U);
}

TEST_F(ForEachCachesTest, AnUnknownNumberOfIterationsSizesSeparateStateCachesToNothing)
{
    // A count of -1 must not enter the size calculation as it is, since 4 * -1 turned into an
    // unsigned size would be enormous.
    separateStates(true, -1);
    fe.setExecDataCacheUnitSize(4);
    fe.setEDPDataAttribsCloneCacheUnitSize(4);
    EXPECT_TRUE(fe.getExecDataCache().slots.empty());
    EXPECT_TRUE(fe.getEDPDataAttribsCloneCache().slots.empty());
    // The unit size is recorded even though no slot was allocated.
    EXPECT_EQ(fe.getExecDataCache().unitSize, 4U);
}

TEST_F(ForEachCachesTest, CloneCachesKeepWhatStillFits)
{
    int values[6] = {};
    // Without separate states the slot count equals the unit size, which makes the sizes below
    // easy to follow.
    separateStates(false, 1);
    fe.setEDPDataAttribsCloneCacheUnitSize(4);
    for (int i = 0; i < 4; ++i) {
        fe.getEDPDataAttribsCloneCache().slots[static_cast<std::size_t>(i)] = &values[i];
    }
    // Growing from 4 to 6 keeps entries 0 to 3 and fills the two new ones with null, unlike the
    // execution data cache, which starts afresh on each resize.
    fe.setEDPDataAttribsCloneCacheUnitSize(6);
    // A reference to the live slots, so it is read before the next resize changes them.
    const auto& grown = fe.getEDPDataAttribsCloneCache().slots;
    ASSERT_EQ(grown.size(), 6U);
    EXPECT_EQ(grown[3], &values[3]);
    EXPECT_EQ(grown[4], nullptr);
    // Shrinking cuts from the end: entries 0 and 1 survive.
    fe.setEDPDataAttribsCloneCacheUnitSize(2);
    ASSERT_EQ(fe.getEDPDataAttribsCloneCache().slots.size(), 2U);
    EXPECT_EQ(fe.getEDPDataAttribsCloneCache().slots[1], &values[1]);

    // The second clone cache follows the same rule, here from 3 to 5 entries.
    fe.setRTPDataAttribsCloneCacheUnitSize(3);
    fe.getRTPDataAttribsCloneCache().slots[0] = &values[5];
    fe.setRTPDataAttribsCloneCacheUnitSize(5);
    EXPECT_EQ(fe.getRTPDataAttribsCloneCache().slots[0], &values[5]);
    EXPECT_EQ(fe.getRTPDataAttribsCloneCache().unitSize, 5U);
}

TEST_F(ForEachCachesTest, IndexedBlockPairsAreKeptOnceInBlockThenIndexOrder)
{
    VNBlock* first = ss.inport(0);
    VNBlock* second = ss.inport(1);
    // The set orders pairs by block address, which varies between runs, so the expected order is
    // worked out from the addresses.
    VNBlock* low = first < second ? first : second;
    VNBlock* high = first < second ? second : first;
    // Inserted out of order and with {low, 7} twice: four insertions leave three pairs, sorted by
    // block first and index second.
    fe.cacheIndexedBlkEDP({high, 1});
    fe.cacheIndexedBlkEDP({low, 7});
    fe.cacheIndexedBlkEDP({high, 0});
    fe.cacheIndexedBlkEDP({low, 7});
    using Pairs = std::vector<std::pair<VNBlock*, int>>;
    const Pairs expected{{low, 7}, {high, 0}, {high, 1}};
    const auto& kept = Util::GetIndexedBlkEDPCache(&fe);
    EXPECT_EQ(Pairs(kept.begin(), kept.end()), expected);
    // The two indexed-block sets are separate; filling one leaves the other empty.
    EXPECT_TRUE(Util::GetIndexedBlkRTPCache(&fe).empty());
}

TEST_F(ForEachCachesTest, HiddenTablesFollowTheSubsystemPortsAndTheDimensionsModeThePartitionedMask)
{
    Util::InitializeHiddenBlkCache(&fe);
    // With no mask on the subsystem there is no partitioned parameter to take a mode from, and the
    // value is -1.
    EXPECT_EQ(Util::GetImpIterSSInpDimsMode(&fe).mode, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, i), nullptr);
    }
    for (int o = 0; o < 2; ++o) {
        EXPECT_EQ(Util::GetHiddenAssignmentBlk(&fe, o), nullptr);
    }
    // The mask arrives after the first initialisation, so the steps below evaluate the block and
    // size its tables a second time.
    ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::vector<std::u16string>{u"k"}));
    // One entry per mask parameter; 1 marks k as partitioned.
    VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss.block)->fPartitionChoices = {1};
    contexts.engine.rec.answer<int>("getMaskPrmNumDims", -1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(1);
    Util::InitializeHiddenBlkCache(&fe);
    // The mode moves from -1 to 0 now that k is partitioned, although the engine's answer for its
    // number of dimensions is -1.
    EXPECT_EQ(Util::GetImpIterSSInpDimsMode(&fe).mode, 0);
}

// An index outside a table sized by the block is refused with the internal-error diagnostic, also
// in builds without assertions, before anything is read or written.
TEST_F(ForEachCachesTest, AnIndexOutsideItsTableIsRefusedWithTheInternalError)
{
    // Input 0 is the one partitioned port, yet the tables get a slot for each of the three inputs.
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(1);
    Util::InitializeHiddenBlkCache(&fe); // 3 input slots, 2 output slots
    VNBlock& selector = b.block(IMPLICITSELECTOR_BLOCK, u"Sel", 1, 1, ss.graph);
    // Gives the identifier of the first diagnostic item, or a fixed text when the call returns
    // normally. Exceptions of another type pass through and fail the test.
    const auto refusal = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const vnsv::except::DiagnosticException& e) {
            return e.diagnostic().items.at(0).identifier();
        }
        return "nothing thrown";
    };
    const std::string internal = "Vantric:General:InternalError";
    // The tables are zero-based, so 3 is the first index past the three inputs, and 2 is the first
    // past the two outputs further down.
    EXPECT_EQ(refusal([&] { Util::GetHiddenSelectorBlk(&fe, 3); }), internal);
    EXPECT_EQ(refusal([&] { Util::CacheHiddenSelectorBlk(&selector, &fe, 3); }), internal);
    EXPECT_EQ(refusal([&] { Util::CacheHiddenSelectorBlk(&selector, &fe, -1); }), internal);
    EXPECT_EQ(refusal([&] { Util::GetHiddenAssignmentBlk(&fe, 2); }), internal);
    EXPECT_EQ(refusal([&] { Util::CacheHiddenAssignmentBlk(&selector, &fe, 2); }), internal);
    // The run selections are kept per input as well and share the bound of the selector table.
    EXPECT_EQ(refusal([&] { Util::GetRunSelectionInUpdate(&fe, 3); }), internal);
    EXPECT_EQ(refusal([&] { Util::SetRunSelectionInProjection(&fe, 3, true); }), internal);
    EXPECT_EQ(refusal([&] { Util::GetCGVarForMaskPrm(&fe, 0); }), internal) << "no mask parameter is partitioned";
    EXPECT_EQ(refusal([&] { Util::CacheCGVarForPartitionedMaskPrm(&fe, 0, nullptr); }), internal);
    // The last slot of each table is still in range.
    EXPECT_EQ(refusal([&] { Util::CacheHiddenSelectorBlk(&selector, &fe, 2); }), "nothing thrown");
    EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, 2), &selector);
    EXPECT_FALSE(Util::GetRunSelectionInUpdate(&fe, 2));
    // Slots 0 and 1 are still null, so the refused writes did not land in a neighbouring slot.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, i), nullptr);
    }
}

TEST_F(ForEachCachesTest, SelectorsJoinTheListsOfTheirPhasesInInputOrder)
{
    VNBlock& s0 = b.block(IMPLICITSELECTOR_BLOCK, u"Sel0", 1, 1, ss.graph);
    VNBlock& s1 = b.block(IMPLICITSELECTOR_BLOCK, u"Sel1", 1, 1, ss.graph);
    VNBlock& s2 = b.block(IMPLICITSELECTOR_BLOCK, u"Sel2", 1, 1, ss.graph);
    VNBlock& a1 = b.block(IMPLICITASSIGNMENT_BLOCK, u"Asg1", 1, 1, ss.graph);
    // The blocks are added before compiling because the lists hold their run-time counterparts,
    // which are looked up in the compiled diagram.
    b.compile();
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(1);
    Util::InitializeHiddenBlkCache(&fe);
    Util::CacheHiddenSelectorBlk(&s0, &fe, 0);
    Util::CacheHiddenSelectorBlk(&s1, &fe, 1);
    Util::CacheHiddenSelectorBlk(&s2, &fe, 2);
    // Output 0 keeps an empty slot, so building the assignment list has to cope with a gap.
    Util::CacheHiddenAssignmentBlk(&a1, &fe, 1);
    // Input 2 is flagged before input 0 on purpose: the resulting list must follow the input
    // order, not the order of these calls.
    Util::SetRunSelectionInOutput(&fe, 2, true);
    Util::SetRunSelectionInUpdate(&fe, 2, true);
    Util::SetRunSelectionInOutput(&fe, 0, true);
    // Sel1 is the sole selector flagged for derivatives and is also reported as excluded below, so
    // an empty list can be put down to the exclusion.
    Util::SetRunSelectionInDerivatives(&fe, 1, true);
    contexts.engine.rec.answerWith("isHiddenBlockExcluded",
                                   [&](const vntest::RecordedCall& call) { return call.arg<const VNBlock*>(0) == &s1; });
    // Comes last because it reads the hidden tables, the run selections and the engine's exclusion
    // answer set up above.
    Util::CacheImplicitSelectorAssignmentSimBlks(&fe);

    const VNExecBD* exec = b.diagram().getCompBD()->getExecBD();
    vnSimBlock_tag* r0 = exec->getSimBlockForBlock(&s0);
    vnSimBlock_tag* r2 = exec->getSimBlockForBlock(&s2);
    // Guards the comparisons below, which would mean little if the lookup gave null.
    ASSERT_NE(r0, nullptr);
    using L = std::vector<vnSimBlock_tag*>;
    EXPECT_EQ(Util::GetImplicitSelectorListForSTOutput(&fe), (L{r0, r2}));
    EXPECT_EQ(Util::GetImplicitSelectorListForSTUpdate(&fe), (L{r2}));
    EXPECT_TRUE(Util::GetImplicitSelectorListForDerivatives(&fe).empty()) << "Sel1 is skipped";
    // No selector was flagged for these five phases, so their lists must stay empty.
    for (auto* list : {&Util::GetImplicitSelectorListForComputeContZC, &Util::GetImplicitSelectorListForConstraints,
                       &Util::GetImplicitSelectorListForForcingFunction, &Util::GetImplicitSelectorListForMassMatrix,
                       &Util::GetImplicitSelectorListForProjection}) {
        EXPECT_TRUE(list(&fe).empty());
    }
    // The assignment block is listed without any run selection having been set for it.
    EXPECT_EQ(Util::GetImplicitAssignmentListForSTOutput(&fe), (L{exec->getSimBlockForBlock(&a1)}));

    // The reset empties the lists and the run selections but keeps the hidden tables.
    fe.InitImplicitIteratorData();
    EXPECT_TRUE(Util::GetImplicitSelectorListForSTOutput(&fe).empty());
    EXPECT_TRUE(Util::GetImplicitAssignmentListForSTOutput(&fe).empty());
    // The hidden table outlives the reset, so the selector of input 2 is still found.
    EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, 2), &s2);
}

TEST_F(ForEachCachesTest, TheProfileReportHasFiveLinesWithTheSubsystemPathAndTheCounts)
{
    // The subsystem's compile information, which takes the two sizes below, is expected to exist
    // after compiling.
    b.compile();
    auto* subsystem = dynamic_cast<SubsystemBlock*>(ss.block);
    ASSERT_NE(subsystem->GetSubsystemCompInfo(), nullptr);
    // The two sizes differ so that the DWork line (24) and the global IO line (16) cannot be
    // swapped unnoticed.
    subsystem->GetSubsystemCompInfo()->setDWorkSize(24);
    subsystem->GetSubsystemCompInfo()->setBlockIOSize(16);
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(1);
    // Null entries suffice, as the report shows how many there are: 2 and 3.
    Util::GetZCSimBlks(&fe).assign(2, nullptr);
    Util::GetSFcnBlks(&fe).assign(3, nullptr);
    // Time spent on this operation belongs to none of the five lines, which therefore all show
    // 0.000000 and can be compared exactly.
    fe.startProfileTimer(VNImplicitIteratorBlock::UNREPORTED_OP);
    fe.stopProfileTimer(VNImplicitIteratorBlock::UNREPORTED_OP);

    // Must exist before the report is printed, or the lines would not be captured.
    vntest::CapturedOutput out;
    fe.printProfileResult();
    const std::string p = fl::i18n::to_string(ss.block->getFullPath(false));
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{
                  "DWork copy in For Each subsystem " + p + ": 0.000000 (sec) on 24 bytes per iteration.",
                  "Global IO copy in For Each subsystem " + p + ": 0.000000 (sec) on 16 bytes per iteration.",
                  "Continuous state data relink in For Each subsystem " + p + ": 0.000000 (sec) on 0 blocks per iteration.",
                  "Zero-crossing data relink in For Each subsystem " + p + ": 0.000000 (sec) on 2 blocks per iteration.",
                  "S-function user data relink in For Each subsystem " + p +
                      ": 0.000000 (sec) on 3 s-functions and 0 model blocks per iteration.",
              }));
}

TEST_F(ForEachCachesTest, LoopBoundFlagsArePlainValuesAndTheResetClearsOnlyTheReuseFlag)
{
    // Both flags are set by hand before the reset, so a flag that is false afterwards was cleared
    // by it.
    fe.SetCandidateForLoopBoundReuse(true);
    fe.SetCanReuseForLoopBound(true);
    EXPECT_TRUE(fe.IsCandidateForLoopBoundReuse());
    EXPECT_TRUE(fe.GetCanReuseForLoopBound());
    Util::CacheDescSysIdx(&fe, 4);
    fe.InitImplicitIteratorData();
    EXPECT_TRUE(fe.IsCandidateForLoopBoundReuse());
    EXPECT_FALSE(fe.GetCanReuseForLoopBound());
    // The cached system index also survives the reset, along with the candidate flag.
    EXPECT_EQ(Util::GetDescSysIdx(&fe), (std::vector<std::int32_t>{4}));
}

} // namespace
