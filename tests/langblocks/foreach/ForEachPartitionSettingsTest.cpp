// The For Each block's partition table in built diagrams: the port settings that go to the Inport
// and Outport blocks, the mask-parameter settings of the subsystem's record with their evaluated
// vectors, the record kept in step with the mask, the expression trees of the per-iteration slices
// and the indexed parameter data.

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"
#include "platform/blockdiagram/paramengine/vnExprTree.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/foreach/ForEachTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;
using IO = VNImplicitIOUtil;

// A tree as prefix text: a node's text, then its operands in parentheses.
std::string render(const vnExprTree* node)
{
    if (node == nullptr) {
        return "<null>";
    }
    std::string text = node->text;
    // A leaf is its bare text, so K gives "K". An index node's own text is "()", so its operands
    // follow that pair: in "()(K,:)" the first pair is the node and the second holds its operands.
    if (!node->operands.empty()) {
        text += "(";
        for (std::size_t i = 0; i < node->operands.size(); ++i) {
            if (i > 0) {
                text += ",";
            }
            text += render(node->operands[i]);
        }
        text += ")";
    }
    return text;
}

// Reads the choices from the port blocks themselves and not through the table, so a test sees what
// a setter really wrote. On comes out as 1 and off as 0.
std::vector<int> partitionOf(const std::vector<VNBlock*>& ports)
{
    std::vector<int> values;
    for (const VNBlock* port : ports) {
        values.push_back(static_cast<int>(IO::GetInputIterPrmVal(port)));
    }
    return values;
}

// Fixture with one subsystem of three inputs and two outputs that holds a For Each block. The
// members build on one another in declaration order: the subsystem needs the contexts, and the
// block is looked up in the subsystem's graph, so they can't be reordered.
class PartitionTableTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    List& list = *List::getInstance();
    // Runs a member function while the fixture is still under construction. It may use the base's
    // builder and the contexts declared above, but not ss or block, which have no value yet; that
    // is why it works on a local result.
    vntest::DiagramBuilder::Subsystem ss = forEachSubsystem(3, 2);
    // Reads back the slot that forEachSubsystem filled, so it has to stay below ss.
    VNBlock* block = ss.graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);

    vntest::DiagramBuilder::Subsystem forEachSubsystem(int in, int out)
    {
        auto made = b.subsystem(u"S", in, out);
        made.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, made.graph);
        // The iterator slot is filled by hand with the block just added, taken as the last one in
        // the graph. Nothing may be added to the graph between the two steps.
        made.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, made.graph->getBlocks().back());
        // The block's arrival told the engine once already; the tests count what the settings tell it.
        contexts.engine.rec.clearCalls();
        return made;
    }

    // Puts a new mask object on the subsystem in place of the former one. Whatever is registered
    // under the mask's address, such as the engine's workspace for it, has to be registered after
    // this call. The settings record is not brought into step here; that is left to
    // UpdateMaskPrmList or to a setter.
    void mask(std::vector<std::u16string> names)
    {
        ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::move(names)));
    }

    // The cast is unchecked, so the index must belong to an entry of the text form. Entries of the
    // array form are reached through setArray and getArray.
    const VNStringPrmDesc& text(int index) const
    {
        return *static_cast<const VNStringPrmDesc*>(list.getPrmDescs()[index]);
    }

    // Returns the setter's diagnostic in a wrapper; a null one means that the text was accepted.
    fetest::Diagnostic setText(int index, const char16_t* value)
    {
        return fetest::Diagnostic(text(index).setUStringValue(block, index, value, false));
    }
    std::u16string getText(int index) { return text(index).getUStringValue(block, index); }

    // The index serves twice: it picks the description from the list and tells that description
    // which parameter of the block is meant.
    fetest::Diagnostic setArray(int index, const fetest::Array& value)
    {
        return fetest::Diagnostic(list.getPrmDescs()[index]->setInDx_Impl(block, index, value.get()));
    }
    fetest::Array getArray(int index) { return fetest::Array(list.getPrmDescs()[index]->getInDx_Impl(block, index)); }

    std::vector<VNBlock*> inports() const { return {ss.inport(0), ss.inport(1), ss.inport(2)}; }

    // Fetches the record from the subsystem at each call. A test may also hold the reference
    // across an alignment, because the record is changed in place.
    MaskPrmPartitionSettings& record() { return *VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss.block); }

    std::string path() const { return fl::i18n::to_string(ss.block->getFullPath(false)); }
    // True if the block's handle appears exactly once in the diagnostic's first item. A null
    // diagnostic, or one without items, counts as not naming it.
    bool namesTheBlock(const vnsvDiagnosticImpl* d) const
    {
        return d != nullptr && !d->items.empty() &&
               std::count(d->items.front().handles.begin(), d->items.front().handles.end(), block->getHandle()) == 1;
    }
    std::string stored(int index) const
    {
        const char* value = block->getGrParamStoredText(index);
        return value == nullptr ? "<none>" : value;
    }
};

// ---- port partition settings ----------------------------------------------------------------------

TEST_F(PartitionTableTest, AChoiceTextOfTheWrongCountNamesPromptCountsAndPathAndChangesNoInport)
{
    // The state before is read and not assumed, so the check holds whatever the ports start with.
    const std::vector<int> before = partitionOf(inports());
    // Two fields stand against three input ports, which gives the 2 and the 3 in the message. The
    // path in it is the subsystem's, not the For Each block's.
    const fetest::Diagnostic d = setText(List::ITERATE_INPUT, u"on,off");
    EXPECT_EQ(fetest::describe(d.get()), "Vantric:blocks:InportIterParamMismatch(" + list.getPrompt_InpIterArray() +
                                             ", 2, 3, " + path() + ")");
    EXPECT_TRUE(namesTheBlock(d.get()));
    EXPECT_EQ(partitionOf(inports()), before);
}

