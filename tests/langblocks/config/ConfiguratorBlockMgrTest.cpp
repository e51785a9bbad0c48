/*
 * Checks how the manager of a configurator block comes into effect in a graph, spreads down to
 * nested subsystems and is withdrawn again. Adding or uncommenting a block first runs checks,
 * which throw on a duplicate or a refusal, and then creates a manager that is handed to the graph,
 * to the cache of a subsystem inside it and to that subsystem's graph. A commented subsystem is
 * passed over until it is uncommented. The fixture nests S2 in S1 under the root, so a test can
 * tell an inherited manager from a graph's own by comparing pointers.
 */
#include "langblocks/config/ConfiguratorBlockMgr.hpp"

#include "langblocks/config/ConfiguratorBlock.hpp"
#include "langblocks/config/ConfiguratorBlockMgrFactory.hpp"
#include "langblocks/config/EventListenerBlock.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using cfgtest::Message;
using cfgtest::TestConfigurator;

// The kind is the slot number: a graph and a subsystem cache hold one manager per kind, so
// listener and clock managers do not displace each other.
constexpr auto kListener = CONFIGURATOR_EVENT_LISTENER;
constexpr auto kClock = CONFIGURATOR_REFERENCE_CLOCK;

// A manager that refuses every block about to be uncommented.
class RefusingManager final : public ConfiguratorBlockMgr {
public:
    // This check and the next let everything through, so the uncomment check is the one place
    // where this manager throws.
    void GrCheckIncompatibleBlocks(const vnGraph*, const ConfiguratorBlock*) const override {}
    void GrCheckBlockCanAddToGraph(const VNBlock*, const vnGraph*) override {}
    void GrCheckBlockCanUncommentInGraph(const VNBlock* block) override
    {
        block->CreateDiagnosticAndThrow(Vantric::blocks::EventListenerBlockCannotBeAddedAtTopLevel(u"refused"), "");
    }
    ConfiguratorBlockIndex getConfiguratorBlockIndex() const override { return CONFIGURATOR_UNIT_CONFIGURATION; }
    bool configuratorBlockTypeMatchesMgr(const VNBlock*) const override { return false; }
};

// root ⊃ S1 ⊃ S2, factory-made subsystems.
class ConfiguratorMgrTest : public lbtest::LangBlocksTest {
protected:
    EventListenerBlock& listener(vnGraph* graph, bool commented = false, const std::u16string& name = u"Listener")
    {
        std::unique_ptr<EventListenerBlock> block(
            EventListenerBlock::CreateCoreDefaultEventListenerBlock(&b.blockContext()));
        // The status has to be set before adopt: adding the block to the graph creates its manager
        // unless it is commented. Afterwards the reference stays usable until the block is removed
        // and destroyed.
        block->setCommentedStatus(commented ? 1 : 0);
        return b.adopt(std::move(block), name, graph);
    }
    TestConfigurator& clock(vnGraph* graph, bool commented = false, const std::u16string& name = u"Clock")
    {
        auto block = std::make_unique<TestConfigurator>(u"IdealClock", kClock, &b.blockContext());
        block->setCommentedStatus(commented ? 1 : 0);
        return b.adopt(std::move(block), name, graph);
    }
    // Block invalidations so far, by name.
    long invalidations(const char* name) const
    {
        // The recorder keeps the texts of earlier calls too, so a test that wants the effect of
        // one step compares the count before and after it.
        const auto texts = b.blockContext().rec.texts();
        return std::count(texts.begin(), texts.end(), std::string("invalidate(") + name + ")");
    }
    static ConfiguratorBlockMgr* cache(const vntest::DiagramBuilder::Subsystem& s, int kind)
    {
        // Reads the subsystem block's side; the manager in effect inside is asked of its graph,
        // and the two can differ.
        return ConfiguratorBlockMgr::getSubsystemCacheEntry(s.block, kind);
    }
    static const SubsystemBlock& ss(const vntest::DiagramBuilder::Subsystem& s)
    {
        return static_cast<const SubsystemBlock&>(*s.block);
    }
    static void setCommented(VNBlock& block, int status)
    {
        // The status changes first, then the managers follow. If the update throws, this helper
        // does not put the old status back.
        block.setCommentedStatus(status);
        ConfiguratorBlockMgr::GrUpdateCommentedBlockInConfiguratorEnvironment(&block, status);
    }

