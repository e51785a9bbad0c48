/*
 * Checks which size-propagation setting GetSubsystemFunctionalVarSizingType reports for a
 * subsystem, and that the parameter descriptors behind that setting agree with one another. The
 * fixture's helpers each add one control port block to a subsystem and, except for the iterator,
 * store a setting on it. The first test runs a table of such setups, each on a fresh subsystem
 * that is removed and deleted afterwards. The second test compares the descriptors' tables, name
 * and IDs and adds no block of its own.
 */
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "langblocks/common/VarSizeSignalPrmDescs.hpp"
#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/ResetPortBlockPrmDescs.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Subsystem = vntest::DiagramBuilder::Subsystem;

// The signal-size variation of a control port is its "PropagateVarSize" parameter, at the ID of
// the port kind's descriptor.
class SubsystemFunctionalVarSizingTest : public lbtest::LangBlocksTest {
public:
    // Takes no value, as an iterator stores no setting here. The block goes straight into the
    // graph and is put into the iterator slot by hand, where the other helpers use addControlPort.
    VNBlock& iterator(const Subsystem& s)
    {
        VNBlock& it = b.add(FORITERATOR_BLOCK, u"For", 0, 0, s.graph);
        s.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &it);
        return it;
    }
    VNBlock& enable(const Subsystem& s, int value)
    {
        VNBlock& e = b.addControlPort(s, CONTROLPORT_ENABLE);
        e.setGrEnumParamValue(EnablePortBlockPrmDescs::getInstance()->getPropagateVarSizePrmDesc()->getID(), value);
        return e;
    }
    // Stores the trigger type along with the setting because the answer depends on both: with the
    // same 3 stored, a rising trigger answers 0 and a function-call trigger answers 3.
    VNBlock& trigger(const Subsystem& s, int triggerType, int value)
    {
        VNBlock& t = b.addControlPort(s, CONTROLPORT_TRIGGER);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, triggerType);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::PROPAGATE_VAR_SIZE, value);
        return t;
    }
    VNBlock& reset(const Subsystem& s, int value)
    {
        VNBlock& r = b.addControlPort(s, CONTROLPORT_RESET);
        r.setGrEnumParamValue(ResetPortBlockPrmDescs::getInstance()->getPropagateVarSizePrmDesc()->getID(), value);
        return r;
    }
    VNBlock& action(const Subsystem& s, int value)
    {
        VNBlock& a = b.addControlPort(s, CONTROLPORT_ACTION);
        a.setGrEnumParamValue(ActionPortBlock::PRM_PROPAGATE_VAR_SIZE, value);
        return a;
    }
};

struct SizingCase {
    const char* name;
    std::function<void(SubsystemFunctionalVarSizingTest&, const Subsystem&)> setup;
    int expected;
};

} // namespace

TEST_F(SubsystemFunctionalVarSizingTest, TheControlPortOfTheKindAnswers)
{
    const sstest::RegistryWithResettable registry(2);
    // Action port requests have to yield an ActionPortBlock, since the action helper writes the
    // parameter under that class's own ID.
    b.factories().set(ACTIONPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        return std::make_unique<ActionPortBlock>(r.context);
    });
    using T = SubsystemFunctionalVarSizingTest;
    const std::vector<SizingCase> cases = {
        {"enabled", [](T& t, const Subsystem& s) { t.enable(s, 3); }, 3},
        {"enabled, only when enabling", [](T& t, const Subsystem& s) { t.enable(s, 2); }, 2},
        {"enabled and triggered: the enable port",
         [](T& t, const Subsystem& s) {
             // The two ports hold different numbers, so the expected 2 shows which of them was
             // read.
             t.enable(s, 2);
             t.trigger(s, TRIGGER_RISING, 3);
         },
         2},
        // Kind 5 answers 0: the trigger port's own 3 is never read.
        {"triggered", [](T& t, const Subsystem& s) { t.trigger(s, TRIGGER_RISING, 3); }, 0},
        {"function call", [](T& t, const Subsystem& s) { t.trigger(s, TRIGGER_FUNCTION_CALL, 3); }, 3},
        {"if action", [](T& t, const Subsystem& s) { t.action(s, 3); }, 3},
        {"iterator", [](T& t, const Subsystem& s) { t.iterator(s); }, 0},
        {"resettable, not conditionally executed", [](T& t, const Subsystem& s) { t.reset(s, 3); }, 3},
        {"resettable, only when resetting", [](T& t, const Subsystem& s) { t.reset(s, 2); }, 2},
        {"not conditionally executed, no reset port", [](T&, const Subsystem&) {}, 0},
        {"enabled with a reset port: the enable port",
         [](T& t, const Subsystem& s) {
             // Alone, a reset port answers with its own value; next to an enable port its 3 must
             // not win over the 2.
             t.enable(s, 2);
             t.reset(s, 3);
         },
         2},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ss = b.subsystem(u"S", 1, 1);
        c.setup(*this, ss);
        EXPECT_EQ(GetSubsystemFunctionalVarSizingType(ss.block), c.expected);
        // The pointer that removeBlock returns is deleted at once, so no subsystem S from one case
        // is left in the root graph for the next.
        delete b.root().removeBlock(ss.block);
    }
    // A null block answers 0, the same as a subsystem with no control port.
    EXPECT_EQ(GetSubsystemFunctionalVarSizingType(nullptr), 0);
}

TEST_F(SubsystemFunctionalVarSizingTest, EachPortListHoldsTheSignalSizeVariationOfItsKind)
{
    const EnumMsgIds* enableTable = EnablePortBlockPrmDescs::getInstance()->getPropagateVarSizePrmDesc()->getEnumMsgIdValues();
    const EnumMsgIds* triggerTable = TriggerPortBlockPrmDescs::getInstance().getPropagateVarSizePrmDesc()->getEnumMsgIdValues();
    const EnumMsgIds* resetTable = ResetPortBlockPrmDescs::getInstance()->getPropagateVarSizePrmDesc()->getEnumMsgIdValues();
    const EnumMsgIds* actionTable = ActionPortBlock::GetPropagateVarSizePrmDesc()->getEnumMsgIdValues();
    // Without this check, two null tables would satisfy the equality that follows. The tables are
    // compared by address, not by content.
    ASSERT_NE(enableTable, nullptr);
    EXPECT_EQ(enableTable, triggerTable); // enable and trigger share one table
    EXPECT_NE(resetTable, enableTable);
    EXPECT_NE(actionTable, enableTable);
    EXPECT_NE(actionTable, resetTable);
    EXPECT_EQ(EnablePortBlockPrmDescs::getInstance()->getPropagateVarSizePrmDesc()->getName(), "PropagateVarSize");
    // The trigger and action helpers write through these constants, so a mismatch with the
    // descriptor's ID would store the setting in some other parameter.
    EXPECT_EQ(TriggerPortBlockPrmDescs::getInstance().getPropagateVarSizePrmDesc()->getID(),
              TriggerPortBlockPrmDescs::PROPAGATE_VAR_SIZE);
    EXPECT_EQ(ActionPortBlock::GetPropagateVarSizePrmDesc()->getID(), ActionPortBlock::PRM_PROPAGATE_VAR_SIZE);
    // Looking the parameter up by its ID must lead to the very same descriptor object as the
    // dedicated accessor.
    EXPECT_EQ(EnablePortBlockPrmDescs::getInstance()->getPrmDesc(EnablePortBlockPrmDescs::PROPAGATE_VAR_SIZE),
              EnablePortBlockPrmDescs::getInstance()->getPropagateVarSizePrmDesc());
}