TEST_F(PartitionTableTest, ChoicesWrittenAsACellArrayReachTheInportsAndReadBackAsTableTexts)
{
    EXPECT_EQ(setArray(List::INPUT_PARTITION, fetest::cell({"on", "off", "on"})), nullptr);
    EXPECT_EQ(partitionOf(inports()), (std::vector<int>{1, 0, 1}));
    const fetest::Array read = getArray(List::INPUT_PARTITION);
    // The choices come back as a column, one row for each input port.
    EXPECT_EQ(dxGetM(read.get()), 3U);
    EXPECT_EQ(dxGetN(read.get()), 1U);
    EXPECT_EQ(fetest::texts(read.get()), (std::vector<std::string>{"on", "off", "on"}));
    EXPECT_TRUE(dxIsTemporaryArray(read.get()));

    // The text form hands each field on in the same way.
    EXPECT_EQ(setText(List::ITERATE_INPUT, u"off,on,off"), nullptr);
    // Each choice is the opposite of the one written before, so a port that was passed over would
    // show.
    EXPECT_EQ(partitionOf(inports()), (std::vector<int>{0, 1, 0}));
}

TEST_F(PartitionTableTest, AnEmptyElementGivesOnAndANumberIsRefusedByItsPosition)
{
    // The empty middle element turns its port on although both neighbours are set off, so the 1
    // can't come from them. For mask parameters an empty choice has the other meaning, off.
    EXPECT_EQ(setArray(List::INPUT_PARTITION, fetest::cell({"off", "<empty>", "off"})), nullptr);
    EXPECT_EQ(partitionOf(inports()), (std::vector<int>{0, 1, 0}));

    // Both outports are read, so the final comparison also covers the first one, whose element was
    // valid.
    const std::vector<int> before{IO::GetOutputConcatPrmVal(ss.outport(0)), IO::GetOutputConcatPrmVal(ss.outport(1))};
    // The second element is a number and not text. The position in the message counts from one,
    // hence the 2 at its end.
    const fetest::Diagnostic d = setArray(List::OUTPUT_CONCATENATION, fetest::cell({"on", "#3"}));
    EXPECT_EQ(fetest::describe(d.get()), "Vantric:blocks:InvalidStringCellArray(" + list.getPrompt_OutConcatArray() +
                                             ", " + fl::i18n::to_string(block->getFullPath(false)) + ", 2)");
    EXPECT_EQ((std::vector<int>{IO::GetOutputConcatPrmVal(ss.outport(0)), IO::GetOutputConcatPrmVal(ss.outport(1))}),
              before);
}

TEST_F(PartitionTableTest, AChoiceWordOutsideTheTableIsRefusedInTheTextFormAsInTheArrayForm)
{
    const std::vector<int> before = partitionOf(inports());
    // Unlike the count mismatch, this message carries the path of the For Each block itself. The 2
    // is the one-based position of "maybe", and both forms must give the same text.
    const std::string expected = "Vantric:blocks:InvalidEnumStringCellArray(" + list.getPrompt_InpIterArray() + ", " +
                                 fl::i18n::to_string(block->getFullPath(false)) + ", 2)";
    EXPECT_EQ(fetest::describe(setText(List::ITERATE_INPUT, u"on,maybe,off").get()), expected);
    EXPECT_EQ(fetest::describe(setArray(List::INPUT_PARTITION, fetest::cell({"on", "maybe", "off"})).get()), expected);
    EXPECT_EQ(partitionOf(inports()), before);
}

TEST_F(PartitionTableTest, EachMismatchIsMadeThroughTheBlockOrPlainAsItsOperationIs)
{
    // One row for each setter: the entry, which form it takes, a value that is one short, the last
    // part of the message identifier, and whether the diagnostic carries the For Each block's
    // handle.
    struct Case {
        int index;
        bool array;
        std::vector<const char*> value; // one field or element fewer than the ports
        const char* message;
        bool throughBlock;
    };
    // The last column belongs to the single operation and not to the kind of setting. The input
    // dimension, for example, names the block in its array form but not in its text form, so a row
    // can't be derived from its counterpart. Input rows give two values for three ports, output
    // rows one for two.
    const std::vector<Case> cases{
        {List::ITERATE_INPUT, false, {"on", "on"}, "InportIterParamMismatch", true},
        {List::INPUT_ITERATION_DIMENSION, false, {"1", "1"}, "InportIterParamMismatch", false},
        {List::INPUT_ITERATION_STEP_SIZE, false, {"1", "1"}, "InportIterParamMismatch", false},
        {List::CONCATENATE_OUTPUT, false, {"on"}, "OutportConcatParamMismatch", false},
        {List::OUTPUT_CONCAT_DIMENSION, false, {"1"}, "OutportConcatParamMismatch", false},
        {List::INPUT_PARTITION, true, {"on", "on"}, "InportIterParamMismatch", true},
        {List::INPUT_PARTITION_DIMENSION, true, {"1", "1"}, "InportIterParamMismatch", true},
        {List::INPUT_PARTITION_WIDTH, true, {"1", "1"}, "InportIterParamMismatch", false},
        {List::OUTPUT_CONCATENATION, true, {"on"}, "OutportConcatParamMismatch", false},
        {List::OUTPUT_CONCATENATION_DIMENSION, true, {"1"}, "OutportConcatParamMismatch", false},
    };
    for (const Case& c : cases) {
        // Builds the text form from the same fields, so {"on", "on"} becomes "on,on". The array
        // rows build it too but do not use it.
        std::u16string joined;
        for (const char* field : c.value) {
            // An empty result stands for "first field", which works because the fields in the
            // table have text; an empty first field would lose its comma.
            if (!joined.empty()) {
                joined += u",";
            }
            joined += fl::i18n::to_ustring(field);
        }
        const fetest::Diagnostic d = c.array ? setArray(c.index, fetest::cell(c.value)) : setText(c.index, joined.c_str());
        // The checks below dereference the diagnostic, so a missing one has to end the test here.
        // The index in the output tells which row was at fault.
        ASSERT_NE(d, nullptr) << c.index;
        EXPECT_EQ(d->items.front().identifier(), std::string("Vantric:blocks:") + c.message) << c.index;
        EXPECT_EQ(namesTheBlock(d.get()), c.throughBlock) << c.index;
    }
}