    // Declaration order matters: s2 is built inside s1.graph, so s1 must be initialised first.
    vntest::DiagramBuilder::Subsystem s1 = b.subsystem(u"S1", 0, 0);
    vntest::DiagramBuilder::Subsystem s2 = b.subsystem(u"S2", 0, 0, s1.graph);
};

} // namespace

TEST_F(ConfiguratorMgrTest, PropagationInvalidatesSubsystemsAlwaysAndGraphsOnlyWhenAManagerComesOrGoes)
{
    EventListenerBlockMgr first;
    EventListenerBlockMgr second;
    struct Step {
        const ConfiguratorBlockMgr* newMgr;
        const ConfiguratorBlockMgr* oldMgr;
        int graphInvalidations; // of each graph reached
    };
    // A graph is invalidated when its slot turns from empty to filled or back: 1 for none to
    // first, 0 for first to second, 1 for second to none. The S2 block is invalidated once in each
    // of the three steps.
    const Step steps[] = {{&first, nullptr, 1}, {&second, &first, 0}, {nullptr, &second, 1}};
    for (const Step& step : steps) {
        const int before1 = s1.graph->getInvalidations();
        const int before2 = s2.graph->getInvalidations();
        const long blockBefore = invalidations("S2");
        ConfiguratorBlockMgr::GrPropagateConfigCache(s1.graph, step.newMgr, step.oldMgr);
        EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kListener), step.newMgr);
        EXPECT_EQ(cache(s2, kListener), step.newMgr);
        EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), step.newMgr);
        EXPECT_EQ(invalidations("S2") - blockBefore, 1);
        EXPECT_EQ(s1.graph->getInvalidations() - before1, step.graphInvalidations);
        EXPECT_EQ(s2.graph->getInvalidations() - before2, step.graphInvalidations);
    }
    EXPECT_EQ(invalidations("S1"), 0); // the graph's own owner is no subsystem it passes

    // A commented subsystem is skipped both ways; a scratch graph keeps nothing.
    s2.block->setCommentedStatus(1);
    // S2 is commented, so first stops at S1's graph and neither S2's cache nor its graph sees it.
    ConfiguratorBlockMgr::GrPropagateConfigCache(s1.graph, &first, nullptr);
    EXPECT_EQ(cache(s2, kListener), nullptr);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), nullptr);
    s2.block->setCommentedStatus(0);
    ConfiguratorBlockMgr::GrPropagateConfigCache(s2.graph, &second, nullptr); // S2's own from here on
    s2.block->setCommentedStatus(1);
    ConfiguratorBlockMgr::GrPropagateConfigCache(s1.graph, nullptr, &first);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), &second);
    s2.block->setCommentedStatus(0);

    vnGraph scratch(nullptr, vnGraph::OWNER_SCRATCH);
    ConfiguratorBlockMgr::GrPropagateConfigCache(&scratch, &first, nullptr);
    EXPECT_TRUE(scratch.getAllConfiguratorBlockMgrs().empty());
    EXPECT_EQ(scratch.getInvalidations(), 0);
}

