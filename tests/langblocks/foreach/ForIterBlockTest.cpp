// The For Iterator block: its factory and defaults, the check of the iteration limit, its ports and
// port attributes, compiled input types, the work after propagation, placement, the engine's
// queries, coverage, the truncation warning and the icon.

#include "langblocks/foreach/ForIterBlock.hpp"
#include "langblocks/foreach/IteratorBlockSupport.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "tests/langblocks/foreach/IteratorBlockTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using ittest::setEvaluated;
using lbtest::Message;
using lbtest::raised;

// A block name from a prefix and a byte-text tail, built by appending: the one-expression
// concatenation trips a false overlap warning of the optimiser.
std::u16string named(const char16_t* prefix, const std::string& tail)
{
    // The tail is converted to UTF-16 before it is appended: the prefix u"S" with the tail "-1"
    // gives u"S-1".
    std::u16string name(prefix);
    name.append(fl::i18n::to_ustring(tail));
    return name;
}

// The tests share one rhythm: change a parameter or its evaluated value, call evaluate(), then
// look at the record, the ports or the message raised. A changed parameter does not reach the
// record or the port counts until evaluate() has succeeded.
class ForIterBlockTest : public ittest::IteratorTest {
protected:
    // A null graph means the fixture's subsystem ss. Adding the block runs the placement rules, so
    // this call can throw, and a second iterator in the same graph is refused. Tests that need
    // several For blocks therefore give each one a subsystem of its own.
    ForIterBlock& forBlock(vnGraph* graph = nullptr)
    {
        return static_cast<ForIterBlock&>(b.add(FORITERATOR_BLOCK, u"For", 0, 1, graph == nullptr ? ss.graph : graph));
    }
    // Checks the parameters, fills the block's record and adjusts the port counts. An invalid
    // limit is thrown from here, before the record or the ports change.
    void evaluate(ForIterBlock& f) { f.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }
    Message invalidLimit(const VNBlock& f) { return {"Vantric:Parameters:InvParamSetting", {ittest::path(f), "IterationLimit"}}; }
};

