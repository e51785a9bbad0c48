// End to end through the test host: root > S > T with a factory-made reference clock added to S
// through the graph add path, compiled and stepped with a fixed step; then a second clock refused,
// and the first one removed through the remove path.

#include "langblocks/config/ReferenceClockBlock.hpp"
#include "langblocks/config/ReferenceClockBlockMgr.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/datetime/DateTime.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/codegen/cg/SFunBlockLayer.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

std::string timeOf(const VNDateTime::DateTime* t)
{
    return t == nullptr ? "<none>" : fl::i18n::to_string(t->getDateTimeStr());
}

class ReferenceClockEndToEnd : public lbtest::LangBlocksTest {
protected:
    vntest::DiagramBuilder::Subsystem s = b.subsystem(u"S", 0, 0);
    vntest::DiagramBuilder::Subsystem t = b.subsystem(u"T", 0, 0, s.graph);
    VNBlock& inT = b.block(CONSTANT_BLOCK, u"InT", 0, 1, t.graph);
    VNBlock& outside = b.block(CONSTANT_BLOCK, u"Outside", 0, 1);
};

TEST_F(ReferenceClockEndToEnd, AClockInSTimesEverythingBelowIt)
{
    auto* clock = dynamic_cast<ReferenceClockBlock*>(&b.add(NAMED_BLOCK, u"Ideal Clock", 0, 0, s.graph));
    ASSERT_NE(clock, nullptr);
    ConfiguratorBlockMgr* manager = clock->getConfiguratorBlockMgr();
    ASSERT_NE(dynamic_cast<ReferenceClockBlockMgr*>(manager), nullptr);
    EXPECT_EQ(t.graph->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK), manager);

    b.compile();
    b.createExecutionBlocks();
    ASSERT_NE(b.executionBlockOf(*clock), nullptr);
    {
        vntest::SimulationStepper sim(b);
        sim.setFixedStepSize(0.01);
        b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
        for (int i = 0; i < 100; ++i) {
            sim.step(0.01 * i);
        }
    }
    EXPECT_EQ(timeOf(ReferenceClockBlockMgr::BlockGetComponentAbsoluteTime(&inT)), "2015-09-21 00:00:01");
    EXPECT_EQ(ReferenceClockBlockMgr::BlockGetComponentAbsoluteTime(&outside), nullptr);
    EXPECT_TRUE(ReferenceClockBlockMgr::ShowBlockBadge(s.block));
    EXPECT_FALSE(ReferenceClockBlockMgr::ShowBlockBadge(t.block));
    EXPECT_FALSE(ReferenceClockBlockMgr::ShowGraphBadge(&b.root()));
    EXPECT_TRUE(ReferenceClockBlockMgr::ShowGraphBadge(t.graph));
    EXPECT_TRUE(ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(s.block));
    EXPECT_EQ(ReferenceClockBlockMgr::GetRootAbsoluteTime(&b.diagram()), nullptr);
    b.diagram().setStatusWord(b.diagram().getStatusWord() | 0x40000000U);
    EXPECT_EQ(ReferenceClockBlockMgr::GetRootAbsoluteTime(&b.diagram()), nullptr); // the root has no clock
    ReferenceClockBlockMgr::CompCheckComponentTimeCompliance(&b.root());

    // The block emits no code.
    XCG::SFunLayer::reset();
    XCG::BuilderContext context{clock, nullptr};
    clock->XCGCG(&context);
    EXPECT_EQ(XCG::SFunLayer::calls(),
              (std::vector<std::string>{"create(builtin, 1, 2)", "setOuter", "getVnBlock", "constructCode", "dtor"}));
    XCG::SFunLayer::reset();

    // A second clock in S is refused and changes nothing.
    const int blocks = s.graph->getNumBlocks();
    EXPECT_EQ(cfgtest::raised([&] { b.add(NAMED_BLOCK, u"Ideal Clock 2", 0, 0, s.graph); }).id,
              "Vantric:StateConfigurator:DuplicateConfiguratorBlocks");
    EXPECT_EQ(s.graph->getNumBlocks(), blocks);
    EXPECT_EQ(s.graph->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK), manager);

    // Removing it withdraws the manager everywhere; compiling again drops its execution block.
    std::unique_ptr<VNBlock> gone(s.graph->removeBlock(clock));
    b.compile();
    EXPECT_EQ(static_cast<ReferenceClockBlock&>(*gone).getConfiguratorBlockMgr(), nullptr);
    for (const vnGraph* g : {s.graph, t.graph}) {
        EXPECT_EQ(g->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK), nullptr);
    }
    EXPECT_EQ(ReferenceClockBlockMgr::BlockGetComponentAbsoluteTime(&inT), nullptr);
    EXPECT_FALSE(ReferenceClockBlockMgr::ShowBlockBadge(s.block));
}

