#include "platform/blockdiagram/archcore/Factory.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingObjectFactory.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vntest::DiagramBuilder;

namespace {

std::vector<int> kinds(const VNBlock& block)
{
    std::vector<int> k;
    for (int i = 0; i < block.getGrNumInputPorts(); ++i) {
        k.push_back(block.getGrInputPort(i)->getKind() * 10 + block.getGrInputPort(i)->getIndex());
    }
    return k;
}

} // namespace

TEST(VNRootBlock, RemovedInputPortsTakeTheirLinesAndTheRestMoveDown)
{
    DiagramBuilder b;
    auto& src = b.block(CONSTANT_BLOCK, u"A", 0, 2);
    auto& dst = b.block(GROUND_BLOCK, u"B", 0, 0);
    InputPortCounts counts;
    counts.numInports = 2;
    counts.hasTrigger = 1;
    dst.setGrNumInputPorts(3, &counts);
    b.connect(src, 0, dst, 1);
    b.connect(src, 1, dst, 2);
    vnPort* trigger = dst.getGrInputPort(2);

    dst.removeGrInputPorts(1, 1);
    EXPECT_EQ(kinds(dst), (std::vector<int>{0, 21})); // the trigger port is now port 1
    EXPECT_EQ(dst.getGrInputPort(1), trigger);
    EXPECT_EQ(dst.getGrNumDataInputPorts(), 1);
    EXPECT_EQ(b.root().getSegments().size(), 1U);
    EXPECT_TRUE(trigger->isConnected());

    for (const auto& [first, count] : {std::pair{-1, 1}, std::pair{2, 1}, std::pair{0, 0}}) {
        dst.removeGrInputPorts(first, count); // nothing the block has
    }
    EXPECT_EQ(dst.getGrNumInputPorts(), 2);
    dst.removeGrInputPorts(1, 5);
    EXPECT_EQ(kinds(dst), (std::vector<int>{0}));
    EXPECT_TRUE(b.root().getSegments().empty());
}

TEST(vnGraph, InterfaceComponentsMoveBetweenScratchAndTheModel)
{
    DiagramBuilder b;
    auto outer = b.subsystem(u"S", 0, 0);
    auto inner = b.subsystem(u"T", 0, 0, outer.graph);
    EXPECT_FALSE(outer.graph->getComponent()->isScratch());
    EXPECT_EQ(outer.graph->getComponent()->getModelDiagram(), &b.diagram());
    vnGraph clipboard(nullptr, vnGraph::OWNER_SCRATCH);
    EXPECT_TRUE(clipboard.getComponent()->isScratch());

    // A child copied before its parent has no scratch parent.
    vnGraph::copyComponentToScratch(inner.graph);
    EXPECT_EQ(inner.graph->getComponent()->getScratchParent(), nullptr);
    vnGraph::copyComponentToScratch(outer.graph);
    vnGraph::copyComponentToScratch(inner.graph);
    EXPECT_EQ(inner.graph->getComponent()->getScratchParent(), outer.graph->getComponent());
    vnGraph::copyComponentToModel(inner.graph, &b.diagram());
    EXPECT_FALSE(inner.graph->getComponent()->isScratch());
    EXPECT_EQ(inner.graph->getComponent()->getModelDiagram(), &b.diagram());

    EXPECT_FALSE(inner.graph->isChildOfObserverSubsystem());
    outer.graph->setFlagByte(vnGraph::GRAPH_FLAG_OBSERVER);
    EXPECT_TRUE(inner.graph->isChildOfObserverSubsystem());
    EXPECT_FALSE(b.root().isChildOfObserverSubsystem());
}

TEST(vnGraph, TheDiagramOwnsObjectsOfLibrariesAboveItBySlot)
{
    // A diagram that never asks for its manager lends the slot to a text.
    auto diagram = std::make_unique<VNRootBD>(u"slots");
    auto& text = diagram->getOpaqueSlot<std::string>(VNRootBD::SLOT_STATE_ACCESSOR_MGR, "made");
    EXPECT_EQ(text, "made");
    EXPECT_EQ(&diagram->getOpaqueSlot<std::string>(VNRootBD::SLOT_STATE_ACCESSOR_MGR, "again"), &text);
    EXPECT_EQ(text, "made");
}

TEST(SysarchFactory, WithoutAProviderNothingIsMadeAndARecordingOneAnswersItsScript)
{
    EXPECT_EQ(vn::sysarch::Factory::createObject("Some.Class", "Comp", nullptr), nullptr);
    {
        vntest::RecordingObjectFactory objects;
        objects.rec.answer("createObject", std::static_pointer_cast<void>(std::make_shared<int>(4)));
        const auto made = vn::sysarch::Factory::createObject("Some.Class", "Comp", nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(*std::static_pointer_cast<int>(made), 4);
        EXPECT_EQ(objects.rec.texts(), (std::vector<std::string>{"createObject(Some.Class, Comp)"}));
    }
    EXPECT_EQ(vn::sysarch::Factory::createObject("Some.Class", "Comp", nullptr), nullptr);
}