TEST_F(ForIterBlockTest, TheFactoryMakesTheDefaultBlockWithoutARecord)
{
    // The factory hands back a raw pointer, and the unique_ptr takes it over so that the block is
    // deleted at the end of the test.
    std::unique_ptr<VNBlock> made(ForIterBlock::CreateCoreDefaultForIterBlock(&b.blockContext()));
    auto& f = static_cast<ForIterBlock&>(*made);
    EXPECT_EQ(f.getBlockType(), FORITERATOR_BLOCK);
    EXPECT_EQ(f.getName(), u"For Iterator");
    EXPECT_EQ(f.getDlgPrmCache(), nullptr);
    EXPECT_EQ(f.getGrNumInputPorts(), 0);
    EXPECT_EQ(f.getGrNumOutputPorts(), 1);
    EXPECT_NE(f.getBlockTypeFlags() & 0x4000U, 0U);
    EXPECT_EQ(f.getDialogInfo()->helpKey, "ForIterator");
    // Stops the test on a wrong count, since the loop below indexes the dialog's descriptions up
    // to NUM_PARAMS.
    ASSERT_EQ(f.getDialogInfo()->prmDescs.size(), static_cast<std::size_t>(ForIterBlock::NUM_PARAMS));

    // Names, aliases and defaults, in index order.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"ResetStates", ""},         {"IterationSource", ""},   {"IterationLimit", "NumIters"},
        {"ExternalIncrement", ""},   {"ShowIterationPort", ""}, {"IndexMode", ""},
        {"IterationVariableDataType", "OutputDataType"}};
    // The position in the table is the parameter's index, so the enumeration and the table must
    // change together. A missing alias comes back as null and is turned into an empty string
    // before the comparison.
    for (int i = 0; i < ForIterBlock::NUM_PARAMS; ++i) {
        const VNPrmDesc* desc = f.getGrPrmDesc(i);
        ASSERT_NE(desc, nullptr) << i;
        EXPECT_EQ(desc->getName(), names[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(f.getDialogInfo()->prmDescs[static_cast<std::size_t>(i)], desc);
        const char* alias = desc->getAlias();
        EXPECT_EQ(alias == nullptr ? std::string() : std::string(alias), names[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(desc->getCategory(), PARAM_CATEGORY_BLOCK_DIALOG);
    }
    // The limit is an evaluated expression; the source and the index output reach the dialog callback.
    EXPECT_TRUE(f.getGrPrmDesc(ForIterBlock::ITERATION_LIMIT)->isAttribSet(0x1 | 0x100000000 | 0x200000000));
    EXPECT_FALSE(f.getGrPrmDesc(ForIterBlock::ITERATION_LIMIT)->isAttribSet(0x4));
    EXPECT_TRUE(f.getGrPrmDesc(ForIterBlock::ITERATION_SOURCE)->isAttribSet(0x1000000000));
    EXPECT_TRUE(f.getGrPrmDesc(ForIterBlock::SHOW_ITERATION_PORT)->isAttribSet(0x1000000000));
    EXPECT_FALSE(f.getGrPrmDesc(ForIterBlock::RESET_STATES)->isAttribSet(0x1000000000));
    EXPECT_EQ(f.GetResetStates(), 0);
    EXPECT_EQ(f.GetIterationSource(), 0);
    // The default is only the text "5". It counts as a limit once an evaluated value exists; until
    // then GetIterationLimit() answers -1.
    EXPECT_STREQ(f.getGrParamValue(ForIterBlock::ITERATION_LIMIT, false), "5");
    EXPECT_FALSE(f.IsSourceOfIterationIncrementExternal());
    EXPECT_EQ(f.getGrEnumPrmValue(ForIterBlock::SHOW_ITERATION_PORT), 1);
    EXPECT_FALSE(f.IsIndexModeZeroBased());
    EXPECT_EQ(f.getGrEnumPrmValue(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE), 6);
    // One parameter list for the process.
    EXPECT_EQ(ForIterBlock::ForIterBlockPrmDescs::getInstance(), ForIterBlock::ForIterBlockPrmDescs::mpForIterBlockPrmDescs);

    // The clone carries a zero-filled record.
    std::unique_ptr<VNBlock> clone(f.Clone());
    const ForIterDlgPrmCache* record = static_cast<ForIterBlock&>(*clone).getDlgPrmCache();
    // The block from the factory has no record, yet its clone does, so cloning creates one rather
    // than copying it.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->iterationLimit, 0);
    // Zero here is just the fill value. After propagation, 0 is a real marker index and -1 means
    // that there is no marker.
    EXPECT_EQ(record->markerIndex, 0);
    EXPECT_FALSE(record->truncationWarned);
}

TEST_F(ForIterBlockTest, TheDefaultIconShowsTheOneBasedIndexLabel)
{
    ForIterBlock& f = forBlock();
    // The vertical coordinate comes first in these points: {15, 60} is 15 down and 60 across,
    // which becomes MoveTo(50, 15) after moving 10 inward from the right edge.
    f.getGrOutputPort(0)->setLocationPoints(krpoint{15, 60}, krpoint{});
    WinRec_tag window;
    const krrect rect{0, 0, 30, 60};
    f.Draw(&window, &rect);
    // The recorded calls are taken from the label font onward, which leaves out the icon's own
    // text; that text is looked up in the whole recording below.
    const std::vector<std::string> labels = ittest::callsFrom(window, "SetFont(9)");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "SetFont(9)");
    EXPECT_TRUE(ittest::drew(window, "DrawString(For)"));
    EXPECT_TRUE(ittest::drew(window, "DrawString(Iterator)"));
    // The output label sits 10 units inward, right-aligned, in orientation 0.
    const std::vector<std::string> expected = {"SetFont(9)", "SetTextAlignment(2, 2)", "MoveTo(50, 15)",
                                               "DrawString(1 : N)", "SetFont(10)"};
    EXPECT_EQ(labels, expected);
}

// Each row gives an evaluated value and says whether evaluate() accepts it. A refused value must
// raise the parameter message and leave the record alone.
TEST_F(ForIterBlockTest, TheIterationLimitMustBeANonNegativeIntegerValuedRealNumericScalar)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> values;
        int dataType;
        bool complex;
        bool ok;
        int limit;
    };
    // The edges of the range are 0 and 2147483647; one more, 2147483648, no longer fits an int and
    // is refused. The boolean 1 fails by its type, although the same number in a numeric type
    // would pass, and {1, 2} fails because it is not a scalar.
    const std::vector<Case> cases = {
        {"0", {0}, -1, false, true, 0},
        {"int32 maximum", {2147483647.0}, -1, false, true, 2147483647},
        {"uint8 7", {7}, 3, false, true, 7},
        {"-1", {-1}, -1, false, false, 0},
        {"2.5", {2.5}, -1, false, false, 0},
        {"NaN", {nan}, -1, false, false, 0},
        {"Inf", {inf}, -1, false, false, 0},
        {"complex", {3}, -1, true, false, 0},
        {"boolean", {1}, 8, false, false, 0},
        {"vector", {1, 2}, -1, false, false, 0},
        {"2147483648", {2147483648.0}, -1, false, false, 0},
    };
    for (const Case& c : cases) {
        // Every row gets its own subsystem, named after the case, because one graph takes a single
        // iterator.
        ForIterBlock& f = forBlock(b.subsystem(named(u"S", c.what), 0, 0).graph);
        ForIterDlgPrmCache* record = f.getDlgPrmCache();
        // The 99 is a sentinel that no row expects as its result. An accepted value overwrites it,
        // even when that value is 0, and a refused one must leave it standing.
        record->iterationLimit = 99;
        setEvaluated(f, ForIterBlock::ITERATION_LIMIT, c.values, c.dataType, c.complex);
        // raised() gives the message thrown by the call, or an empty Message when nothing was
        // thrown, so both outcomes can be compared in the same way.
        const Message m = raised([&] { evaluate(f); });
        if (c.ok) {
            EXPECT_EQ(m, Message{}) << c.what;
            EXPECT_EQ(record->iterationLimit, c.limit) << c.what;
        } else {
            EXPECT_EQ(m, invalidLimit(f)) << c.what;
            EXPECT_EQ(record->iterationLimit, 99) << c.what << ": the record keeps its old contents";
        }
    }
}

