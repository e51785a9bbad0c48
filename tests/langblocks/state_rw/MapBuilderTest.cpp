/*
 * Drives a MapBuilder and reads back what it leaves in the diagram: the owner map, keyed by block
 * handle, the backup area that holds the entry of an owner that has left, and the builder's own
 * set of pending accessors. Recorded glyph refreshes show which blocks were redrawn and in what
 * order. The first tests call the builder directly, and the last two reach the same maps through
 * the graph add and remove templates and through the diagram's state accessor manager. Maps belong
 * to the diagram and not to the builder, so a second builder can carry on from what the first one
 * left.
 */
#include "langblocks/state_rw/MapBuilder.hpp"

#include "langblocks/state_rw/GraphAddStateAccessorTemplate.hpp"
#include "langblocks/state_rw/GraphAddStateOwnerTemplate.hpp"
#include "langblocks/state_rw/GraphRemoveStateAccessorTemplate.hpp"
#include "langblocks/state_rw/GraphRemoveStateOwnerTemplate.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/StateAccessorTestBlock.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/GlyphRefreshes.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

using BlockAccess::MapBuilder;
using lbtest::GlyphRefreshes;

// An owner and readers in a subsystem; the owner map and the backup area start empty, and no
// interface is connected (the manager keeps its own rules while the edit-time switch is off).
class MapBuilderTest : public lbtest::LangBlocksTest {
protected:
    // Binds the reader to its owner before the block enters the graph, then empties both maps so
    // that the test starts from a reader that is bound but not recorded. The wipe covers the whole
    // diagram: a call made after a connection also drops that connection's entry, so tests add
    // their readers first. A null owner gives an accessor that has nothing to connect to.
    StateReadBlock& addReader(const char16_t* name, const VNBlock* owner)
    {
        auto reader = std::unique_ptr<StateReadBlock>(static_cast<StateReadBlock*>(StateReadBlock::CreateDefaultBlock(&b.blockContext())));
        reader->getAccessStateInterface(u"")->setStateOwnerBlock(owner);
        StateReadBlock& added = b.adopt(std::move(reader), name, ss.graph);
        clearMaps();
        return added;
    }
    // Empties only the two maps. The accessors' own connected flags are not reset here, so after a
    // connection the flag and the map can disagree.
    void clearMaps()
    {
        b.diagram().getStateOwnerMap().clear();
        b.diagram().getStateOwnerBackupArea().clear();
    }
    // The interface is dereferenced unchecked, so this suits only blocks that have one under the
    // empty name, as the readers do.
    static BlockAccess::AccessStateInterface& state(VNBlock& accessor) { return *accessor.getAccessStateInterface(u""); }
    // An empty result means either no entry or an entry without readers; tests that must tell
    // these apart also check entries(). Being a set, it hides the order of the readers.
    std::set<const VNBlock*> readersUnder(double handle)
    {
        std::set<const VNBlock*> readers;
        const auto& map = b.diagram().getStateOwnerMap();
        if (const auto it = map.find(handle); it != map.end()) {
            it->second.forEachStateReaderBlock([&readers](VNBlock* r) { readers.insert(r); });
        }
        return readers;
    }
    std::size_t entries() { return b.diagram().getStateOwnerMap().size(); }
    bool backedUp(double handle) { return b.diagram().getStateOwnerBackupArea().count(handle) == 1; }

    // Members are initialized in the order they are declared: the owner needs the graph of ss, and
    // both need the builder b of the base class. The owner is handed over to b, so the reference
    // stays good only as long as the diagram keeps the block.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 0, 0);
    vntest::StateOwnerTestBlock& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    MapBuilder builder{&b.diagram()};
};

TEST_F(MapBuilderTest, ConnectingRecordsTheAccessorUnderItsOwnerAndRefreshesAccessorThenOwner)
{
    auto& r = addReader(u"R", &owner);
    {
        const GlyphRefreshes refreshes;
        builder.accessorBlockConnect(&r);
        EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
        EXPECT_TRUE(state(r).isConnected());
        EXPECT_TRUE(builder.getPendingAccessors().empty());
        // Comparing vectors checks the order and the number of redraws together: one for the
        // accessor, then one for the owner.
        EXPECT_EQ(refreshes.handles(), (std::vector<double>{r.getHandle(), owner.getHandle()}));
        EXPECT_TRUE(builder.isOneConnectionInMap(&state(r)));
        EXPECT_TRUE(builder.areAllConnectionsInMap(&r));
    }
    // Already recorded: nothing changes, nothing is redrawn.
    const GlyphRefreshes again;
    // A log opened after the first one's scope has ended sees just the second call.
    builder.accessorBlockConnect(&r);
    EXPECT_TRUE(again.handles().empty());
    EXPECT_EQ(entries(), 1U);
}

