// The While Iterator block: its factory and defaults, the check of the maximum number of iterations
// (ports updated before the error), its two loop kinds and their ports, compiled input types, the
// work after propagation, the engine's queries, coverage and the icon.

#include "langblocks/foreach/WhileIterBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "tests/langblocks/foreach/IteratorBlockTestSupport.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ittest::setEvaluated;
using lbtest::Message;
using lbtest::raised;

// The helpers place While Iterator blocks, run their parameter evaluation and build the error a
// refused maximum raises. A graph takes one iterator block only, as the placement test shows, so
// tests that need several blocks put each one in a graph from fresh().
class WhileIterBlockTest : public ittest::IteratorTest {
protected:
    // A null graph means the fixture's own subsystem, so a second call without an argument in one
    // test raises IteratorBlockExists. The block starts with two inputs and no outputs, the shape
    // of the while kind with its iteration port hidden. The static_cast relies on the block type
    // making a WhileIterBlock.
    WhileIterBlock& whileBlock(vnGraph* graph = nullptr)
    {
        return static_cast<WhileIterBlock&>(
            b.add(WHILEITERATOR_BLOCK, u"While", 2, 0, graph == nullptr ? ss.graph : graph));
    }
    // The counter gives the subsystems distinct names, W0, W1 and so on. It starts at 0 in each
    // test, because GoogleTest builds a new fixture object for each one.
    vnGraph* fresh()
    {
        return b.subsystem(u"W" + fl::i18n::to_ustring(std::to_string(mNext++)), 0, 0).graph;
    }
    // Evaluation brings the ports in line with the settings and stores the maximum in the
    // parameter record. It throws on a refused maximum, so tests that expect that wrap it in
    // raised().
    void evaluate(WhileIterBlock& w) { w.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }
    // The message is compared whole: the identifier, then the path of the block and the name of
    // the parameter.
    Message invalidMax(const VNBlock& w) { return {"Vantric:Parameters:InvParamSetting", {ittest::path(w), "MaxIters"}}; }

private:
    int mNext = 0;
};

TEST_F(WhileIterBlockTest, TheFactoryMakesTheWhileKindWithTwoInputs)
{
    // The block comes straight from the factory, so the defaults below are those of the block
    // itself and owe nothing to the builder. The unique_ptr owns it.
    std::unique_ptr<VNBlock> made(WhileIterBlock::CreateCoreDefaultWhileIterBlock(&b.blockContext()));
    auto& w = static_cast<WhileIterBlock&>(*made);
    EXPECT_EQ(w.getBlockType(), WHILEITERATOR_BLOCK);
    EXPECT_EQ(w.getName(), u"While Iterator");
    EXPECT_EQ(w.getDlgPrmCache(), nullptr);
    EXPECT_EQ(w.getGrNumInputPorts(), 2);
    EXPECT_EQ(w.getGrNumOutputPorts(), 0);
    EXPECT_EQ(w.getDialogInfo()->helpKey, "WhileIterator");
    // The descriptions are compared index by index, so their order counts as well as their names.
    // The size is asserted first because the loop indexes both lists.
    const std::vector<std::string> names = {"MaxIters", "WhileBlockType", "ResetStates", "ShowIterationPort",
                                            "OutputDataType"};
    ASSERT_EQ(w.getDialogInfo()->prmDescs.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(w.getDialogInfo()->prmDescs[i]->getName(), names[i]);
        EXPECT_EQ(w.getDialogInfo()->prmDescs[i]->getAlias(), nullptr);
    }
    // This is the text of the setting, not an evaluated number. The clone's record below still
    // holds 0 as its maximum, not 5.
    EXPECT_STREQ(w.getGrParamValue(WhileIterBlock::MAX_ITERS, false), "5");
    EXPECT_EQ(w.GetWhileType(), 0);
    EXPECT_EQ(w.GetResetStatesSetting(), 0);
    EXPECT_EQ(w.getGrEnumPrmValue(WhileIterBlock::SHOW_ITERATION_PORT), 0);
    EXPECT_EQ(w.getGrEnumPrmValue(WhileIterBlock::OUTPUT_DATA_TYPE), 6);

    // The original has no parameter record, yet its clone has one, with its fields at zero.
    std::unique_ptr<VNBlock> clone(w.Clone());
    const WhileIterDlgPrmCache* record = static_cast<WhileIterBlock&>(*clone).getDlgPrmCache();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->maxIterations, 0);
    EXPECT_EQ(record->markerIndex, 0);
    EXPECT_EQ(record->engineWord, 0U);
}

