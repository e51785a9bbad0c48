// The For and While decorators of an iterator subsystem and their loop output tasks: conditional
// execution, the loop text on the subsystem's icon, the states-when-enabling setting and the
// wrapping of the output task, which hands the loop to the engine.

#include "langblocks/foreach/ForDecorator.hpp"
#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/ForIterOutputTask.hpp"
#include "langblocks/foreach/WhileDecorator.hpp"
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "langblocks/foreach/WhileIterOutputTask.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/subsys/SubsystemDecoratorFactory.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "tests/langblocks/foreach/IteratorBlockTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ittest::setEvaluated;

// Exercises the shared For and While decorators against real iterator blocks placed in the
// fixture's subsystem. A test adds an iterator through addFor or addWhile, sets its parameters,
// then asks a decorator, or the subsystem and its decorator list, for the result. The decorators
// receive the subsystem as an argument on each call, so a change to the iterator shows up in the
// next query. Engine services are answered and logged by contexts.engine.rec, which lets tests
// script a reply beforehand and inspect the calls afterwards.
class ForWhileDecoratorTest : public ittest::IteratorTest {
protected:
    SubsystemBlock& S() { return static_cast<SubsystemBlock&>(*ss.block); }
    ForIterBlock& addFor()
    {
        // The cast is unchecked, so the block type constant and the class must stay paired.
        auto& f = static_cast<ForIterBlock&>(b.add(FORITERATOR_BLOCK, u"For", 0, 1, ss.graph));
        f.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        return f;
    }
    WhileIterBlock& addWhile()
    {
        // Two inputs: the condition enters at port 0 and the initial condition at port 1.
        auto& w = static_cast<WhileIterBlock&>(b.add(WHILEITERATOR_BLOCK, u"While", 2, 0, ss.graph));
        w.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        return w;
    }
    // The loop text as the subsystem draws it in the orientation.
    std::vector<std::string> iconCalls(int orientation)
    {
        S().setGrOrientation(orientation);
        WinRec_tag window;
        const krrect block{0, 0, 40, 80};
        // The sums of opposite edges are odd on purpose: (10 + 41) / 2 and (20 + 71) / 2 truncate
        // to 25 and 45, the MoveTo coordinates expected below. The block rectangle has a different
        // centre, so centring on it would fail.
        const krrect icon{10, 20, 41, 71};
        S().getDecoratorList().PostDrawIcon(&S(), &window, &block, &icon);
        return window.calls;
    }
};

TEST_F(ForWhileDecoratorTest, TheFactoryHandsOutTheSharedDecoratorsForTheirTypes)
{
    // Pointer equality: one instance serves every subsystem, so state kept in a decorator would be
    // shared between them.
    EXPECT_EQ(SubsystemDecoratorFactory::getInstance().Create(SUBSYSTEM_DECORATOR_FOR_ITERATOR),
              ForDecorator::getInstance());
    EXPECT_EQ(SubsystemDecoratorFactory::getInstance().Create(SUBSYSTEM_DECORATOR_WHILE_ITERATOR),
              WhileDecorator::getInstance());
    EXPECT_EQ(ForDecorator::getInstance()->getType(), SUBSYSTEM_DECORATOR_FOR_ITERATOR);
    EXPECT_EQ(WhileDecorator::getInstance()->getType(), SUBSYSTEM_DECORATOR_WHILE_ITERATOR);
    // The hooks they leave to the base.
    int zc = 0;
    EXPECT_FALSE(ForDecorator::getInstance()->EvalSubsystemChildren(&S()));
    EXPECT_FALSE(WhileDecorator::getInstance()->PostRegisterZcSignalInfo(&S(), zc));
    int runs = 0;
    int gone = 0;
    // Both hooks must return this same pointer. It stays owned here, and the results are only
    // compared, never put in a second owner.
    std::unique_ptr<SubsystemTask> update(new ittest::InnerTask(runs, gone));
    EXPECT_EQ(ForDecorator::getInstance()->DecorateUpdateTask(update.get(), &S(), false), update.get());
    EXPECT_EQ(WhileDecorator::getInstance()->DecorateUpdateTask(update.get(), &S(), false), update.get());
}

