// The For Each subsystem's run-time bookkeeping reached through the subsystem: the run-time tuning
// flags, the evaluation loop and its detached workspace, the cache forms, loop-bound reuse and the
// parallel-execution settings.

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using SSUtil = VNImplicitIterSSUtil;

// Each test puts records into a subsystem through the static calls of VNImplicitIterSSUtil and
// reads them back, either through the same class or through the For Each block that the subsystem
// holds. The fixture builds that subsystem with the For Each block and two ordinary blocks, gain
// and other, so a test can show that a record belongs to one block and leaves the other untouched.
// Members are initialised in the order they are declared, and that order matters here, since each
// later member uses the subsystem made before it. Feature values are overridden only for the
// length of a scope.
class ForEachTuningRecordsTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss = made();
    // Relies on made() having just added the For Each block as the last one in the graph. It has
    // to stay above gain and other, which join the same graph; after them back() would no longer
    // name this block, and the static_cast would not notice.
    VNImplicitIteratorBlock& fe = *static_cast<VNImplicitIteratorBlock*>(ss.graph->getBlocks().back());
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"Gain", 1, 1, ss.graph);
    VNBlock& other = b.block(DATATYPECONVERSION_BLOCK, u"Other", 1, 1, ss.graph);

    // Runs as the initialiser of ss, before fe, gain and other exist, so it may use only the
    // inherited builder b and not those members.
    vntest::DiagramBuilder::Subsystem made()
    {
        auto s = b.subsystem(u"FE", 1, 1);
        s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, s.graph);
        return s;
    }
};

// ---- tuning flags ----------------------------------------------------------------------------------------

TEST_F(ForEachTuningRecordsTest, AnEntryIsFoundRightAfterCachingItsFalseFlag)
{
    EXPECT_FALSE(SSUtil::CheckBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 4));
    // Also proves that the query before it did not insert a false flag: with such an entry the
    // answer here would be 4 instead of -1.
    EXPECT_EQ(SSUtil::CheckAllBlockEDPFlagsForRuntimeTuning(ss.block, &gain), -1) << "the lookup adds nothing";
    // Caching stores index 4 with the flag false. The single check then answers true because an
    // entry exists, whatever its flag, while the check over the block's entries answers 4 because
    // that flag is false.
    SSUtil::CacheBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 4);
    EXPECT_TRUE(SSUtil::CheckBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 4));
    // An entry is keyed by block and index together: another index of gain and the same index of
    // other both stay unknown.
    EXPECT_FALSE(SSUtil::CheckBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 5));
    EXPECT_FALSE(SSUtil::CheckBlockEDPFlagsForRuntimeTuning(ss.block, &other, 4));
    EXPECT_EQ(SSUtil::CheckAllBlockEDPFlagsForRuntimeTuning(ss.block, &gain), 4);

    SSUtil::CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "K");
    EXPECT_TRUE(SSUtil::CheckMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "K"));
    // Names are compared with case, so "k" is not the cached "K".
    EXPECT_FALSE(SSUtil::CheckMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "k"));
}

// Entries 7, 2 and 5 go in out of order. Index 2 is true and is passed over, which leaves 5 as the
// smallest false one; once the clear has made all three false, the answer drops to 2.
TEST_F(ForEachTuningRecordsTest, CheckAllAnswersTheSmallestFalseIndexAndClearAllResetsEveryFlag)
{
    SSUtil::SetBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 7, false);
    SSUtil::SetBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 2, true);
    SSUtil::SetBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 5, false);
    EXPECT_EQ(SSUtil::CheckAllBlockEDPFlagsForRuntimeTuning(ss.block, &gain), 5);
    SSUtil::ClearAllBlockEDPFlagsForRuntimeTuning(ss.block, &gain);
    // Clearing keeps the entries and only turns their flags to false; had it erased them, the
    // answer would be -1.
    EXPECT_EQ(SSUtil::CheckAllBlockEDPFlagsForRuntimeTuning(ss.block, &gain), 2);

    // All true: -1; clearing a block without entries changes nothing and adds none.
    for (int index : {2, 5, 7}) {
        // Setting an index that already has an entry overwrites its flag.
        SSUtil::SetBlockEDPFlagsForRuntimeTuning(ss.block, &gain, index, true);
    }
    EXPECT_EQ(SSUtil::CheckAllBlockEDPFlagsForRuntimeTuning(ss.block, &gain), -1);
    SSUtil::ClearAllBlockEDPFlagsForRuntimeTuning(ss.block, &other);
    EXPECT_FALSE(SSUtil::CheckBlockEDPFlagsForRuntimeTuning(ss.block, &other, 0));
}

