// A For subsystem (For Iterator and a gain) and a While subsystem (While Iterator with a constant
// initial condition) built with the diagram builder: the iterator blocks enter through the graph-add
// path and decorate their subsystems, are evaluated, given their port attributes, compiled and
// finished after propagation with coverage on; the decorated output tasks hand their loops, with the
// subsystems' records and inner tasks, to the engine context, and the coverage of the runs is
// recorded on the iterator blocks.

#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/ForIterOutputTask.hpp"
#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/foreach/WhileIterBlock.hpp"
#include "langblocks/foreach/WhileIterOutputTask.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/foreach/IteratorBlockTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ittest::setEvaluated;
using lbtest::Message;
using lbtest::raised;

class ForWhileIteratorEndToEndTest : public ittest::IteratorTest {};

TEST_F(ForWhileIteratorEndToEndTest, IteratorSubsystemsCompileAndHandTheirLoopsToTheEngine)
{
    ittest::CoverageScope coverage;

    // The For subsystem: U -> [In1 -> Gain -> Out1] -> Y, three iterations, index shown.
    VNBlock& u = b.block(CONSTANT_BLOCK, u"U", 0, 1);
    VNBlock& y = b.block(DATATYPECONVERSION_BLOCK, u"Y", 1, 0);
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"Gain", 1, 1, ss.graph);
    b.connect(u, 0, *ss.block, 0);
    b.connect(*ss.block, 0, y, 0);
    b.connect(*ss.inport(0), 0, gain, 0);
    b.connect(gain, 0, *ss.outport(0), 0);
    auto& forIt = static_cast<ForIterBlock&>(b.add(FORITERATOR_BLOCK, u"For Iterator", 0, 1, ss.graph));
    auto& forSS = static_cast<SubsystemBlock&>(*ss.block);
    ASSERT_EQ(forSS.getIteratorBlock(), &forIt);
    ASSERT_NE(forIt.getDlgPrmCache(), nullptr) << "the engine's clone";

    // The While subsystem: its condition from inside, a constant initial condition of 1.
    auto ws = b.subsystem(u"Repeat", 0, 0);
    auto& whileSS = static_cast<SubsystemBlock&>(*ws.block);
    VNBlock& cond = b.block(DATATYPECONVERSION_BLOCK, u"Cond", 0, 1, ws.graph);
    VNBlock& ic = b.block(CONSTANT_BLOCK, u"IC", 0, 1, ws.graph);
    auto& whileIt = static_cast<WhileIterBlock&>(b.add(WHILEITERATOR_BLOCK, u"While Iterator", 2, 0, ws.graph));
    b.connect(cond, 0, whileIt, 0);
    b.connect(ic, 0, whileIt, 1);
    ASSERT_EQ(whileSS.getIteratorBlock(), &whileIt);
    // The engine knows a constant block's output at compile time.
    contexts.engine.rec.answerWith("getInputPortConstantValue", [](const vntest::RecordedCall& call) {
        const auto* block = call.arg<const VNBlock*>(0);
        const VneCompilerData* data = block->getCompilerData();
        const VNBlock* source = data == nullptr ? nullptr : data->getSrc(call.arg<int>(1)).block;
        if (source == nullptr || source->getBlockType() != CONSTANT_BLOCK) {
            return false;
        }
        *static_cast<double*>(call.arg<void*>(2)) = 1.0;
        return true;
    });

    // Evaluation and pre-compile, as the engine runs them before compiling.
    setEvaluated(forIt, ForIterBlock::ITERATION_LIMIT, {3});
    setEvaluated(whileIt, WhileIterBlock::MAX_ITERS, {10});
    ASSERT_EQ(raised([&] {
                  forIt.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
                  whileIt.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
                  forIt.InitOrCheckPreCompileData();
                  whileIt.InitOrCheckPreCompileData();
              }),
              Message{});
    EXPECT_EQ(forIt.getPreCompOutputPortDataType(0), 6);

    b.compile();
    EXPECT_FALSE(forSS.IsCondExecSubsystem()) << "three iterations";
    EXPECT_FALSE(whileSS.IsCondExecSubsystem()) << "a constant non-zero initial condition";

    // Propagation leaves the condition untyped: it compiles as boolean.
    whileIt.setDefaultCompiledPortDataTypeFcn();
    EXPECT_EQ(whileIt.getCompInputPortDataType(0), 8);

    // After propagation, with coverage on for both iterators.
    ittest::CoverageScope::enroll(forIt, 1);
    ittest::CoverageScope::enroll(whileIt, 2);
    ASSERT_EQ(raised([&] {
                  forIt.DoPostPropagationTasks();
                  whileIt.DoPostPropagationTasks();
              }),
              Message{});
    ASSERT_NE(coverage.coverage.findDecisions(forIt.getHandle()), nullptr);
    EXPECT_EQ(coverage.coverage.findDecisions(forIt.getHandle())->front().textKey, "MSG_VN_FOR_CHECK");
    ASSERT_NE(coverage.coverage.findDecisions(whileIt.getHandle()), nullptr);
    EXPECT_EQ(coverage.coverage.findDecisions(whileIt.getHandle())->front().keys,
              (std::vector<std::string>{"MSG_VN_WHILE_WHILETEST", "MGG_VN_WHILE_MAXITERS"}));
    ASSERT_EQ(forIt.getCompNumRTPs(), 1);

    // The run: each subsystem's output task, decorated by its list, goes to the engine's loop.
    b.createExecutionBlocks();
    ASSERT_NE(dynamic_cast<IteratorExecBlock*>(b.executionBlockOf(forIt)), nullptr);
    vntest::SimulationStepper sim(b);
    vnSimBlock_tag* forRecord = sim.record(forSS);
    vnSimBlock_tag* whileRecord = sim.record(whileSS);
    ASSERT_NE(forRecord, nullptr);
    ASSERT_NE(whileRecord, nullptr);

    int runs = 0;
    int gone = 0;
    auto* forInner = new ittest::InnerTask(runs, gone);
    std::unique_ptr<SubsystemTask> forTask(forSS.getDecoratorList().DecorateOutputTask(forInner, &forSS, false));
    ASSERT_NE(dynamic_cast<ForIterOutputTask*>(forTask.get()), nullptr);
    forTask->doWork(&forSS, forRecord);
    const vntest::RecordedCall* forLoop = contexts.engine.rec.last("runForIteratorSubsystemOutput");
    ASSERT_NE(forLoop, nullptr);
    EXPECT_EQ(forLoop->arg<const void*>(0), &forSS);
    EXPECT_EQ(forLoop->arg<const void*>(1), forRecord);
    EXPECT_EQ(forLoop->arg<const void*>(2), forInner);

    auto* whileInner = new ittest::InnerTask(runs, gone);
    std::unique_ptr<SubsystemTask> whileTask(
        whileSS.getDecoratorList().DecorateOutputTask(whileInner, &whileSS, false));
    ASSERT_NE(dynamic_cast<WhileIterOutputTask*>(whileTask.get()), nullptr);
    whileTask->doWork(&whileSS, whileRecord);
    const vntest::RecordedCall* whileLoop = contexts.engine.rec.last("runWhileIteratorSubsystemOutput");
    ASSERT_NE(whileLoop, nullptr);
    EXPECT_EQ(whileLoop->arg<const void*>(0), &whileSS);
    EXPECT_EQ(whileLoop->arg<const void*>(1), whileRecord);
    EXPECT_EQ(whileLoop->arg<const void*>(2), whileInner);
    EXPECT_EQ(runs, 2) << "the recording engine runs each inner task once";

    // The engine reports the loops' coverage through the iterator blocks' classes.
    vnModel model;
    model.setCoverageSetting(1);
    VNExecBlock* exec = b.executionBlockOf(forIt);
    exec->setModel(&model);
    exec->execBlock = exec;
    ittest::CoverageScope::enroll(forSS, 5);
    ittest::CoverageScope::enroll(whileSS, 6);
    coverage.coverage.setBlockInstrumented(forSS.getHandle(), true);
    ForIterBlock::CoverageOutput(&forSS, exec, 1, 3, true);
    WhileIterBlock::CoverageOutput(&whileSS, exec, 11, 10, false);
    EXPECT_EQ(coverage.outcomes(forIt, 0), (std::vector<bool>{true}));
    EXPECT_EQ(coverage.outcomes(whileIt, 0), (std::vector<bool>{false}));
    EXPECT_EQ(coverage.outcomes(whileIt, 1), (std::vector<bool>{true})) << "the maximum was reached";

    forTask.reset();
    whileTask.reset();
    EXPECT_EQ(gone, 2);
    (void)y;
}

} // namespace