TEST_F(ReferenceClockEndToEnd, AClockAtTheRootAnswersTheRootQueryOnceBit30IsSet)
{
    auto* clock = dynamic_cast<ReferenceClockBlock*>(&b.add(NAMED_BLOCK, u"Ideal Clock", 0, 0));
    ASSERT_NE(clock, nullptr);
    b.compile();
    EXPECT_EQ(ReferenceClockBlockMgr::GetRootAbsoluteTime(&b.diagram()), nullptr);
    b.diagram().setStatusWord(b.diagram().getStatusWord() | 0x40000000U);
    EXPECT_EQ(timeOf(ReferenceClockBlockMgr::GetRootAbsoluteTime(&b.diagram())), "2015-09-21 00:00:00");
    EXPECT_EQ(ReferenceClockBlockMgr::GetRootAbsoluteTime(&b.diagram()), clock->getMasterTime());
    EXPECT_TRUE(ReferenceClockBlockMgr::ShowGraphBadge(&b.root()));
    EXPECT_FALSE(ReferenceClockBlockMgr::ShowBlockBadge(s.block));

    std::unique_ptr<VNBlock> gone(b.root().removeBlock(clock));
    EXPECT_EQ(static_cast<ReferenceClockBlock&>(*gone).getConfiguratorBlockMgr(), nullptr);
    for (const vnGraph* g : {&b.root(), s.graph, t.graph}) {
        EXPECT_EQ(g->getConfiguratorBlockMgr(CONFIGURATOR_REFERENCE_CLOCK), nullptr);
    }
    EXPECT_EQ(ReferenceClockBlockMgr::BlockGetComponentAbsoluteTime(&inT), nullptr);
}

// A subsystem that enters a graph under a clock before its own graph is made (a block whose graph the
// engine makes later): the clock's manager handed to it reaches no graph, yet it holds no clock of its
// own, so it is no atomic unit for one and takes an event listener, as the same subsystem moved there
// does.
TEST_F(ReferenceClockEndToEnd, ASubsystemWhoseGraphCameLaterUnderAClockHoldsNoClockOfItsOwn)
{
    ASSERT_NE(dynamic_cast<ReferenceClockBlock*>(&b.add(NAMED_BLOCK, u"Ideal Clock", 0, 0, s.graph)), nullptr);
    auto* late = dynamic_cast<SubsystemBlock*>(&b.add(SUBSYSTEM_BLOCK, u"Late", 0, 0, s.graph));
    ASSERT_NE(late, nullptr);
    ASSERT_EQ(late->getOwnedGraph(), nullptr);
    vnGraph* graph = b.diagram().createSubsystemGraph(late);
    EXPECT_FALSE(ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(late));
    EXPECT_FALSE(late->determineIsAtomicUnit());
    EXPECT_NO_THROW(b.add(NAMED_BLOCK, u"Event Listener", 0, 0, graph));

    // T, there since before the clock came, answers alike.
    EXPECT_FALSE(ReferenceClockBlockMgr::SubsystemHasReferenceClockBlock(t.block));
    EXPECT_FALSE(dynamic_cast<SubsystemBlock&>(*t.block).determineIsAtomicUnit());
    EXPECT_NO_THROW(b.add(NAMED_BLOCK, u"Event Listener", 0, 0, t.graph));
}

} // namespace