// The answer is the first name in byte order whose flag is false. 'G' (0x47) sorts before 'g'
// (0x67), so "Gain" comes ahead of "gain"; "Amp" would lead both but is true at first.
TEST_F(ForEachTuningRecordsTest, MaskPartitionNamesComeInByteOrderUpperCaseFirst)
{
    SSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "gain", false);
    SSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "Gain", false);
    SSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "Amp", true);
    EXPECT_EQ(SSUtil::CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain), "Gain");
    SSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "Gain", true);
    EXPECT_EQ(SSUtil::CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain), "gain");
    SSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "gain", true);
    EXPECT_EQ(SSUtil::CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain), "");
    // A block without entries gives the same empty name as a block whose flags are all true, so
    // this answer alone does not tell the two apart.
    EXPECT_EQ(SSUtil::CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &other), "");

    // With the three flags back to false, "Amp" is no longer passed over and comes first.
    SSUtil::ClearAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain);
    EXPECT_EQ(SSUtil::CheckAllMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain), "Amp");
}

// The blocks are cached in the order other, gain, gain. The list still holds each block once, and
// its order comes from the addresses, not from the order of caching.
TEST_F(ForEachTuningRecordsTest, TheBlockListNamesBlocksWithEntriesInPointerOrder)
{
    EXPECT_TRUE(SSUtil::GetMaskSSBlkPrmPartitionBlockList(ss.block).empty());
    SSUtil::CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &other, "B");
    SSUtil::CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "A");
    SSUtil::CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &gain, "C");
    std::vector<VNBlock*> expected{&gain, &other};
    // The addresses differ from run to run, so the expected order is worked out here rather than
    // written down.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SSUtil::GetMaskSSBlkPrmPartitionBlockList(ss.block), expected);
}

TEST_F(ForEachTuningRecordsTest, ErrorRecordsAreKeptUntilTheIndexedCachesAreReset)
{
    // Before the first error the index reads 0, but after a reset it reads -1. The null block is
    // what both empty states have in common.
    EXPECT_EQ(SSUtil::GetBlockEDPFlagsForRuntimeTuningError(ss.block), (std::pair<VNBlock*, int>{nullptr, 0}));
    EXPECT_EQ(SSUtil::GetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(ss.block),
              (std::pair<VNBlock*, std::string>{nullptr, ""}));
    SSUtil::SetBlockEDPFlagsForRuntimeTuningError(ss.block, &gain, 3);
    SSUtil::SetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(ss.block, &other, "K");
    // Adding flags after the errors were recorded must not disturb them; the two kinds of record
    // are kept apart until the reset below.
    SSUtil::SetBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 3, false);
    SSUtil::CacheMaskSSBlkPrmPartitionFlagsForRuntimeTuning(ss.block, &other, "K");
    EXPECT_EQ(SSUtil::GetBlockEDPFlagsForRuntimeTuningError(ss.block), (std::pair<VNBlock*, int>{&gain, 3}));
    EXPECT_EQ(SSUtil::GetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(ss.block),
              (std::pair<VNBlock*, std::string>{&other, "K"}));

    // One call empties both error records and both kinds of flag entries.
    SSUtil::ResetIndexedBlkPrmCache(ss.block);
    EXPECT_EQ(SSUtil::GetBlockEDPFlagsForRuntimeTuningError(ss.block), (std::pair<VNBlock*, int>{nullptr, -1}));
    EXPECT_EQ(SSUtil::GetMaskSSBlkPrmPartitionFlagsForRuntimeTuningError(ss.block),
              (std::pair<VNBlock*, std::string>{nullptr, ""}));
    EXPECT_FALSE(SSUtil::CheckBlockEDPFlagsForRuntimeTuning(ss.block, &gain, 3));
    EXPECT_TRUE(SSUtil::GetMaskSSBlkPrmPartitionBlockList(ss.block).empty());
}

