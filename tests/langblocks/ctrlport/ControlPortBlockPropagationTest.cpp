// What a control-port block takes from its subsystem's control input.

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

namespace {

class ControlPortPropagationTest : public lbtest::LangBlocksTest {
protected:
    ControlPortPropagationTest() { b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log)); }
    lbtest::HookLog log;
};

TEST_F(ControlPortPropagationTest, TheUnitAndSymbolicDimsGoToTheOnlyOutput)
{
    for (const int outputs : {0, 1, 2}) {
        SCOPED_TRACE(outputs);
        lbtest::LangBlocksHost h;
        h.builder().factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        auto ss = h.builder().subsystem(u"S", 0, 0);
        auto& enable = dynamic_cast<ControlPortBlock&>(h.builder().addControlPort(ss, CONTROLPORT_ENABLE, outputs));
        h.builder().compile();
        enable.postSubsysSetCompInputPortUnitFcn(dynamic_cast<SubsystemBlock*>(ss.block), 3);
        enable.postSubsysSetCompInputPortSymbolicDimsFcn(4); // no output port: nothing, no failure
        if (outputs > 0) {
            // Both copies act only on a block with exactly one output port.
            EXPECT_EQ(enable.getCompOutputPortUnit(0), outputs == 1 ? 3 : -1);
            EXPECT_EQ(enable.getCompOutputPortSymbolicDims(0), outputs == 1 ? 4 : -1);
        }
    }
}

TEST_F(ControlPortPropagationTest, TheSubsystemsSettersReachTheControlPortByItsKindsRules)
{
    b.factories().set(TRIGGERPORT_BLOCK, lbtest::controlPortFactory(log));
    auto es = b.subsystem(u"E", 1, 0);
    auto ts = b.subsystem(u"T", 1, 0);
    auto& enable = dynamic_cast<ControlPortBlock&>(b.addControlPort(es, CONTROLPORT_ENABLE, 1));
    auto& trigger = dynamic_cast<ControlPortBlock&>(b.addControlPort(ts, CONTROLPORT_TRIGGER, 1));
    b.compile();
    for (auto* ss : {es.block, ts.block}) {
        ss->setCompInputPortUnitFcn(1, 5);
        ss->setCompInputPortSymbolicDimsFcn(1, 6);
    }
    // The enable port's output carries its control input's unit; the trigger port's does not.
    EXPECT_EQ(enable.getCompOutputPortUnit(0), 5);
    EXPECT_EQ(trigger.getCompOutputPortUnit(0), -1);
    // Symbolic dimensions go to the one output of any kind.
    EXPECT_EQ(enable.getCompOutputPortSymbolicDims(0), 6);
    EXPECT_EQ(trigger.getCompOutputPortSymbolicDims(0), 6);
    // And the data-type hook copies only for a kind that shares the type.
    enable.postSubsysSetCompInputPortDataTypeFcn(es.block, VN_DTYPE_BOOLEAN);
    trigger.postSubsysSetCompInputPortDataTypeFcn(ts.block, VN_DTYPE_BOOLEAN);
    EXPECT_EQ(enable.getCompOutputPortDataType(0), VN_DTYPE_BOOLEAN);
    EXPECT_EQ(trigger.getCompOutputPortDataType(0), -1);
}

} // namespace