TEST_F(WhileIterBlockTest, TheIconShowsTheLoopKindAndTheInputLabels)
{
    WhileIterBlock& w = whileBlock();
    // The first number of each point comes back as the y of that port's label: 10 places "cond" at
    // (10, 10) and 20 places "IC" at (10, 20).
    w.getGrInputPort(0)->setLocationPoints(krpoint{10, 0}, krpoint{});
    w.getGrInputPort(1)->setLocationPoints(krpoint{20, 0}, krpoint{});
    WinRec_tag window;
    // The rectangle is 60 wide and 30 high, so its centre is (30, 15). The middle line is drawn at
    // y 15 and the others 10 above and below it, at 5 and 25.
    const krrect rect{0, 0, 30, 60};
    w.Draw(&window, &rect);
    // The three lines at the centre's x, one line spacing apart (10 units here).
    const std::vector<std::string> whileLines = {
        "SetTextAlignment(0, 2)", "MoveTo(30, 5)",  "DrawString(while {)", "SetTextAlignment(0, 2)", "MoveTo(30, 15)",
        "DrawString(  ...)",      "SetTextAlignment(1, 2)", "MoveTo(30, 25)", "DrawString(  })"};
    const std::vector<std::string> drawn = ittest::callsFrom(window, "SetTextAlignment(0, 2)");
    // The range below takes the first nine calls, so fewer recorded calls have to end the test
    // here, before an iterator runs past the end. Only the beginning is compared, as the port
    // labels are drawn after the icon's lines.
    ASSERT_GE(drawn.size(), whileLines.size());
    EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + static_cast<long>(whileLines.size())), whileLines);
    const std::vector<std::string> labels = ittest::callsFrom(window, "SetFont(9)");
    const std::vector<std::string> expected = {"SetFont(9)",     "SetTextAlignment(0, 2)", "MoveTo(10, 10)",
                                               "DrawString(cond)", "SetTextAlignment(0, 2)", "MoveTo(10, 20)",
                                               "DrawString(IC)", "SetFont(10)"};
    // The label calls are compared as a whole, so the change back to font 10 after the last label
    // is part of what is checked.
    EXPECT_EQ(labels, expected);

    // Do-while: one input, its own three lines, no IC label.
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 1);
    // Evaluation takes the IC input away. The assertion on the count comes before the drawing,
    // since a second port would bring its label with it.
    evaluate(w);
    ASSERT_EQ(w.getGrNumInputPorts(), 1);
    w.getGrInputPort(0)->setLocationPoints(krpoint{15, 0}, krpoint{});
    // A new window keeps the calls of the first drawing out of the checks. With the old one, the
    // IC label already recorded would make the last expectation fail.
    WinRec_tag again;
    w.Draw(&again, &rect);
    for (const char* text : {"DrawString( do {)", "DrawString(  ...)", "DrawString(     } while )", "DrawString(cond)"}) {
        EXPECT_TRUE(ittest::drew(again, text)) << text;
    }
    EXPECT_FALSE(ittest::drew(again, "DrawString(IC)"));
}

