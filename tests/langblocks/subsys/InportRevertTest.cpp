// A shadow made the Inport in its master's place, asked for from outside: the master stays in the
// graph, its other shadows move to the promoted block, no renumbering.

#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/baseutil/utSet.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

namespace {

class InportRevertTest : public lbtest::LangBlocksTest {};

TEST_F(InportRevertTest, AShadowTakesTheMastersPlaceAndItsOtherShadows)
{
    vntest::ScopedEngineContexts contexts;
    auto ss = b.subsystem(u"S", 1, 0);
    auto* master = dynamic_cast<InportBlock*>(ss.inport(0));
    auto& first = dynamic_cast<InportBlock&>(b.add(INPORTSHADOW_BLOCK, u"ShA", 0, 1, ss.graph));
    auto& second = dynamic_cast<InportBlock&>(b.add(INPORTSHADOW_BLOCK, u"ShB", 0, 1, ss.graph));
    master->setGrName(u"Speed");
    ASSERT_EQ(GetMasterInport(&first), master);

    EXPECT_EQ(RevertShadowToMasterInport(&first, master, nullptr), nullptr);
    EXPECT_EQ(first.getBlockType(), INPORT_BLOCK);
    EXPECT_EQ(first.getName(), u"Speed");
    EXPECT_EQ(GetMasterInport(&second), &first);
    EXPECT_TRUE(utIsElementInSet(GetShadowedInports(static_cast<const VNBlock*>(&first)), &second));
    EXPECT_EQ(GetShadowedInports(static_cast<const VNBlock*>(master)), nullptr);
    EXPECT_TRUE(ss.graph->containsBlock(master));
    // Re-added while the master still holds port 1: it joins as the next port.
    EXPECT_EQ(first.getPortNumber(), 2);

    VNBlock* ref = &second;
    EXPECT_EQ(UpdateInportShadowBlockToInportBlock(ref), &first);
    EXPECT_EQ(ref, &first);
    VNBlock* self = master;
    EXPECT_EQ(UpdateInportShadowBlockToInportBlock(self), master);
    EXPECT_EQ(RemoveShadowedInport(&second, ss.graph), 0);
    EXPECT_EQ(GetMasterInport(&second), nullptr);
}

} // namespace