TEST_F(MapBuilderTest, RemovingTheOnlyAccessorErasesTheEntryAndAnUnconnectedOneRefreshesNothing)
{
    auto& r = addReader(u"R", &owner);
    builder.accessorBlockConnect(&r);
    {
        const GlyphRefreshes refreshes;
        builder.accessorBlockDisconnect(&r);
        // Taking away the last accessor drops the whole entry; no owner with an empty list stays
        // in the map.
        EXPECT_EQ(entries(), 0U);
        EXPECT_FALSE(state(r).isConnected());
        // The reverse of connecting: here the owner is redrawn before the accessor.
        EXPECT_EQ(refreshes.handles(), (std::vector<double>{owner.getHandle(), r.getHandle()}));
    }
    const GlyphRefreshes none;
    builder.accessorBlockDisconnect(&r);
    // An owner without an entry leaves no backup either, so a later return would have nothing to
    // restore.
    builder.ownerBlockDisconnect(&owner); // no entry
    EXPECT_TRUE(none.handles().empty());
    EXPECT_FALSE(backedUp(owner.getHandle()));
}

TEST_F(MapBuilderTest, AnOwnerThatLeavesIsBackedUpAndGetsItsAccessorsBackWhenItReturns)
{
    auto& plain = addReader(u"Plain", &owner);
    auto& linked = addReader(u"Linked", &owner);
    // The mark makes this reader differ from the plain one in a single point: whether it is
    // detached when the owner leaves.
    VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(&linked, ss.block);
    builder.accessorBlockConnect(&plain);
    builder.accessorBlockConnect(&linked);
    const double h = owner.getHandle();
    {
        const GlyphRefreshes refreshes;
        builder.ownerBlockDisconnect(&owner);
        EXPECT_EQ(entries(), 0U);
        ASSERT_TRUE(backedUp(h));
        // This reference points into the backup area and dies when the returning owner's entry is
        // removed from there, so it is kept inside this scope.
        const BlockAccess::StateOwnerAndAccessorInfo& kept = b.diagram().getStateOwnerBackupArea().at(h);
        EXPECT_TRUE(kept.find(&plain));
        EXPECT_TRUE(kept.find(&linked));
        EXPECT_FALSE(state(plain).isConnected());
        EXPECT_TRUE(state(linked).isConnected()); // implicit links keep their connection
        // The accessors it detached, then the owner.
        EXPECT_EQ(refreshes.handles(), (std::vector<double>{plain.getHandle(), h}));
    }
    // A fresh builder has no memory of the first one. That both readers come back shows that they
    // are restored from the diagram's backup area.
    MapBuilder back(&b.diagram());
    back.ownerBlockConnect(&owner);
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&plain, &linked}));
    EXPECT_FALSE(backedUp(h));
    EXPECT_TRUE(back.getPendingAccessors().empty());
}

TEST_F(MapBuilderTest, AnAccessorMetBeforeItsOwnerWaitsUntilTheOwnerOrFinalizeConnectsIt)
{
    auto& early = addReader(u"Early", nullptr);
    auto& late = addReader(u"Late", nullptr);
    {
        const GlyphRefreshes refreshes;
        builder.accessorBlockConnect(&early);
        builder.accessorBlockConnect(&late);
        // An accessor without an owner is held in the builder alone; nothing enters the map and
        // nothing is redrawn.
        EXPECT_EQ(builder.getPendingAccessors(), (std::unordered_set<VNBlock*>{&early, &late}));
        EXPECT_EQ(entries(), 0U);
        EXPECT_TRUE(refreshes.handles().empty());
    }
    // The owner becomes reachable: meeting it connects what waits for it.
    state(early).setStateOwnerBlock(&owner);
    // Meeting the owner takes from the pending set only the accessors now bound to it. Early was
    // given the owner just before, while Late still has none and goes on waiting.
    builder.ownerBlockConnect(&owner);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&early}));
    EXPECT_EQ(builder.getPendingAccessors(), (std::unordered_set<VNBlock*>{&late}));
    // The end of the walk retries the rest.
    state(late).setStateOwnerBlock(&owner);
    // No owner is passed in here: finalize looks again at what is still pending, and Late now has
    // an owner to be recorded under.
    builder.finalize();
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&early, &late}));
    EXPECT_TRUE(builder.getPendingAccessors().empty());
}

