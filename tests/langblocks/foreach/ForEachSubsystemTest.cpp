// For Each subsystems built with the diagram builder out of the library's blocks (For Each blocks
// with their parameter list's defaults, Inport, Outport and subsystem blocks), compiled, and asked
// what the engine asks: the kind and hierarchy queries, the port partition settings and how they go
// into the model file, the hidden blocks, the run selections, dimensions and the switches.

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/paramdesc/BdWriterFunctor.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/foreach/ForEachTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using SSUtil = VNImplicitIterSSUtil;
using Util = VNImplicitIteratorUtil;
using IO = VNImplicitIOUtil;
using List = VNImplicitIteratorPrmDescList;

// The parameters a descriptor writes into the model file, as "Name=text".
class RecordingWriter : public BdWriterFunctor {
public:
    std::vector<std::string> writes;
    // Appends in call order, so comparing the whole vector checks which parameters are written and
    // also their order. The text must not be null, because it is joined as a C string.
    void writeTextValue(const VNPrmDesc*, vns::writer::blockDiagram*, const char* name, const char* text,
                        int) override
    {
        writes.push_back(std::string(name) + "=" + text);
    }
    // Only a marker is kept for an array; it is enough to make an unexpected array write fail a
    // comparison of texts.
    void writeArrayValue(const VNPrmDesc*, vns::writer::blockDiagram*, const char* name, const dxArray_tag*,
                         int) override
    {
        writes.push_back(std::string(name) + "=<array>");
    }
};

// Adds engine contexts with a call recorder to the diagram builder of the base class. Tests use
// the recorder to supply answers to engine queries, to make a query fail and to read back the
// calls made.
class ForEachSubsystemTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;

    // An atomic subsystem with a For Each block (the list's defaults: separate states for each
    // iteration) in its iterator slot.
    vntest::DiagramBuilder::Subsystem forEach(const std::u16string& name, int in, int out, vnGraph* parent = nullptr)
    {
        auto ss = b.subsystem(name, in, out, parent);
        ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph);
        // The slot is set from the last block of the graph, so this must directly follow the add
        // above. The port blocks are already in the graph by then, and another block added in
        // between would land in the slot instead.
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, ss.graph->getBlocks().back());
        return ss;
    }
    // Reads the slot at the time of the call, so it gives whatever block is there now, not
    // necessarily the one the helper put in.
    static VNBlock* iterator(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return ss.graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    }

    // The parameters of the port block as the model file gets them (only the For Each ones).
    static std::vector<std::string> written(VNBlock* port, std::initializer_list<int> positions)
    {
        RecordingWriter writer;
        for (int position : positions) {
            // Calls the descriptors directly, without a model file, which is why the null writer
            // argument is enough: the recorder ignores it. The result holds nothing for a
            // descriptor that decides not to write, so an empty vector means that none of the
            // positions was written.
            port->getGrPrmDesc(position)->bdWrite_Impl(nullptr, port, position, nullptr, true, writer);
        }
        return writer.writes;
    }
    // Goes through the descriptor, which can answer differently from the stored setting: a
    // dimension of 2 on an Inport that is not partitioned still reads "1" here.
    static std::string text(VNBlock* port, int position)
    {
        return fl::i18n::to_string(port->getGrPrmDesc(position)->getValueInStr(port, position));
    }
};

using IP = InportBlockPrmDescs;
using OP = OutportBlockPrmDescs;

