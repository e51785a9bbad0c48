/*
 * Drives a subsystem's decorator list mostly from outside: tests add and remove blocks in the
 * subsystem's graph, then read the list or call its fan-out methods. Control ports come from test
 * factories that write each hook call into the fixture's log, so the order of log entries shows
 * the order in which the list visited its decorators. Tests of the list alone fill it with
 * scripted decorators instead. Adding blocks can write to the log too, so tests clear it just
 * before the call they measure.
 */
#include "langblocks/foreach/ForDecorator.hpp"
#include "langblocks/foreach/ForEachDecorator.hpp"
#include "langblocks/foreach/WhileDecorator.hpp"
#include "langblocks/subsys/ActionPortDecorator.hpp"
#include "langblocks/subsys/EnablePortDecorator.hpp"
#include "langblocks/subsys/ResetPortDecorator.hpp"
#include "langblocks/subsys/SubsystemDecoratorFactory.hpp"
#include "langblocks/subsys/TriggerPortDecorator.hpp"

#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A subsystem of the host with control ports of the test kinds, made by its add templates.
class SubsystemDecoratorListTest : public lbtest::LangBlocksTest {
protected:
    SubsystemDecoratorListTest()
    {
        // The factories must be in place before the first addPort, which casts what they build to
        // TestControlPort. The subsystem itself already exists here, since member initialisers run
        // before this body.
        for (ControlPortType kind : {CONTROLPORT_ENABLE, CONTROLPORT_TRIGGER, CONTROLPORT_ACTION, CONTROLPORT_RESET}) {
            b.factories().set(lbtest::controlPortBlockType(kind), lbtest::controlPortFactory(log));
        }
    }
    lbtest::TestControlPort& addPort(ControlPortType kind, const char16_t* name)
    {
        // The cast to a reference throws std::bad_cast if the block was not built by the test
        // factory, so a missing registration shows up at once.
        return dynamic_cast<lbtest::TestControlPort&>(b.add(lbtest::controlPortBlockType(kind), name, 0, 0, ss.graph));
    }
    SubsystemDecoratorList& list() { return subsystem().getDecoratorList(); }
    SubsystemBlock& subsystem() { return sstest::subsystemOf(ss); }
    std::vector<int> types()
    {
        std::vector<int> t;
        // Keeps the list's own iteration order, so comparing the result checks order as well as
        // content.
        for (const SubsystemDecorator* d : list()) {
            t.push_back(d->getType());
        }
        return t;
    }

    Log log;
    // Built with b from the base class and without any control port, so the decorator list starts
    // empty.
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 1, 1);
};

// A decorator whose answers and calls a test sets and reads.
class ScriptedDecorator final : public SubsystemDecorator {
public:
    // The default of 2 is the "inherit" answer that the base class also gives, so a decorator made
    // without states has no say in the states reset setting.
    ScriptedDecorator(SubsystemDecoratorType type, Log& log, int states = 2)
        : mType(type), mLog(log), mStates(states)
    {}
    SubsystemDecoratorType getType() const override { return mType; }
    // Entries carry the type as a number: an enable port decorator (type 0) logs "0:DoPostAddOps".
    void DoPostAddOps(SubsystemBlock*) override { mLog.push_back(name() + ":DoPostAddOps"); }
    void DoPreDeleteOps(SubsystemBlock*) override { mLog.push_back(name() + ":DoPreDeleteOps"); }
    void PostDrawIcon(SubsystemBlock*, WinRec_tag*, const krrect*, const krrect*) override {}
    int GetStatesWhenEnablingIfExplicitlyEnabled(SubsystemBlock*) override { return mStates; }
    std::string name() const { return std::to_string(mType); }

private:
    SubsystemDecoratorType mType;
    Log& mLog;
    int mStates;
};

// A list that takes decorators of the test's own.
class OpenDecoratorList : public SubsystemDecoratorList {
public:
    // Puts the pointer straight into the set, past InsertEntry, so no DoPostAddOps runs. The tests
    // pass decorators from the stack, declared before the list so that they outlive it.
    void add(SubsystemDecorator* d) { mDecorators.insert(d); }
};

} // namespace

