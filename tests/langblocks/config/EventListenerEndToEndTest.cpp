// A listener in a built diagram, placed and removed through the graph templates the engine runs.

#include "langblocks/config/ConfiguratorBlockMgr.hpp"
#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

// S2 is nested in S1 and both exist before any listener, so each test can watch a manager spread
// into a finished hierarchy. S2 needs S1's graph, hence the member order.
class EventListenerEndToEnd : public lbtest::LangBlocksTest {
protected:
    static SubsystemBlock& ss(const vntest::DiagramBuilder::Subsystem& s)
    {
        return static_cast<SubsystemBlock&>(*s.block);
    }
    // Reads the entry kept for the subsystem block. The graph inside it has its own entry, and the
    // tests check both because they must agree.
    static ConfiguratorBlockMgr* cache(const vntest::DiagramBuilder::Subsystem& s)
    {
        return ConfiguratorBlockMgr::getSubsystemCacheEntry(s.block, CONFIGURATOR_EVENT_LISTENER);
    }

    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue initTerm{*VNFEAT_InitTermSubsystems, 1};
    vntest::DiagramBuilder::Subsystem s1 = b.subsystem(u"S1", 0, 0);
    vntest::DiagramBuilder::Subsystem s2 = b.subsystem(u"S2", 0, 0, s1.graph);
};

} // namespace

TEST_F(EventListenerEndToEnd, AListenerInS1MakesItAnEventSubsystemAndReachesEverythingBelow)
{
    ASSERT_NE(dynamic_cast<SubsystemBlock*>(s1.block), nullptr);
    auto& block = b.add(NAMED_BLOCK, u"Event Listener", 0, 0, s1.graph);
    auto* listener = dynamic_cast<EventListenerBlock*>(&block);
    // Confirms that the general add call produced a real listener before the pointer is used.
    ASSERT_NE(listener, nullptr);
    ConfiguratorBlockMgr* manager = listener->getConfiguratorBlockMgr();
    ASSERT_NE(dynamic_cast<EventListenerBlockMgr*>(manager), nullptr);
    EXPECT_EQ(manager->mConfiguratorBlock, listener);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), manager);
    EXPECT_EQ(cache(s2), manager);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), manager);

    EXPECT_TRUE(ss(s1).GetIsAnInitTermOrResetSubsystem());
    // Inheriting the manager does not turn S2 into an event subsystem; only S1, which holds the
    // listener itself, counts as one.
    EXPECT_FALSE(ss(s2).GetIsAnInitTermOrResetSubsystem());
    EXPECT_TRUE(ss(s1).IsInitializeSubsystem());
    // Lower-case "reset" is the listener's default and proves that S2 reads it from above; with no
    // listener the answer would be "Reset".
    EXPECT_EQ(ss(s2).getResetIdentifier(), "reset");
    EXPECT_TRUE(ss(s1).determineIsAtomicUnit());

    // The dialog makes it a reset of another name; the subsystems follow.
    ASSERT_EQ(listener->setResetIdentifier(u"reset2"), nullptr);
    listener->setEventType(EventListenerBlock::EVENT_RESET);
    EXPECT_TRUE(ss(s1).IsCustomResetSubsystem());
    EXPECT_EQ(ss(s2).getResetIdentifier(), "reset2");

    // A subsystem pasted into S1 (made with its graph elsewhere, then moved in) is handed the
    // manager by its own add template.
    auto pasted = b.subsystem(u"Pasted", 0, 0);
    // Built at the root, where no manager is in effect, so the entry seen after the move can only
    // come from S1.
    EXPECT_EQ(cache(pasted), nullptr);
    s1.graph->addBlock(pasted.block);
    EXPECT_EQ(cache(pasted), manager);
    EXPECT_EQ(pasted.graph->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), manager);

    // A listener at the root is refused and changes nothing.
    const int rootBlocks = b.root().getNumBlocks();
    EXPECT_EQ(cfgtest::raised([&] { b.add(NAMED_BLOCK, u"Event Listener Root", 0, 0); }).id,
              "Vantric:blocks:EventListenerBlockCannotBeAddedAtTopLevel");
    EXPECT_EQ(b.root().getNumBlocks(), rootBlocks);
    EXPECT_EQ(b.root().getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), nullptr);

    // Removing it takes the manager out everywhere it reached.
    std::unique_ptr<VNBlock> gone(s1.graph->removeBlock(listener));
    EXPECT_EQ(listener->getConfiguratorBlockMgr(), nullptr);
    // The pasted subsystem joined after the listener, so the removal must clear whatever is below
    // S1 now, not just what was there when the manager was made.
    for (const vnGraph* g : {s1.graph, s2.graph, pasted.graph}) {
        EXPECT_EQ(g->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), nullptr);
    }
    EXPECT_EQ(cache(s2), nullptr);
    EXPECT_FALSE(ss(s1).GetIsAnInitTermOrResetSubsystem());
    EXPECT_EQ(ss(s2).getResetIdentifier(), "Reset");
}

// Takes the add path one step at a time, so that the manager can be requested separately, with the
// last argument false, and its effect observed.
TEST_F(EventListenerEndToEnd, TheManagerMadeByTheAddPathWithoutForceReachesS2AndSkipsACommentedListener)
{
    std::unique_ptr<EventListenerBlock> owned(
        EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext()));
    EventListenerBlock& listener = *owned;
    // The placement check is called by hand, ahead of the internal add, so that the block is known
    // to be allowed in S1.
    listener.checkCanAddToGraph(false, s1.graph);
    // Ownership leaves the smart pointer here, and the reference taken above still names the same
    // block.
    s1.graph->addBlock_internal(owned.release());

    listener.setCommentedStatus(1);
    // While the listener is commented this request makes no manager, and S2 receives nothing.
    ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(s1.graph, &listener, false);
    EXPECT_EQ(listener.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(cache(s2), nullptr);

    listener.setCommentedStatus(0);
    // The same call now succeeds, so the comment status alone made the difference, and
    // uncommenting needs a new request before the manager reaches S2.
    ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(s1.graph, &listener, false);
    ASSERT_NE(listener.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(cache(s2), listener.getConfiguratorBlockMgr());
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(CONFIGURATOR_EVENT_LISTENER), listener.getConfiguratorBlockMgr());
}