TEST_F(ForIterBlockTest, ABadLimitIsRefusedBeforeThePortsChange)
{
    ForIterBlock& f = forBlock();
    // The change is held back: the output count follows this setting only in an evaluation that
    // passes the limit check, here the second one with a limit of 1.
    f.setGrBooleanParamValue(ForIterBlock::SHOW_ITERATION_PORT, false);
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {-1});
    EXPECT_EQ(raised([&] { evaluate(f); }), invalidLimit(f));
    EXPECT_EQ(f.getGrNumOutputPorts(), 1) << "the index output stays until an evaluation succeeds";
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {1});
    evaluate(f);
    EXPECT_EQ(f.getGrNumOutputPorts(), 0);
}

// The record and the getter report a missing limit differently: the record holds 0, while
// GetIterationLimit() answers -1.
TEST_F(ForIterBlockTest, AnExternalSourceOrNoEvaluatedValueGivesALimitOfZeroAndIsNotChecked)
{
    ForIterBlock& f = forBlock();
    evaluate(f);
    EXPECT_EQ(f.getDlgPrmCache()->iterationLimit, 0);
    EXPECT_EQ(f.GetIterationLimit(), -1) << "no evaluated value reads as -1";

    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
    // With an internal source, -7.5 would be refused. The external source skips the check and also
    // hides the value from the getter, which answers -1 and not the truncated -7.
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {-7.5});
    EXPECT_EQ(raised([&] { evaluate(f); }), Message{});
    EXPECT_EQ(f.getDlgPrmCache()->iterationLimit, 0);
    EXPECT_EQ(f.getDlgPrmCache()->iterationSource, 1);
    EXPECT_EQ(f.GetIterationLimit(), -1);
}

TEST_F(ForIterBlockTest, EvaluationFillsTheRecordAndClearsTheTruncationMark)
{
    ForIterBlock& f = forBlock();
    f.setGrEnumParamValue(ForIterBlock::RESET_STATES, 1);
    // Index mode 0 is the zero-based one, as the record's zeroBasedIndex shows after the
    // evaluation.
    f.setGrEnumParamValue(ForIterBlock::INDEX_MODE, 0);
    f.setGrBooleanParamValue(ForIterBlock::EXTERNAL_INCREMENT, true);
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {12});
    // Set by hand as if a warning had already been given. Evaluation has to clear it, or later
    // truncation warnings would stay suppressed.
    f.getDlgPrmCache()->truncationWarned = true;
    evaluate(f);
    const ForIterDlgPrmCache& r = *f.getDlgPrmCache();
    EXPECT_EQ(r.iterationLimit, 12);
    EXPECT_TRUE(r.resetStates);
    EXPECT_TRUE(r.zeroBasedIndex);
    EXPECT_TRUE(r.showIterationPort);
    EXPECT_TRUE(r.externalIncrement);
    EXPECT_EQ(r.iterationSource, 0);
    EXPECT_FALSE(r.truncationWarned);
    EXPECT_EQ(f.GetIterationLimit(), 12);
}