TEST_F(MapBuilderTest, AnAccessorWithoutStatesIsNeverPending)
{
    // This accessor names no states, so there is nothing to look up and nothing that could wait
    // for an owner.
    auto& chart = b.adopt(std::make_unique<vntest::StateAccessorTestBlock>(SFUNCTION_BLOCK), u"Chart", ss.graph);
    ASSERT_TRUE(chart.getAccessedStateNames().empty());
    builder.accessorBlockConnect(&chart);
    builder.cacheUpdate(&chart);
    // True because there is no connection that could be missing from the map.
    EXPECT_TRUE(builder.areAllConnectionsInMap(&chart));
    EXPECT_TRUE(builder.getPendingAccessors().empty());
}

TEST_F(MapBuilderTest, NonGraphicalBlocksAreNeverRefreshed)
{
    auto& hidden = addReader(u"Hidden", &owner);
    auto& io = addReader(u"IO", &owner);
    // Two separate ways to be non-graphical are covered: a flag on the block itself, and
    // membership in the graph's I/O set, which leaves the block's flag alone.
    hidden.setBlockFlag(VNBlock::BLK_FLAG_NON_GRAPHICAL, true);
    ss.graph->addToIOSet(&io);
    EXPECT_TRUE(IsNonGraphical(&hidden));
    EXPECT_TRUE(IsNonGraphical(&io));
    EXPECT_FALSE(IsNonGraphical(&owner));

    const GlyphRefreshes refreshes;
    builder.accessorBlockConnect(&hidden);
    builder.accessorBlockConnect(&io);
    MapBuilder::updateGlyphOnly(&io);
    // Both entries come from the two connections, each of which redraws the owner. Neither reader
    // appears, and the direct refresh of the I/O block adds nothing, yet both readers are recorded
    // in the map.
    EXPECT_EQ(refreshes.handles(), (std::vector<double>{owner.getHandle(), owner.getHandle()}));
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&hidden, &io}));

    // Out of the graph it is out of the graph's I/O set.
    std::unique_ptr<VNBlock> out(ss.graph->removeBlock(&io));
    // The removed block is still alive because out now owns it, so asking the graph about its
    // address is valid.
    EXPECT_FALSE(ss.graph->isInIOSet(out.get()));
}

TEST_F(MapBuilderTest, AGlyphRefreshRedrawsOneBlockAndLeavesNoStyleBehind)
{
    const GlyphRefreshes refreshes;
    for (int i = 0; i < 3; ++i) {
        MapBuilder::updateGlyphOnly(&owner);
    }
    EXPECT_EQ(refreshes.applied(), 3);
    EXPECT_EQ(refreshes.removed(), 3);
    // Three refreshes of one block give its handle three times; repeated requests are not merged.
    EXPECT_EQ(refreshes.handles(), std::vector<double>(3, owner.getHandle()));
    diagram::style::Styler* styler = GlyphRefreshes::styler();
    ASSERT_NE(styler, nullptr);
    EXPECT_TRUE(styler->getClasses(owner.getHandle()).empty());
    EXPECT_EQ(styler->getNumRules(), 1U); // the styler's one rule, made once
    // Each refresh applies the class and removes it at once.
    const auto& calls = styler->getCallLog();
    // Three refreshes with two calls each make six: even positions apply the class, odd ones
    // remove it. Left applied, the class would show up in getClasses above.
    ASSERT_EQ(calls.size(), 6U);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].applied, i % 2 == 0);
        EXPECT_EQ(calls[i].className, u"TAG");
    }
}