TEST(SubsystemDecoratorFactory, HandsOutOneSharedInstancePerTypeInTypeOrder)
{
    SubsystemDecoratorFactory& factory = SubsystemDecoratorFactory::getInstance();
    EXPECT_EQ(&factory, &SubsystemDecoratorFactory::getInstance());
    // The position in this vector is the type number: 0 enable, 1 trigger, 2 action, 3 reset, 4
    // for, 5 while, 6 for each. Renumbering the enum means reordering this vector.
    const std::vector<SubsystemDecorator*> expected = {
        EnablePortDecorator::getInstance(), TriggerPortDecorator::getInstance(), ActionPortDecorator::getInstance(),
        ResetPortDecorator::getInstance(),  ForDecorator::getInstance(),         WhileDecorator::getInstance(),
        ForEachDecorator::getInstance()};
    for (int type = 0; type <= 6; ++type) {
        SubsystemDecorator* d = factory.Create(static_cast<SubsystemDecoratorType>(type));
        EXPECT_EQ(d, expected[static_cast<std::size_t>(type)]) << type;
        EXPECT_EQ(d->getType(), type);
        // The map holds functions, not instances; calling the entry must give the same shared
        // object as Create.
        EXPECT_EQ(SubsystemDecoratorFactory::fCallbackMap[type](), d);
    }
    // Index 7, one past the last type, holds a null callback, and Create answers null for it.
    EXPECT_EQ(SubsystemDecoratorFactory::fCallbackMap[7], nullptr);
    EXPECT_EQ(factory.Create(static_cast<SubsystemDecoratorType>(7)), nullptr);
}

TEST_F(SubsystemDecoratorListTest, ControlPortAndIteratorBlocksKeepTheListInStepThroughTheirTemplates)
{
    // The trigger goes in before the enable port on purpose: the list must still read 0, 1, so its
    // order comes from the type and not from the time of adding.
    addPort(CONTROLPORT_TRIGGER, u"T");
    addPort(CONTROLPORT_ENABLE, u"E");
    VNBlock& forEach = b.block(FOREACH_BLOCK, u"ForEach", 0, 0, ss.graph);
    VNBlock& gain = b.block(CONSTANT_BLOCK, u"Gain", 0, 1, ss.graph);
    EXPECT_EQ(types(), (std::vector<int>{0, 1, 6}));
    EXPECT_NE(list().FindEntry(SUBSYSTEM_DECORATOR_TRIGGER_PORT), list().end());
    ASSERT_NE(list().FindIterator(), list().end());
    EXPECT_EQ(*list().FindIterator(), ForEachDecorator::getInstance());

    // A second enable port is refused and adds no second decorator.
    EXPECT_THROW(addPort(CONTROLPORT_ENABLE, u"E2"), vnsv::except::DiagnosticException);
    EXPECT_EQ(list().size(), 3U);

    // Ordinary blocks and types without a decorator change nothing.
    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&gain));
    // Called by hand with a block that has already left the graph. A Constant block has no
    // decorator, so the three entries stay.
    list().UpdateDecoratorListWhenBlockDeleted(&subsystem(), gone.get());
    list().RemoveEntry(SUBSYSTEM_DECORATOR_WHILE_ITERATOR, &subsystem());
    EXPECT_EQ(types(), (std::vector<int>{0, 1, 6}));

    // No list method is called here: taking the block out of the graph is enough to drop type 6.
    // The unique_ptr takes over the removed block.
    std::unique_ptr<VNBlock> iterator(ss.graph->removeBlock(&forEach));
    EXPECT_EQ(list().FindIterator(), list().end());
    EXPECT_EQ(types(), (std::vector<int>{0, 1}));
}

TEST(SubsystemDecoratorList, InsertionAndRemovalRunTheHooksOnceAndKeepTheSharedDecorators)
{
    lbtest::LangBlocksHost host;
    auto& subsystem = dynamic_cast<SubsystemBlock&>(*host.builder().subsystem(u"S", 0, 0).block);
    Log log;
    ScriptedDecorator enable(SUBSYSTEM_DECORATOR_ENABLE_PORT, log);
    OpenDecoratorList list;
    list.add(&enable);

    // The list already holds a decorator of the type: nothing is inserted, no hook runs.
    list.InsertEntry(SUBSYSTEM_DECORATOR_ENABLE_PORT, &subsystem);
    // Finding the scripted object, and not EnablePortDecorator's shared instance, proves that the
    // insertion left the existing entry alone.
    EXPECT_EQ(*list.FindEntry(SUBSYSTEM_DECORATOR_ENABLE_PORT), &enable);
    list.RemoveEntry(SUBSYSTEM_DECORATOR_ENABLE_PORT, &subsystem);
    // The second removal finds no entry of the type, so the log keeps a single DoPreDeleteOps.
    list.RemoveEntry(SUBSYSTEM_DECORATOR_ENABLE_PORT, &subsystem);
    EXPECT_EQ(log, (Log{"0:DoPreDeleteOps"}));
    EXPECT_TRUE(list.empty());

    // With the type absent, InsertEntry takes the shared instance, which belongs to its class and
    // not to the list.
    list.InsertEntry(SUBSYSTEM_DECORATOR_RESET_PORT, &subsystem);
    EXPECT_EQ(*list.begin(), ResetPortDecorator::getInstance());
}