TEST_F(ForIterBlockTest, GetIterationLimitTruncatesAndSaturates)
{
    ForIterBlock& f = forBlock();
    const std::vector<std::pair<double, int>> cases = {
        {7.9, 7}, {-3.5, -3}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 2147483647}};
    for (const auto& [value, expected] : cases) {
        // There is no evaluate() call here: the getter reads the evaluated parameter and not the
        // record, and evaluate() would refuse these values.
        setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {value});
        EXPECT_EQ(f.GetIterationLimit(), expected) << value;
    }
}

// The limit is tested twice. Evaluation accepts any non-negative int, and the pre-compile step
// then checks that the chosen iteration variable type can count up to it.
TEST_F(ForIterBlockTest, ANarrowIterationVariableMustHoldTheLimitAtPreCompile)
{
    struct Case {
        int type;
        double limit;
        int source;
        bool ok;
    };
    // Type 2 holds at most 127 and type 4 at most 32767, so 128 and 32768 are the first limits
    // refused. Types 6 and 0 take the largest int. The last row repeats the refused pair of type 2
    // and 128 with an external source, where the check does not apply.
    const std::vector<Case> cases = {
        {2, 127, 0, true},  {2, 128, 0, false},        {4, 32767, 0, true},    {4, 32768, 0, false},
        {6, 2147483647, 0, true}, {0, 2147483647, 0, true}, {2, 128, 1, true},
    };
    for (const Case& c : cases) {
        // The name is built from the row's three values, such as P2_127_0, which keeps the
        // subsystems distinct.
        ForIterBlock& f = forBlock(b.subsystem(named(u"P", std::to_string(c.type) + "_" +
                                                          std::to_string(static_cast<long>(c.limit)) + "_" +
                                                          std::to_string(c.source)),
                                               0, 0)
                                       .graph);
        f.setGrEnumParamValue(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, c.type);
        f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, c.source);
        setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {c.limit});
        // Evaluation must pass in every row, including those that fail later; this pins the range
        // check to the pre-compile step.
        ASSERT_EQ(raised([&] { evaluate(f); }), Message{});
        if (c.source == 1) {
            // For an external source evaluation stored 0, which would fit any type. Writing 128
            // shows that the check is skipped and does not merely pass.
            f.getDlgPrmCache()->iterationLimit = 128; // whatever the record holds: not checked
        }
        const Message m = raised([&] { f.InitOrCheckPreCompileData(); });
        const std::string what = std::to_string(c.type) + " " + std::to_string(c.limit);
        if (c.ok) {
            EXPECT_EQ(m, Message{}) << what;
            EXPECT_EQ(f.getPreCompOutputPortDataType(0), c.type) << what;
        } else {
            // The refusal uses the same message as an invalid limit at evaluation, so the message
            // does not tell which of the two steps raised it.
            EXPECT_EQ(m, invalidLimit(f)) << what;
        }
    }
}