TEST_F(PartitionTableTest, TextSettingsGoToThePortBlocksAndReadBackFromThem)
{
    // The values differ from port to port, so a value that lands on the wrong port is seen: the
    // second inport must hold 3, and the third the width 7.
    EXPECT_EQ(setText(List::INPUT_ITERATION_DIMENSION, u"2,3,4"), nullptr);
    EXPECT_EQ(setArray(List::INPUT_PARTITION_WIDTH, fetest::cell({"5", "6", "7"})), nullptr);
    EXPECT_EQ(setText(List::OUTPUT_CONCAT_DIMENSION, u"2,1"), nullptr);
    EXPECT_STREQ(IO::GetInputIterDimPrmVal(ss.inport(1)), "3");
    EXPECT_STREQ(IO::GetInputIterSizePrmVal(ss.inport(2)), "7");
    EXPECT_STREQ(IO::GetOutputConcatDimPrmVal(ss.outport(0)), "2");
    // The dimensions were written as text and are now read as an array. Both entries stand for the
    // same setting of the port block, so what one writes the other returns.
    EXPECT_EQ(fetest::texts(getArray(List::INPUT_PARTITION_DIMENSION).get()), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(fetest::texts(getArray(List::INPUT_PARTITION_WIDTH).get()), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_EQ(fetest::texts(getArray(List::OUTPUT_CONCATENATION_DIMENSION).get()),
              (std::vector<std::string>{"2", "1"}));
}

TEST_F(PartitionTableTest, ThePortBlockArraysListHandlesAndNames)
{
    const fetest::Array handles = getArray(List::INPORT_BLOCK_PTRS_ARRAY);
    // Stops the test before the loop below would read past the end of a shorter array.
    ASSERT_EQ(dxGetNumberOfElements(handles.get()), 3U);
    EXPECT_EQ(dxGetM(handles.get()), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        // Handles are kept as doubles, so they can stand in a plain numeric array and be compared
        // directly.
        EXPECT_EQ(dxGetPr(handles.get())[i], ss.inport(static_cast<int>(i))->getHandle()) << i;
    }
    EXPECT_EQ(fetest::texts(getArray(List::INPORT_BLOCK_NAMES_ARRAY).get()),
              (std::vector<std::string>{"In1", "In2", "In3"}));
    EXPECT_EQ(fetest::texts(getArray(List::OUTPORT_BLOCK_NAMES_ARRAY).get()),
              (std::vector<std::string>{"Out1", "Out2"}));
    // The array is a temporary that lives until the end of the full expression, so the element may
    // be read here; a pointer to its data must not be kept for later statements.
    EXPECT_EQ(dxGetPr(getArray(List::OUTPORT_BLOCK_PTRS_ARRAY).get())[1], ss.outport(1)->getHandle());
}

TEST_F(PartitionTableTest, AnInputPortWithoutInportReadsAsNoBlockAndIsSkippedBySetters)
{
    // The pointer is kept because the port map is about to lose this block, which is still read
    // and put back further down.
    VNBlock* detached = ss.inport(1);
    // Sets the three ports on explicitly, so that an "off" written later tells a skipped port from
    // one that was reached.
    ASSERT_EQ(setText(List::ITERATE_INPUT, u"on,on,on"), nullptr);
    // Takes the block out of the port map only. The block lives on, and the subsystem still counts
    // three input ports, which is the state under test.
    ss.graph->getPortMap().removeBlock(detached);
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 3);
    const fetest::Array handles = getArray(List::INPORT_BLOCK_PTRS_ARRAY);
    // A port without a block keeps its row, so the other ports stay at their positions. It reads
    // as handle -1, a name of one space, dimension "1" and the choice "on".
    EXPECT_EQ(dxGetPr(handles.get())[1], -1.0);
    EXPECT_EQ(fetest::texts(getArray(List::INPORT_BLOCK_NAMES_ARRAY).get()), (std::vector<std::string>{"In1", " ", "In3"}));
    EXPECT_EQ(fetest::texts(getArray(List::INPUT_PARTITION_DIMENSION).get())[1], "1");
    EXPECT_EQ(fetest::texts(getArray(List::INPUT_PARTITION).get())[1], "on");

    // Three fields are still needed, because the count is checked against the ports and not
    // against the blocks found. The middle field is accepted and has no effect.
    EXPECT_EQ(setText(List::ITERATE_INPUT, u"off,off,off"), nullptr);
    EXPECT_EQ(IO::GetInputIterPrmVal(ss.inport(0)), IMPLICIT_INP_ITER_OFF);
    EXPECT_EQ(IO::GetInputIterPrmVal(detached), IMPLICIT_INP_ITER_ON);
    EXPECT_EQ(IO::GetInputIterPrmVal(ss.inport(2)), IMPLICIT_INP_ITER_OFF);
    // Puts the block back, so that the graph is whole again when the fixture is taken down.
    ss.graph->getPortMap().setInport(1, detached);
}

// ---- mask-parameter partition settings ---------------------------------------------------------------

TEST_F(PartitionTableTest, OnlyThePartitionedParameterGivesItsDimensionToTheEvaluatedVector)
{
    mask({u"a", u"b", u"c"});
    // No alignment is asked for first; the setter itself copes with a record that has not yet been
    // matched to the new mask.
    EXPECT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION, fetest::cell({"off", "on", "off"})), nullptr);
    EXPECT_EQ(stored(List::ITERATE_SUBSYS_MASK_PARAMETER), "off,on,off");
    EXPECT_EQ(setText(List::SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, u"2,3,4"), nullptr);
    // Dimensions of parameters that are not partitioned are evaluated as 1, whatever their text
    // says: the choices off, on, off turn "2,3,4" into [1,3,1].
    EXPECT_EQ(stored(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION), "[1,3,1]");
    // The record keeps the three texts as written, including those that the evaluated vector
    // leaves out.
    EXPECT_EQ(fetest::entries(record().fDimensionTexts), (std::vector<std::string>{"2", "3", "4"}));
    // One call for each of the two accepted settings; the calls made while the fixture was built
    // were cleared.
    EXPECT_EQ(contexts.engine.rec.count("forEachSubsystemAdded"), 2U);

    // The table counts dimensions from one and this getter from zero, so the 3 of the second
    // parameter comes back as 2 and the 1 of the others as 0. Index 3 lies past the last parameter
    // and also gives 0.
    for (const auto& [i, dimension] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 0}, {3, 0}}) {
        EXPECT_EQ(List::getMaskPrmIterDim(block, i), dimension) << i;
    }
    EXPECT_EQ(List::evalDlgParams(block), nullptr);
    // No width was set in this test, so the three entries are the default of 1.
    EXPECT_EQ(stored(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE), "[1,1,1]");
    EXPECT_EQ(List::getMaskPrmIterSize(block, 1), 1);
    // Past the last parameter the getters fall back to a width of 1 and to not partitioned, rather
    // than fail.
    EXPECT_EQ(List::getMaskPrmIterSize(block, 3), 1);
    EXPECT_TRUE(List::getMaskPrmIter(block, 1));
    EXPECT_FALSE(List::getMaskPrmIter(block, 0));
    EXPECT_FALSE(List::getMaskPrmIter(block, 3));

    // The text and array forms read the record back.
    EXPECT_EQ(getText(List::ITERATE_SUBSYS_MASK_PARAMETER), u"off,on,off");
    EXPECT_EQ(fetest::texts(getArray(List::SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION).get()),
              (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(PartitionTableTest, WithoutAMaskTheInformationArraysHaveNoRowsAndNothingIsEvaluated)
{
    for (const int index : {List::SUBSYS_MASK_PARAMETER_PTRS_ARRAY, List::SUBSYS_MASK_PARAMETER_NAMES_ARRAY,
                            List::SUBSYS_MASK_PARAMETER_IS_PARTITIONABLE_ARRAY}) {
        EXPECT_EQ(dxGetM(getArray(index).get()), 0U) << index;
    }
    EXPECT_EQ(List::evalDlgParams(block), nullptr);
    // Without parameters the stored text is still a vector of one element and not an empty one,
    // while the block holds no evaluated value for it.
    EXPECT_EQ(stored(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION), "[1]");
    EXPECT_EQ(stored(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE), "[1]");
    EXPECT_EQ(block->getGrEvaluatedPrmValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION), nullptr);
}

TEST_F(PartitionTableTest, TheInformationArraysDescribeEachMaskParameter)
{
    mask({u"a", u"b"});
    // The engine is scripted to answer by the call's argument 1, the parameter's index. Only index
    // 1, parameter b, is partitionable, so a swapped or constant result can't pass.
    contexts.engine.rec.answerWith("isMaskPrmPartitionable",
                                   [](const vntest::RecordedCall& call) { return call.arg<int>(1) == 1; });
    const fetest::Array indices = getArray(List::SUBSYS_MASK_PARAMETER_PTRS_ARRAY);
    ASSERT_EQ(dxGetM(indices.get()), 2U);
    // These entries are zero-based indices, so the second row holds 1.
    EXPECT_EQ(dxGetPr(indices.get())[1], 1.0);
    EXPECT_EQ(fetest::texts(getArray(List::SUBSYS_MASK_PARAMETER_NAMES_ARRAY).get()),
              (std::vector<std::string>{"a", "b"}));
    const fetest::Array partitionable = getArray(List::SUBSYS_MASK_PARAMETER_IS_PARTITIONABLE_ARRAY);
    ASSERT_EQ(dxGetNumberOfElements(partitionable.get()), 2U);
    // The answers are logical scalars inside a cell array, so each one has to be taken out of its
    // cell before it is tested.
    EXPECT_FALSE(dxIsLogicalScalarTrue(dxGetCell(partitionable.get(), 0)));
    EXPECT_TRUE(dxIsLogicalScalarTrue(dxGetCell(partitionable.get(), 1)));
    EXPECT_EQ(dxGetArrayScope(dxGetCell(partitionable.get(), 1)), 0);
}

TEST_F(PartitionTableTest, APartitionedDimensionOfTwoNumbersIsRefusedWithItsCount)
{
    mask({u"a", u"b", u"c"});
    ASSERT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION, fetest::cell({"off", "on", "off"})), nullptr);
    // The fields are split at commas, and the vector uses a space, so this still counts as three
    // fields and passes the count check. The middle one then evaluates to two numbers; the 2 at
    // the end of the message is that number of elements, not the position of b.
    const fetest::Diagnostic d = setText(List::SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, u"2,[1 2],4");
    EXPECT_EQ(fetest::describe(d.get()), "Vantric:blocks:ForEachSSMaskParamNonScalarPartSetting(" +
                                             list.getPrompt_MaskPrmIterDimArray() + ", b, " + path() + ", 2)");
    EXPECT_FALSE(namesTheBlock(d.get()));
}