// The outer For Each subsystem partitions its first input and concatenates its output; inside it a
// second For Each subsystem holds a Gain. The queries are asked of the compiled blocks.
TEST_F(ForEachSubsystemTest, NestedSubsystemsCompiledAndAsked)
{
    VNBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    VNBlock& sink = b.block(DATATYPECONVERSION_BLOCK, u"Sink", 1, 0);
    VNBlock& top = b.block(CONSTANT_BLOCK, u"Top", 0, 1);
    // Two inputs, of which only the first is connected and partitioned; the second serves as the
    // counterexample in the port queries below.
    auto outer = forEach(u"Outer", 2, 1);
    auto inner = forEach(u"Inner", 1, 1, outer.graph);
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"Gain", 1, 1, inner.graph);
    b.connect(src, 0, *outer.block, 0);
    b.connect(*outer.block, 0, sink, 0);
    b.connect(*outer.inport(0), 0, *inner.block, 0);
    b.connect(*inner.block, 0, *outer.outport(0), 0);
    b.connect(*inner.inport(0), 0, gain, 0);
    b.connect(gain, 0, *inner.outport(0), 0);

    IO::SetInputIterPrmVal(outer.inport(0), IMPLICIT_INP_ITER_ON);
    IO::SetInputIterDimPrmVal(outer.inport(0), "2");
    IO::SetInputIterSizePrmVal(outer.inport(0), "3");
    IO::SetOutputConcatPrmVal(outer.outport(0), IMPLICIT_OUT_ITER_ON);
    IO::SetOutputConcatDimPrmVal(outer.outport(0), "1");
    // The settings above are in place before the compile, and the questions about compiled parents
    // and port dimensions below need its result.
    b.compile();

    // Hierarchy.
    EXPECT_EQ(SSUtil::GetClosestForEachSS(&gain), inner.block);
    // The search starts at the parent, so a For Each subsystem is not its own closest one: Inner
    // gives Outer, and Outer, at the top level, gives null.
    EXPECT_EQ(SSUtil::GetClosestForEachSS(inner.block), outer.block);
    EXPECT_EQ(SSUtil::GetClosestForEachSS(&top), nullptr);
    EXPECT_EQ(SSUtil::GetClosestForEachSS(outer.block), nullptr);
    EXPECT_TRUE(SSUtil::IsInsideForEachSS(&gain));
    EXPECT_FALSE(SSUtil::IsInsideForEachSS(&top));
    EXPECT_TRUE(SSUtil::IsForEachSS(outer.block));
    EXPECT_TRUE(Util::IsForEachBlock(iterator(outer)));
    // The outer For Each block and a port block directly in the outer subsystem have it as their
    // compiled parent; one level deeper lies inside it.
    EXPECT_FALSE(SSUtil::IsInsideHiddenCoreSS(iterator(outer)));
    EXPECT_FALSE(SSUtil::IsInsideHiddenCoreSS(outer.inport(0)));
    EXPECT_TRUE(SSUtil::IsInsideHiddenCoreSS(inner.inport(0)));
    EXPECT_TRUE(SSUtil::IsInsideHiddenCoreSS(inner.block));
    EXPECT_FALSE(SSUtil::IsInsideHiddenCoreSS(&top));
    EXPECT_FALSE(SSUtil::IsInsideHiddenCoreSS(nullptr));

    // Port settings, read back through the subsystem.
    EXPECT_TRUE(SSUtil::IterateInput(outer.block, 0));
    EXPECT_FALSE(SSUtil::IterateInput(outer.block, 1));
    EXPECT_EQ(SSUtil::GetInputIterDim(outer.block, 0), 2);
    EXPECT_EQ(SSUtil::GetInputIterStepSize(outer.block, 0), 3);
    // The subsystem has inputs 0 and 1 only; an index past the last port gives -1 and not an
    // error. The output query below does the same for index 3.
    EXPECT_EQ(SSUtil::GetInputIterDim(outer.block, 5), -1);
    EXPECT_TRUE(SSUtil::ConcatenateOutput(outer.block, 0));
    EXPECT_EQ(SSUtil::GetOutputConcatDim(outer.block, 0), 1);
    EXPECT_TRUE(SSUtil::ConcatenateOutput(inner.block, 0)); // an Outport's default
    // Changed after the compile on purpose: the query reads the setting of the port block and
    // follows at once, with no second compile.
    IO::SetOutputConcatPrmVal(inner.outport(0), IMPLICIT_OUT_ITER_OFF);
    EXPECT_FALSE(SSUtil::ConcatenateOutput(inner.block, 0));
    EXPECT_EQ(SSUtil::GetOutputConcatDim(outer.block, 3), -1);
    EXPECT_TRUE(SSUtil::ShowParentDims(outer.inport(0)));
    EXPECT_TRUE(SSUtil::ShowParentDims(outer.outport(0)));
    // Inner's Inport is not partitioned, so it has no separate outer dimensions to show, unlike
    // the two ports of Outer above.
    EXPECT_FALSE(SSUtil::ShowParentDims(inner.inport(0)));
    EXPECT_EQ(text(outer.inport(0), IP::PARTITION_DIMENSION), "2");
    EXPECT_EQ(text(outer.inport(0), IP::PARTITION_WIDTH), "3");
    EXPECT_EQ(text(outer.outport(0), OP::CONCATENATION_DIMENSION), "1");

    // The block's evaluation finds the first partitioned input and sizes the run selections.
    VNBlock* fe = iterator(outer);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    // The per-port values read below through the For Each block come from this evaluation, so it
    // has to run after the port settings are final. The simulation status answer is given first
    // because the evaluation may ask for it.
    fe->EvalDlgPrms(0);
    EXPECT_EQ(Util::GetFirstIterInpIdx(fe), 0);
    EXPECT_TRUE(Util::GetInpIterVal(fe, 0));
    EXPECT_EQ(Util::GetInpIterDimensionVal(fe, 0), 2);
    EXPECT_EQ(Util::GetInpIterStepSizeVal(fe, 0), 3);
    EXPECT_TRUE(Util::GetOutConcat(fe, 0));
    EXPECT_EQ(Util::GetOutConcatDimensionVal(fe, 0), 1);

    // The engine's hidden blocks: the Inport's slice selector and the Outport's slice assignment.
    Util::InitializeHiddenBlkCache(fe);
    VNBlock* selector = IO::GetImplicitSliceSelector(outer.inport(0));
    VNBlock* assignment = IO::GetImplicitSliceAssignment(outer.outport(0));
    // ASSERT and not EXPECT, since both pointers are dereferenced further down.
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(assignment, nullptr);
    EXPECT_TRUE(VNImplicitSelectorUtil::IsImplicitSelector(selector));
    EXPECT_TRUE(VNImplicitAssignmentUtil::IsImplicitAssignment(assignment));
    Util::CacheHiddenSelectorBlk(selector, fe, 0);
    Util::CacheHiddenAssignmentBlk(assignment, fe, 0);
    EXPECT_EQ(SSUtil::GetImplicitSelectorBlk(outer.block, 0), selector);
    EXPECT_EQ(SSUtil::GetImplicitAssignmentBlk(outer.block, 0), assignment);

    // Run selection through the selector of the partitioned Inport.
    Util::SetRunSelectionInUpdate(fe, 0, true);
    // The request was made on the For Each block by input index and arrives at the cached
    // selector. Only the update selection changes; the output selection stays false.
    EXPECT_TRUE(VNImplicitSelectorUtil::RunInUpdate(selector));
    EXPECT_FALSE(VNImplicitSelectorUtil::RunInOutput(selector));

    // Compiled dimensions spread over the port and the hidden block's outer side.
    const VnDims full(std::vector<int>{4, 6});
    // The last argument picks the side. With true, the 4-by-6 size goes to the subsystem's input,
    // the Inport's output and the selector's input, that is, to every place that sees the value
    // before it is sliced.
    SSUtil::SetForEachSSPortDims(outer.block, 0, full, true);
    EXPECT_EQ(outer.block->getCompInputPortDims(0), full);
    EXPECT_EQ(outer.inport(0)->getCompOutputPortDims(0), full);
    EXPECT_EQ(selector->getCompInputPortDims(0), full);
    // With false the same size goes the other way: to the subsystem's output, the Outport's input
    // and the assignment's output, where the slices have been put together.
    SSUtil::SetForEachSSPortDims(outer.block, 0, full, false);
    EXPECT_EQ(outer.block->getCompOutputPortDims(0), full);
    EXPECT_EQ(outer.outport(0)->getCompInputPortDims(0), full);
    EXPECT_EQ(assignment->getCompOutputPortDims(0), full);
}

