// The control-port decorator: how a subsystem's hooks reach its control-port block.

#include "langblocks/ctrlport/ControlPortDecorator.hpp"
#include "langblocks/subsys/ActionPortDecorator.hpp"
#include "langblocks/subsys/EnablePortDecorator.hpp"
#include "langblocks/subsys/ResetPortDecorator.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/subsys/TriggerPortDecorator.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

namespace {

// Every test starts with subsystem S, which holds one enable port, and calls the enable decorator
// directly. The port's log shows which hooks got through.
class ControlPortDecoratorTest : public lbtest::LangBlocksTest {
protected:
    ControlPortDecoratorTest()
    {
        b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
        enable = &dynamic_cast<lbtest::TestControlPort&>(b.addControlPort(ss, CONTROLPORT_ENABLE, 1));
    }
    SubsystemBlock& subsystem() { return sstest::subsystemOf(ss); }
    ControlPortDecorator& decorator() { return *EnablePortDecorator::getInstance(); }

    lbtest::HookLog log;
    // Built by its initialiser before the constructor body runs, because the body adds the enable
    // port to it.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 1, 1);
    lbtest::TestControlPort* enable = nullptr;
};

TEST_F(ControlPortDecoratorTest, EachKindsDecoratorFindsItsPortBlock)
{
    EXPECT_EQ(EnablePortDecorator::getInstance()->getType(), SUBSYSTEM_DECORATOR_ENABLE_PORT);
    EXPECT_EQ(TriggerPortDecorator::getInstance()->getType(), SUBSYSTEM_DECORATOR_TRIGGER_PORT);
    EXPECT_EQ(ActionPortDecorator::getInstance()->getType(), SUBSYSTEM_DECORATOR_ACTION_PORT);
    EXPECT_EQ(ResetPortDecorator::getInstance()->getType(), SUBSYSTEM_DECORATOR_RESET_PORT);
    EXPECT_EQ(decorator().getControlPortBlock(&subsystem()), enable);
    // The lookup goes by the decorator's own kind, so the trigger decorator finds null in a
    // subsystem that has only an enable port.
    EXPECT_EQ(TriggerPortDecorator::getInstance()->getControlPortBlock(&subsystem()), nullptr);
    EXPECT_FALSE(decorator().EvalSubsystemChildren(&subsystem()));
    EXPECT_EQ(decorator().GetStatesWhenEnablingIfExplicitlyEnabled(&subsystem()), 2);
    EXPECT_FALSE(ResetPortDecorator::getInstance()->IsCondExecSubsystem(&subsystem()));
}

TEST_F(ControlPortDecoratorTest, ZeroCrossingsAreRegisteredOnlyForAPortThatHasSome)
{
    int counter = 5;
    // Puts the signal count at 0 and the index at -1. The decorator then returns false, leaves the
    // counter alone and does not call the port's hook.
    enable->postSubsysEvalParams(nullptr);
    log.clear();
    EXPECT_FALSE(decorator().PostRegisterZcSignalInfo(&subsystem(), counter));
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(enable->getZcSignalIdx(), -1);
    EXPECT_TRUE(log.empty());

    enable->setNumZcSignals(1);
    EXPECT_TRUE(decorator().PostRegisterZcSignalInfo(&subsystem(), counter));
    // The port takes the counter's value as its first index, then the counter moves on by the
    // port's one signal: 5 goes to the port and 6 is left for the next.
    EXPECT_EQ(enable->getZcSignalIdx(), 5);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(log, (lbtest::HookLog{"enable:postSubsysRegisterZcSignalInfo"}));
}

TEST_F(ControlPortDecoratorTest, SimulationStatusSetting3SkipsTheEvaluationHook)
{
    // A value the evaluation would reset to -1, so a 4 found afterwards proves that the hook was
    // skipped.
    enable->setZcSignalIdx(4);
    b.blockContext().rec.answerWith("querySimStatusSetting",
                                    [](const vntest::RecordedCall& c) { return c.arg<int>(1) == 3; });
    log.clear();
    decorator().PostEvalParams(&subsystem());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(enable->getZcSignalIdx(), 4); // kept from before

    // Without the script the query no longer answers true for setting 3, and the same call now
    // reaches the port.
    b.blockContext().rec.clearScript("querySimStatusSetting");
    decorator().PostEvalParams(&subsystem());
    EXPECT_EQ(log, (lbtest::HookLog{"enable:postSubsysEvalParams"}));
    EXPECT_EQ(enable->getZcSignalIdx(), -1);
}

TEST_F(ControlPortDecoratorTest, TheIconGetsTheFirstRectangleAndTheTasksPassThrough)
{
    subsystem().setGrLocation(krrect{0, 0, 40, 40});
    const krrect first{0, 0, 40, 40};
    WinRec_tag window;
    log.clear();
    // The second rectangle is null, which is accepted: the icon is drawn from the first.
    decorator().PostDrawIcon(&subsystem(), &window, &first, nullptr);
    EXPECT_EQ(log, (lbtest::HookLog{"enable:drawControlPortIconOnSubsystem"}));
    // The test kind wraps output tasks; update tasks come back unchanged.
    lbtest::NamedTask* update = new lbtest::NamedTask("update", log);
    EXPECT_EQ(decorator().DecorateUpdateTask(update, &subsystem(), false), update);
    // The decorator gave back the same pointer and took no ownership, so the test still has to
    // delete the task.
    delete update;
}

} // namespace