// The input count is the sum of two choices: an external source adds N, and an external increment
// adds Next_i as long as the index output is shown. N comes first, so the position of Next_i
// depends on the source.
TEST_F(ForIterBlockTest, PortsFollowTheSourceTheIndexOutputAndTheExternalIncrement)
{
    ForIterBlock& f = forBlock();
    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
    f.setGrBooleanParamValue(ForIterBlock::EXTERNAL_INCREMENT, true);
    f.setGrEnumParamValue(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, 4);
    evaluate(f);
    ASSERT_EQ(f.getGrNumInputPorts(), 2);
    ASSERT_EQ(f.getGrNumOutputPorts(), 1);
    f.InitOrCheckPreCompileData();
    // N feeds through directly, so its value must be there before the block computes its output;
    // Next_i does not. Next_i is also tied to the iteration variable's type, here 4, while N's
    // type is left open at -1.
    EXPECT_TRUE(f.getPreCompInputPortDirectFeedthrough(0)) << "N";
    EXPECT_FALSE(f.getPreCompInputPortNotReusable(0));
    EXPECT_EQ(f.getPreCompInputPortDataType(0), -1);
    EXPECT_FALSE(f.getPreCompInputPortDirectFeedthrough(1)) << "Next_i";
    EXPECT_TRUE(f.getPreCompInputPortNotReusable(1));
    EXPECT_EQ(f.getPreCompInputPortDataType(1), 4);
    EXPECT_EQ(f.getPreCompOutputPortDataType(0), 4);
    EXPECT_TRUE(f.getPreCompOutputPortNotReusable(0));
    EXPECT_EQ(f.getPrecompDisallowConstTs(), 1);

    // The labels: "N" at input 0, "Next_i" at input 1, the index at the output.
    f.getGrInputPort(0)->setLocationPoints(krpoint{10, 0}, krpoint{});
    f.getGrInputPort(1)->setLocationPoints(krpoint{20, 0}, krpoint{});
    f.getGrOutputPort(0)->setLocationPoints(krpoint{15, 60}, krpoint{});
    WinRec_tag window;
    const krrect rect{0, 0, 30, 60};
    f.Draw(&window, &rect);
    const std::vector<std::string> labels = ittest::callsFrom(window, "SetFont(9)");
    // The font is set once before the labels and restored once after them, while each label sets
    // its own alignment. Inputs are placed 10 to the right of the left edge and the output 10 to
    // the left of the right edge.
    const std::vector<std::string> expected = {
        "SetFont(9)",      "SetTextAlignment(0, 2)", "MoveTo(10, 10)",         "DrawString(N)",
        "SetTextAlignment(0, 2)", "MoveTo(10, 20)", "DrawString(Next_i)", "SetTextAlignment(2, 2)",
        "MoveTo(50, 15)",  "DrawString(1 : N)",      "SetFont(10)"};
    EXPECT_EQ(labels, expected);

    // Without the index output the increment input goes too; the dialog disables both settings.
    f.setGrBooleanParamValue(ForIterBlock::SHOW_ITERATION_PORT, false);
    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 0);
    evaluate(f);
    EXPECT_EQ(f.getGrNumInputPorts(), 0);
    EXPECT_EQ(f.getGrNumOutputPorts(), 0);
    // The callback is given the parameter that changed and updates the dialog state of those that
    // depend on it. It has to be called again after each change, as with the source below.
    f.DialogCallback(ForIterBlock::SHOW_ITERATION_PORT);
    EXPECT_FALSE(f.getGrParamEnabled(ForIterBlock::EXTERNAL_INCREMENT));
    EXPECT_FALSE(f.getGrParamEnabled(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE));
    f.DialogCallback(ForIterBlock::ITERATION_SOURCE);
    EXPECT_TRUE(f.getGrParamVisible(ForIterBlock::ITERATION_LIMIT));
    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
    f.DialogCallback(ForIterBlock::ITERATION_SOURCE);
    EXPECT_FALSE(f.getGrParamVisible(ForIterBlock::ITERATION_LIMIT));

    // One input: the count (direct feedthrough) or, with an internal source, the next index.
    f.setGrBooleanParamValue(ForIterBlock::SHOW_ITERATION_PORT, true);
    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 0);
    evaluate(f);
    // Next_i is now input 0 because there is no N before it. It keeps the attributes that it had
    // as input 1: no direct feedthrough, not reusable, and type 4.
    ASSERT_EQ(f.getGrNumInputPorts(), 1);
    f.InitOrCheckPreCompileData();
    EXPECT_FALSE(f.getPreCompInputPortDirectFeedthrough(0));
    EXPECT_TRUE(f.getPreCompInputPortNotReusable(0));
    EXPECT_EQ(f.getPreCompInputPortDataType(0), 4);
}

