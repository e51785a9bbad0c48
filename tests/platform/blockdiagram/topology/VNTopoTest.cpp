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