TEST_F(ConfiguratorMgrTest, CreationAndRemovalFollowTheHierarchyAndStopAtAGraphWithItsOwn)
{
    auto& outer = listener(s1.graph);
    ConfiguratorBlockMgr* manager = outer.getConfiguratorBlockMgr();
    ASSERT_NE(dynamic_cast<EventListenerBlockMgr*>(manager), nullptr);
    EXPECT_EQ(manager->mConfiguratorBlock, &outer);
    EXPECT_EQ(cache(s2, kListener), manager);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), manager);

    // S2 gets one of its own (a subsystem inside a listener's subsystem may hold a listener only in
    // this direct form: the check refuses it, the framework does not).
    auto innerOwned = std::make_unique<EventListenerBlock>(NAMED_BLOCK, &b.blockContext());
    EventListenerBlock& inner = *innerOwned;
    ConfiguratorBlockMgr::GrCreateConfiguratorAndPropagateCache(s2.graph, &inner, false);
    // The graph inside S2 now answers with inner's manager while S2's cache still holds the one
    // from outside: the cache tells what surrounds a subsystem, the graph what is in effect within
    // it.
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), inner.getConfiguratorBlockMgr());
    EXPECT_EQ(cache(s2, kListener), manager);

    // removeBlock hands the block back; gone keeps it alive so that outer can still be asked
    // below.
    std::unique_ptr<VNBlock> gone(s1.graph->removeBlock(&outer));
    EXPECT_EQ(outer.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kListener), nullptr);
    EXPECT_EQ(cache(s2, kListener), nullptr);
    // The withdrawal reaches S2's cache but stops at its graph, which holds a manager of its own.
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), inner.getConfiguratorBlockMgr());
    // S1 has no listener left to fall back on, so S2's graph ends with none.
    ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(s2.graph, &inner);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), nullptr);

    // A root graph without a configurator: removal changes and invalidates nothing.
    const int before = b.root().getInvalidations();
    ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(&b.root(), &inner);
    EXPECT_EQ(b.root().getInvalidations(), before);
    EXPECT_TRUE(b.root().getAllConfiguratorBlockMgrs().empty());
}

TEST_F(ConfiguratorMgrTest, DuplicatesAreAnOwnManagerOrAnUnmanagedBlockOfTheKindNeverAnInheritedOne)
{
    auto& first = clock(s1.graph);
    auto secondOwned = std::make_unique<TestConfigurator>(u"IdealClock", kClock, &b.blockContext());
    TestConfigurator& second = *secondOwned;
    // The arguments are the new block's type and the graph's path, then the type and path of the
    // block already there.
    const Message duplicate{"Vantric:StateConfigurator:DuplicateConfiguratorBlocks",
                            {"IdealClock", "model/S1", "IdealClock", "model/S1/Clock"}};
    // Both ways in, the static check and the block's own checkCanAddToGraph, must raise the same
    // message.
    EXPECT_EQ(cfgtest::raised([&] { ConfiguratorBlockMgr::GrCheckDuplicateConfiguratorBlocks(s1.graph, &second); }),
              duplicate);
    EXPECT_EQ(cfgtest::raised([&] { second.checkCanAddToGraph(false, s1.graph); }), duplicate);
    EXPECT_EQ(cfgtest::raised([&] { ConfiguratorBlockMgr::GrCheckDuplicateConfiguratorBlocks(s2.graph, &second); }),
              Message{});
    // Another kind is no duplicate.
    auto unitsOwned =
        std::make_unique<TestConfigurator>(u"UnitConfiguration", CONFIGURATOR_UNIT_CONFIGURATION, &b.blockContext());
    TestConfigurator& units = *unitsOwned;
    EXPECT_EQ(cfgtest::raised([&] { units.checkCanAddToGraph(false, s1.graph); }), Message{});

    // A commented block gives no manager, yet is the duplicate where no manager is in effect ...
    auto& commented = clock(&b.root(), true, u"Commented");
    EXPECT_EQ(commented.getConfiguratorBlockMgr(), nullptr);
    // Counted because the refused block must not stay behind in the graph.
    const int rootBlocks = b.root().getNumBlocks();
    EXPECT_EQ(cfgtest::raised([&] { clock(&b.root(), false, u"Second"); }),
              (Message{"Vantric:StateConfigurator:DuplicateConfiguratorBlocks",
                       {"IdealClock", "model", "IdealClock", "model/Commented"}}));
    EXPECT_EQ(b.root().getNumBlocks(), rootBlocks);
    // ... but not where one is inherited.
    clock(s2.graph, true, u"CommentedInS2");
    // With a clock manager inherited from S1, the commented clock does not count, so this one is
    // admitted and gets its own manager, different from first's.
    auto& inS2 = clock(s2.graph, false, u"ClockInS2");
    EXPECT_NE(inS2.getConfiguratorBlockMgr(), nullptr);
    EXPECT_NE(first.getConfiguratorBlockMgr(), inS2.getConfiguratorBlockMgr());

    vnGraph scratch(nullptr, vnGraph::OWNER_SCRATCH);
    scratch.addBlock(&second);
    EXPECT_EQ(cfgtest::raised([&] { ConfiguratorBlockMgr::GrCheckDuplicateConfiguratorBlocks(&scratch, &units); }),
              Message{});
    // secondOwned still owns the block, so it is taken out again before scratch goes.
    scratch.removeBlock(&second);
    EXPECT_EQ(second.getConfiguratorBlockMgr(), nullptr);
}