TEST_F(ForEachSubsystemTest, OneStateForAllIterationsIsAnImplicitIteratorButNoForEachSubsystem)
{
    auto ss = forEach(u"Same", 1, 1);
    // Choice 0 shares one state between the iterations. The subsystem still iterates, but the For
    // Each queries demand separate states and answer no, so the two families of queries must not
    // be swapped for each other.
    iterator(ss)->setGrEnumParamValue(List::STATE_HANDLING, 0);
    VNBlock& inside = b.block(DATATYPECONVERSION_BLOCK, u"G", 1, 1, ss.graph);
    EXPECT_TRUE(SSUtil::IsImplicitIterSS(ss.block));
    EXPECT_TRUE(Util::IsImplicitIterator(iterator(ss)));
    EXPECT_FALSE(SSUtil::IsForEachSS(ss.block));
    EXPECT_FALSE(Util::IsForEachBlock(iterator(ss)));
    // The block's parent iterates but does not count as a For Each subsystem, so the search passes
    // over it and finds nothing.
    EXPECT_EQ(SSUtil::GetClosestForEachSS(&inside), nullptr);
    // Another kind is neither, whatever its parameters.
    EXPECT_FALSE(Util::IsForEachBlock(ss.block));
    EXPECT_FALSE(Util::IsForEachBlock(nullptr));
    // Its ports still partition: the subsystem iterates.
    IO::SetInputIterPrmVal(ss.inport(0), IMPLICIT_INP_ITER_ON);
    EXPECT_TRUE(IO::IterateInput(ss.inport(0)));
}

TEST_F(ForEachSubsystemTest, TheClosestForEachSubsystemIsFoundAgainAfterAMove)
{
    auto outer = forEach(u"Outer", 0, 0);
    auto plain = b.subsystem(u"Plain", 0, 0, outer.graph);
    VNBlock& deep = b.block(DATATYPECONVERSION_BLOCK, u"Deep", 1, 1, plain.graph);
    // This query has a side effect the test relies on: on the way up from Deep it leaves its
    // answer cached in Plain.
    EXPECT_EQ(SSUtil::GetClosestForEachSS(&deep), outer.block);
    auto* cached = dynamic_cast<SubsystemBlock*>(plain.block);
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->hasCachedClosestForEachSS());

    // Moving the subsystem to the top level: its add template forgets the cache.
    outer.graph->removeBlock(plain.block);
    // Removing and adding again is how the move is made. If the add kept the cache, Deep would
    // still be told that Outer is its closest For Each subsystem although Plain has left it.
    b.root().addBlock(plain.block);
    EXPECT_FALSE(cached->hasCachedClosestForEachSS());
    EXPECT_EQ(SSUtil::GetClosestForEachSS(&deep), nullptr);
}

// StateHandling written while the closest For Each subsystem of the blocks below is known already
// (and before any check of the For Each block): each block below answers as the subsystem now is.
TEST_F(ForEachSubsystemTest, WritingStateHandlingChangesTheClosestForEachSubsystemAtOnce)
{
    // The lambdas below capture nothing, so they convert to the plain function pointer and both
    // ways of writing share one loop.
    struct Writer {
        const char* how;
        void (*write)(VNBlock* forEachBlock, const char* choice);
    };
    const Writer writers[] = {
        {"through the descriptor, as loading does",
         [](VNBlock* it, const char* choice) {
             // A null result means the descriptor reported no error. The ASSERT leaves only this
             // lambda, so after a failure here the test goes on with the checks that follow the
             // write.
             ASSERT_EQ(it->getGrPrmDesc(List::STATE_HANDLING)
                           ->setInDx_Impl(it, List::STATE_HANDLING, fetest::Array(dxCreateString(choice)).get()),
                       nullptr);
         }},
        {"by its text, as the parameter API does",
         [](VNBlock* it, const char* choice) { it->setGrPrmValue(List::STATE_HANDLING, choice); }},
    };
    auto outer = forEach(u"Outer", 0, 0);
    auto plain = b.subsystem(u"Plain", 0, 0, outer.graph);
    auto inner = b.subsystem(u"Inner", 0, 0, plain.graph);
    VNBlock& deep = b.block(DATATYPECONVERSION_BLOCK, u"Deep", 1, 1, inner.graph);
    // One block at each of three depths below Outer, so an invalidation that stops at the first
    // level would be caught by the deeper two.
    const std::vector<VNBlock*> below{plain.block, inner.block, &deep};
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.how);
        for (VNBlock* block : below) {
            // Besides checking the start, this makes the answer known for each block before the
            // write; without it the next queries would be computed fresh and would not show a
            // stale cache.
            ASSERT_EQ(SSUtil::GetClosestForEachSS(block), outer.block);
        }
        w.write(iterator(outer), "Same state for all iterations");
        EXPECT_FALSE(SSUtil::IsForEachSS(outer.block));
        for (VNBlock* block : below) {
            EXPECT_EQ(SSUtil::GetClosestForEachSS(block), nullptr) << fl::i18n::to_string(block->getName());
            EXPECT_FALSE(SSUtil::IsInsideForEachSS(block));
        }
        // The way back matters as much: an answer of null must not stay cached either. It also
        // restores the state the next writer starts from.
        w.write(iterator(outer), "Separate states for each iteration");
        EXPECT_TRUE(SSUtil::IsForEachSS(outer.block));
        for (VNBlock* block : below) {
            EXPECT_EQ(SSUtil::GetClosestForEachSS(block), outer.block) << fl::i18n::to_string(block->getName());
        }
    }
}

