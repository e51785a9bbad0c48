// The asynchronous task block: factory, dialog, priority check and getters, driving
// inport and base task name, the post-propagation error, clone, pre-compile settings, icon.

#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/AsyncTaskSpecBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "messages/Vantric/Commands.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test starts from one block of the type under test, added as "Task" inside the model, and
// checks it in two ways: the state its getters report, and the message ids that fctest catches
// when a call raises. There is no engine run, so a test sets the evaluated priority or the driving
// inport by hand before it calls the step that reads them.
class AsyncTaskSpecBlockTest : public lbtest::LangBlocksTest {
protected:
    // Members are built in declaration order, so the engine contexts exist before the next
    // initializer adds the block.
    vntest::ScopedEngineContexts ctx;
    // The static_cast checks nothing at run time; TheDefaultBlock confirms the type with a
    // dynamic_cast.
    AsyncTaskSpecBlock& block = static_cast<AsyncTaskSpecBlock&>(b.add(ASYNCTASKSPEC_BLOCK, u"Task", 1, 1));

    // Puts a value directly where the evaluated dialog parameter is kept, leaving the parameter's
    // text alone. The key has to match the name in the parameter description, "TaskPriority".
    void evaluate(dxArray* value) { block.setEvaledDlgPrmValue("TaskPriority", value); }
    // Returns the first message id raised by the check, or an empty string when it passes, so one
    // comparison covers both outcomes.
    std::string checked()
    {
        return fctest::firstId([&] { block.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); });
    }
};

TEST_F(AsyncTaskSpecBlockTest, TheDefaultBlock)
{
    ASSERT_NE(dynamic_cast<AsyncTaskSpecBlock*>(&block), nullptr);
    std::unique_ptr<AsyncTaskSpecBlock> fresh(AsyncTaskSpecBlock::CreateDefaultBlock(&b.blockContext()));
    EXPECT_EQ(fresh->getBlockType(), ASYNCTASKSPEC_BLOCK);
    EXPECT_EQ(fresh->getName(), u"Asynchronous Task Specification");
    EXPECT_EQ(fresh->getGrNumInputPorts(), 1);
    EXPECT_EQ(fresh->getGrNumOutputPorts(), 1);
    // Only these two bits are tested, so other type flags can change without failing here.
    EXPECT_NE(fresh->getBlockTypeFlags() & 0x800u, 0u);
    EXPECT_NE(fresh->getBlockTypeFlags() & 0x4000u, 0u);
    EXPECT_TRUE(IsVirtualSignalTypeConversionBlock(fresh.get()));
    EXPECT_FALSE(IsVirtualSignalTypeConversionBlockActivelyModifyingAttributes(fresh.get()));
    EXPECT_EQ(fresh->getDrivingInport(), nullptr);
    EXPECT_EQ(fresh->CreateExecutionBlock(), nullptr);

    const vnDialogInfo* dialog = fresh->getDialogInfo();
    EXPECT_EQ(dialog->helpKey, "");
    // An ASSERT, because the next line indexes the first description.
    ASSERT_EQ(dialog->prmDescs.size(), 1u);
    EXPECT_EQ(dialog->prmDescs[0]->getName(), "TaskPriority");
    ASSERT_NE(dialog->description, nullptr);
    EXPECT_EQ((*dialog->description->getID())->getName(), "Vantric:dialog:VN_DSCPT_ASYNC_TASK_SPEC");
    EXPECT_EQ(fresh->getGrParamUValue(AsyncTaskSpecBlockPrmDescs::PRM_TASK_PRIORITY, false), u"10");
}

TEST_F(AsyncTaskSpecBlockTest, ANewBlockShowsItsPriority)
{
    WinRec_tag window;
    const krrect rect{10, 20, 50, 80};
    block.Draw(&window, &rect);
    // The text point is the middle of the rectangle: 50 lies halfway between 20 and 80, and 30
    // halfway between 10 and 50.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillIcon(10, 20, 50, 80)", "SetTextAlignment(1, 2)",
                                                      "MoveTo(50, 30)", "DrawString(P: 10)"}));
    // The icon shows the parameter's text and not an evaluated number, so a variable name appears
    // as typed.
    block.setGrParamValue(AsyncTaskSpecBlockPrmDescs::PRM_TASK_PRIORITY, "prio");
    WinRec_tag again;
    block.Draw(&again, &rect);
    EXPECT_EQ(again.calls.back(), "DrawString(P: prio)");
}