TEST_F(ForWhileDecoratorTest, AForSubsystemIsConditionallyExecutedWhenItMayRunNoIteration)
{
    ForIterBlock& f = addFor();
    ASSERT_NE(S().getDecoratorList().FindEntry(SUBSYSTEM_DECORATOR_FOR_ITERATOR), S().getDecoratorList().end());
    // With limit 0 the body may never run, so the subsystem counts as conditionally executed; with
    // limit 5 it surely runs. The new value takes effect without another parameter check or
    // compile.
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {0});
    EXPECT_TRUE(S().IsCondExecSubsystem()) << "limit 0";
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {5});
    EXPECT_FALSE(S().IsCondExecSubsystem()) << "limit 5";

    // An external count: conditionally executed unless it comes from a block of kind 149.
    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
    f.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    // The iterator's direct driver is the selector, not the block of kind 149, so a false result
    // depends on tracing the signal back through the selector to its source.
    VNBlock& selector = b.block(SELECTOR_BLOCK, u"Sel", 1, 1, ss.graph);
    VNBlock& source = b.block(static_cast<InternalBlockTypeEnum>(149), u"Src", 0, 1, ss.graph);
    b.connect(source, 0, selector, 0);
    b.connect(selector, 0, f, 0);
    b.compile();
    EXPECT_FALSE(S().IsCondExecSubsystem());
    // The wiring is unchanged; only the engine's answer differs. With no source found, nothing
    // vouches for the count and the subsystem is conditional again.
    contexts.engine.rec.answer<VNBlock*>("getUpstreamSourceBlock", static_cast<VNBlock*>(nullptr));
    EXPECT_TRUE(S().IsCondExecSubsystem());
}

TEST_F(ForWhileDecoratorTest, AWhileSubsystemAsksItsIterator)
{
    WhileIterBlock& w = addWhile();
    EXPECT_TRUE(S().IsCondExecSubsystem());
    // Argument 2 is the output pointer for the value, and returning true reports that the input is
    // constant. A constant 1.0 guarantees a first pass through the while loop.
    contexts.engine.rec.answerWith("getInputPortConstantValue", [](const vntest::RecordedCall& call) {
        *static_cast<double*>(call.arg<void*>(2)) = 1.0;
        return true;
    });
    EXPECT_FALSE(S().IsCondExecSubsystem()) << "a constant non-zero IC";
    // A do-while body runs once before its condition is tested.
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 1);
    EXPECT_FALSE(S().IsCondExecSubsystem()) << "do-while";
}

TEST_F(ForWhileDecoratorTest, TheForIconTextIsSmallerAndTurnedInTheUprightOrientations)
{
    addFor();
    for (int orientation : {0, 1, 2, 3}) {
        const std::string rotation = orientation % 2 == 1 ? "SetTextRotation(90)" : "SetTextRotation(0)";
        // The whole sequence is compared, so order matters: font and rotation are set before the
        // text is drawn, and the last two calls put both back for whatever is drawn next.
        const std::vector<std::string> expected = {"SetFont(9)",     rotation,           "MoveTo(45, 25)",
                                                   "SetTextAlignment(1, 2)", "DrawString(for { ... })",
                                                   "SetFont(10)",    "SetTextRotation(0)"};
        EXPECT_EQ(iconCalls(orientation), expected) << orientation;
    }
    EXPECT_EQ(S().getGrFont()->size, 10.0) << "the subsystem's font size is restored";
}

TEST_F(ForWhileDecoratorTest, TheWhileIconTextFollowsTheLoopKind)
{
    WhileIterBlock& w = addWhile();
    // Index 4 is the draw call, after font, rotation, move and alignment. The size check keeps a
    // shorter list from being read past its end.
    auto text = [&] {
        const std::vector<std::string> calls = iconCalls(0);
        return calls.size() > 4 ? calls[4] : std::string();
    };
    EXPECT_EQ(text(), "DrawString(while { ... })");
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 1);
    EXPECT_EQ(text(), "DrawString(do { ... } while)");
    // With no DrawString the later calls move up one place, so index 4 now holds the font restore.
    // The cleanup therefore still runs when there is no text.
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 7);
    EXPECT_EQ(text(), "SetFont(10)") << "no text for another value";
}