TEST_F(WhileIterBlockTest, MaxItersIsAnIntegerScalarOfAtLeastMinusOne)
{
    struct Case {
        const char* what;
        std::vector<double> values;
        bool ok;
        int stored;
    };
    // The two ends of the range are treated differently: 1e12 is stored as the largest int,
    // 2147483647, while -1e12 is refused like -2. NaN needs a row of its own because it compares
    // false with every number, so a plain "less than -1" test would let it through. The stored
    // value of a refused row is not read.
    const std::vector<Case> cases = {
        {"-1", {-1}, true, -1},       {"0", {0}, true, 0},           {"5", {5}, true, 5},
        {"1e12", {1e12}, true, 2147483647}, {"-2", {-2}, false, 0}, {"2.5", {2.5}, false, 0},
        {"vector", {1, 2}, false, 0}, {"-1e12", {-1e12}, false, 0},
        {"NaN", {std::numeric_limits<double>::quiet_NaN()}, false, 0},
    };
    for (const Case& c : cases) {
        WhileIterBlock& w = whileBlock(fresh());
        // No row stores 77, so finding it afterwards proves that a refused value left the record
        // alone. A start of 0 could not be told from a stored 0.
        w.getDlgPrmCache()->maxIterations = 77;
        setEvaluated(w, WhileIterBlock::MAX_ITERS, c.values);
        const Message m = raised([&] { evaluate(w); });
        if (c.ok) {
            EXPECT_EQ(m, Message{}) << c.what;
            EXPECT_EQ(w.getDlgPrmCache()->maxIterations, c.stored) << c.what;
        } else {
            EXPECT_EQ(m, invalidMax(w)) << c.what;
            EXPECT_EQ(w.getDlgPrmCache()->maxIterations, 77) << c.what;
        }
    }
    // Without an evaluated value the maximum is 0.
    WhileIterBlock& w = whileBlock(fresh());
    // Starting from 77 shows that evaluation writes the 0 and does not merely leave it there.
    w.getDlgPrmCache()->maxIterations = 77;
    evaluate(w);
    EXPECT_EQ(w.getDlgPrmCache()->maxIterations, 0);
}

TEST_F(WhileIterBlockTest, TheWhileIteratorUpdatesItsPortsBeforeRefusingASetting)
{
    WhileIterBlock& w = whileBlock();
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 1);
    w.setGrBooleanParamValue(WhileIterBlock::SHOW_ITERATION_PORT, true);
    setEvaluated(w, WhileIterBlock::MAX_ITERS, {-2});
    // The error does not undo the port changes. After the refused -2 the block already has the one
    // input of a do-while loop and the iteration output, so code that handles the error can't take
    // the ports to be as they were.
    EXPECT_EQ(raised([&] { evaluate(w); }), invalidMax(w));
    EXPECT_EQ(w.getGrNumInputPorts(), 1) << "the IC input went first";
    EXPECT_EQ(w.getGrNumOutputPorts(), 1);
}

TEST_F(WhileIterBlockTest, TheInputCountOnlyMovesBetweenOneAndTwo)
{
    WhileIterBlock& w = whileBlock();
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 1);
    // InitGraphicalData adjusts the ports without an evaluation of the parameters.
    w.InitGraphicalData();
    EXPECT_EQ(w.getGrNumInputPorts(), 1);
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 0);
    w.InitGraphicalData();
    EXPECT_EQ(w.getGrNumInputPorts(), 2);
    // The kind is while, which calls for two inputs, but the step only turns 1 into 2 or 2 into 1.
    // A count of 3 matches neither start and is left as it is.
    w.setGrNumInputPorts(3);
    w.InitGraphicalData();
    EXPECT_EQ(w.getGrNumInputPorts(), 3) << "a count out of step with both kinds stays";
}