TEST_F(AsyncTaskSpecBlockTest, WhichEvaluatedPrioritiesPassTheCheck)
{
    // No value, and an empty one, pass and read as empty.
    EXPECT_EQ(checked(), "");
    EXPECT_TRUE(block.getEvaledDlgPrmTaskPriorityIsEmpty());
    evaluate(dxCreateDoubleMatrix(0, 0));
    EXPECT_EQ(checked(), "");
    EXPECT_TRUE(block.getEvaledDlgPrmTaskPriorityIsEmpty());
    // One element passes and is the priority.
    evaluate(dxCreateDoubleScalar(42.0));
    EXPECT_EQ(checked(), "");
    EXPECT_FALSE(block.getEvaledDlgPrmTaskPriorityIsEmpty());
    // The value went in as the double 42.0 and is read back as a whole number.
    EXPECT_EQ(block.getEvaledDlgPrmTaskPriority(), 42);
    // Two elements are refused, naming the block and the parameter.
    dxArray* two = dxCreateDoubleMatrix(1, 2);
    dxGetPr(two)[0] = 1.0;
    dxGetPr(two)[1] = 2.0;
    evaluate(two);
    const fctest::Raised r = fctest::raised([&] { block.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); });
    // Exactly one message is expected, and the test stops here otherwise because items[0] is read
    // below.
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:Commands:BadSetParamValue"});
    EXPECT_TRUE(*r.diagnostic.items[0].message ==
                Vantric::Commands::BadSetParamValue(u" block", block.getFullPath(), "TaskPriority"));
    EXPECT_EQ(r.diagnostic.items[0].handles, std::vector<double>{block.getHandle()});
    // So are a matrix and a column.
    evaluate(dxCreateDoubleMatrix(2, 2));
    // The number of elements decides, not the shape: four here and three in the column below are
    // refused just like the row of two.
    EXPECT_EQ(checked(), "Vantric:Commands:BadSetParamValue");
    evaluate(dxCreateDoubleMatrix(3, 1));
    EXPECT_EQ(checked(), "Vantric:Commands:BadSetParamValue");
}

TEST_F(AsyncTaskSpecBlockTest, ABlockNoInportDrivesFailsAfterPropagation)
{
    // Nothing has set a driving inport yet, which is the state this step reports as an error.
    const fctest::Raised r = fctest::raised([&] { block.DoPostPropagationTasks(); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:AsyncTaskSpecBlkNotDrivenByRootInportFcnCall"});
    EXPECT_TRUE(*r.diagnostic.items[0].message ==
                Vantric::FcnCall::AsyncTaskSpecBlkNotDrivenByRootInportFcnCall(u"model/Task"));
    EXPECT_EQ(r.diagnostic.items[0].handles, std::vector<double>{block.getHandle()});

    // The inport is a local of this test and dies before the fixture's block, so the block is
    // given a null inport again before the end.
    InportBlock inport(&b.blockContext());
    inport.setGrName(u"Trigger");
    block.setDrivingInport(&inport);
    // The base task name is refreshed by its own call after the inport changes: it becomes
    // "Trigger" here and empty once the inport is null.
    block.updateBaseTaskName();
    EXPECT_EQ(block.getBaseTaskName(), "Trigger");
    EXPECT_EQ(fctest::firstId([&] { block.DoPostPropagationTasks(); }), "");

    // A clone has no driving inport and no base task name; the priority text is kept.
    block.setGrParamValue(AsyncTaskSpecBlockPrmDescs::PRM_TASK_PRIORITY, "3");
    // The caller owns what Clone returns, hence the unique_ptr.
    std::unique_ptr<VNBlock> clone(block.Clone());
    auto* copy = dynamic_cast<AsyncTaskSpecBlock*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDrivingInport(), nullptr);
    EXPECT_EQ(copy->getBaseTaskName(), "");
    EXPECT_EQ(copy->getGrParamUValue(AsyncTaskSpecBlockPrmDescs::PRM_TASK_PRIORITY, false), u"3");
    EXPECT_TRUE(IsSignalTypeConversionBlock(copy));

    block.setDrivingInport(nullptr);
    block.updateBaseTaskName();
    EXPECT_EQ(block.getBaseTaskName(), "");
}

TEST_F(AsyncTaskSpecBlockTest, PortsAreOneElementFunctionCallsBeforeCompilation)
{
    // Set to the opposite of the expected result first, so the check below proves that the call
    // clears it.
    block.setPreCompNDSignalCompliant(true);
    block.InitOrCheckPreCompileData();
    EXPECT_FALSE(block.getPreCompNDSignalCompliant());
    EXPECT_TRUE(block.getPreCompDirectFeedthrough());
    EXPECT_TRUE(block.getPreCompDisableInputScalarExpansion());
    EXPECT_EQ(block.getPreCompInputPortDataType(0), 9);
    EXPECT_EQ(block.getPreCompOutputPortDataType(0), 9);
    EXPECT_EQ(block.getPreCompInputPortComplexSignal(0), 0);
    EXPECT_EQ(block.getPreCompOutputPortComplexSignal(0), 0);
    EXPECT_EQ(block.getPreCompInputPortDims(0), VnDims(1));
    EXPECT_EQ(block.getPreCompOutputPortDims(0), VnDims(1));
}

} // namespace