TEST_F(ForEachSubsystemTest, PortSettingsAndTheModelFile)
{
    auto plain = b.subsystem(u"Plain", 1, 1);
    auto fe = forEach(u"FE", 2, 2);
    VNBlock& shadow = b.add(INPORTSHADOW_BLOCK, u"Shadow", 0, 1, fe.graph);

    // An Inport in an ordinary subsystem: no partitioning, "1" for both texts, no Partition written.
    IO::SetInputIterDimPrmVal(plain.inport(0), "3");
    EXPECT_FALSE(IO::IterateInput(plain.inport(0)));
    EXPECT_EQ(text(plain.inport(0), IP::PARTITION_DIMENSION), "1");
    EXPECT_EQ(text(plain.inport(0), IP::PARTITION_WIDTH), "1");
    // Nothing at all is recorded, not even the choice, since partitioning has no meaning for this
    // port.
    EXPECT_EQ(written(plain.inport(0), {IP::PARTITION, IP::PARTITION_DIMENSION, IP::PARTITION_WIDTH}),
              std::vector<std::string>{});

    // In a For Each subsystem with "None": the choice is written, the texts are not and read "1".
    IO::SetInputIterPrmVal(fe.inport(0), IMPLICIT_INP_ITER_OFF);
    // The 2 is stored although it neither reads back nor is written while the choice is off. It
    // shows up again after the choice is switched on below, without being set a second time.
    IO::SetInputIterDimPrmVal(fe.inport(0), "2");
    EXPECT_EQ(written(fe.inport(0), {IP::PARTITION, IP::PARTITION_DIMENSION, IP::PARTITION_WIDTH}),
              std::vector<std::string>{"Partition=off"});
    EXPECT_EQ(text(fe.inport(0), IP::PARTITION_DIMENSION), "1");
    // Partitioned: all three are written, the texts from the hidden selector.
    IO::SetInputIterPrmVal(fe.inport(0), IMPLICIT_INP_ITER_ON);
    // The dimension is the 2 stored earlier while partitioning was off; the width was not set and
    // comes out as its default "1".
    EXPECT_EQ(written(fe.inport(0), {IP::PARTITION, IP::PARTITION_DIMENSION, IP::PARTITION_WIDTH}),
              (std::vector<std::string>{"Partition=on", "PartitionDimension=2", "PartitionWidth=1"}));
    EXPECT_STREQ(IO::GetInputIterDimPrmVal(fe.inport(0)), "2");
    // Set through the descriptor, the text goes to the hidden selector.
    auto* width = dynamic_cast<const VNImplicitIOGatewayStringPrmDesc*>(fe.inport(0)->getGrPrmDesc(IP::PARTITION_WIDTH));
    // The cast confirms that the position holds the gateway kind of descriptor, which passes the
    // text on to a hidden block; the calls below need that type.
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->getPrmType(), 2);
    EXPECT_TRUE(width->isa(2));
    EXPECT_FALSE(width->isOkayToSaveInBlkPrmDefaultsElementImpl());
    EXPECT_EQ(width->setUStringValue(fe.inport(0), IP::PARTITION_WIDTH, u"4", false), nullptr);
    // The text "4" written through the descriptor returns as the number 4, so both paths end at
    // the same hidden block.
    EXPECT_EQ(IO::InputIterationSlicingSize(fe.inport(0)), 4);

    // A shadow Inport behaves the same.
    IO::SetInputIterPrmVal(&shadow, IMPLICIT_INP_ITER_OFF);
    // An Inport writes its choice both when off and when on, whereas an Outport below leaves out
    // "Along dimension", which is its default.
    EXPECT_EQ(written(&shadow, {IP::PARTITION, IP::PARTITION_DIMENSION, IP::PARTITION_WIDTH}),
              std::vector<std::string>{"Partition=off"});
    IO::SetInputIterPrmVal(&shadow, IMPLICIT_INP_ITER_ON);
    IO::SetInputIterDimPrmVal(&shadow, "5");
    // The shadow keeps its own setting: 5 here, while the first Inport of the same subsystem holds
    // 2.
    EXPECT_EQ(text(&shadow, IP::PARTITION_DIMENSION), "5");
    EXPECT_EQ(written(&shadow, {IP::PARTITION_DIMENSION}), std::vector<std::string>{"PartitionDimension=5"});

    // An Outport with "Along dimension" writes its dimension and not its choice; one that does not
    // concatenate the other way round; outside a For Each subsystem neither.
    EXPECT_EQ(fe.outport(0)->getGrPrmDesc(OP::CONCATENATION)
                  ->setInDx_Impl(fe.outport(0), OP::CONCATENATION, fetest::Array(dxCreateString("Along dimension")).get()),
              nullptr);
    IO::SetOutputConcatDimPrmVal(fe.outport(0), "2");
    EXPECT_EQ(IO::GetOutputConcatPrmVal(fe.outport(0)), IMPLICIT_OUT_ITER_ON);
    EXPECT_TRUE(IO::ConcatOutput(fe.outport(0)));
    EXPECT_EQ(written(fe.outport(0), {OP::CONCATENATION, OP::CONCATENATION_DIMENSION}),
              std::vector<std::string>{"ConcatenationDimension=2"});
    EXPECT_EQ(IO::OutputConcatenationSlicingDimension(fe.outport(0)), 2);
    EXPECT_STREQ(IO::GetOutputConcatDimPrmVal(fe.outport(0)), "2");
    // The second Outport is used so that the dimension set on the first cannot influence what is
    // written here.
    IO::SetOutputConcatPrmVal(fe.outport(1), IMPLICIT_OUT_ITER_OFF);
    EXPECT_EQ(written(fe.outport(1), {OP::CONCATENATION, OP::CONCATENATION_DIMENSION}),
              std::vector<std::string>{"Concatenation=off"});
    EXPECT_EQ(text(fe.outport(1), OP::CONCATENATION_DIMENSION), "1");
    // Even an explicit choice to concatenate has no effect in a subsystem that does not iterate:
    // the query stays false and nothing is written.
    IO::SetOutputConcatPrmVal(plain.outport(0), IMPLICIT_OUT_ITER_ON);
    EXPECT_FALSE(IO::ConcatOutput(plain.outport(0)));
    EXPECT_EQ(written(plain.outport(0), {OP::CONCATENATION, OP::CONCATENATION_DIMENSION}),
              std::vector<std::string>{});
}

