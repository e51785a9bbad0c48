#include "archapp/utils/ArchHelpers.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace vn::sysarch::helpers;
using vntest::DiagramBuilder;

TEST(ArchHelpers, SimpleNamesCarryTheIndexOnRequest)
{
    DiagramBuilder b;
    auto& gain = b.block(NAMED_BLOCK, u"Gain", 2, 3);
    EXPECT_EQ(getSimplePortName(gain.getGrInputPort(1), false), u"Gain:in");
    EXPECT_EQ(getSimplePortName(gain.getGrInputPort(1), true), u"Gain:in(1)");
    EXPECT_EQ(getSimplePortName(gain.getGrOutputPort(2), true), u"Gain:out(2)");
    EXPECT_EQ(getSimplePortName(nullptr, true), u"");
    EXPECT_EQ(getPortName(nullptr), u"");
}

TEST(ArchHelpers, AComponentPortIsNamedAfterItsPortBlock)
{
    DiagramBuilder b;
    auto ss = b.subsystem(u"Ctrl", 2, 1);
    ss.inport(1)->setGrName(u"Brake");
    ss.outport(0)->setGrName(u"Torque");
    EXPECT_EQ(getComponentPortName(ss.block->getGrInputPort(1)), u"Brake");
    EXPECT_EQ(getComponentPortName(ss.block->getGrOutputPort(0)), u"Torque");
    EXPECT_EQ(getPortName(ss.block->getGrInputPort(1)), u"Ctrl:Brake");
    EXPECT_EQ(getPortName(ss.block->getGrOutputPort(0)->getHandle()), u"Ctrl:Torque");

    // A subsystem without a port block at that index gives the port block's part no name.
    ss.graph->getPortMap().removeBlock(ss.inport(0));
    EXPECT_EQ(getPortName(ss.block->getGrInputPort(0)), u"Ctrl:");
    EXPECT_EQ(getPortName(0.0), u"");
}

TEST(ArchHelpers, OnlySubsystemsAreComponents)
{
    DiagramBuilder b;
    EXPECT_TRUE(blockIsComponent(b.subsystem(u"S", 0, 0).block));
    EXPECT_TRUE(blockIsComponent(&b.block(SUBSYSTEM_BLOCK, u"T", 0, 0)));
    EXPECT_FALSE(blockIsComponent(&b.block(NAMED_BLOCK, u"Gain")));
    EXPECT_FALSE(blockIsComponent(&b.block(MODELREFERENCE_BLOCK, u"Model")));
    EXPECT_FALSE(blockIsComponent(nullptr));
}

TEST(ArchHelpers, NewUuidsAreRandomAndDistinct)
{
    std::set<boost::uuids::uuid> seen;
    for (int i = 0; i < 64; ++i) {
        const boost::uuids::uuid id = generateNewUuid();
        EXPECT_EQ(id.version(), boost::uuids::uuid::version_random_number_based);
        EXPECT_EQ(id.variant(), boost::uuids::uuid::variant_rfc_4122);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 64u);
    assertBottomUpWorkflow();
}