TEST_F(PartitionTableTest, AFailingTextIsReportedUnderTheVisibleParameterWhoseNameComesBackAfter)
{
    mask({u"a", u"b", u"c"});
    ASSERT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION, fetest::cell({"off", "on", "off"})), nullptr);
    // Here x has no value, so the second field can't be evaluated. The outer diagnostic names the
    // mask parameter b, and its single cause names the failing expression.
    const fetest::Diagnostic d = setText(List::SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, u"2,x,4");
    EXPECT_EQ(fetest::describe(d.get()), "Vantric:blocks:ForEachSSMaskParamInvalidPartSetting(" +
                                             list.getPrompt_MaskPrmIterDimArray() + ", b, " + path() + ")");
    // Makes sure that there is a cause before the first one is read.
    ASSERT_EQ(d->items.back().causes.size(), 1U);
    EXPECT_EQ(fetest::describe(&d->items.back().causes.front()),
              "Vantric:Parameters:ParamExprNotEvaluable(" + fl::i18n::to_string(block->getFullPath(false)) +
                  ", SubsysMaskParameterPartitionDimension, x)");
    // The cause above used the visible parameter's name although the evaluated entry is what
    // failed. The description belongs to the shared list, so its own name must be back once the
    // failure has been reported.
    EXPECT_EQ(list.getPrmDescs()[List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION]->getName(),
              "EvalSubsysMaskParameterIterationDimension");
    // The record keeps the new texts: the next evaluation checks them again.
    EXPECT_EQ(fetest::entries(record().fDimensionTexts), (std::vector<std::string>{"2", "x", "4"}));
    // Evaluating again without a new setting fails once more, because x is still in the record.
    EXPECT_NE(fetest::Diagnostic(List::evalDlgParams(block)), nullptr);
}