TEST_F(ForEachSubsystemTest, APartitionedInportThatDrivesTheForEachBlockIsNotIterated)
{
    auto fe = forEach(u"FE", 1, 0);
    VNBlock* block = iterator(fe);
    // The For Each block has no input in the helper's subsystem, so one is added here to give the
    // Inport something to drive.
    block->setGrNumInputPorts(1);
    IO::SetInputIterPrmVal(fe.inport(0), IMPLICIT_INP_ITER_ON);
    EXPECT_TRUE(SSUtil::IterateInput(fe.block, 0));
    // The line alone changes the answer, with the Partition setting still on and no compile in
    // between, so the query looks at the connections of the graph. A value that feeds the For Each
    // block itself is needed whole, not slice by slice.
    b.connect(*fe.inport(0), 0, *block, 0);
    EXPECT_FALSE(SSUtil::IterateInput(fe.block, 0));
}

TEST_F(ForEachSubsystemTest, IndexingTextOfAPartitionedMaskParameter)
{
    auto fe = forEach(u"FE", 0, 0);
    // Two parameters, though only index 0 is asked for: the expected texts show that the index
    // selects the name K.
    auto mask = std::make_unique<VNMaskInterface>(u"Masked", std::vector<std::u16string>{u"K", u"L"});
    fe.block->setGrMask(std::move(mask));
    VNBlock* block = iterator(fe);
    struct Case {
        int dimension; // 1-based, as evaluated
        int width;
        int numDims;
        bool complex;
        const char* expected;
    };
    // The iteration variable counts from 0 and the index from 1. With width 2, v = 0 gives
    // (0*2+1):((0+1)*2), which is 1:2, and v = 1 gives 3:4, so the slices meet without overlap.
    // The other dimensions become colons, and a complex value gets the whole expression wrapped in
    // complex().
    const Case cases[] = {
        {2, 2, 3, false, "K(:,(v*2+1):((v+1)*2),:)"},
        {1, 1, 2, false, "K((v+1),:)"},
        {2, 2, 3, true, "complex(K(:,(v*2+1):((v+1)*2),:))"},
        // Width 1 takes the single index even with more dimensions.
        {2, 1, 3, false, "K(:,(v+1),:)"},
        // A dimension at or beyond the value's falls back to the single index.
        {3, 4, 2, false, "K(:,:,(v+1))"},
    };
    for (const Case& c : cases) {
        // The evaluated values are set directly, without running the dialog evaluation. A scalar
        // is enough because only parameter 0 is used.
        block->setEvaledDlgPrmValue("EvalSubsysMaskParameterIterationDimension", dxCreateDoubleScalar(c.dimension));
        block->setEvaledDlgPrmValue("EvalSubsysMaskParameterIterationStepSize", dxCreateDoubleScalar(c.width));
        contexts.engine.rec.answer<int>("getMaskPrmNumDims", c.numDims);
        // Starting from a non-empty text shows that the result replaces the content and is not
        // appended to it.
        std::string out = "old";
        SSUtil::GetMaskPrmPartitionIndexingExpr(fe.block, 0, "v", c.complex, out);
        EXPECT_EQ(out, c.expected) << c.dimension << "," << c.width << "," << c.numDims;
    }

    // A failing dimension query throws and leaves the text as it was.
    contexts.engine.rec.failWith("getMaskPrmDims", Vantric::blocks::InvalidIntParam("K", u"x"));
    std::string out = "kept";
    EXPECT_THROW(SSUtil::GetMaskPrmPartitionIndexingExpr(fe.block, 0, "v", false, out), vnsv::except::DiagnosticException);
    EXPECT_EQ(out, "kept");
}