TEST_F(ForWhileDecoratorTest, TheIteratorsResetSettingIsTheStatesWhenEnabling)
{
    ForIterBlock& f = addFor();
    EXPECT_EQ(ForDecorator::getInstance()->GetStatesWhenEnablingIfExplicitlyEnabled(&S()), 0);
    f.setGrEnumParamValue(ForIterBlock::RESET_STATES, 1);
    EXPECT_EQ(ForDecorator::getInstance()->GetStatesWhenEnablingIfExplicitlyEnabled(&S()), 1);
    // Running the list's hook carries the iterator's setting into the subsystem itself.
    S().getDecoratorList().PostEvalParams(&S());
    EXPECT_EQ(S().getStatesResetSetting(), 1);

    // A separate subsystem, so that the While decorator finds a While iterator rather than the For
    // iterator added above.
    auto other = b.subsystem(u"W", 0, 0);
    auto& w = static_cast<WhileIterBlock&>(b.add(WHILEITERATOR_BLOCK, u"While", 2, 0, other.graph));
    auto& W = static_cast<SubsystemBlock&>(*other.block);
    w.setGrEnumParamValue(WhileIterBlock::RESET_STATES, 1);
    EXPECT_EQ(WhileDecorator::getInstance()->GetStatesWhenEnablingIfExplicitlyEnabled(&W), 1);
    w.setGrEnumParamValue(WhileIterBlock::RESET_STATES, 0);
    EXPECT_EQ(WhileDecorator::getInstance()->GetStatesWhenEnablingIfExplicitlyEnabled(&W), 0);
}

TEST_F(ForWhileDecoratorTest, EachDecorationIsALoopTaskOwningExactlyItsInnerTask)
{
    addFor();
    int runs = 0;
    int goneA = 0;
    int goneB = 0;
    // Raw pointers because DecorateOutputTask hands ownership to the loop task. The run counter is
    // shared, while separate destruction counters tell which inner task was deleted.
    auto* innerA = new ittest::InnerTask(runs, goneA);
    auto* innerB = new ittest::InnerTask(runs, goneB);
    std::unique_ptr<SubsystemTask> a(ForDecorator::getInstance()->DecorateOutputTask(innerA, &S(), false));
    std::unique_ptr<SubsystemTask> c(ForDecorator::getInstance()->DecorateOutputTask(innerB, &S(), true));
    ASSERT_NE(dynamic_cast<ForIterOutputTask*>(a.get()), nullptr);
    ASSERT_NE(a.get(), c.get());
    EXPECT_EQ(static_cast<ForIterOutputTask&>(*a).getInnerTask(), innerA);
    EXPECT_EQ(static_cast<ForIterOutputTask&>(*c).getInnerTask(), innerB);

    // The run goes to the engine's counted-loop service with the subsystem, the record and the inner task.
    vnSimBlock_tag record;
    // The recording engine runs the inner task once per call, so runs becomes 1.
    a->doWork(&S(), &record);
    const vntest::RecordedCall* call = contexts.engine.rec.last("runForIteratorSubsystemOutput");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->arg<const void*>(0), &S());
    EXPECT_EQ(call->arg<const void*>(1), &record);
    EXPECT_EQ(call->arg<const void*>(2), innerA);
    EXPECT_EQ(runs, 1);

    a.reset();
    EXPECT_EQ(goneA, 1);
    EXPECT_EQ(goneB, 0);
    c.reset();
    EXPECT_EQ(goneB, 1);

    // The While loop task goes to the service that follows, and may wrap another decorator's task.
    int gone = 0;
    // The nested call is evaluated first, giving While around For around the inner task. One
    // doWork passes through both services: the For count goes from 1 to 2 and runs from 1 to 2.
    std::unique_ptr<SubsystemTask> loop(WhileDecorator::getInstance()->DecorateOutputTask(
        ForDecorator::getInstance()->DecorateOutputTask(new ittest::InnerTask(runs, gone), &S(), false), &S(), false));
    ASSERT_NE(dynamic_cast<WhileIterOutputTask*>(loop.get()), nullptr);
    loop->doWork(&S(), &record);
    EXPECT_EQ(contexts.engine.rec.count("runWhileIteratorSubsystemOutput"), 1U);
    EXPECT_EQ(contexts.engine.rec.count("runForIteratorSubsystemOutput"), 2U);
    EXPECT_EQ(runs, 2);
    // Deleting the outer task must cascade through the For task to the innermost one, exactly
    // once.
    loop.reset();
    EXPECT_EQ(gone, 1);
}

} // namespace
