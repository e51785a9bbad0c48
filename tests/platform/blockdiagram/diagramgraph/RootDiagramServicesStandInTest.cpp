// The root diagram's parts that the component-interface code relies on: the flag, the services,
// the owned slots, the block-diagram part mark; and the block queries the interfaces are built
// from.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingRootDiagramServices.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RootDiagramStandIn, TheComponentInterfacesFlagIsBit34)
{
    VNRootBD d(u"d");
    EXPECT_FALSE(d.hasComponentInterfaces());
    d.setComponentInterfaces(true);
    EXPECT_EQ(d.getSettingsFlags(), std::uint64_t{1} << 34);
    d.setSettingsFlags(d.getSettingsFlags() | 1U);
    d.setComponentInterfaces(false);
    EXPECT_EQ(d.getSettingsFlags(), 1U);
}

TEST(RootDiagramStandIn, ASlotObjectIsReplacedAndTheOldOneDestroyed)
{
    VNRootBD d(u"d");
    EXPECT_EQ(d.findOpaqueSlot<int>(VNRootBD::SLOT_ARCH_APP_MGR), nullptr);
    auto first = std::make_shared<int>(1);
    std::weak_ptr<int> watch = first;
    d.resetOpaqueSlot(VNRootBD::SLOT_ARCH_APP_MGR, std::move(first));
    EXPECT_EQ(*d.findOpaqueSlot<int>(VNRootBD::SLOT_ARCH_APP_MGR), 1);
    d.resetOpaqueSlot(VNRootBD::SLOT_ARCH_APP_MGR, std::make_shared<int>(2));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(d.getOpaqueSlot<int>(VNRootBD::SLOT_ARCH_APP_MGR), 2);
}

TEST(RootDiagramStandIn, ServicesAndThePartMark)
{
    VNRootBD d(u"d");
    EXPECT_EQ(d.getRootDiagramServices(), nullptr);
    vntest::RecordingRootDiagramServices services;
    d.setRootDiagramServices(&services);
    EXPECT_EQ(d.getRootDiagramServices(), &services);
    vnBlockDiagramEditParams* params = vnBlockDiagramEditParams::get(&d);
    EXPECT_FALSE(params->isBlockDiagramPartDirty());
    params->setBlockDiagramPartDirty();
    EXPECT_TRUE(params->isBlockDiagramPartDirty());
}

TEST(RootDiagramStandIn, TheRecordingServicesDefaultsReadTheDiagram)
{
    vntest::DiagramBuilder b;
    auto a = b.subsystem(u"A", 0, 0);
    auto c = b.subsystem(u"C", 0, 0, a.graph);
    vntest::RecordingRootDiagramServices services;
    EXPECT_TRUE(services.isComponentEligibleForInterface(a.block));
    EXPECT_FALSE(services.isComponentEligibleForInterface(&b.rootSubsystem()));
    EXPECT_FALSE(services.isCallableFunctionComponent(a.block));

    ComponentRelationMap relations;
    services.getComponentHierarchy(&b.diagram(), {a.block, c.block}, {}, relations);
    EXPECT_EQ(relations.at(a.block).parent, nullptr);
    EXPECT_EQ(relations.at(a.block).children, std::vector<const VNBlock*>{c.block});
    EXPECT_EQ(relations.at(c.block).parent, a.block);
    EXPECT_TRUE(relations.at(c.block).children.empty());

    ut_md5ChecksumRec content, interface, parameter, expected;
    services.computeComponentChecksums(&b.diagram(), a.block, &content, &interface, &parameter);
    expected.addText(u"Cmodel/A");
    EXPECT_EQ(content.getValueAndReset(), expected.getValueAndReset());
    EXPECT_NE(interface.getValueAndReset(), parameter.getValueAndReset());
}

TEST(BlockStandIn, ControlStateAndConnectionPortsAndTheSid)
{
    vntest::DiagramBuilder b;
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"B", 0, 0);
    const InputPortCounts in{1, 1, 1, 1, 1};
    blk.setGrNumInputPorts(5, &in);
    EXPECT_EQ(blk.getGrEnablePort(), blk.getGrInputPort(1));
    EXPECT_EQ(blk.getGrTriggerPort(), blk.getGrInputPort(2));
    EXPECT_EQ(blk.getGrActionPort(), blk.getGrInputPort(3));
    EXPECT_EQ(blk.getGrResetPort(), blk.getGrInputPort(4));
    EXPECT_EQ(blk.getGrStatePort(), nullptr);
    const OutputPortCounts_tag out{1, 1};
    blk.setGrNumOutputPorts(2, &out);
    EXPECT_EQ(blk.getGrStatePort(), blk.getGrOutputPort(1));
    blk.setGrNumConnectionPorts(2, -1);
    EXPECT_EQ(blk.getGrNumLeftConnectionPorts(), 2);
    EXPECT_EQ(blk.getGrNumRightConnectionPorts(), 0);
    EXPECT_EQ(blk.getSID(), 0U);
    blk.setSID(9);
    EXPECT_EQ(blk.getSID(), 9U);
}

TEST(BlockStandIn, CompiledModeBusTypeAndMessageModeQueries)
{
    vntest::DiagramBuilder b;
    VNBlock& blk = b.block(SUBSYSTEM_BLOCK, u"B", 1, 1);
    VNCompPortRecord& out = blk.getGrOutputPort(0)->comp();
    out.dimensionsMode = 1;
    out.samplingMode = 2;
    out.busType = 6; // only the two low bits count
    out.messageMode = 1;
    EXPECT_EQ(blk.getCompOutputPortDimensionsMode(0), 1);
    EXPECT_EQ(blk.getCompOutputPortSamplingMode(0), 2);
    EXPECT_EQ(blk.getCompOutputPortBusType(0), 2);
    EXPECT_EQ(blk.getCompOutputPortMessageMode(0), 1);
    EXPECT_EQ(blk.getCompInputPortBusType(0), VNCompPortRecord::NOT_BUS);
    EXPECT_EQ(blk.getCompInputPortMessageMode(0), 0);
    out.flags = (out.flags & ~static_cast<std::uint32_t>(VNCompPortRecord::COMPLEXITY_MASK)) | 3U;
    EXPECT_EQ(out.getComplexityCode(), 3);
}

} // namespace