TEST_F(SubsystemDecoratorListTest, FanOutsRunInTypeOrderAndTheTaskAndZeroCrossingOnesReversed)
{
    lbtest::TestControlPort& trigger = addPort(CONTROLPORT_TRIGGER, u"T");
    lbtest::TestControlPort& enable = addPort(CONTROLPORT_ENABLE, u"E");
    log.clear();

    // Enable (type 0) is visited before trigger (type 1), although the trigger was added first.
    list().PostDoPostPropagationTasks(&subsystem());
    const krrect rect{0, 0, 40, 40};
    WinRec_tag window;
    list().PostDrawIcon(&subsystem(), &window, &rect, nullptr);
    EXPECT_EQ(log, (Log{"enable:postSubsysDoPostPropagationTasks", "trigger:postSubsysDoPostPropagationTasks",
                        "enable:drawControlPortIconOnSubsystem", "trigger:drawControlPortIconOnSubsystem"}));

    // Wrapped by the trigger first, then by the enable port: the enable task runs outermost.
    log.clear();
    // Holds the outermost task, the one returned by the last decorator to wrap.
    std::unique_ptr<SubsystemTask> task(
        list().DecorateOutputTask(new lbtest::NamedTask("output", log), &subsystem(), false));
    task->doWork(&subsystem(), nullptr);
    EXPECT_EQ(log, (Log{"enable", "trigger", "output"}));

    // Zero crossings: last decorator first, numbered from one shared counter.
    log.clear();
    enable.setNumZcSignals(1);
    trigger.setNumZcSignals(2);
    // The trigger is visited first and gets index 0; the enable port gets 1, although the trigger
    // has two signals. The index therefore counts ports here, not signals.
    EXPECT_TRUE(list().PostRegisterZcSignalInfo(&subsystem()));
    EXPECT_EQ(trigger.getZcSignalIdx(), 0);
    EXPECT_EQ(enable.getZcSignalIdx(), 1);
    EXPECT_EQ(log, (Log{"trigger:postSubsysRegisterZcSignalInfo", "enable:postSubsysRegisterZcSignalInfo"}));

    // Computing them goes to the compiled blocks, and only to those that have some.
    log.clear();
    // The record's blocks are indexed by control port type. It lives on the stack, so the
    // subsystem must let go of it before the test ends.
    VnCompCtrlPortRecord compiled;
    compiled.blocks[CONTROLPORT_ENABLE] = &enable;
    compiled.blocks[CONTROLPORT_TRIGGER] = &trigger;
    // With no signals left, the trigger must be skipped although the record still names it.
    trigger.setNumZcSignals(0);
    subsystem().setCompCtrlPortRecord(&compiled);
    list().PostComputeZcSignal(&subsystem(), nullptr, vnZcSignalType{});
    subsystem().setCompCtrlPortRecord(nullptr);
    // Without a compiled record there is no block to ask, so this call adds nothing and the log
    // keeps the one entry from the call before.
    list().PostComputeZcSignal(&subsystem(), nullptr, vnZcSignalType{});
    EXPECT_EQ(log, (Log{"enable:postSubsysComputeZcSignal"}));
}

TEST_F(SubsystemDecoratorListTest, ParametersReachThePortsUnlessTheSimulationStatusSaysOtherwise)
{
    lbtest::TestControlPort& trigger = addPort(CONTROLPORT_TRIGGER, u"T");
    log.clear();
    list().PostEvalParams(&subsystem());
    EXPECT_EQ(log, (Log{"trigger:postSubsysEvalParams"}));
    // Both indexes read -1 after evaluation, which can't be mistaken for an assigned index, as
    // those start at 0.
    EXPECT_EQ(trigger.getSubsysCtrlInputPortIdx(), -1);
    EXPECT_EQ(trigger.getZcSignalIdx(), -1);

    log.clear();
    // Answers true only when argument 1 of the query is 3, and false for other settings. That one
    // answer is enough to keep the parameters from reaching the port.
    b.blockContext().rec.answerWith("querySimStatusSetting",
                                    [](const vntest::RecordedCall& c) { return c.arg<int>(1) == 3; });
    list().PostEvalParams(&subsystem());
    EXPECT_TRUE(log.empty());
}