TEST_F(ForEachSubsystemTest, MaskParameterQueriesFollowTheFeatureAndTheSettings)
{
    auto fe = forEach(u"FE", 0, 0);
    VNBlock* block = iterator(fe);
    MaskPrmPartitionSettings* settings = SSUtil::GetMaskPrmPartitionSettings(fe.block);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(SSUtil::GetMaskPrmPartitionSettings(fe.block), settings); // kept by the subsystem
    EXPECT_TRUE(settings->fPartitionChoices.empty());
    // One entry for each mask parameter by index: 0 is not partitioned, 1 is. Writing through the
    // pointer changes the settings the queries below read.
    settings->fPartitionChoices = {0, 1};
    dxArray_tag* dims = dxCreateDoubleMatrix(1, 2);
    dxGetPr(dims)[0] = 1;
    dxGetPr(dims)[1] = 3;
    block->setEvaledDlgPrmValue("EvalSubsysMaskParameterIterationDimension", dims);
    block->setEvaledDlgPrmValue("EvalSubsysMaskParameterIterationStepSize", dxCreateDoubleScalar(5));

    EXPECT_FALSE(SSUtil::IterateMaskPrm(fe.block, 0));
    EXPECT_TRUE(SSUtil::IterateMaskPrm(fe.block, 1));
    EXPECT_FALSE(SSUtil::IterateMaskPrm(fe.block, 2)); // beyond the settings
    // Evaluated dimensions count from 1, and the query answers from 0: the stored 3 becomes 2. An
    // index without an entry falls back to the first dimension, hence 0 for index 4 in the next
    // line.
    EXPECT_EQ(SSUtil::GetMaskPrmIterDim(fe.block, 1), 2);
    EXPECT_EQ(SSUtil::GetMaskPrmIterDim(fe.block, 4), 0);
    EXPECT_EQ(SSUtil::GetMaskPrmIterStepSize(fe.block, 0), 5);
    // The step size holds a single value, 5, for index 0; index 1 has none and gets the default of
    // 1.
    EXPECT_EQ(SSUtil::GetMaskPrmIterStepSize(fe.block, 1), 1);
    contexts.engine.rec.answer<bool>("isMaskPrmPartitionable", false);
    // The engine can overrule the setting: parameter 1 is still chosen, but a parameter that
    // cannot be partitioned is not iterated, and the subsystem then has no first one, which gives
    // -1.
    EXPECT_FALSE(SSUtil::IterateMaskPrm(fe.block, 1));
    EXPECT_FALSE(SSUtil::HasIterMaskPrm(fe.block));
    EXPECT_EQ(SSUtil::GetFirstIterMaskPrmIdx(fe.block), -1);

    // Switches the feature off until the end of the test, when the scoped value restores it. The
    // engine answer is set back to true in the next line so that the false results can come only
    // from the feature.
    const vnfeature::ScopedValue off(*VNFEAT_ForEachSubsystemParameterization, 0);
    contexts.engine.rec.answer<bool>("isMaskPrmPartitionable", true);
    EXPECT_FALSE(SSUtil::HasIterMaskPrm(fe.block));
    EXPECT_FALSE(SSUtil::IterateMaskPrm(fe.block, 1));
    EXPECT_EQ(SSUtil::GetFirstIterMaskPrmIdx(fe.block), -1);
    // With the feature off, dimension and step size are -1, distinct from the 0 and 1 that stand
    // in for a missing entry while it is on.
    EXPECT_EQ(SSUtil::GetMaskPrmIterDim(fe.block, 1), -1);
    EXPECT_EQ(SSUtil::GetMaskPrmIterStepSize(fe.block, 1), -1);
}

TEST_F(ForEachSubsystemTest, InnermostMaskFollowsTheMasksItLiesOn)
{
    auto fe = forEach(u"FE", 0, 0);
    EXPECT_EQ(SSUtil::GetGrInnerMostMask(fe.block), nullptr);
    EXPECT_EQ(SSUtil::GetGrInnerMostMask(nullptr), nullptr);
    auto top = std::make_unique<VNMaskInterface>(u"Top", std::vector<std::u16string>{u"A"});
    auto middle = std::make_unique<VNMaskInterface>(u"Middle", std::vector<std::u16string>{u"B"});
    auto bottom = std::make_unique<VNMaskInterface>(u"Bottom", std::vector<std::u16string>{u"C"});
    // The raw pointer is taken before ownership moves into the chain. Moving a unique_ptr does not
    // move the object, so the address stays valid for as long as the subsystem keeps the top mask.
    const VNMaskInterface* innermost = bottom.get();
    // Linked from the inside out, because each mask is moved away as soon as it becomes the base
    // of the next.
    middle->setBaseMask(std::move(bottom));
    top->setBaseMask(std::move(middle));
    fe.block->setGrMask(std::move(top));
    EXPECT_EQ(SSUtil::GetGrInnerMostMask(fe.block), innermost);
}

TEST_F(ForEachSubsystemTest, DimensionChecksOfUndeterminedPorts)
{
    VNBlock& known = b.block(DATATYPECONVERSION_BLOCK, u"Known", 1, 1);
    VNBlock& open = b.block(DATATYPECONVERSION_BLOCK, u"Open", 1, 1);
    b.compile();
    known.setCompInputPortDims(0, VnDims(std::vector<int>{3, 2}));
    VnDims undetermined;
    const int sizes[] = {-1, 2};
    undetermined.initialize(-1, 2, sizes);
    open.setCompInputPortDims(0, undetermined);
    // An arbitrary start value that makes it visible whether the call writes this argument.
    int first = -5;

    const int fourDims[] = {3, 1, 1, 1};
    int count = 4;
    // Known sizes of 3 by 2 are refused for an undetermined-size check, and both in-out arguments
    // keep their values, so a caller cannot rely on them being filled after false.
    EXPECT_FALSE(SSUtil::ValidateBlkIODimsInfo(&known, 0, true, first, count, fourDims, 0));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(first, -5);

    open.getCompInputPortRecord(0).dimensionsMode = 0; // a fixed-size port
    struct Case {
        std::vector<int> dims;
        int kind;
        bool expected;
        int count;
    };
    // Trailing ones are dropped down to two dimensions: 3x1x1x1 counts as 2 and 1x1x1 also as 2,
    // while 2x3x4 keeps 3. Kind 1 takes 1x1 and refuses 2x1; kind 2 takes 2x1 and refuses three
    // dimensions. Here the count is reduced even when the answer is false.
    const Case cases[] = {
        {{3, 1, 1, 1}, 0, true, 2},
        {{1, 1, 1}, 0, true, 2},
        {{2, 3, 4}, 0, true, 3},
        {{2, 3, 4}, 2, false, 3},
        {{1, 1}, 1, true, 2},
        {{2, 1}, 1, false, 2},
        {{2, 1}, 2, true, 2},
    };
    for (const Case& c : cases) {
        // The count is input and output, so the value shortened by the previous case must be
        // replaced before each call.
        count = static_cast<int>(c.dims.size());
        EXPECT_EQ(SSUtil::ValidateBlkIODimsInfo(&open, 0, true, first, count, c.dims.data(), c.kind), c.expected)
            << c.dims.size() << " kind " << c.kind;
        EXPECT_EQ(count, c.count);
    }
    EXPECT_EQ(first, -1); // the width of the port's compiled record
    // A variable-size port keeps every size.
    open.getCompInputPortRecord(0).dimensionsMode = 1;
    // The same four sizes that shrink to two on the fixed-size port stay at four here; trailing
    // ones may grow at run time and must not be dropped.
    count = 4;
    EXPECT_TRUE(SSUtil::ValidateBlkIODimsInfo(&open, 0, true, first, count, fourDims, 0));
    EXPECT_EQ(count, 4);
}

