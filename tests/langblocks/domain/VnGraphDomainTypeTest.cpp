// The editing domain type of a subsystem graph: its binding to the graph's owner, the default hooks
// passing requests on to that block and its engine context, the open of the content graph, and the
// lookup from a subsystem block.

#include "langblocks/domain/VnGraphDomainType.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnOpenRecords.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/testing/RecordingGraphDomainType.hpp"
#include "tests/langblocks/config/ConfigTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cfgtest::raised;

// Stands for the outside domain types: only the pure operations, nothing overridden.
class TestDomainType final : public VnGraphDomainType {
public:
    using VnGraphDomainType::VnGraphDomainType;
    // Empty bodies just make the class concrete. The tests never call these directly, so the hooks
    // they do call are the base class's own.
    void pure09() override {}
    void pure10() override {}
    void pure11() override {}
    void pure12() override {}
    void pure16() override {}
    void pure17() override {}
    void pure18() override {}
};

class VnGraphDomainTypeTest : public lbtest::LangBlocksTest {
protected:
    // The builder comes from the base fixture and so exists before this member is set. The name S
    // turns up again in the recorded call text checked below.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 1, 1);
    // Answers and failures set on this recorder are the ones the subsystem's block meets when it
    // turns to its engine context.
    vntest::RecordingBlockContext& context = b.blockContext();
};

} // namespace

TEST_F(VnGraphDomainTypeTest, ItIsBoundToTheOwnerOfASubsystemGraphOnly)
{
    const TestDomainType none(nullptr);
    EXPECT_EQ(none.getGraph(), nullptr);
    EXPECT_EQ(none.getOwnerBlock(), nullptr);

    const TestDomainType atRoot(&b.root()); // the root graph has no owning subsystem block
    EXPECT_EQ(atRoot.getGraph(), &b.root());
    EXPECT_EQ(atRoot.getOwnerBlock(), nullptr);

    const TestDomainType bound(ss.graph);
    EXPECT_EQ(bound.getGraph(), ss.graph);
    EXPECT_EQ(bound.getOwnerBlock(), ss.block);

    // The copying form takes nothing from the other one.
    const TestDomainType copied(bound, &b.root());
    EXPECT_EQ(copied.getGraph(), &b.root());
    EXPECT_EQ(copied.getOwnerBlock(), nullptr);
    const TestDomainType rebound(none, ss.graph);
    EXPECT_EQ(rebound.getOwnerBlock(), ss.block);

    // Without an owner the forwarding hooks refuse instead of following a null block.
    TestDomainType ownerless(nullptr);
    // Wrapping the calls as functions lets one loop demand the same error id from the five hooks,
    // whatever they return.
    for (const auto& hook : std::vector<std::function<void()>>{
             [&] { ownerless.SSHandleToCursorShape(1); }, [&] { ownerless.SSDrawHandles(); },
             [&] { ownerless.SSIsPointOnBlock(krpoint{}); }, [&] { ownerless.SSPositionPorts(); },
             [&] { ownerless.SSInvalidate(); }}) {
        EXPECT_EQ(raised(hook).id, "Vantric:General:InternalError");
    }
}

TEST_F(VnGraphDomainTypeTest, TheDefaultHooksPassRequestsOnToTheOwnerBlock)
{
    TestDomainType domain(ss.graph);
    // The owner subsystem answers through its physical-domain object: that shows the requests
    // reached the owner block.
    vntest::RecordingGraphDomainType physical;
    // The answer 7 differs from the handle 3 passed in below, so a hook that merely echoed its
    // argument would fail.
    physical.rec.answer<int>("handleToCursorShape", 7);
    physical.rec.answer<bool>("isPointOnBlock", true);
    ss.graph->setDomainType(&physical);
    EXPECT_EQ(domain.SSHandleToCursorShape(3), 7);
    EXPECT_TRUE(domain.SSIsPointOnBlock(krpoint{4, 5}));
    domain.SSDrawHandles();
    // Comparing the whole list checks the order too, and that no request arrived twice.
    EXPECT_EQ(physical.rec.ops(), (std::vector<std::string>{"handleToCursorShape", "isPointOnBlock", "drawHandles"}));
    EXPECT_EQ(physical.rec.texts().front(), "handleToCursorShape(S, 3)");
    // The recorder is a local of this test while the graph belongs to the fixture, so it is
    // detached before it goes out of scope.
    ss.graph->setDomainType(nullptr);

    EXPECT_FALSE(domain.SSHandleHandleClick(ss.graph, krpoint{1, 1}, nullptr));
    // These hooks have no owner to ask for an answer that matters here; their default result is
    // zero.
    for (int value : {domain.unnamed07(), domain.unnamed08(), domain.unnamed13(), domain.unnamed14(),
                      domain.unnamed15()}) {
        EXPECT_EQ(value, 0);
    }

    // A value other than zero shows that the context's own result comes back through the hook.
    context.rec.answer<int>("invalidateBlock", 4);
    EXPECT_EQ(domain.SSInvalidate(), 4);
    EXPECT_EQ(context.rec.count("invalidateBlock"), 1U);
}