TEST_F(MapBuilderTest, WithoutAGraphicsLayerARefreshDoesNothingAndRaisesNothing)
{
    const GlyphRefreshes before;
    {
        // Holds for this scope only. The counting log was opened before it, so it would also see a
        // refresh that came through.
        const diagram::style::ScopedGraphicsLayer off(false);
        EXPECT_NO_THROW(MapBuilder::updateGlyphOnly(&owner));
        auto& r = addReader(u"R", &owner);
        EXPECT_NO_THROW(builder.accessorBlockConnect(&r));
        // The accessor is still recorded: keeping the map does not depend on being able to draw.
        EXPECT_EQ(entries(), 1U);
    }
    EXPECT_EQ(before.applied(), 0);
    EXPECT_EQ(before.removed(), 0);
}

TEST_F(MapBuilderTest, BackupKeepsTheLatestCopyAndSingleConnectionsNeedAnInterface)
{
    auto& r = addReader(u"R", &owner);
    BlockAccess::StateOwnerAndAccessorInfo info;
    info.addStateAccessorBlock(&r);
    builder.backup(owner.getHandle(), info);
    // A second backup under the same handle replaces the first and does not merge with it: R was
    // in the first copy and is gone after this empty one.
    builder.backup(owner.getHandle(), BlockAccess::StateOwnerAndAccessorInfo());
    ASSERT_TRUE(backedUp(owner.getHandle()));
    EXPECT_FALSE(b.diagram().getStateOwnerBackupArea().at(owner.getHandle()).find(&r));
    const BlockAccess::StateOwnerAndAccessorInfo& itself = b.diagram().getStateOwnerBackupArea().at(owner.getHandle());
    // The source is the very entry that is being written. An implementation that erased the old
    // entry before copying would read a destroyed object here.
    builder.backup(owner.getHandle(), itself);

    auto& plain = b.block(CONSTANT_BLOCK, u"C", 0, 1, ss.graph); // no interface
    // Neither a block without an access interface nor a null interface adds an entry, and neither
    // call raises an error.
    builder.addOneConnectionToMapIfExist(&owner, &plain);
    builder.addOneConnectionToMap(nullptr);
    EXPECT_EQ(entries(), 0U);
    builder.addOneConnectionToMapIfExist(&owner, &r);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
    // From here on the connection is handled through its interface alone, without naming the
    // owner: the owner comes from the interface's binding, which outlives the removal and lets the
    // next call record R again.
    builder.removeOneConnectionFromMap(&state(r));
    EXPECT_EQ(entries(), 0U);
    builder.addOneConnectionToMap(&state(r));
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
}

// ---- graph hooks ----------------------------------------------------------------------------------