// A commented subsystem is skipped while the manager it was handed is destroyed: nothing may keep
// pointing at it, and uncommenting hands the subsystem the managers in effect now.
TEST_F(ConfiguratorMgrTest, ACommentedSubsystemKeepsNoDestroyedManagerAndCatchesUpWhenUncommented)
{
    auto& inS1 = listener(s1.graph);
    auto& inner = b.add(CONSTANT_BLOCK, u"Inner", 0, 1, s2.graph);
    setCommented(*s2.block, 1);
    // S2 is commented, so the withdrawal passes it over. If commenting had left the old manager in
    // S2's entries, they would point to freed memory after the next line.
    std::unique_ptr<VNBlock> gone(s1.graph->removeBlock(&inS1));
    gone.reset(); // the listener and its manager are destroyed
    setCommented(*s2.block, 0);

    EXPECT_EQ(cache(s2, kListener), nullptr);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), nullptr);
    EXPECT_EQ(EventListenerBlockMgr::getConfiguratorBlockMgrFromBlock(&inner), nullptr);
    // 6 and a null identifier are the answers for a subsystem with no listener in effect.
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockEventType(s2.block), 6);
    EXPECT_EQ(EventListenerBlockMgr::GetEventListenerBlockResetIdentifier(s2.block), nullptr);
    EXPECT_FALSE(ss(s2).GetIsAnInitTermOrResetSubsystem());

    // The other way: a listener arrives while S2 is commented; S2 gets it when uncommented.
    setCommented(*s2.block, 1);
    auto& late = listener(s1.graph, false, u"Late");
    // The propagation for late skipped S2; uncommenting fetches the manager now in effect around
    // it.
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), nullptr);
    setCommented(*s2.block, 0);
    EXPECT_EQ(cache(s2, kListener), late.getConfiguratorBlockMgr());
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kListener), late.getConfiguratorBlockMgr());
    EXPECT_EQ(EventListenerBlockMgr::GetConfiguratorBlockForBlock(&inner), &late);
}

TEST_F(ConfiguratorMgrTest, UncommentingRunsTheDuplicateCheckAndRemovalWithdrawsOnlyTheBlocksOwnManager)
{
    auto& atRoot = clock(&b.root(), false, u"RootClock");
    auto& commented = clock(s1.graph, true, u"Commented"); // inherits: no duplicate
    // Admitted beside the commented clock, as S1 has the root's manager in effect at that moment;
    // from here on S1 has its own.
    auto& active = clock(s1.graph, false, u"Active");
    ConfiguratorBlockMgr* own = active.getConfiguratorBlockMgr();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own, atRoot.getConfiguratorBlockMgr());

    commented.setCommentedStatus(0);
    // S1 now holds active's own manager, so bringing the twin back is a duplicate. Its status was
    // set by hand and is set back by hand, or the twin would stay uncommented without a manager.
    EXPECT_EQ(cfgtest::raised([&] {
                  ConfiguratorBlockMgr::GrUpdateCommentedBlockInConfiguratorEnvironment(&commented, 0);
              }).id,
              "Vantric:StateConfigurator:DuplicateConfiguratorBlocks");
    commented.setCommentedStatus(1);
    EXPECT_EQ(commented.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kClock), own);

    // Neither the commented twin nor a block of an enclosing graph withdraws the active one.
    const int before = s1.graph->getInvalidations();
    // The manager in effect belongs to active, so a call naming another clock changes no slot and
    // causes no invalidation.
    ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(s1.graph, &commented);
    ConfiguratorBlockMgr::GrRemoveConfiguratorAndPropagateCache(s1.graph, &atRoot);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kClock), own);
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kClock), own);
    EXPECT_EQ(s1.graph->getInvalidations(), before);

    // Commenting the active one withdraws it: S1 inherits the root's again.
    setCommented(active, 1);
    EXPECT_EQ(active.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kClock), atRoot.getConfiguratorBlockMgr());
    EXPECT_EQ(s2.graph->getConfiguratorBlockMgr(kClock), atRoot.getConfiguratorBlockMgr());
    // Now the first one may come back (the other is commented and the root's is inherited).
    setCommented(commented, 0);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kClock), commented.getConfiguratorBlockMgr());
}