TEST_F(WhileIterBlockTest, PreCompileAttributesOfBothKindsAndTheNarrowOutputCheck)
{
    WhileIterBlock& w = whileBlock();
    // The record is filled before the attributes are set, the same order as in the cases below.
    evaluate(w);
    w.InitOrCheckPreCompileData();
    EXPECT_TRUE(w.getPreCompInputPortNotReusable(0));
    // The block as a whole answers no direct feedthrough although its IC input has it. The answer
    // for one port therefore can't be derived from the answer for the block.
    EXPECT_FALSE(w.getPreCompDirectFeedthrough());
    EXPECT_FALSE(w.getPreCompInputPortDirectFeedthrough(0));
    EXPECT_TRUE(w.getPreCompInputPortDirectFeedthrough(1)) << "IC";
    EXPECT_EQ(w.getPreCompInputPortDims(1).getWidth(), 1);
    EXPECT_EQ(w.getPrecompDisallowConstTs(), 1);

    struct Case {
        int type;
        double maximum;
        bool ok;
    };
    // The limit belongs to the output type: type 2 takes 127 and refuses 128, and type 4 refuses
    // 32768. A maximum of -1 passes with type 2, as it sets no upper count. With type 6, 1e12
    // passes because evaluation has already stored it as 2147483647.
    const std::vector<Case> cases = {{2, 127, true}, {2, 128, false}, {2, -1, true}, {4, 32768, false}, {6, 1e12, true}};
    for (const Case& c : cases) {
        WhileIterBlock& v = whileBlock(fresh());
        v.setGrBooleanParamValue(WhileIterBlock::SHOW_ITERATION_PORT, true);
        v.setGrEnumParamValue(WhileIterBlock::OUTPUT_DATA_TYPE, c.type);
        setEvaluated(v, WhileIterBlock::MAX_ITERS, {c.maximum});
        // Evaluation accepts all these maxima, 128 with type 2 included. The check against the
        // output type comes later, in InitOrCheckPreCompileData, and raises the same message as a
        // refused setting.
        ASSERT_EQ(raised([&] { evaluate(v); }), Message{});
        const Message m = raised([&] { v.InitOrCheckPreCompileData(); });
        if (c.ok) {
            EXPECT_EQ(m, Message{}) << c.maximum;
            EXPECT_EQ(v.getPreCompOutputPortDataType(0), c.type);
            EXPECT_TRUE(v.getPreCompOutputPortNotReusable(0));
        } else {
            EXPECT_EQ(m, invalidMax(v)) << c.maximum;
        }
    }
}

TEST_F(WhileIterBlockTest, InputsTakeAnyTypeAndDefaultToBoolean)
{
    WhileIterBlock& w = whileBlock();
    b.compile();
    // Only input 0 gets a type. Input 1 stays untyped, so the default step has one port to leave
    // alone and one to fill.
    w.setCompInputPortDataTypeFcn(0, 5);
    EXPECT_EQ(w.getCompInputPortDataType(0), 5);
    w.setDefaultCompiledPortDataTypeFcn();
    EXPECT_EQ(w.getCompInputPortDataType(0), 5);
    EXPECT_EQ(w.getCompInputPortDataType(1), 8) << "an untyped input compiles as boolean";
    w.setCompInputPortDataTypeFcn(0, 0);
    EXPECT_TRUE(w.getCompInputPortRecord(0).getAttribChanged());
}

TEST_F(WhileIterBlockTest, ConditionalExecutionDependsOnTheKindAndAConstantInitialCondition)
{
    // At this point the engine has not been told to answer with a constant, so the IC counts as
    // unknown and the body might not run at all.
    WhileIterBlock& w = whileBlock();
    EXPECT_TRUE(w.IsConditionallyExecuted()) << "an IC that is not known at compile time";
    double constant = 0.0;
    // The handler captures the variable by reference and writes it through the call's third
    // argument. Assigning to constant later therefore changes the next answer without a new
    // handler.
    contexts.engine.rec.answerWith("getInputPortConstantValue", [&](const vntest::RecordedCall& call) {
        *static_cast<double*>(call.arg<void*>(2)) = constant;
        return true;
    });
    EXPECT_TRUE(w.IsConditionallyExecuted()) << "constant IC 0";
    constant = 3.0;
    EXPECT_FALSE(w.IsConditionallyExecuted()) << "constant IC 3";
    // The engine is asked about port index 1, the IC input, and not about the loop condition at
    // index 0.
    EXPECT_EQ(contexts.engine.rec.last("getInputPortConstantValue")->arg<int>(1), 1);
    w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, 1);
    // With 0 the while kind was conditionally executed above, so the answer false can now come
    // only from the do-while kind, whose body runs before its condition is tested.
    constant = 0.0;
    EXPECT_FALSE(w.IsConditionallyExecuted()) << "do-while";
}