// ---- evaluation loop and workspace -------------------------------------------------------------------

TEST_F(ForEachTuningRecordsTest, TheLoopTargetsAreTheBlocksOwnListReplacedByACopy)
{
    std::vector<VNBlock*> targets{&gain, &other};
    SSUtil::SetEvalParamsLoopTarget(ss.block, targets);
    // Emptying the caller's vector after the call shows that the subsystem holds its own copy.
    targets.clear();
    ASSERT_EQ(SSUtil::GetEvalParamsLoopTarget(ss.block).size(), 2U);
    SSUtil::GetEvalParamsLoopTarget(ss.block).pop_back();
    EXPECT_EQ(SSUtil::GetEvalParamsLoopTarget(ss.block), (std::vector<VNBlock*>{&gain})) << "a reference";
    // The argument is a reference to the very list being replaced. An implementation that cleared
    // its list before copying would lose the remaining block here.
    SSUtil::SetEvalParamsLoopTarget(ss.block, SSUtil::GetEvalParamsLoopTarget(ss.block));
    EXPECT_EQ(SSUtil::GetEvalParamsLoopTarget(ss.block), (std::vector<VNBlock*>{&gain})) << "itself: unchanged";

    // The loop flag is separate from the targets: it is still false although a target list has
    // been set.
    EXPECT_FALSE(SSUtil::GetIsInEvalParamsLoop(ss.block));
    SSUtil::SetIsInEvalParamsLoop(ss.block, true);
    EXPECT_TRUE(SSUtil::GetIsInEvalParamsLoop(ss.block));
}

// Detaching returns the diagram's current workspace and leaves null in its place; the caller keeps
// the returned pointer and hands it back to restore it. A null result means that nothing was
// detached, and restoring null is then a no-op, so the two calls can be paired without a test in
// between.
TEST_F(ForEachTuningRecordsTest, TheWorkspaceIsDetachedOnlyFromAMaskedSubsystemWithPartitioningOn)
{
    VnWorkspace workspace;
    VNRootBD::EngineData& data = b.diagram().makeEngineData();
    data.currentSubsysWorkspace = &workspace;

    // Without a mask: null, and the diagram keeps its workspace; restoring null changes nothing.
    EXPECT_EQ(SSUtil::SetSubsysWorkspace(ss.block), nullptr);
    EXPECT_EQ(data.currentSubsysWorkspace, &workspace);
    SSUtil::RestoreSubsysWorkspace(ss.block, nullptr);
    EXPECT_EQ(data.currentSubsysWorkspace, &workspace);

    // The mask is what the subsystem lacked above. With it in place, the feature value alone
    // decides between the two outcomes that follow.
    ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::vector<std::u16string>{u"K"}));
    {
        // The inner braces end this override before the next one sets the same feature to 1.
        const vnfeature::ScopedValue off(*VNFEAT_ForEachSubsystemParameterization, 0);
        EXPECT_EQ(SSUtil::SetSubsysWorkspace(ss.block), nullptr);
        EXPECT_EQ(data.currentSubsysWorkspace, &workspace);
    }
    const vnfeature::ScopedValue on(*VNFEAT_ForEachSubsystemParameterization, 1);
    EXPECT_EQ(SSUtil::SetSubsysWorkspace(ss.block), &workspace);
    EXPECT_EQ(data.currentSubsysWorkspace, nullptr);
    SSUtil::RestoreSubsysWorkspace(ss.block, &workspace);
    EXPECT_EQ(data.currentSubsysWorkspace, &workspace);
}