TEST_F(PartitionTableTest, MaskTextSettersRefuseAWrongCountOrAnUnknownWordAndChangeNothing)
{
    mask({u"a", u"b", u"c"});
    // Two words for three parameters. Mask parameters use the same mismatch message as the
    // inports, only with their own prompt.
    const fetest::Diagnostic count = setText(List::ITERATE_SUBSYS_MASK_PARAMETER, u"on,on");
    EXPECT_EQ(fetest::describe(count.get()), "Vantric:blocks:InportIterParamMismatch(" +
                                                 list.getPrompt_MaskPrmIterArray() + ", 2, 3, " + path() + ")");
    EXPECT_TRUE(namesTheBlock(count.get()));
    const fetest::Diagnostic word = setText(List::ITERATE_SUBSYS_MASK_PARAMETER, u"on,maybe,on");
    EXPECT_EQ(fetest::describe(word.get()), "Vantric:blocks:InvalidEnumStringCellArray(" +
                                                list.getPrompt_MaskPrmIterArray() + ", " +
                                                fl::i18n::to_string(block->getFullPath(false)) + ", 2)");
    // The array form is held to the same count: one width for three parameters gives the 1 and the
    // 3.
    const fetest::Diagnostic widths = setArray(List::SUBSYS_MASK_PARAMETER_PARTITION_WIDTH, fetest::cell({"2"}));
    EXPECT_EQ(fetest::describe(widths.get()), "Vantric:blocks:InportIterParamMismatch(" +
                                                  list.getPrompt_MaskPrmIterSizeArray() + ", 1, 3, " + path() + ")");
    // The record has three default entries although this test asks for no alignment and had each
    // of its settings refused. "Unchanged" therefore means the defaults for the mask, not empty
    // lists.
    EXPECT_EQ(record().fPartitionChoices, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(fetest::entries(record().fWidthTexts), (std::vector<std::string>{"1", "1", "1"}));
    // A refused setting must not tell the engine about the subsystem; only accepted ones do.
    EXPECT_EQ(contexts.engine.rec.count("forEachSubsystemAdded"), 0U);
}

TEST_F(PartitionTableTest, AnEmptyChoiceElementOfAMaskParameterIsOff)
{
    mask({u"a", u"b", u"c"});
    // For a mask parameter an empty element means off, whereas for an inport it means on. The two
    // defaults must not be merged.
    EXPECT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION, fetest::cell({"on", "<empty>", "on"})), nullptr);
    EXPECT_EQ(record().fPartitionChoices, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(fetest::texts(getArray(List::SUBSYS_MASK_PARAMETER_PARTITION).get()),
              (std::vector<std::string>{"on", "off", "on"}));
}

// ---- the record kept in step with the mask ------------------------------------------------------------