// A type is resolved through its alias before it is judged: "Flag" is aliased to type 8 and is
// refused with the boolean message, not with the one for types that are not built in.
TEST_F(ForIterBlockTest, CompiledInputsRefuseBooleanAndNonBuiltInTypes)
{
    ForIterBlock& f = forBlock();
    f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
    // This evaluation creates the N input, whose compiled type is then set by hand; it must come
    // before the compile.
    evaluate(f);
    b.compile();
    VNTypeSys::DataTypeTable* table = f.getGrDataTypeTable();
    ASSERT_NE(table, nullptr);
    const int fixpt = table->registerDataType("sfix16_En3", 0);
    const int alias = table->registerDataType("Flag", 0);
    table->setDataTypeIdAliasedTo(alias, 8);
    const std::string type = fl::i18n::to_string(f.getBlockTypeName().ustring());

    EXPECT_EQ(raised([&] { f.setCompInputPortDataTypeFcn(0, 8); }),
              (Message{"Vantric:DataType:InvBoolPortDType", {type, ittest::path(f)}}));
    EXPECT_EQ(raised([&] { f.setCompInputPortDataTypeFcn(0, alias); }).id, "Vantric:DataType:InvBoolPortDType");
    // The two refusals order their arguments differently: this one starts with the block's path
    // and the boolean one with the block's type name.
    EXPECT_EQ(raised([&] { f.setCompInputPortDataTypeFcn(0, fixpt); }),
              (Message{"Vantric:DataType:InvPortDType", {ittest::path(f), "sfix16_En3", type}}));
    // The refused attempts left no trace, so the port is still without a type.
    EXPECT_EQ(f.getCompInputPortDataType(0), -1);

    EXPECT_EQ(raised([&] { f.setCompInputPortDataTypeFcn(0, 3); }), Message{});
    EXPECT_EQ(f.getCompInputPortDataType(0), 3);
    // Going from no type (-1) to type 3 is a first assignment and is not marked as a change; going
    // from 3 to 6 afterwards is.
    EXPECT_FALSE(f.getCompInputPortRecord(0).getAttribChanged());
    f.setCompInputPortDataTypeFcn(0, 6);
    EXPECT_EQ(f.getCompInputPortDataType(0), 6);
    EXPECT_TRUE(f.getCompInputPortRecord(0).getAttribChanged()) << "a different earlier type is marked";
}

// The step runs on an evaluated and compiled block. It uses the record's settings to decide on the
// marker, the run-time parameter and the check of the index output.
TEST_F(ForIterBlockTest, PostPropagationSetsFlagsTheRunTimeLimitAndChecksTheIndexOutput)
{
    ForIterBlock& f = forBlock();
    f.setGrEnumParamValue(ForIterBlock::ITERATION_VARIABLE_DATA_TYPE, 2);
    setEvaluated(f, ForIterBlock::ITERATION_LIMIT, {4});
    evaluate(f);
    b.compile();
    f.DoPostPropagationTasks();
    EXPECT_EQ(f.getDlgPrmCache()->markerIndex, -1) << "states held: no marker";
    EXPECT_EQ(f.getCompNumDWork(), 0);
    EXPECT_TRUE(f.testCompFlag(std::uint64_t{1} << 33));
    EXPECT_TRUE(f.testCompFlag(0x200));
    EXPECT_EQ(f.getCompForceEmitLevel(), 2);
    EXPECT_EQ(contexts.engine.rec.count("checkIterationNumberOutput"), 1U);
    ASSERT_EQ(f.getCompNumRTPs(), 1);
    // The limit becomes a run-time parameter and takes the iteration variable's type, 2, so that
    // both sides of the loop test have one type.
    EXPECT_EQ(f.getCompRTP(0).prmIndex, ForIterBlock::ITERATION_LIMIT);
    EXPECT_EQ(f.getCompRTP(0).dataType, 2);

    // The engine's refusal of the index output is thrown.
    contexts.engine.rec.answerWith("checkIterationNumberOutput", [](const vntest::RecordedCall&) {
        return vnsvCreateDiagnosticFromMessageID(Vantric::blocks::NoRootIteratorBlocks());
    });
    EXPECT_EQ(raised([&] { f.DoPostPropagationTasks(); }).id, "Vantric:blocks:NoRootIteratorBlocks");

    // An external source without the index output: no check, no run-time parameter.
    ForIterBlock& g = forBlock(b.subsystem(u"G", 0, 0).graph);
    g.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
    g.setGrBooleanParamValue(ForIterBlock::SHOW_ITERATION_PORT, false);
    evaluate(g);
    b.compile();
    // Drops the calls recorded for f, so that the zero below speaks for g alone.
    contexts.engine.rec.clearCalls();
    g.DoPostPropagationTasks();
    EXPECT_EQ(contexts.engine.rec.count("checkIterationNumberOutput"), 0U);
    EXPECT_EQ(g.getCompNumRTPs(), 0);
}