// ---- caches and block lists ----------------------------------------------------------------------------

TEST_F(ForEachTuningRecordsTest, CloneCachesReadNothingWhilePartitioningIsOff)
{
    // With state handling at 0, the sizes read back equal the unit sizes set: 3 for the EDP cache
    // and 2 for the RTP cache.
    fe.setGrEnumParamValue(List::STATE_HANDLING, 0);
    SSUtil::setEDPDataAttribsCloneCacheUnitSize(ss.block, 3);
    SSUtil::setRTPDataAttribsCloneCacheUnitSize(ss.block, 2);
    EXPECT_EQ(SSUtil::getEDPDataAttribsCloneCacheSize(ss.block), 3U);
    EXPECT_EQ(SSUtil::getRTPDataAttribsCloneCacheSize(ss.block), 2U);

    // Turning the feature off hides the caches but does not empty them: the sizes read 0 while the
    // three EDP slots still exist, and a new unit size of 9 is ignored.
    const vnfeature::ScopedValue off(*VNFEAT_ForEachSubsystemParameterization, 0);
    EXPECT_EQ(SSUtil::getEDPDataAttribsCloneCacheSize(ss.block), 0U);
    EXPECT_EQ(SSUtil::getRTPDataAttribsCloneCacheSize(ss.block), 0U);
    SSUtil::setEDPDataAttribsCloneCacheUnitSize(ss.block, 9);
    EXPECT_EQ(SSUtil::getEDPDataAttribsCloneCache(ss.block).size(), 3U) << "left alone";
    // The other caches have no condition.
    SSUtil::setExecDataCacheUnitSize(ss.block, 4);
    EXPECT_EQ(SSUtil::getExecDataCacheSize(ss.block), 4U);
    // Comparing addresses shows that the subsystem form hands out the For Each block's own slots
    // and not a copy.
    EXPECT_EQ(&SSUtil::getExecDataCache(ss.block), &fe.getExecDataCache().slots);
}

// Both caches test the owner of the parameter and drop it when the block is virtual. Only gain's
// parameter 2 remains in the EDP cache, and the RTP cache stays empty because mux was the only
// block offered to it.
TEST_F(ForEachTuningRecordsTest, IndexedParametersOfVirtualBlocksAreNotRecorded)
{
    vntest::TestBlock& mux = b.block(MUX_BLOCK, u"Mux", 2, 1, ss.graph);
    mux.answers.isVirtual = true;
    SSUtil::CacheIndexedBlkEDP(ss.block, {&mux, 1});
    SSUtil::CacheIndexedBlkRTP(ss.block, {&mux, 1});
    SSUtil::CacheIndexedBlkEDP(ss.block, {&gain, 2});
    EXPECT_EQ(SSUtil::GetIndexedBlkEDPCache(ss.block), (std::set<std::pair<VNBlock*, int>>{{&gain, 2}}));
    EXPECT_TRUE(SSUtil::GetIndexedBlkRTPCache(ss.block).empty());
}

