#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/links/SignalsManager.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A block that answers the port-block record of an Inport (-2) or Outport (9) of its number.
class NumberedBlock : public vntest::TestBlock {
public:
    NumberedBlock(InternalBlockTypeEnum type, int number) : TestBlock(type), number(number) {}
    VNBlock* Clone() const override { return new NumberedBlock(*this); }
    VNPortBlockInfo getPortBlockInfo() const override
    {
        return {getBlockType() == INPORT_BLOCK ? -2 : 9, number, subIndex};
    }
    int number;
    int subIndex = 0;
};

NumberedBlock& adopt(vntest::DiagramBuilder& b, InternalBlockTypeEnum type, int number, const std::u16string& name,
                     vnGraph* graph)
{
    auto block = std::make_unique<NumberedBlock>(type, number);
    block->setGrNumInputPorts(type == OUTPORT_BLOCK ? 1 : 0);
    block->setGrNumOutputPorts(type == INPORT_BLOCK ? 1 : 0);
    return b.adopt(std::move(block), name, graph);
}

// Another event group.
struct OtherGroup {
    static constexpr const char* name = "Other";
};

} // namespace

TEST(GraphPortFiling, PortBlocksAreFiledByNumberUnlessABlockOfThatNumberHoldsThePlace)
{
    vntest::DiagramBuilder b;
    auto ss = b.subsystem(u"S", 0, 0);
    NumberedBlock& in2 = adopt(b, INPORT_BLOCK, 2, u"In2", ss.graph);
    NumberedBlock& out1 = adopt(b, OUTPORT_BLOCK, 1, u"Out1", ss.graph);
    EXPECT_EQ(ss.graph->getPortMap().inport(1), &in2);
    EXPECT_EQ(ss.graph->getPortMap().outport(0), &out1);

    NumberedBlock& rival = adopt(b, INPORT_BLOCK, 2, u"Rival", ss.graph);
    EXPECT_EQ(ss.graph->getPortMap().inport(1), &in2) << "the holder keeps its number's place";

    in2.number = 1; // renumbered: its old place goes to the next block filed there
    ss.graph->removeBlock_internal(&rival);
    ss.graph->addBlock_internal(&rival);
    EXPECT_EQ(ss.graph->getPortMap().inport(1), &rival);

    NumberedBlock& element = adopt(b, INPORT_BLOCK, 3, u"Element", ss.graph);
    EXPECT_EQ(ss.graph->getPortMap().inport(2), &element);
    element.subIndex = 1;
    ss.graph->removeBlock_internal(&element);
    ss.graph->addBlock_internal(&element);
    EXPECT_EQ(ss.graph->getPortMap().inport(2), nullptr) << "only the first block of a port is filed";
}

TEST(GraphPortFiling, FilingABlockAnewKeepsItsLinesAndDeletingItTakesThemAway)
{
    vntest::DiagramBuilder b;
    auto ss = b.subsystem(u"S", 0, 0);
    NumberedBlock& in = adopt(b, INPORT_BLOCK, 1, u"In1", ss.graph);
    vntest::TestBlock& sink = b.block(GROUND_BLOCK, u"G", 1, 0, ss.graph);
    b.connect(in, 0, sink, 0);
    const std::size_t lines = ss.graph->getSegments().size();

    ss.graph->removeBlock_internal(&in);
    EXPECT_EQ(ss.graph->getPortMap().inport(0), nullptr);
    ss.graph->addBlock_internal(&in);
    EXPECT_EQ(ss.graph->getSegments().size(), lines);
    EXPECT_TRUE(in.getGrOutputPort(0)->isConnected());
    EXPECT_EQ(ss.graph->getPortMap().inport(0), &in);

    delete &in;
    EXPECT_EQ(ss.graph->getSegments().size(), lines - 1);
    EXPECT_FALSE(sink.getGrInputPort(0)->isConnected());
}

TEST(GraphPortFiling, TheLegacyCountsAreTheGraphsInportAndOutportBlocksAndTheIdentifierStartsUnset)
{
    vntest::DiagramBuilder b;
    auto ss = b.subsystem(u"S", 2, 1);
    b.block(GROUND_BLOCK, u"G", 1, 0, ss.graph);
    EXPECT_EQ(ss.graph->getNumInportBlocks(), 2);
    EXPECT_EQ(ss.graph->getNumOutportBlocks(), 1);
    EXPECT_EQ(ss.graph->getGraphIdentifier(), -1);
    ss.graph->setGraphIdentifier(12);
    EXPECT_EQ(ss.graph->getGraphIdentifier(), 12);
}

TEST(DiagramEdits, ALockedDiagramRefusesTheDirtyMarkAndAnOpenOneTakesIt)
{
    VNRootBD diagram(u"m");
    vbd_dirtyNotUpdatingBlockMTimesThrows(nullptr, true);
    diagram.setLocked(true);
    EXPECT_THROW(vbd_dirtyNotUpdatingBlockMTimesThrows(&diagram, true), vnsv::except::DiagnosticException);
    EXPECT_FALSE(diagram.isDirty());
    diagram.setLocked(false);
    vbd_dirtyNotUpdatingBlockMTimesThrows(&diagram, true);
    EXPECT_TRUE(diagram.isDirty());
    EXPECT_EQ(diagram.getStrictBusMsg(), 0);
}

TEST(SignalsManager, ListenersOfAnEventRunWithItsArgumentsAndOtherEventsStaySilent)
{
    vnes::SignalsManager signals;
    signals.executeListeners<VNGraphicalEvent, 25, int>(1); // nobody listens: nothing
    EXPECT_FALSE((signals.hasListeners<VNGraphicalEvent, 25, int>()));

    std::vector<int> heard;
    boost::signals2::scoped_connection a = signals.connect<VNGraphicalEvent, 25, int>([&](int v) { heard.push_back(v); });
    boost::signals2::scoped_connection other =
        signals.connect<OtherGroup, 25, int>([&](int v) { heard.push_back(-v); });
    EXPECT_TRUE((signals.hasListeners<VNGraphicalEvent, 25, int>()));
    signals.executeListeners<VNGraphicalEvent, 25, int>(7);
    EXPECT_EQ(heard, (std::vector<int>{7}));

    a.disconnect();
    signals.executeListeners<VNGraphicalEvent, 25, int>(8);
    EXPECT_EQ(heard, (std::vector<int>{7}));
}