TEST_F(PartitionTableTest, SettingsFollowTheirParameterByNameAndNewOnesStartFromTheDefaults)
{
    mask({u"a", u"b", u"c"});
    Util::UpdateMaskPrmList(block);
    // The three settings differ between the parameters as far as they can, so the check after the
    // mask change shows which old entry each new one came from.
    ASSERT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION, fetest::cell({"on", "off", "on"})), nullptr);
    ASSERT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION, fetest::cell({"2", "5", "3"})), nullptr);
    ASSERT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION_WIDTH, fetest::cell({"4", "6", "7"})), nullptr);

    // Parameter b goes, c and a change places, and d is new.
    mask({u"c", u"a", u"d"});
    Util::UpdateMaskPrmList(block);
    // c brings along on, "3" and "7" from the third place, a brings on, "2" and "4" from the
    // first, and d starts with off, "1" and "1". The lists have to move together, or a parameter
    // would get another one's dimension or width.
    EXPECT_EQ(record().fPartitionChoices, (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(fetest::entries(record().fDimensionTexts), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(fetest::entries(record().fWidthTexts), (std::vector<std::string>{"7", "4", "1"}));
    EXPECT_EQ(record().fNames, (std::vector<std::string>{"c", "a", "d"}));
}

TEST_F(PartitionTableTest, ListsThatAlreadyNameTheMaskStayExactlyAsTheyAre)
{
    mask({u"a", u"b"});
    MaskPrmPartitionSettings& rec = record();
    // The names match the mask while the other lists deliberately do not: three choices and
    // dimensions for two parameters, and no widths. Any realignment would alter at least one of
    // them.
    rec.fNames = {"a", "b"};
    rec.fPartitionChoices = {1, 0, 1};
    MaskPrmPartitionSettings::appendText(rec.fDimensionTexts, "2");
    MaskPrmPartitionSettings::appendText(rec.fDimensionTexts, "3");
    MaskPrmPartitionSettings::appendText(rec.fDimensionTexts, "4");
    // The address is kept to show that the text itself stays in place; a new copy with equal
    // content would not pass.
    const char* first = rec.fDimensionTexts[0];
    Util::UpdateMaskPrmList(block);
    EXPECT_EQ(rec.fPartitionChoices, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(rec.fDimensionTexts.size(), 3U);
    EXPECT_EQ(rec.fDimensionTexts[0], first);
    EXPECT_TRUE(rec.fWidthTexts.empty());
}

TEST_F(PartitionTableTest, TheFirstAlignmentGivesDefaultsAndNamesAndAMaskWithoutParametersEmptiesAll)
{
    mask({u"a", u"b", u"c"});
    Util::UpdateMaskPrmList(block);
    EXPECT_EQ(record().fPartitionChoices, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(fetest::entries(record().fDimensionTexts), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(fetest::entries(record().fWidthTexts), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(record().fNames, (std::vector<std::string>{"a", "b", "c"}));

    // A mask that exists but has no parameters has to empty the four lists, the names included, so
    // that no old entry can be matched by name later.
    mask({});
    Util::UpdateMaskPrmList(block);
    EXPECT_TRUE(record().fPartitionChoices.empty());
    EXPECT_TRUE(record().fDimensionTexts.empty());
    EXPECT_TRUE(record().fWidthTexts.empty());
    EXPECT_TRUE(record().fNames.empty());
}

TEST_F(PartitionTableTest, WithTheFeatureOffTheRecordIsNotTouched)
{
    mask({u"a"});
    // Held in a named variable because the value lasts as long as the object; an unnamed temporary
    // would end with this statement, before the alignment runs.
    const vnfeature::ScopedValue off(*VNFEAT_ForEachSubsystemParameterization, 0);
    Util::UpdateMaskPrmList(block);
    EXPECT_TRUE(record().fNames.empty());
    EXPECT_TRUE(record().fPartitionChoices.empty());
}

// ---- slice trees ------------------------------------------------------------------------------------------

class SliceTreeTest : public PartitionTableTest {
protected:
    // The engine is given only the address of this workspace, so it has to outlive the lookups of
    // K.
    VnWorkspace workspace;

    void SetUp() override
    {
        // The mask comes first because the workspace is registered under the mask's address and
        // the partition setting needs the parameter K.
        mask({u"K"});
        contexts.engine.maskWorkspaces[ss.block->getGrMask()] = &workspace;
        workspace.setVariable("K", {2, 3}, false);
        ASSERT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION, fetest::cell({"on"})), nullptr);
    }

    // Compiles, then gives the For Each subsystem the system index and parameter K its dimensions.
    void compileAs(int system, int numDims, const char16_t* dimension, const char16_t* width)
    {
        // The dimension and width are set before compiling, so the compiled diagram works with the
        // values under test.
        ASSERT_EQ(setText(List::SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, dimension), nullptr);
        ASSERT_EQ(setText(List::SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, width), nullptr);
        b.compile();
        auto* subsystem = dynamic_cast<SubsystemBlock*>(ss.block);
        // The subsystem's compile information is asked for only after compiling. A failing ASSERT
        // leaves this helper alone; the calling test goes on.
        ASSERT_NE(subsystem->GetSubsystemCompInfo(), nullptr);
        // The index becomes part of the iteration variable's name, so a fixed 4 lets the tests
        // spell out xqzjvzI4.
        subsystem->GetSubsystemCompInfo()->setSystemIndex(system);
        // The engine's answer decides how many index positions the slice has, one expression for
        // the partitioned dimension and a colon for each of the others.
        contexts.engine.rec.answer<int>("getMaskPrmNumDims", numDims);
    }
};

TEST_F(SliceTreeTest, ATwoDimensionalParameterIsSlicedAlongItsSecondDimension)
{
    compileAs(4, 2, u"2", u"1");
    const vnExprTree* tree = Util::GetASTForPartitionedMaskPrm(block, 0);
    // K(:,(xqzjvzI4+1))
    EXPECT_EQ(render(tree), "expr(()(K,:,+(xqzjvzI4,1)))");
    // The expression's first child is the index node, and that node's first child is the indexed
    // variable.
    const vnExprTree* term = gast_NonTermChildren(gast_NonTermChildren(tree, 0), 0);
    EXPECT_EQ(term->termKind, vnExprTree::REAL_VARIABLE);
    const VnVariable* k = nullptr;
    fetest::Diagnostic(workspace.findVariable(nullptr, "K", &k));
    // Compares addresses: the tree refers to the workspace's own variable, not to one that merely
    // has the same name.
    EXPECT_EQ(term->variable, k);
}

TEST_F(SliceTreeTest, AWidthAlongTheFirstOfThreeDimensionsGivesARangeAndTheTreeIsParsedOnce)
{
    // Whether the term is real or complex follows the engine's answer about the parameter's value.
    contexts.engine.rec.answer<bool>("isMaskPrmValueComplex", true);
    // Three dimensions are announced although the workspace's K is 2-by-3. The two trailing colons
    // show that the slice follows the announced number.
    compileAs(4, 3, u"1", u"3");
    // Taken after compiling, so the difference below counts only the parses caused by the
    // requests.
    const long parses = GenerateASTCount();
    const vnExprTree* tree = Util::GetASTForPartitionedMaskPrm(block, 0);
    // K((xqzjvzI4*3+1):((xqzjvzI4+1)*3),:,:)
    EXPECT_EQ(render(tree), "expr(()(K,:(+(*(xqzjvzI4,3),1),*(+(xqzjvzI4,1),3)),:,:))");
    EXPECT_EQ(gast_NonTermChildren(gast_NonTermChildren(tree, 0), 0)->termKind, vnExprTree::COMPLEX_VARIABLE);
    // The second request returns the very same tree, so callers share it and must not free or
    // alter it.
    EXPECT_EQ(Util::GetASTForPartitionedMaskPrm(block, 0), tree);
    EXPECT_EQ(GenerateASTCount(), parses + 1);
}

TEST_F(SliceTreeTest, AMissingWorkspaceVariableThrowsCachesNothingAndTheNextRequestTriesAgain)
{
    // K is removed after the partition choice was accepted. Compiling still passes, and the gap
    // shows only when the tree is asked for.
    workspace.removeVariable("K");
    compileAs(4, 2, u"1", u"1");
    const long parses = GenerateASTCount();
    // Caught by hand and not with EXPECT_THROW, because the diagnostic inside the exception is
    // checked as well.
    try {
        Util::GetASTForPartitionedMaskPrm(block, 0);
        ADD_FAILURE() << "nothing thrown";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(fetest::describe(&e.diagnostic()), "Vantric:Parameters:UndefinedWorkspaceVariable(K)");
    }
    workspace.setVariable("K", {2, 2}, false);
    const vnExprTree* tree = Util::GetASTForPartitionedMaskPrm(block, 0);
    EXPECT_EQ(render(tree), "expr(()(K,+(xqzjvzI4,1),:))");
    // Both requests parsed: the first got as far as the parser before the lookup of K failed, and
    // it left no tree behind that the second could have reused.
    EXPECT_EQ(GenerateASTCount(), parses + 2);
}

TEST(SliceGrammar, TextsOutsideTheGrammarGiveTheFirstPositionThatDoesNotFit)
{
    struct Case {
        const char* text;
        const char* result; // the tree, or the diagnostic
    };
    // Multiplication binds tighter than addition, and grouping parentheses leave no node of their
    // own. Positions count from one: in "K(1,,2)" the second comma is character 5, and in "K(1"
    // the missing parenthesis is reported at 4, one past the end.
    for (const Case& c : {Case{"K(1:2)", "expr(()(K,:(1,2)))"}, Case{"a*b+c*d", "expr(+(*(a,b),*(c,d)))"},
                          Case{"(a+1)*2", "expr(*(+(a,1),2))"},
                          Case{"K(1,,2)", "Vantric:Parameters:ExprSyntaxError(K(1,,2), 5)"},
                          Case{"K(1", "Vantric:Parameters:ExprSyntaxError(K(1, 4)"},
                          Case{"a-b", "Vantric:Parameters:ExprSyntaxError(a-b, 2)"}}) {
        // Starts as null, so that the clean-up below has a defined value when a text gives no
        // tree.
        vnExprTree* tree = nullptr;
        const fetest::Diagnostic d(GenerateAST(c.text, &tree));
        EXPECT_EQ(d == nullptr ? render(tree) : fetest::describe(d.get()), c.result) << c.text;
        DeleteAST(tree);
        // The root node itself is freed here, after DeleteAST has dealt with the tree; the order
        // can't be turned round.
        delete tree;
    }
}

// ---- indexed parameter data ----------------------------------------------------------------------------

// A parameter's value object whose every value carries a token, so that the test sees how many of its
// values are alive; it can be told to throw, and records whether the capture flag was up.
class CountedValue : public vnParamValueObject {
public:
    explicit CountedValue(const VNRootBD* diagram) : mDiagram(diagram) {}
    std::shared_ptr<int> token = std::make_shared<int>(0);
    bool fail = false;
    // Mutable because the fetch that records it is a const method.
    mutable bool flagSeen = false;

    dxArray_tag* getDxArray() const override
    {
        // Recorded before the possible throw, so a failing fetch also shows whether the flag was
        // up. Without a diagram it stays false.
        flagSeen = mDiagram != nullptr && mDiagram->getCapturingIndexedPrmValue();
        if (fail) {
            throw std::runtime_error("value fetch failed");
        }
        dxArray_tag* value = dxCreateInstanceArray(1, 1, "Counted");
        // The value takes a share of the token and gives it up when it is destroyed, which is what
        // alive() counts.
        dxSetInstance(value, 0, token);
        return value;
    }
    // The object's own share is taken off: with three captured values the use count is 4 and the
    // result 3.
    long alive() const { return token.use_count() - 1; }

private:
    const VNRootBD* mDiagram;
};

class IndexedDataTest : public PartitionTableTest {
protected:
    VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
    // Needs the diagram, which is declared above it and so is initialised first.
    std::shared_ptr<CountedValue> counted = std::make_shared<CountedValue>(diagram);
    // Both parameters get the same value object, so a cache that looked entries up by value object
    // instead of by parameter would mix them up.
    vnParam_tag first;
    vnParam_tag second;

    void SetUp() override
    {
        ASSERT_NE(diagram, nullptr);
        vnParamSetValueObject(&first, counted);
        vnParamSetValueObject(&second, counted);
    }
    void TearDown() override
    {
        // The captured values are released while the parameters and the diagram still exist; only
        // then are the parameters detached from the value object.
        Util::ResetIndexedBlkPrmCache(block);
        vnParamSetValueObject(&first, nullptr);
        vnParamSetValueObject(&second, nullptr);
    }
};

TEST_F(IndexedDataTest, CapturesAppendToTheParametersSlotAndTheResetReleasesThem)
{
    for (int k = 0; k < 3; ++k) {
        Util::CacheIndexedBlkParamData(block, &first);
    }
    // Points into the block's cache, so it is not used again after the reset below.
    const std::vector<dxArray_tag*>* values = Util::GetIndexedBlkParamData(block, &first);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->size(), 3U);
    EXPECT_EQ(counted->alive(), 3);
    // The diagram's flag is up only while a value is being fetched and is down again once the
    // capture returns.
    EXPECT_TRUE(counted->flagSeen);
    EXPECT_FALSE(diagram->getCapturingIndexedPrmValue());
    // A parameter that was not captured gives null, even though it shares its value object with
    // the captured one.
    EXPECT_EQ(Util::GetIndexedBlkParamData(block, &second), nullptr);

    Util::CacheIndexedBlkEDP(block, {block, 3});
    // The same entry a second time is dropped, so the list still has one.
    Util::CacheIndexedBlkEDP(block, {block, 3});
    Util::CacheIndexedBlkRTP(block, {block, 1});
    EXPECT_EQ(Util::GetIndexedBlkEDPCache(block).size(), 1U);

    Util::ResetIndexedBlkPrmCache(block);
    EXPECT_TRUE(Util::GetIndexedBlkEDPCache(block).empty());
    EXPECT_TRUE(Util::GetIndexedBlkRTPCache(block).empty());
    EXPECT_EQ(Util::GetIndexedBlkParamData(block, &first), nullptr);
    // The reset has to destroy the values and not just forget them; the token's count shows that
    // none is left.
    EXPECT_EQ(counted->alive(), 0);

    // The subsystem offers the same operations on its iterator block.
    VNImplicitIterSSUtil::CacheIndexedBlkRTP(ss.block, {block, 2});
    EXPECT_EQ(VNImplicitIterSSUtil::GetIndexedBlkRTPCache(ss.block).size(), 1U);
    VNImplicitIterSSUtil::ResetIndexedBlkPrmCache(ss.block);
    // The entry was added and cleared through the subsystem and is looked for through the block,
    // so both ways must lead to the same cache.
    EXPECT_TRUE(Util::GetIndexedBlkRTPCache(block).empty());

    // Slots are handed out again from the first.
    Util::CacheIndexedBlkParamData(block, &second);
    ASSERT_NE(Util::GetIndexedBlkParamData(block, &second), nullptr);
    // The second parameter starts with a single value; nothing of the three captured for the first
    // one before the reset shows up here.
    EXPECT_EQ(Util::GetIndexedBlkParamData(block, &second)->size(), 1U);
}

TEST_F(IndexedDataTest, AFailingFetchPassesWithTheFlagRestoredAndTheSlotKeptEmpty)
{
    // Gives the flag a known value, so that "restored" below means false.
    diagram->setCapturingIndexedPrmValue(false);
    counted->fail = true;
    EXPECT_THROW(Util::CacheIndexedBlkParamData(block, &first), std::runtime_error);
    EXPECT_TRUE(counted->flagSeen);
    EXPECT_FALSE(diagram->getCapturingIndexedPrmValue());
    // The parameter gets its slot before its value is fetched. After a failure it therefore has an
    // empty list, not the null of a parameter that was never captured.
    ASSERT_NE(Util::GetIndexedBlkParamData(block, &first), nullptr);
    EXPECT_TRUE(Util::GetIndexedBlkParamData(block, &first)->empty());
}

// ---- the whole table through the block's parameters, then compiled --------------------------------------

TEST_F(PartitionTableTest, TheWholeTableIsWrittenAndReadThroughTheBlocksParametersAndSlicedAfterCompiling)
{
    mask({u"gain", u"K", u"offset"});
    VnWorkspace workspace;
    workspace.setVariable("K", {4, 2}, false);
    // Registered under the mask that was set above; another call of mask() would need a new entry.
    contexts.engine.maskWorkspaces[ss.block->getGrMask()] = &workspace;

    // Ports: text form for the inputs, array form for the outputs.
    EXPECT_EQ(setText(List::ITERATE_INPUT, u"on,off,on"), nullptr);
    EXPECT_EQ(setText(List::INPUT_ITERATION_DIMENSION, u"1,1,2"), nullptr);
    EXPECT_EQ(setText(List::INPUT_ITERATION_STEP_SIZE, u"1,1,3"), nullptr);
    EXPECT_EQ(setArray(List::OUTPUT_CONCATENATION, fetest::cell({"on", "off"})), nullptr);
    EXPECT_EQ(setArray(List::OUTPUT_CONCATENATION_DIMENSION, fetest::cell({"2", "1"})), nullptr);
    EXPECT_EQ(partitionOf(inports()), (std::vector<int>{1, 0, 1}));
    EXPECT_STREQ(IO::GetInputIterSizePrmVal(ss.inport(2)), "3");
    EXPECT_EQ(IO::GetOutputConcatPrmVal(ss.outport(1)), IMPLICIT_OUT_ITER_OFF);
    EXPECT_EQ(fetest::texts(getArray(List::INPUT_PARTITION).get()), (std::vector<std::string>{"on", "off", "on"}));
    EXPECT_EQ(fetest::texts(getArray(List::OUTPUT_CONCATENATION_DIMENSION).get()),
              (std::vector<std::string>{"2", "1"}));

    // Mask parameters: the second partitioned along its first dimension in slices of two.
    EXPECT_EQ(setText(List::ITERATE_SUBSYS_MASK_PARAMETER, u"off,on,off"), nullptr);
    EXPECT_EQ(setArray(List::SUBSYS_MASK_PARAMETER_PARTITION_DIMENSION, fetest::cell({"1", "1", "1"})), nullptr);
    EXPECT_EQ(setText(List::SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, u"1,2,1"), nullptr);
    EXPECT_EQ(record().fPartitionChoices, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(fetest::entries(record().fWidthTexts), (std::vector<std::string>{"1", "2", "1"}));
    // The names were filled in by the setters alone, with no explicit alignment in this test.
    EXPECT_EQ(record().fNames, (std::vector<std::string>{"gain", "K", "offset"}));
    // Written as an array and read back as text: the three entries are joined with commas.
    EXPECT_EQ(getText(List::SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION), u"1,1,1");
    EXPECT_EQ(fetest::texts(getArray(List::SUBSYS_MASK_PARAMETER_NAMES_ARRAY).get()),
              (std::vector<std::string>{"gain", "K", "offset"}));

    // The block's own evaluation, then the compiled diagram.
    block->EvalDlgPrms(0);
    EXPECT_EQ(List::evalDlgParams(block), nullptr);
    EXPECT_EQ(stored(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE), "[1,2,1]");
    EXPECT_EQ(VNImplicitIteratorUtil::GetMaskPrmIterStepSizeVal(block, 1), 2);
    // Dimension 1 in the table is dimension 0 here, while the width of 2 above is returned as it
    // stands.
    EXPECT_EQ(VNImplicitIteratorUtil::GetMaskPrmIterDimensionVal(block, 1), 0);
    EXPECT_TRUE(VNImplicitIterSSUtil::IterateMaskPrm(ss.block, 1));
    b.compile();
    const auto* subsystem = dynamic_cast<SubsystemBlock*>(ss.block);
    ASSERT_NE(subsystem->GetSubsystemCompInfo(), nullptr);
    // The index is the one that compiling assigned, not one set by the test, so the variable's
    // name has to be built from it.
    const int system = subsystem->GetSubsystemCompInfo()->getSystemIndex();
    EXPECT_GT(system, 0);
    const std::string v = "xqzjvzI" + std::to_string(system);
    // K((v*2+1):((v+1)*2),:)
    EXPECT_EQ(render(Util::GetASTForPartitionedMaskPrm(block, 1)),
              "expr(()(K,:(+(*(" + v + ",2),1),*(+(" + v + ",1),2)),:))");
}

} // namespace