TEST_F(ForEachSubsystemTest, SwitchQueries)
{
    struct Case {
        int value;
        bool logging;
        bool varDims;
    };
    // The switch is read as bits. 9 is 8+1 and allows logging, 17 is 16+1 and allows variable
    // dimensions, 25 is 16+8+1 and allows both. 16 alone allows neither, since bit 1 is missing.
    const Case cases[] = {{9, true, false}, {16, false, false}, {17, false, true}, {25, true, true}, {0, false, false}};
    for (const Case& c : cases) {
        const vnfeature::ScopedValue hook(*VNFEAT_ImplicitIteratorSubsystem, c.value);
        EXPECT_EQ(SSUtil::AllowSignalLogging(), c.logging) << c.value;
        EXPECT_EQ(SSUtil::AllowVarDimsIterInput(), c.varDims) << c.value;
    }
    // The scoped values of the loop are gone by now, so this and the next two lines see the
    // default settings.
    EXPECT_TRUE(SSUtil::FeatureOn());
    EXPECT_TRUE(SSUtil::IdxPrmFeatureOn());
    EXPECT_FALSE(SSUtil::ForEachSSProfilingFeatureOn());
    const vnfeature::ScopedValue profile(*VNFEAT_ProfileForEachSS, 1);
    EXPECT_TRUE(SSUtil::ForEachSSProfilingFeatureOn());
    EXPECT_EQ(VNFEAT_ProfileForEachSS->name(), "ProfileForEachSS");

    // Parallel execution: the hook, then the For Each block's request (on by default).
    auto fe = forEach(u"FE", 0, 0);
    EXPECT_FALSE(SSUtil::ParallelRapidAccelFeatureOn());
    // The block already requests parallel execution by default, but the request counts only while
    // the hook is on; the last check below shows the reverse, where the hook is on and the block
    // declines.
    EXPECT_FALSE(SSUtil::RequestParallelInRapidAccel(fe.block));
    const vnfeature::ScopedValue parallel(*VNFEAT_ParallelForEachSubsystem, 1);
    EXPECT_TRUE(SSUtil::ParallelRapidAccelFeatureOn());
    EXPECT_TRUE(SSUtil::RequestParallelInRapidAccel(fe.block));
    iterator(fe)->setGrBooleanParamValue(List::REQUEST_PARALLEL_EXEC, false);
    EXPECT_FALSE(SSUtil::RequestParallelInRapidAccel(fe.block));
}

TEST_F(ForEachSubsystemTest, HiddenCoreIsConfiguredAndRecognised)
{
    auto fe = forEach(u"FE", 0, 0);
    auto core = b.subsystem(u"Core", 0, 0, fe.graph);
    VNBlock* block = iterator(fe);
    // Registers the core with the For Each subsystem. This only records the link; the atomic and
    // code settings are applied by the configuring call below.
    SSUtil::SetHiddenCoreSS(core.block, fe.block);
    EXPECT_EQ(SSUtil::GetHiddenCoreSS(fe.block), core.block);

    // The wrapper takes the returned diagnostic; null means that configuring succeeded.
    fetest::Diagnostic none(SSUtil::ConfigHiddenCoreSS(core.block, fe.block));
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_STREQ(core.block->getGrParamValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, false), "on");
    EXPECT_STREQ(core.block->getGrParamValue(SubsystemBlock::PRM_XCG_SYSTEM_CODE, false), "Inline");

    block->setGrBooleanParamValue(List::GENERATE_REUSE_FCN_FOR_EACH_ITER, true);
    // The code options are written when configuring and not when the parameter changes, so the
    // call is repeated to turn "Inline" into a reusable function with automatic names.
    fetest::Diagnostic again(SSUtil::ConfigHiddenCoreSS(core.block, fe.block));
    EXPECT_EQ(again.get(), nullptr);
    EXPECT_STREQ(core.block->getGrParamValue(SubsystemBlock::PRM_XCG_SYSTEM_CODE, false), "Reusable function");
    EXPECT_STREQ(core.block->getGrParamValue(SubsystemBlock::PRM_XCG_FCN_NAME_OPTS, false), "Auto");
    EXPECT_STREQ(core.block->getGrParamValue(SubsystemBlock::PRM_XCG_FILE_NAME_OPTS, false), "Use function name");

    b.compile();
    EXPECT_TRUE(SSUtil::IsHiddenCoreSS(core.block));
    EXPECT_FALSE(SSUtil::IsHiddenCoreSS(fe.block));
    EXPECT_FALSE(SSUtil::IsHiddenCoreSS(nullptr));
    // Recognition follows the registered link, not the compiled result: once the link is cleared,
    // the same compiled block is no longer a core.
    SSUtil::SetHiddenCoreSS(nullptr, fe.block);
    EXPECT_FALSE(SSUtil::IsHiddenCoreSS(core.block));
}

