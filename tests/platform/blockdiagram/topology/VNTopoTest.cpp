#include "platform/blockdiagram/topology/VNTopo.hpp"

#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

TEST(VNTopo, TheConnectivityOfAPortIsTheOtherEndsOfItsLines)
{
    vntest::DiagramBuilder b;
    auto& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& c = b.block(TOWORKSPACE_BLOCK, u"C", 1, 0);
    auto& d = b.block(TOWORKSPACE_BLOCK, u"D", 1, 0);
    auto& lone = b.block(TOWORKSPACE_BLOCK, u"Lone", 1, 0);
    b.connect(a, 0, c, 0);
    b.connect(a, 0, d, 0);
    EXPECT_EQ(vntopo::VNTopo::getConnectivity(a.getGrOutputPort(0)),
              (std::vector<vnPort*>{c.getGrInputPort(0), d.getGrInputPort(0)}));
    EXPECT_EQ(vntopo::VNTopo::getConnectivity(d.getGrInputPort(0)), (std::vector<vnPort*>{a.getGrOutputPort(0)}));
    EXPECT_TRUE(vntopo::VNTopo::getConnectivity(lone.getGrInputPort(0)).empty());
    EXPECT_TRUE(vntopo::VNTopo::getConnectivity(nullptr).empty());
}

TEST(VNTopo, ADiagramsTopologyHoldsTheLinesOfEveryGraph)
{
    vntest::DiagramBuilder b;
    auto& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    b.connect(a, 0, *ss.block, 0);
    auto& inner = b.block(TOWORKSPACE_BLOCK, u"Inner", 1, 0, ss.graph);
    b.connect(*ss.inport(0), 0, inner, 0);
    const auto topology = vntopo::buildTopologyFrom(&b.diagram());
    const auto& lines = topology->getConnectivity();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].source, a.getGrOutputPort(0));
    EXPECT_EQ(lines[0].destination, ss.block->getGrInputPort(0));
    EXPECT_EQ(lines[1].source, ss.inport(0)->getGrOutputPort(0));
    EXPECT_EQ(lines[1].destination, inner.getGrInputPort(0));
    EXPECT_TRUE(vntopo::buildTopologyFrom(nullptr)->getConnectivity().empty());
}