TEST_F(WhileIterBlockTest, AnIntegerLoopVariableIsNeededUnlessNoOutputAndNoMaximum)
{
    WhileIterBlock& w = whileBlock();
    // Each row holds the shown output, the maximum and the expected answer. The variable is needed
    // if the output is shown or the maximum is not -1; only the first row has neither. One block
    // serves all rows, so both settings are written again each time before evaluation.
    const std::vector<std::tuple<bool, double, bool>> cases = {
        {false, -1, false}, {false, 5, true}, {true, -1, true}, {true, 5, true}};
    for (const auto& [show, maximum, required] : cases) {
        w.setGrBooleanParamValue(WhileIterBlock::SHOW_ITERATION_PORT, show);
        setEvaluated(w, WhileIterBlock::MAX_ITERS, {maximum});
        evaluate(w);
        EXPECT_EQ(w.IntegerLoopVarRequired(), required) << show << " " << maximum;
    }
}

TEST_F(WhileIterBlockTest, PostPropagationReservesAMarkerAndSetsTheFlagsOnly)
{
    WhileIterBlock& w = whileBlock();
    w.setGrEnumParamValue(WhileIterBlock::RESET_STATES, 1);
    w.setGrBooleanParamValue(WhileIterBlock::SHOW_ITERATION_PORT, true);
    evaluate(w);
    b.compile();
    w.DoPostPropagationTasks();
    // Without the model setting made below no marker is reserved, and the index is -1. The record
    // starts with 0, which is also the index of a first marker, so -1 is what tells the two states
    // apart.
    EXPECT_EQ(w.getDlgPrmCache()->markerIndex, -1);
    // The 1 must have 64 bits before the shift, since shifting a 32-bit integer by 33 is
    // undefined.
    EXPECT_TRUE(w.testCompFlag(std::uint64_t{1} << 33));
    EXPECT_TRUE(w.testCompFlag(0x200));
    EXPECT_EQ(w.getCompForceEmitLevel(), 2);
    EXPECT_EQ(w.getCompNumRTPs(), 0);
    // The iteration output is shown in this test, so the count of 0 means the block leaves out
    // this engine check even when it has that output.
    EXPECT_EQ(contexts.engine.rec.count("checkIterationNumberOutput"), 0U);
    // The setting is changed on the same block and the tasks run again. The marker index goes from
    // -1 to 0, and work vector 0 carries the marker's name.
    vnBlockDiagramSimParams::of(*b.blockContext().getBlockDiagram(&w))
        .set("IteratorBlocksNeedIterationMarker", boost::any(2));
    w.DoPostPropagationTasks();
    EXPECT_EQ(w.getDlgPrmCache()->markerIndex, 0);
    EXPECT_EQ(w.getCompDWorkName(0), "IterationMarker");
}

TEST_F(WhileIterBlockTest, PlacementFollowsTheIteratorRules)
{
    // The root of the model, a triggered subsystem and a graph that already has an iterator each
    // refuse the block with a message of their own.
    EXPECT_EQ(raised([&] { b.add(WHILEITERATOR_BLOCK, u"Top", 2, 0); }).id, "Vantric:blocks:NoRootIteratorBlocks");
    auto triggered = b.subsystem(u"Triggered", 0, 0);
    b.addControlPort(triggered, CONTROLPORT_TRIGGER);
    EXPECT_EQ(raised([&] { whileBlock(triggered.graph); }).id, "Vantric:blocks:InvIteratorBlock");
    // This first block is accepted. It is what the next call collides with.
    whileBlock();
    EXPECT_EQ(raised([&] { whileBlock(); }).id, "Vantric:blocks:IteratorBlockExists");
}

