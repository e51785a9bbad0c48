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

TEST_F(ControlPortPropagationTest, TheUnitGoesToTheOnlyOutputAndSymbolicDimsToOutputZero)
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
            EXPECT_EQ(enable.getCompOutputPortUnit(0), outputs == 1 ? 3 : -1);
            EXPECT_EQ(enable.getCompOutputPortSymbolicDims(0), 4);
        }
    }
}

} // namespace