TEST_F(VnGraphDomainTypeTest, PositioningPortsThrowsTheEnginesDiagnosticElseInvalidatesOnce)
{
    TestDomainType domain(ss.graph);
    // Building the diagram may already have recorded calls; clearing them makes the counts below
    // cover this one request.
    context.rec.clearCalls();
    domain.SSPositionPorts();
    EXPECT_EQ(context.rec.count("repositionBlockPorts"), 1U);
    EXPECT_EQ(context.rec.count("invalidate"), 1U);

    context.rec.clearCalls();
    // The recorder now throws when the ports are repositioned. The zero count afterwards shows
    // that the error leaves the hook before the invalidation.
    context.rec.failWith("repositionBlockPorts", Vantric::General::InternalError("no room"));
    EXPECT_EQ(raised([&] { domain.SSPositionPorts(); }).id, "Vantric:General:InternalError");
    EXPECT_EQ(context.rec.count("invalidate"), 0U);
}

TEST_F(VnGraphDomainTypeTest, OpeningShowsTheContentGraphAsKindFiveEvenWhenTheOpenFails)
{
    TestDomainType domain(ss.graph);
    // A new record per open, so the fields checked after the failing open cannot be left over from
    // the successful one.
    BlockOpenRec_tag record;
    EXPECT_EQ(domain.SSGraphOpen(&record), 0);
    EXPECT_EQ(record.openedKind, 5);
    EXPECT_EQ(record.openedGraph, ss.graph);
    EXPECT_EQ(ss.graph->getOpenCount(), 1);

    ss.graph->setOpenFailure(true);
    BlockOpenRec_tag failed;
    EXPECT_NE(domain.SSGraphOpen(&failed), 0);
    EXPECT_EQ(failed.openedKind, 5);
    EXPECT_EQ(failed.openedGraph, ss.graph);
    // The failed attempt counts as an open as well, taking the count from 1 to 2.
    EXPECT_EQ(ss.graph->getOpenCount(), 2);
}

TEST_F(VnGraphDomainTypeTest, TheSubsystemsDomainTypeIsTheOneItsContentGraphHolds)
{
    auto* subsystem = dynamic_cast<SubsystemBlock*>(ss.block);
    ASSERT_NE(subsystem, nullptr);
    EXPECT_EQ(VnGraphDomainType::getSubsystemDomainType(nullptr), nullptr);
    // Here the content graph exists but holds no domain type yet, a different case from the null
    // block above and from the block without a graph below.
    EXPECT_EQ(VnGraphDomainType::getSubsystemDomainType(subsystem), nullptr);
    TestDomainType domain(ss.graph);
    ss.graph->setGraphDomainType(&domain);
    EXPECT_EQ(VnGraphDomainType::getSubsystemDomainType(subsystem), &domain);
    // The domain object is a local that dies before the fixture's graph, so the graph must let go
    // of it.
    ss.graph->setGraphDomainType(nullptr);

    // A subsystem block without a content graph.
    std::unique_ptr<VNBlock> loose = lbtest::makeSubsystemBlock(&context, &ssContext);
    auto* looseSubsystem = dynamic_cast<SubsystemBlock*>(loose.get());
    ASSERT_NE(looseSubsystem, nullptr);
    // A precondition of the last check: with a content graph present, a null result would say
    // nothing about this case.
    ASSERT_EQ(looseSubsystem->get_subsystem_graph(), nullptr);
    EXPECT_EQ(VnGraphDomainType::getSubsystemDomainType(looseSubsystem), nullptr);
}