TEST_F(ForEachTuningRecordsTest, TheBlockListFormsAreTheForEachBlocksLists)
{
    // The comparisons are by address, so each subsystem form must return the same list object that
    // the For Each block gives, not one with equal contents.
    EXPECT_EQ(&SSUtil::getSFcnBlks(ss.block), &VNImplicitIteratorUtil::GetSFcnBlks(&fe));
    EXPECT_EQ(&SSUtil::getAccelModelRefBlks(ss.block), &VNImplicitIteratorUtil::GetAccelModelRefBlks(&fe));
    EXPECT_EQ(&SSUtil::getImplicitIterSSBlks(ss.block), &VNImplicitIteratorUtil::GetImplicitIterSSBlks(&fe));
    EXPECT_EQ(&SSUtil::getContSFcnSimBlks(ss.block), &VNImplicitIteratorUtil::GetContSFcnSimBlks(&fe));
    EXPECT_EQ(&SSUtil::getZCSimBlks(ss.block), &VNImplicitIteratorUtil::GetZCSimBlks(&fe));
    // The two index lists get different values, 4 and 6, so a mix-up between them would show when
    // they are read through the For Each block.
    SSUtil::CacheDescSysIdx(ss.block, 4);
    SSUtil::CacheCallGraphSysIdx(ss.block, 6);
    EXPECT_EQ(VNImplicitIteratorUtil::GetDescSysIdx(&fe), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(VNImplicitIteratorUtil::GetCallGraphSysIdx(&fe), (std::vector<std::int32_t>{6}));
}

// ---- loop-bound reuse and parallel execution ---------------------------------------------------------------

TEST_F(ForEachTuningRecordsTest, NumberOfIterationsSlicesParametersOnlyForAReusedBoundOfPackagingTwo)
{
    b.compile();
    bdCompInfo* record = static_cast<SubsystemBlock*>(ss.block)->GetSubsystemCompInfo();
    // The compile above comes before the record is fetched, and a null record ends the test here
    // instead of being dereferenced below.
    ASSERT_NE(record, nullptr);
    record->setCGFcnPackaging(2);
    // Packaging 2 alone is not enough; the answer turns true once the two reuse flags are set as
    // well.
    EXPECT_FALSE(SSUtil::UseNumItersForParamSlicingInLoopBndReuse(ss.block));
    SSUtil::SetCanReuseForLoopBound(ss.block, true);
    SSUtil::SetCandidateForLoopBoundReuse(ss.block, true);
    EXPECT_TRUE(SSUtil::GetCanReuseForLoopBound(ss.block));
    EXPECT_TRUE(SSUtil::IsCandidateForLoopBoundReuse(ss.block));
    EXPECT_TRUE(SSUtil::UseNumItersForParamSlicingInLoopBndReuse(ss.block));
    // Both reuse flags are still set, so the change of packaging from 2 to 1 is what turns the
    // answer back to false.
    record->setCGFcnPackaging(1);
    EXPECT_FALSE(SSUtil::UseNumItersForParamSlicingInLoopBndReuse(ss.block));
}

TEST_F(ForEachTuningRecordsTest, AnyHookValueButZeroLetsTheBlockRequestParallelExecution)
{
    fe.setGrBooleanParamValue(List::REQUEST_PARALLEL_EXEC, true);
    struct Row {
        int hook;
        bool featureOn;
        bool requested;
    };
    // The two queries read the hook differently. At -1 the feature counts as off, yet the block's
    // own request is still granted; at 1 both hold, and at 0 neither does.
    for (const Row& row : {Row{0, false, false}, Row{-1, false, true}, Row{1, true, true}}) {
        const vnfeature::ScopedValue hook(*VNFEAT_ParallelForEachSubsystem, row.hook);
        EXPECT_EQ(SSUtil::ParallelRapidAccelFeatureOn(), row.featureOn) << row.hook;
        EXPECT_EQ(SSUtil::RequestParallelInRapidAccel(ss.block), row.requested) << row.hook;
    }
    const vnfeature::ScopedValue hook(*VNFEAT_ParallelForEachSubsystem, -1);
    // The hook alone does not request anything: at -1, with the block's setting off, the answer is
    // false.
    fe.setGrBooleanParamValue(List::REQUEST_PARALLEL_EXEC, false);
    EXPECT_FALSE(SSUtil::RequestParallelInRapidAccel(ss.block));

    // The compiled flag and the index are kept even though the request reads false at this point,
    // so neither is derived from it.
    SSUtil::SetCompiledParallelInRapidAccel(ss.block, true);
    SSUtil::SetParallelForEachSubsystemIndex(ss.block, 3);
    EXPECT_TRUE(SSUtil::GetCompiledParallelInRapidAccel(ss.block));
    EXPECT_EQ(SSUtil::GetParallelForEachSubsystemIndex(ss.block), 3);
}

} // namespace