TEST_F(MapBuilderTest, InAScratchGraphNoHookActsAndWhileLoadingOnlyTheRemoveHooksDo)
{
    auto& r = addReader(u"R", &owner);
    b.diagram().getStateAccessorMgr().addStateAccessorInfo(&r);
    // Without this entry the remove hooks below would have nothing to remove, and their doing
    // nothing would prove nothing.
    ASSERT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));

    vnGraph scratch(&b.diagram(), vnGraph::OWNER_SCRATCH);
    // The hooks are told a graph separately from the block, so R and the owner can stay in S while
    // the call names the scratch graph.
    ASSERT_EQ(scratch.GraphGetType(), -1);
    {
        GraphRemoveStateAccessorTemplate removeAccessor;
        removeAccessor.setUp(&scratch, &r, false);
        removeAccessor.doCleanupAccessToBlock();
        GraphRemoveStateOwnerTemplate removeOwner;
        removeOwner.setUp(&scratch, &owner, false);
        removeOwner.doCleanupAccessToBlock();
        EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
        // Emptied so that an add hook that did act would show up as a new entry.
        clearMaps();
        GraphAddStateAccessorTemplate addAccessor;
        addAccessor.setFields(&b.diagram(), &scratch, &r, false);
        addAccessor.doSetupAccessToBlock();
        GraphAddStateOwnerTemplate addOwner;
        addOwner.setFields(&b.diagram(), &scratch, &owner, false);
        addOwner.doSetupAccessToBlock();
        EXPECT_EQ(entries(), 0U);
    }

    // While loading, accessors are found through their stored relative path.
    r.getPrmDescs()->getStateOwnerPrmDesc()->setRawUStringValue(&r, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK,
                                                                 u"../O", false);
    // The path just stored leads from R up to S and down to O. The flag has to be cleared again
    // before the last part, which expects the add hooks to act.
    b.diagram().getLoadSave().setLoading(true);
    {
        GraphAddStateAccessorTemplate addAccessor;
        addAccessor.setFields(&b.diagram(), ss.graph, &r, false);
        addAccessor.doSetupAccessToBlock();
        EXPECT_EQ(entries(), 0U);
        // Calling the manager directly does record the accessor while loading, so it is the add
        // hook that holds back, and the remove hook now has an entry to take away.
        b.diagram().getStateAccessorMgr().addStateAccessorInfo(&r);
        ASSERT_EQ(entries(), 1U);
        GraphRemoveStateAccessorTemplate removeAccessor;
        removeAccessor.setUp(ss.graph, &r, false);
        removeAccessor.doCleanupAccessToBlock();
    }
    b.diagram().getLoadSave().setLoading(false);
    EXPECT_EQ(entries(), 0U);

    // Outside a scratch graph and loading, the hooks forward to the manager.
    GraphAddStateAccessorTemplate addAccessor;
    addAccessor.setFields(&b.diagram(), ss.graph, &r, false);
    addAccessor.doSetupAccessToBlock();
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
    GraphRemoveStateOwnerTemplate removeOwner;
    removeOwner.setUp(ss.graph, &owner, false);
    // Removing the owner moves its entry to the backup area. No accessor hook runs before the
    // owner is added again, so R can only come back from that backup.
    removeOwner.doCleanupAccessToBlock();
    EXPECT_TRUE(backedUp(owner.getHandle()));
    GraphAddStateOwnerTemplate addOwner;
    addOwner.setFields(&b.diagram(), ss.graph, &owner, false);
    addOwner.doSetupAccessToBlock();
    EXPECT_FALSE(backedUp(owner.getHandle()));
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
}

TEST_F(MapBuilderTest, WithTheEditTimeSwitchOnTheManagerHandsItsMaintenanceToTheBuilder)
{
    // Stays on until the second scoped value below turns the switch off; scoped objects are
    // destroyed in reverse order, so that inner one goes first.
    const vnfeature::ScopedValue editTime(*VNFEAT_StateAccessEditTime, 1);
    BlockAccess::StateAccessorMgr& mgr = b.diagram().getStateAccessorMgr();
    auto& lonely = addReader(u"Lonely", nullptr);
    mgr.addStateAccessorInfo(&lonely);
    EXPECT_EQ(entries(), 0U); // the builder keeps no unowned entry: the accessor is just unconnected

    auto& r = addReader(u"R", &owner);
    // The use counter must grow during the next call, which shows that the manager really
    // consulted the switch.
    const long before = VNFEAT_StateAccessEditTime->uses();
    mgr.addStateAccessorInfo(&r);
    EXPECT_GT(VNFEAT_StateAccessEditTime->uses(), before);
    EXPECT_TRUE(state(r).isConnected());
    // Removing the owner disconnects the reader but keeps the owner's handle in it.
    mgr.removeStateOwnerInfo(&owner);
    EXPECT_FALSE(state(r).isConnected());
    EXPECT_EQ(state(r).getStateOwnerBlockHandle(), owner.getHandle()); // the builder leaves the binding
    mgr.setStateOwnerBlk(&owner);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
    mgr.removeStateAccessorInfo(&r);
    EXPECT_EQ(entries(), 0U);

    // The always-builder forms, whatever the switch.
    const vnfeature::ScopedValue off(*VNFEAT_StateAccessEditTime, 0);
    // With the switch now off, these four calls must give the same results as the switched ones
    // did above.
    mgr.addAccessorBlock(&r);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
    mgr.removeOwnerBlock(&owner);
    EXPECT_EQ(entries(), 0U);
    mgr.addOwnerBlock(&owner);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
    mgr.removeAccessorBlock(&r);
    EXPECT_EQ(entries(), 0U);
    // Nobody is named here: the builder has to find the owner and its reader by going through the
    // graph. Lonely lies in the same graph but has no owner, so it does not appear under this one.
    mgr.connectStateOwnerAndAccessorBlocks(ss.graph);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&r}));
}

} // namespace