TEST_F(ConfiguratorMgrTest, UncommentingAnyBlockAsksTheGraphsManagersFirstCommentingAsksNone)
{
    RefusingManager refusing;
    // The slot takes a plain pointer to a local, so it must be emptied before refusing goes out of
    // scope.
    s1.graph->setConfiguratorBlockMgr(CONFIGURATOR_UNIT_CONFIGURATION, &refusing);
    auto& plain = b.add(CONSTANT_BLOCK, u"Plain", 0, 1, s1.graph);
    // Commenting passes without a question; uncommenting the same constant block is refused,
    // though it is no configurator.
    EXPECT_EQ(cfgtest::raised([&] { setCommented(plain, 1); }).id, "");
    EXPECT_EQ(cfgtest::raised([&] { setCommented(plain, 0); }).id,
              "Vantric:blocks:EventListenerBlockCannotBeAddedAtTopLevel");

    auto& commented = listener(s1.graph, true);
    EXPECT_EQ(cfgtest::raised([&] { setCommented(commented, 0); }).id,
              "Vantric:blocks:EventListenerBlockCannotBeAddedAtTopLevel");
    // After the refusal neither the listener nor the graph has a listener manager, but the block's
    // status is already 0.
    EXPECT_EQ(commented.getConfiguratorBlockMgr(), nullptr);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kListener), nullptr);
    s1.graph->setConfiguratorBlockMgr(CONFIGURATOR_UNIT_CONFIGURATION, nullptr);

    // The same call now completes because the refusing manager is gone, and the listener's manager
    // takes effect.
    setCommented(commented, 0);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kListener), commented.getConfiguratorBlockMgr());
    setCommented(commented, 1);
    EXPECT_EQ(s1.graph->getConfiguratorBlockMgr(kListener), nullptr);
    EXPECT_EQ(commented.getConfiguratorBlockMgr(), nullptr);
}

TEST(ConfiguratorBlockMgrFactory, MakesTheManagerOfEachKindAndNothingElse)
{
    EXPECT_NE(
        dynamic_cast<StateConfiguratorBlockMgr*>(ConfiguratorBlockMgrFactory::create(CONFIGURATOR_STATE_CONTROL).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<UnitConfiguratorBlockMgr*>(
                  ConfiguratorBlockMgrFactory::create(CONFIGURATOR_UNIT_CONFIGURATION).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ReferenceClockBlockMgr*>(ConfiguratorBlockMgrFactory::create(kClock).get()), nullptr);
    // Kept in a variable because several of its members are read; a new manager has no block until
    // one is attached.
    auto listenerMgr = ConfiguratorBlockMgrFactory::create(kListener);
    ASSERT_NE(dynamic_cast<EventListenerBlockMgr*>(listenerMgr.get()), nullptr);
    EXPECT_EQ(listenerMgr->mConfiguratorBlock, nullptr);
    EXPECT_EQ(listenerMgr->getConfiguratorBlockIndex(), kListener);
    // Index 4 has no manager type, and create answers with null rather than throwing.
    EXPECT_EQ(ConfiguratorBlockMgrFactory::create(static_cast<ConfiguratorBlockIndex>(4)), nullptr);
}

TEST_F(ConfiguratorMgrTest, IsConfiguratorBlockAsksTheDynamicType)
{
    auto& inS1 = listener(s1.graph);
    EXPECT_FALSE(ConfiguratorBlockMgr::IsConfiguratorBlock(nullptr));
    EXPECT_TRUE(ConfiguratorBlockMgr::IsConfiguratorBlock(&inS1));
    EXPECT_FALSE(ConfiguratorBlockMgr::IsConfiguratorBlock(s1.block));
    // Being commented, this listener gets no manager of its own, yet it counts as being in a
    // configurator environment; the manager of S1's listener is in effect around it.
    EXPECT_TRUE(listener(s2.graph, true, u"Commented").getIsInConfiguratorEnvironment());
}
