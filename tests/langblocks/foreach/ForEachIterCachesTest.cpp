// The For Each block's per-iteration caches as the engine sizes and reads them, the user-data cache
// the library fills, its timer, and the hidden core's memory.

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;
using SSUtil = VNImplicitIterSSUtil;

// An S-function block's run time with a user-data pointer.
struct SFcnRunTime {
    // Together these members form the chain from a block to its user data: rec points to info,
    // info to simStruct, and simStruct holds the pointer.
    SimStruct_tag simStruct;
    vnSFcnInfo info;
    SFcnRec rec;
    explicit SFcnRunTime(void* userData)
    {
        simStruct.userData = userData;
        // The links point at this object's own members, so a copy would still refer to the
        // original. The object has to outlive each use of the block it is attached to.
        info.simStruct = &simStruct;
        rec.info = &info;
    }
};

// Fixture with one For Each subsystem at the root and helpers for building nested ones. The usual
// order in the tests is to set the state handling and the iteration count, then call a unit-size
// setter, which sizes the cache from both, and then inspect the slots.
class ForEachIterCachesTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss = made(u"FE", b.diagram().getRootGraph());
    VNImplicitIteratorBlock& fe = forEachOf(ss);

    vntest::DiagramBuilder::Subsystem made(const std::u16string& name, vnGraph* parent)
    {
        auto s = b.subsystem(name, 1, 1, parent);
        s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, s.graph);
        return s;
    }
    static VNImplicitIteratorBlock& forEachOf(const vntest::DiagramBuilder::Subsystem& s)
    {
        // The block is looked up through the graph's iterator slot, not by its position, so it is
        // still found after S-functions or nested subsystems were added. The graph must hold a For
        // Each block, as the pointer is dereferenced unchecked.
        return *static_cast<VNImplicitIteratorBlock*>(s.graph->getControlPortBlock(GRAPH_SLOT_ITERATOR));
    }
    static void separateStates(VNImplicitIteratorBlock& block, bool on, int iterations)
    {
        block.setGrEnumParamValue(List::STATE_HANDLING, on ? 1 : 0);
        Util::SetNumIters(&block, iterations);
    }
    static bool allNull(const std::vector<void*>& slots)
    {
        // An empty cache also counts as all null, which is why the tests check the size as well.
        for (const void* slot : slots) {
            if (slot != nullptr) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ForEachIterCachesTest, OneStateHoldsOneUnitAndSeparateStatesOneUnitPerIteration)
{
    // With one state the iteration count of 4 plays no part: the cache holds 1 * 5 = 5 slots. With
    // separate states the same unit gives 4 * 5 = 20.
    separateStates(fe, false, 4);
    Util::SetExecDataCacheUnitSize(&fe, 5);
    EXPECT_EQ(Util::GetExecDataCacheSize(&fe), 5U);
    EXPECT_EQ(Util::GetExecDataCacheUnitSize(&fe), 5U);
    separateStates(fe, true, 4);
    Util::SetExecDataCacheUnitSize(&fe, 5);
    EXPECT_EQ(Util::GetExecDataCacheSize(&fe), 20U);
    // A negative number of iterations sizes as none.
    separateStates(fe, true, -1);
    Util::SetSFcnParamsCacheUnitSize(&fe, 5);
    EXPECT_EQ(Util::GetSFcnParamsCacheSize(&fe), 0U);
}

TEST_F(ForEachIterCachesTest, ExecutionDataStartsAfreshWhileTheCloneCacheKeepsItsSlots)
{
    int a = 0;
    int c = 0;
    separateStates(fe, true, 2);
    Util::SetExecDataCacheUnitSize(&fe, 3);
    // With a unit of 3, slot 4 is the second slot of iteration 1 (1 * 3 + 1). It is marked to see
    // whether it survives a repeated call.
    Util::GetExecDataCache(&fe)[4] = &a;
    // The unit does not change, so the cleared slots come from the call itself and not from a new
    // size.
    Util::SetExecDataCacheUnitSize(&fe, 3);
    EXPECT_EQ(Util::GetExecDataCacheSize(&fe), 6U);
    EXPECT_TRUE(allNull(Util::GetExecDataCache(&fe)));

    Util::SetEDPDataAttribsCloneCacheUnitSize(&fe, 3);
    Util::GetEDPDataAttribsCloneCache(&fe)[4] = &c;
    // The same repetition on the clone cache must leave the marked slot alone, unlike the
    // execution data above.
    Util::SetEDPDataAttribsCloneCacheUnitSize(&fe, 3);
    EXPECT_EQ(Util::GetEDPDataAttribsCloneCache(&fe)[4], &c);
    EXPECT_EQ(Util::GetEDPDataAttribsCloneCacheUnitSize(&fe), 3U);
    Util::SetRTPDataAttribsCloneCacheUnitSize(&fe, 1);
    EXPECT_EQ(Util::GetRTPDataAttribsCloneCacheSize(&fe), 2U);
    EXPECT_EQ(Util::GetRTPDataAttribsCloneCacheUnitSize(&fe), 1U);
}

TEST_F(ForEachIterCachesTest, LoweringTheSFunctionParameterUnitReleasesEveryHeldArray)
{
    // Every slot holds an array; all are released (ASan sees a leak otherwise), not only the ones
    // beyond the new size.
    separateStates(fe, true, 2);
    Util::SetSFcnParamsCacheUnitSize(&fe, 2);
    // Two iterations of two slots hold four arrays, written through the reference into the cache.
    // From here on the cache owns them, and the test destroys none itself.
    for (void*& slot : Util::GetSFcnParamsCache(&fe)) {
        slot = dxCreateDoubleScalar(1.0);
    }
    // The cache shrinks from four slots to two. Freeing just the two that fall away would leave
    // the first two non-null, which the last check rules out.
    Util::SetSFcnParamsCacheUnitSize(&fe, 1);
    EXPECT_EQ(Util::GetSFcnParamsCacheSize(&fe), 2U);
    EXPECT_EQ(Util::GetSFcnParamsCacheUnitSize(&fe), 1U);
    EXPECT_TRUE(allNull(Util::GetSFcnParamsCache(&fe)));
}

TEST_F(ForEachIterCachesTest, UserDataFillsEveryIterationsRunWithTheSamePointers)
{
    int d1 = 0;
    int d2 = 0;
    SFcnRunTime first(&d1);
    SFcnRunTime second(&d2);
    VNBlock& s1 = b.block(SFUNCTION_BLOCK, u"S1", 1, 1, ss.graph);
    VNBlock& s2 = b.block(SFUNCTION_BLOCK, u"S2", 1, 1, ss.graph);
    VNBlock& bare = b.block(SFUNCTION_BLOCK, u"Bare", 1, 1, ss.graph);
    s1.setSFcnInfo(&first.rec);
    s2.setSFcnInfo(&second.rec);
    // The block without S-function data sits in the middle on purpose: S2 must move up to the
    // second slot and not leave a gap before it.
    Util::GetSFcnBlks(&fe) = {&s1, &bare, &s2};

    separateStates(fe, true, 3);
    Util::SetUserDataCacheUnitSize(&fe, 2);
    EXPECT_EQ(Util::GetUserDataCache(&fe), (std::vector<void*>{&d1, &d2, &d1, &d2, &d1, &d2}))
        << "a block without S-function data takes no slot";

    separateStates(fe, true, 0);
    Util::SetUserDataCacheUnitSize(&fe, 2);
    // Zero iterations give 0 * 2 slots, and the copy has to cope with having nothing to fill.
    EXPECT_TRUE(Util::GetUserDataCache(&fe).empty());

    // One state: the one set of slots.
    separateStates(fe, false, 3);
    SSUtil::setUserDataCacheUnitSize(ss.block, 2);
    EXPECT_EQ(SSUtil::getUserDataCache(ss.block), (std::vector<void*>{&d1, &d2}));
}

TEST_F(ForEachIterCachesTest, NestedForEachUserDataIsCopiedSlotForSlotAndAnEmptyOneAddsNothing)
{
    int d1 = 0;
    int n1 = 0;
    int n2 = 0;
    SFcnRunTime own(&d1);
    VNBlock& s1 = b.block(SFUNCTION_BLOCK, u"S1", 1, 1, ss.graph);
    s1.setSFcnInfo(&own.rec);
    auto inner = made(u"Inner", ss.graph);
    auto empty = made(u"Empty", ss.graph);
    separateStates(forEachOf(inner), true, 2);
    // The inner cache must be filled before the outer one is sized, since the outer copy reads it.
    // Two iterations of one slot make room for exactly the two pointers assigned next.
    Util::SetUserDataCacheUnitSize(&forEachOf(inner), 1); // nothing of its own: null slots
    Util::GetUserDataCache(&forEachOf(inner)) = {&n1, &n2};
    Util::GetSFcnBlks(&fe) = {&s1};
    // The empty subsystem comes first, so any slot it took would push the inner pointers out of
    // place.
    Util::GetImplicitIterSSBlks(&fe) = {empty.block, inner.block};

    separateStates(fe, true, 2);
    // The unit of 3 is one slot for S1 plus the two of the inner cache. Each outer iteration
    // receives the whole inner cache, not one inner iteration of it.
    Util::SetUserDataCacheUnitSize(&fe, 3);
    EXPECT_EQ(Util::GetUserDataCache(&fe), (std::vector<void*>{&d1, &n1, &n2, &d1, &n1, &n2}));
}

TEST_F(ForEachIterCachesTest, AValuePastTheIterationsRunStopsTheCopyAndLeavesTheNextRunAlone)
{
    int d1 = 0;
    int d2 = 0;
    SFcnRunTime first(&d1);
    SFcnRunTime second(&d2);
    VNBlock& s1 = b.block(SFUNCTION_BLOCK, u"S1", 1, 1, ss.graph);
    VNBlock& s2 = b.block(SFUNCTION_BLOCK, u"S2", 1, 1, ss.graph);
    s1.setSFcnInfo(&first.rec);
    s2.setSFcnInfo(&second.rec);
    Util::GetSFcnBlks(&fe) = {&s1, &s2};
    separateStates(fe, true, 2);

    // A unit of 1 for two S-functions: the second value would spill into the next iteration's slot.
    EXPECT_EQ(lbtest::raised([&] { Util::SetUserDataCacheUnitSize(&fe, 1); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(Util::GetUserDataCache(&fe), (std::vector<void*>{&d1, nullptr})) << "the next run untouched";
    // Iterations beyond the cache, or before it.
    Util::SetUserDataCacheUnitSize(&fe, 2);
    const std::vector<void*> filled{&d1, &d2, &d1, &d2};
    EXPECT_EQ(Util::GetUserDataCache(&fe), filled);
    // The cache has four slots, two per iteration, so iteration 2 would start at slot 4, just past
    // the end, and iteration -1 before the beginning. Both are refused before anything is written.
    EXPECT_EQ(lbtest::raised([&] { backupSFcnUserData(&fe, 2); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(lbtest::raised([&] { backupSFcnUserData(&fe, -1); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(Util::GetUserDataCache(&fe), filled);
}

TEST_F(ForEachIterCachesTest, AnAcceleratedModelBlockWithoutCompileTargetStopsTheCopy)
{
    VNBlock& model = b.block(MODELREFERENCE_BLOCK, u"Model", 1, 1, ss.graph);
    // The model block is listed as accelerated but was given no compile target, so its user data
    // cannot be reached and the copy must stop with an error.
    Util::GetAccelModelRefBlks(&fe) = {&model};
    separateStates(fe, false, 1);
    EXPECT_EQ(lbtest::raised([&] { Util::SetUserDataCacheUnitSize(&fe, 1); }).id, "Vantric:General:InternalError");
}

TEST_F(ForEachIterCachesTest, TheRelinkTimerAddsUpAndTheReportGoesOut)
{
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(1);
    Util::StartSFcnUserDataRelinkTimer(&fe);
    Util::StopSFcnUserDataRelinkTimer(&fe);
    // The timed span is nearly empty and may measure as zero, so the check asks only for a value
    // that is not negative.
    EXPECT_GE(fe.getProfileElapsed(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK), 0.0);

    vntest::CapturedOutput out;
    Util::PrintProfilingResult(&fe);
    ASSERT_EQ(out.lines().size(), 5U);
    // rfind with position 0 matches only at the start of the line, which leaves the measured time
    // after the colon open.
    EXPECT_EQ(out.lines()[4].rfind("S-function user data relink in For Each subsystem model/FE: ", 0), 0U);
}

TEST_F(ForEachIterCachesTest, TheRelinkTimerRunsOnABlockWhoseParametersWereNeverEvaluated)
{
    // The timer reads exactly zero before its first use, and starting it must not depend on
    // EvalDlgPrms having run.
    EXPECT_EQ(fe.getProfileElapsed(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK), 0.0);
    Util::StartSFcnUserDataRelinkTimer(&fe);
    Util::StopSFcnUserDataRelinkTimer(&fe);
    EXPECT_GE(fe.getProfileElapsed(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK), 0.0);
}

TEST_F(ForEachIterCachesTest, WithProfilingOnTheUserDataCopyIsTimed)
{
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(1);
    separateStates(fe, true, 2);
    // The feature is switched on for this scope only and returns to its old value at the end, so
    // other tests are not affected.
    const vnfeature::ScopedValue profiling(*VNFEAT_ProfileForEachSS, 1);
    const double before = fe.getProfileElapsed(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK);
    // A unit of 0 leaves no slots to fill, yet the call still passes through the timed copy.
    Util::SetUserDataCacheUnitSize(&fe, 0);
    EXPECT_GE(fe.getProfileElapsed(VNImplicitIteratorBlock::SFCN_USER_DATA_RELINK), before);
}

TEST_F(ForEachIterCachesTest, TheHiddenCoresMemoryLiesAtTheBaseAddressesPlusItsOffsets)
{
    b.compile();
    // The record exists only after the compile. Sizes and offsets are then set by hand to make the
    // expected addresses predictable.
    bdCompInfo* record = static_cast<SubsystemBlock*>(ss.block)->GetSubsystemCompInfo();
    ASSERT_NE(record, nullptr);
    record->setDWorkSize(24);
    record->setDWorkOffset(8);
    record->setBlockIOSize(16);
    record->setBlockIOOffset(4);
    record->setCStateSize(3);
    // These buffers serve only as base addresses; the test compares pointers and reads nothing
    // through them.
    std::array<char, 64> dwork{};
    std::array<char, 64> io{};

    // Without base addresses from the engine there is no memory to point at.
    EXPECT_EQ(Util::GetDWorkPtrForHiddenCoreSS(&fe), nullptr);
    EXPECT_EQ(Util::GetIOCacheForHiddenCoreSS(&fe), nullptr);

    contexts.engine.dworkBase = dwork.data();
    contexts.engine.blockIOBase = io.data();
    EXPECT_EQ(Util::GetDWorkPtrForHiddenCoreSS(&fe), dwork.data() + 8);
    // The cache begins right behind the hidden core's own work memory, one full size further on.
    EXPECT_EQ(Util::GetDWorkCacheForHiddenCoreSS(&fe) - Util::GetDWorkPtrForHiddenCoreSS(&fe),
              Util::GetDWorkSizeForHiddenCoreSS(&fe));
    EXPECT_EQ(Util::GetIOPtrForHiddenCoreSS(&fe), io.data() + 4);
    // Offset 4 plus size 16 puts the I/O cache at byte 20, directly after the block I/O itself.
    EXPECT_EQ(Util::GetIOCacheForHiddenCoreSS(&fe), io.data() + 20);
    EXPECT_EQ(Util::GetCStateSizeForHiddenCoreSS(&fe), 3);
    EXPECT_EQ(contexts.engine.rec.last("getDWorkBaseAddress")->args.at(0), "ptr") << "the compiled model";
}

} // namespace