TEST_F(WhileIterBlockTest, CoverageKeysFollowTheKindAndAFiniteMaximum)
{
    ittest::CoverageScope scope;
    struct Case {
        int kind;
        double maximum;
        std::string textKey;
        std::vector<std::string> keys;
    };
    // A finite maximum gives the decision two keys and an empty text key, and 0 counts as finite.
    // Without a limit only the loop test remains, and it goes into the text key. The maximum 1e12
    // behaves like -1 here, because evaluation stores it as 2147483647.
    const std::vector<Case> cases = {
        {0, 5, "", {"MSG_VN_WHILE_WHILETEST", "MGG_VN_WHILE_MAXITERS"}},
        {0, -1, "MSG_VN_WHILE_WHILETEST", {}},
        {1, 0, "", {"MSG_VN_WHILE_DOWHILETEST", "MGG_VN_WHILE_MAXITERS"}},
        {1, 1e12, "MSG_VN_WHILE_DOWHILETEST", {}},
    };
    for (const Case& c : cases) {
        WhileIterBlock& w = whileBlock(fresh());
        w.setGrEnumParamValue(WhileIterBlock::WHILE_BLOCK_TYPE, c.kind);
        setEvaluated(w, WhileIterBlock::MAX_ITERS, {c.maximum});
        evaluate(w);
        b.compile();
        // The block is enrolled after compiling and before the work after propagation, which is
        // the step that has to find coverage in place to register the decision.
        ittest::CoverageScope::enroll(w);
        w.DoPostPropagationTasks();
        const std::vector<VnModelCoverage::Decision>* d = scope.coverage.findDecisions(w.getHandle());
        // The look-up can answer null, so this assertion has to precede the first use of the
        // pointer.
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->size(), 1U);
        EXPECT_EQ(d->front().numOutcomes, 2);
        EXPECT_EQ(d->front().textKey, c.textKey) << c.kind << " " << c.maximum;
        EXPECT_EQ(d->front().keys, c.keys) << c.kind << " " << c.maximum;
    }
}

TEST_F(WhileIterBlockTest, CoverageOutputRecordsTheConditionAndTheMaximumReached)
{
    ittest::CoverageScope scope;
    WhileIterBlock& w = whileBlock();
    evaluate(w);
    std::unique_ptr<VNExecBlock> exec(w.CreateExecutionBlock());
    // The execution block is made its own execBlock by hand, as no engine run sets it up here.
    exec->execBlock = exec.get();
    vnModel model;
    model.setCoverageSetting(1);
    exec->setModel(&model);
    // Readiness and coverage id are set on the subsystem, the block CoverageOutput is given. The
    // outcomes are filed under the iterator inside it.
    VNCompBlockPlatformInfo::setCompCoverageId(ss.block, 2);
    VNCompBlockPlatformInfo::setCompIsModelCovReady(ss.block, true);
    WhileIterBlock::CoverageOutput(ss.block, exec.get(), 3, 5, true);
    EXPECT_TRUE(scope.outcomes(w, 0).empty()) << "the iterator has no coverage object yet";
    ittest::CoverageScope::enroll(w);
    // The calls pass an iteration number, the maximum and the condition. Each records its
    // condition, giving true, false, false, true. The second list grows only with a finite
    // maximum: 3 against 5 gives false and 6 against 5 gives true, while -1 and 2147483647 add
    // nothing.
    WhileIterBlock::CoverageOutput(ss.block, exec.get(), 3, 5, true);
    WhileIterBlock::CoverageOutput(ss.block, exec.get(), 6, 5, false);
    WhileIterBlock::CoverageOutput(ss.block, exec.get(), 6, -1, false);
    WhileIterBlock::CoverageOutput(ss.block, exec.get(), 6, 2147483647.0, true);
    EXPECT_EQ(scope.outcomes(w, 0), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(scope.outcomes(w, 1), (std::vector<bool>{false, true}));
}

} // namespace