TEST(SubsystemDecoratorList, TheLastStatesAnswerOtherThanInheritBecomesTheStatesResetSetting)
{
    lbtest::LangBlocksHost host;
    auto& subsystem = dynamic_cast<SubsystemBlock&>(*host.builder().subsystem(u"S", 0, 0).block);
    // No decorator below answers 7, so a later value of 0 can only come from PostEvalParams.
    subsystem.setStatesResetSetting(7);
    Log log;
    ScriptedDecorator reset(SUBSYSTEM_DECORATOR_ENABLE_PORT, log, 1);
    ScriptedDecorator held(SUBSYSTEM_DECORATOR_TRIGGER_PORT, log, 0);
    ScriptedDecorator inherit(SUBSYSTEM_DECORATOR_RESET_PORT, log, 2);
    OpenDecoratorList list;
    // Added against type order. Visited by type, the answers are 1 (enable), 0 (trigger) and 2
    // (reset port, inherit), so 0 stands. In the order of adding, the last real answer would be 1.
    list.add(&inherit);
    list.add(&held);
    list.add(&reset);
    list.PostEvalParams(&subsystem);
    EXPECT_EQ(subsystem.getStatesResetSetting(), 0);

    OpenDecoratorList onlyInherit;
    onlyInherit.add(&inherit);
    // The only answer is 2, so the setting is not written and keeps the 0 from above.
    onlyInherit.PostEvalParams(&subsystem);
    EXPECT_EQ(subsystem.getStatesResetSetting(), 0);
}

TEST_F(SubsystemDecoratorListTest, WithoutDecoratorsTheEngineEvaluatesTheChildrenAndTasksPassUnchanged)
{
    vntest::ScopedEngineContexts contexts;
    // The true result expected below is this scripted answer, so it shows that the list passes the
    // engine's result on.
    contexts.engine.rec.answer("evalSubsystemChildren", true);
    EXPECT_TRUE(list().EvalSubsystemChildren(&subsystem()));
    EXPECT_EQ(contexts.engine.rec.texts(), (std::vector<std::string>{"evalSubsystemChildren(S)"}));
    EXPECT_FALSE(list().IsCondExecSubsystem(&subsystem()));
    EXPECT_FALSE(list().PostRegisterZcSignalInfo(&subsystem()));
    Log ran;
    lbtest::NamedTask task("output", ran);
    // The same pointer must come back: with no decorator there is nothing to wrap the task.
    EXPECT_EQ(list().DecorateOutputTask(&task, &subsystem(), true), &task);
    EXPECT_EQ(list().DecorateUpdateTask(&task, &subsystem(), true), &task);

    // A control-port decorator does not evaluate the children itself either.
    addPort(CONTROLPORT_TRIGGER, u"T");
    // Drops the earlier call, so the count of 1 belongs to the evaluation with the trigger
    // present.
    contexts.engine.rec.clearCalls();
    EXPECT_TRUE(list().EvalSubsystemChildren(&subsystem()));
    EXPECT_EQ(contexts.engine.rec.count("evalSubsystemChildren"), 1U);
}

TEST_F(SubsystemDecoratorListTest, WhichControlPortsMakeTheSubsystemConditionallyExecuted)
{
    // A reset port alone does not make the subsystem conditionally executed.
    lbtest::TestControlPort& reset = addPort(CONTROLPORT_RESET, u"R");
    EXPECT_FALSE(subsystem().IsCondExecSubsystem());

    lbtest::TestControlPort& enable = addPort(CONTROLPORT_ENABLE, u"E");
    EXPECT_TRUE(subsystem().IsCondExecSubsystem());
    // The flag takes the enable port out of the decision, and the reset port still counts for
    // nothing, so the answer turns false.
    enable.setIsInHardwareEnvironment(true);
    EXPECT_FALSE(subsystem().IsCondExecSubsystem());

    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&reset));
    addPort(CONTROLPORT_ACTION, u"A");
    // The enable port is still present with its hardware flag set, so the true answer comes from
    // the action port.
    EXPECT_TRUE(subsystem().IsCondExecSubsystem());
}