TEST_F(ForEachSubsystemTest, SelectorAndAssignmentListsFollowTheRunSelections)
{
    auto fe = forEach(u"FE", 2, 1);
    VNBlock* block = iterator(fe);
    // Only the first input is partitioned, yet both get a hidden selector below. The lists follow
    // the run selections, not the partition choice.
    IO::SetInputIterPrmVal(fe.inport(0), IMPLICIT_INP_ITER_ON);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    block->EvalDlgPrms(0);
    Util::InitializeHiddenBlkCache(block);
    VNBlock* first = IO::GetImplicitSliceSelector(fe.inport(0));
    VNBlock* second = IO::GetImplicitSliceSelector(fe.inport(1));
    VNBlock* assignment = IO::GetImplicitSliceAssignment(fe.outport(0));
    Util::CacheHiddenSelectorBlk(first, block, 0);
    Util::CacheHiddenSelectorBlk(second, block, 1);
    Util::CacheHiddenAssignmentBlk(assignment, block, 0);
    b.compile();
    Util::SetRunSelectionInOutput(block, 0, true);
    Util::SetRunSelectionInOutput(block, 1, true);
    Util::SetRunSelectionInUpdate(block, 1, true);
    // Collects the blocks into one list per kind of run from the selections set above, so
    // selections changed later take effect only after another call. Selector 0 runs in output
    // only, selector 1 in output and update, and neither in derivatives.
    Util::CacheImplicitSelectorAssignmentSimBlks(block);
    const auto& output = Util::GetImplicitSelectorListForSTOutput(block);
    ASSERT_EQ(output.size(), 2U);
    // The entries come in the order of the input ports.
    EXPECT_EQ(output[0]->block, first);
    EXPECT_EQ(output[1]->block, second);
    ASSERT_EQ(Util::GetImplicitSelectorListForSTUpdate(block).size(), 1U);
    EXPECT_TRUE(Util::GetImplicitSelectorListForDerivatives(block).empty());
    ASSERT_EQ(Util::GetImplicitAssignmentListForSTOutput(block).size(), 1U);

    // Rebuilt, not appended; an excluded block stays out.
    contexts.engine.rec.answerWith("isHiddenBlockExcluded",
                                   [&](const vntest::RecordedCall& c) { return c.arg<const VNBlock*>(0) == first; });
    Util::CacheImplicitSelectorAssignmentSimBlks(block);
    // The list is fetched again after the rebuild. It had two entries and now has one: the
    // excluded first selector is gone and nothing from the earlier call is left over.
    ASSERT_EQ(Util::GetImplicitSelectorListForSTOutput(block).size(), 1U);
    EXPECT_EQ(Util::GetImplicitSelectorListForSTOutput(block)[0]->block, second);
}

TEST_F(ForEachSubsystemTest, DialogRefreshAndDimsModes)
{
    auto fe = forEach(u"FE", 1, 1);
    // Building the subsystem may have recorded calls of its own; dropping them lets the exact
    // comparison below see just the two refreshes.
    contexts.engine.rec.clearCalls();
    SSUtil::RefreshIteratorUIDialog(fe.block);
    SSUtil::UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(fe.block);
    // Both calls end in a refresh of the For Each block and not of the subsystem they were given.
    EXPECT_EQ(contexts.engine.rec.texts(),
              (std::vector<std::string>{"refreshBlock(For Each)", "refreshBlock(For Each)"}));
    EXPECT_EQ(SSUtil::GetInpDimsMode(fe.block).mode, -1);
    // Set through the subsystem and read from the block in its iterator slot, which is where the
    // mode is kept; before that it is -1, meaning not determined.
    SSUtil::SetInpDimsMode(fe.block, DimensionsMode_T{1});
    EXPECT_EQ(Util::GetImpIterSSInpDimsMode(iterator(fe)).mode, 1);
    EXPECT_EQ(SSUtil::GetSubsysInportBlkDimsMode(fe.block, 0), GetInportBlkDlgDimsMode(fe.inport(0)));
}

TEST_F(ForEachSubsystemTest, BlocksThatCannotUsePartitionedMaskVariables)
{
    // The For Iterator block is refused by its kind with no engine answer arranged; for the other
    // block the result follows what the engine says.
    EXPECT_TRUE(SSUtil::BlocksIsNotSupportedUsingParatitionedMaskVar(&b.block(FORITERATOR_BLOCK, u"For", 0, 0)));
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"G", 1, 1);
    EXPECT_FALSE(SSUtil::BlocksIsNotSupportedUsingParatitionedMaskVar(&gain));
    contexts.engine.rec.answer<bool>("isBlockUnsupportedWithPartitionedMaskVar", true);
    EXPECT_TRUE(SSUtil::BlocksIsNotSupportedUsingParatitionedMaskVar(&gain));
}

TEST_F(ForEachSubsystemTest, OutputsThatFeedAnOutportOrAHiddenAssignment)
{
    auto fe = forEach(u"FE", 0, 1);
    VNBlock& toOutport = b.block(DATATYPECONVERSION_BLOCK, u"ToOut", 0, 1, fe.graph);
    VNBlock& toGain = b.block(DATATYPECONVERSION_BLOCK, u"ToGain", 0, 1, fe.graph);
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"G", 1, 0, fe.graph);
    VNBlock& toAssignment = b.block(DATATYPECONVERSION_BLOCK, u"ToAsg", 0, 1, fe.graph);
    // Placed by hand as an ordinary block to act as a hidden assignment, so the query can be
    // tested without the evaluation that creates the real ones.
    VNBlock& hidden = b.block(IMPLICITASSIGNMENT_BLOCK, u"Asg", 1, 1, fe.graph);
    VNBlock& lonely = b.block(DATATYPECONVERSION_BLOCK, u"Lonely", 0, 1, fe.graph);
    b.connect(toOutport, 0, *fe.outport(0), 0);
    b.connect(toGain, 0, gain, 0);
    b.connect(toAssignment, 0, hidden, 0);
    // The connections are complete before the compile, and the queries below are asked of the
    // compiled blocks.
    b.compile();
    EXPECT_TRUE(SSUtil::IsCanOutForImplicitIterSS(&toOutport));
    EXPECT_TRUE(SSUtil::IsCanOutForImplicitIterSS(&toAssignment));
    EXPECT_FALSE(SSUtil::IsCanOutForImplicitIterSS(&toGain));
    // An output that feeds nothing does not qualify: there has to be a destination, and it has to
    // be an Outport or an assignment.
    EXPECT_FALSE(SSUtil::IsCanOutForImplicitIterSS(&lonely));
}

} // namespace
