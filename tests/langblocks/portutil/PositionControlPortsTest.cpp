// Control-port placement on a block's outline, and the compiled owner of a graphical port.

#include "langblocks/portutil/PositionControlPorts.hpp"

#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/GridSnapping.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The grid switched off for the test (positions before snapping), then put back.
class NoGrid {
public:
    NoGrid() : mSaved(vnu::getGridSpacing()) { vnu::setGridSpacing(1); }
    ~NoGrid() { vnu::setGridSpacing(mSaved); }

private:
    int mSaved;
};

class PositionControlPortsTest : public lbtest::LangBlocksTest {
protected:
    // A block from (top 10, left 0) to (bottom 40, right 100) with a data input and the control
    // inputs of the given kinds.
    VNBlock& blockWith(const std::vector<int>& kinds)
    {
        auto& block = b.block(SUBSYSTEM_BLOCK, u"B", 1 + static_cast<int>(kinds.size()), 0);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            block.getGrInputPort(static_cast<int>(i) + 1)->setKind(kinds[i]);
        }
        block.setGrLocation(krrect{10, 0, 40, 100});
        return block;
    }
    static std::pair<int, int> at(const vnPort* port)
    {
        return {port->getLocationPoint(0).v, port->getLocationPoint(0).h};
    }
    NoGrid grid;
};

TEST_F(PositionControlPortsTest, ThreePortsSpreadByAThirdOfTheWidth)
{
    VNBlock& block = blockWith({INPUT_PORT_ENABLE, INPUT_PORT_TRIGGER, INPUT_PORT_ACTION});
    PositionControlPorts(&block);
    EXPECT_EQ(at(block.getGrInputPort(1)), (std::pair<int, int>{5, 16}));
    EXPECT_EQ(at(block.getGrInputPort(2)), (std::pair<int, int>{5, 49}));
    EXPECT_EQ(at(block.getGrInputPort(3)), (std::pair<int, int>{5, 82}));
    EXPECT_EQ(block.getGrInputPort(1)->getRotationAngle(), 270.0);
}

TEST_F(PositionControlPortsTest, ALoneTriggerPortIsCentredAboveOrFlippedBelow)
{
    VNBlock& block = blockWith({INPUT_PORT_TRIGGER});
    PositionControlPorts(&block);
    EXPECT_EQ(at(block.getGrInputPort(1)), (std::pair<int, int>{5, 50}));
    EXPECT_EQ(block.getGrInputPort(1)->getRotationAngle(), 270.0);
    block.setGrFlagWord(block.getGrFlagWord() | 0x4);
    PositionControlPorts(&block);
    EXPECT_EQ(at(block.getGrInputPort(1)), (std::pair<int, int>{45, 50}));
    EXPECT_EQ(block.getGrInputPort(1)->getRotationAngle(), 90.0);
}

TEST_F(PositionControlPortsTest, OrientationOneReversesTheOrderOnTheLeftEdge)
{
    VNBlock& block = blockWith({INPUT_PORT_ENABLE, INPUT_PORT_TRIGGER});
    block.setGrLocation(krrect{0, 10, 100, 40});
    block.setGrOrientation(1);
    PositionControlPorts(&block);
    // d = 100, d / 4 = 25: the enable port at hi - 25, the trigger port at lo + 25.
    EXPECT_EQ(at(block.getGrInputPort(1)), (std::pair<int, int>{75, 5}));
    EXPECT_EQ(at(block.getGrInputPort(2)), (std::pair<int, int>{25, 5}));
    EXPECT_EQ(block.getGrInputPort(1)->getRotationAngle(), 0.0);
    block.setGrOrientation(3);
    PositionControlPorts(&block);
    EXPECT_EQ(at(block.getGrInputPort(1)), (std::pair<int, int>{25, 5}));
    EXPECT_EQ(at(block.getGrInputPort(2)), (std::pair<int, int>{75, 5}));
}

TEST_F(PositionControlPortsTest, ABlockWithoutControlPortsIsLeftAlone)
{
    VNBlock& block = blockWith({});
    b.blockContext().rec.clearCalls();
    PositionControlPorts(&block);
    EXPECT_TRUE(b.blockContext().rec.texts().empty());
    PositionControlPorts(nullptr);
}

TEST_F(PositionControlPortsTest, SnappingRoundsToTheGrid)
{
    vnu::setGridSpacing(5);
    VNBlock& block = blockWith({INPUT_PORT_ENABLE, INPUT_PORT_TRIGGER, INPUT_PORT_ACTION});
    PositionControlPorts(&block);
    EXPECT_EQ(at(block.getGrInputPort(1)).second, 15);
    EXPECT_EQ(at(block.getGrInputPort(2)).second, 50);
    EXPECT_EQ(at(block.getGrInputPort(3)).second, 80);
}

TEST_F(PositionControlPortsTest, TheCompiledOwnerOfAShadowsPortIsItsMaster)
{
    vntest::ScopedEngineContexts contexts;
    auto ss = b.subsystem(u"S", 1, 0);
    VNBlock& shadow = b.add(INPORTSHADOW_BLOCK, u"Sh", 0, 1, ss.graph);
    vnPort* out = nullptr;
    EXPECT_EQ(GetCompiledBlockOwnerForPort(shadow.getGrOutputPort(0), &out), ss.inport(0));
    EXPECT_EQ(out, ss.inport(0)->getGrOutputPort(0));
    VNBlock& plain = b.block(GROUND_BLOCK, u"G", 0, 1);
    EXPECT_EQ(GetCompiledBlockOwnerForPort(plain.getGrOutputPort(0), &out), &plain);
    EXPECT_EQ(out, plain.getGrOutputPort(0));
    EXPECT_EQ(GetCompiledBlockOwnerForPort(nullptr, &out), nullptr);
}

} // namespace