// Resetting states is the first condition for a marker. The second is either an enclosing iterator
// subsystem or the diagram's own setting; without one of them the index stays -1.
TEST_F(ForIterBlockTest, AResetIteratorReservesAMarkerInsideAnotherIteratorOrWhenTheDiagramAsks)
{
    // Inner For subsystem inside an outer For subsystem.
    ForIterBlock& outer = forBlock();
    // The inner subsystem lies in the graph that holds the outer For block, so f is one iterator
    // level deeper than outer.
    auto inner = b.subsystem(u"Inner", 0, 0, ss.graph);
    ForIterBlock& f = forBlock(inner.graph);
    f.setGrEnumParamValue(ForIterBlock::RESET_STATES, 1);
    evaluate(f);
    b.compile();
    f.DoPostPropagationTasks();
    // The index points into the block's work vectors: 0 is the only entry, and it is the one named
    // IterationMarker below.
    EXPECT_EQ(f.getDlgPrmCache()->markerIndex, 0);
    ASSERT_EQ(f.getCompNumDWork(), 1);
    EXPECT_EQ(f.getCompDWorkName(0), "IterationMarker");

    // At the first level only when the diagram's setting asks for it.
    outer.setGrEnumParamValue(ForIterBlock::RESET_STATES, 1);
    evaluate(outer);
    outer.DoPostPropagationTasks();
    EXPECT_EQ(outer.getDlgPrmCache()->markerIndex, -1);
    vnBlockDiagramSimParams::of(*b.blockContext().getBlockDiagram(&outer))
        .set("IteratorBlocksNeedIterationMarker", boost::any(1));
    // The same step is simply run again, without a new evaluation: it reads the diagram's setting
    // each time and replaces the -1 in the record with 0.
    outer.DoPostPropagationTasks();
    EXPECT_EQ(outer.getDlgPrmCache()->markerIndex, 0);
}

// The trace goes upstream from the For block's input. It passes through kinds 27 and 116, and the
// answer is true when it ends at a block of kind 149.
TEST_F(ForIterBlockTest, IsIterationSourceNonZeroTracesThroughTheTwoPassThroughKinds)
{
    struct Case {
        std::vector<int> chain; // from the source down to the block
        bool nonZero;
    };
    // The first two rows reach 149, through two blocks or directly. Row three passes 27 but ends
    // at 21, row four has nothing connected, and in row five kind 58 stops the trace although 149
    // lies behind it.
    const std::vector<Case> cases = {
        {{149, 27, 116}, true}, {{149}, true}, {{21, 27}, false}, {{}, false}, {{149, 58}, false}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter moves on here, so the number printed by a failing check below is one higher
        // than the row's position: the first row reports 1.
        auto s = b.subsystem(named(u"N", std::to_string(n++)), 0, 0);
        ForIterBlock& f = forBlock(s.graph);
        f.setGrEnumParamValue(ForIterBlock::ITERATION_SOURCE, 1);
        evaluate(f);
        VNBlock* previous = nullptr;
        int k = 0;
        for (int type : c.chain) {
            // The first block of a chain is its source and gets no input; each later one has a
            // single input, fed by the block before it.
            VNBlock& blk = b.block(static_cast<InternalBlockTypeEnum>(type),
                                   named(u"B", std::to_string(k++)), previous == nullptr ? 0 : 1, 1,
                                   s.graph);
            if (previous != nullptr) {
                b.connect(*previous, 0, blk, 0);
            }
            previous = &blk;
        }
        // An empty chain leaves the For block's input unconnected, which is the fourth case.
        if (previous != nullptr) {
            b.connect(*previous, 0, f, 0);
        }
        // The compile follows the wiring, so the trace runs on a compiled diagram. Subsystems from
        // earlier rows are still in it and are compiled again.
        b.compile();
        EXPECT_EQ(f.IsIterationSourceNonZero(), c.nonZero) << n;
    }
}

// The refusals are raised while the block is being added, so no evaluation or compile is needed to
// see them.
TEST_F(ForIterBlockTest, PlacementRulesAreCheckedInOrder)
{
    EXPECT_EQ(raised([&] { b.add(FORITERATOR_BLOCK, u"Top", 0, 1); }).id, "Vantric:blocks:NoRootIteratorBlocks");

    auto enabled = b.subsystem(u"Enabled", 0, 0);
    // The enable port has to be there before the iterator is added, because the rule looks at the
    // subsystem at that moment. The message names the subsystem, not the iterator.
    b.addControlPort(enabled, CONTROLPORT_ENABLE);
    EXPECT_EQ(raised([&] { forBlock(enabled.graph); }),
              (Message{"Vantric:blocks:InvIteratorBlock", {ittest::path(*enabled.block)}}));

    // This first iterator is accepted. The While block after it is refused, so the limit of one
    // per subsystem covers both kinds together.
    forBlock();
    EXPECT_EQ(raised([&] { b.add(WHILEITERATOR_BLOCK, u"While", 2, 0, ss.graph); }),
              (Message{"Vantric:blocks:IteratorBlockExists", {ittest::path(*ss.block)}}));

    auto observer = b.subsystem(u"Observer", 0, 0);
    // The flag is added to the bits already set, so the graph's other flags survive.
    observer.graph->setFlagByte(static_cast<std::uint8_t>(observer.graph->getFlagByte() | vnGraph::GRAPH_FLAG_OBSERVER));
    EXPECT_EQ(raised([&] { forBlock(observer.graph); }).id,
              "Vantric:Observer:ObserverCannotHaveForForEachWhileIterator");
}

// One mark in the record serves both kinds of warning and both ports: after the first warning the
// second call is silent, although it reports something else. Evaluating again clears the mark.
TEST_F(ForIterBlockTest, OneTruncationWarningPerEvaluation)
{
    ForIterBlock& f = forBlock();
    evaluate(f);
    // Port 0 with true gives the overflow message, and port 1 with false gives the one for a
    // non-integer value. The port is shown counted from one, so 0 appears as "1".
    f.IssueTruncationWarning(0, true);
    f.IssueTruncationWarning(1, false);
    const std::vector<Message> first = {{"Vantric:blocks:CaseOverflowIntegerInput", {"1", ittest::path(f)}}};
    EXPECT_EQ(ittest::warnings(), first);
    evaluate(f);
    f.IssueTruncationWarning(1, false);
    f.IssueTruncationWarning(0, true);
    // The warnings add up over both evaluations. The first is still in the list, and the last call
    // adds nothing because the mark is set again.
    const std::vector<Message> both = {first.front(), {"Vantric:blocks:CaseNonIntegerInput", {"2", ittest::path(f)}}};
    EXPECT_EQ(ittest::warnings(), both);
}

TEST_F(ForIterBlockTest, CoverageDefinesOneDecisionAndRecordsTheLoopOutcome)
{
    ittest::CoverageScope scope;
    ForIterBlock& f = forBlock();
    evaluate(f);
    b.compile();
    // Enrolling comes before the post-propagation step, which is where the block's decision is
    // defined.
    ittest::CoverageScope::enroll(f);
    f.DoPostPropagationTasks();
    const std::vector<VnModelCoverage::Decision>* decisions = scope.coverage.findDecisions(f.getHandle());
    ASSERT_NE(decisions, nullptr);
    ASSERT_EQ(decisions->size(), 1U);
    EXPECT_EQ(decisions->front().numOutcomes, 2);
    EXPECT_EQ(decisions->front().textKey, "MSG_VN_FOR_CHECK");

    // The run: only with coverage on, the subsystem ready, enrolled and instrumented.
    std::unique_ptr<VNExecBlock> exec(f.CreateExecutionBlock());
    exec->execBlock = exec.get();
    vnModel model;
    exec->setModel(&model);
    // The subsystem is enrolled separately from the For block. It is still not instrumented after
    // this, which is why the second call below records nothing even with the setting on.
    ittest::CoverageScope::enroll(*ss.block, 3);
    ForIterBlock::CoverageOutput(ss.block, exec.get(), 2, 3, false);
    EXPECT_TRUE(scope.outcomes(f, 0).empty()) << "coverage setting off";
    model.setCoverageSetting(1);
    ForIterBlock::CoverageOutput(ss.block, exec.get(), 2, 3, false);
    EXPECT_TRUE(scope.outcomes(f, 0).empty()) << "subsystem not instrumented";
    scope.coverage.setBlockInstrumented(ss.block->getHandle(), true);
    ForIterBlock::CoverageOutput(ss.block, exec.get(), 2, 3, false);
    ForIterBlock::CoverageOutput(ss.block, exec.get(), 3, 3, true);
    ForIterBlock::CoverageOutput(ss.block, exec.get(), 3, 3, false);
    // The calls made while a condition was missing left nothing behind. The last two recorded
    // calls both pass 3 and 3 and differ only in the final argument, so that argument decides the
    // outcome: true there records false, and false records true.
    EXPECT_EQ(scope.outcomes(f, 0), (std::vector<bool>{true, false, true}));
    exec->Output(0); // does nothing
}

} // namespace
