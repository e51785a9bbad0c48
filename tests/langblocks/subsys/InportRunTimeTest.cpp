// The Inport after compilation: grounding of root inputs, the duplicate check of a root
// function-call inport, the dimension rule's absorption, code generation with and without latching,
// the For Each selectors, direct feed, the execution block (allocation-free) and, end to end, a
// compile and a step through a subsystem.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDimsRules.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/TestBlock.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using P = InportBlockPrmDescs;

using proptest::ScopedPropCtx;

class InportRunTimeTest : public lbtest::LangBlocksTest {
protected:
    // Adds an Inport with no inputs and one output directly to the root graph. The cast is to a
    // reference, so a block of another class throws std::bad_cast instead of giving a null to
    // check.
    InportBlock& rootInport(const std::u16string& name = u"In1")
    {
        return dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, name, 0, 1, &b.root()));
    }
    // The builder comes from the base class, so it exists before these two members and outlives
    // them; the propagation context is torn down before the engine contexts.
    vntest::ScopedEngineContexts contexts;
    ScopedPropCtx propagation;
};

TEST_F(InportRunTimeTest, GroundingWritesTheGroundValueOncePerElement)
{
    InportBlock& in = rootInport();
    b.setWidth(in, false, 0, 6);
    b.compile();
    in.setCompOutputPortDataType(0, VN_DTYPE_INT16);
    // The ground value is given as bytes in memory order, low byte first: 0x34, 0x12 reads back as
    // the int16 0x1234 on a little-endian machine.
    b.diagram().getDataTypeTable().getDataType(VN_DTYPE_INT16)->groundValue = {0x34, 0x12};
    vnModel model(&b.diagram());
    // Six int16 elements take 12 bytes; the 4 extra bytes make room for two more. Element 6 is
    // therefore valid memory that can hold a marker, and a write past the width shows up as a
    // changed value.
    model.allocRootInputBuffer(&in, 6 * sizeof(std::int16_t) + 4);
    auto* buffer = static_cast<std::int16_t*>(model.getRootInputBuffer(&in));
    buffer[6] = 77; // past the width: untouched
    InitModelInputGround(&model, &in);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buffer[i], 0x1234) << i;
    }
    EXPECT_EQ(buffer[6], 77);

    // No buffer: nothing happens.
    vnModel empty(&b.diagram());
    EXPECT_NO_THROW(InitModelInputGround(&empty, &in));
    // Two requests fit one per InitModelInputGround call, including the call that finds no buffer.
    EXPECT_EQ(contexts.engine.rec.count("getRootInputBuffer"), 2u);
}

TEST_F(InportRunTimeTest, RootFunctionCallInportWithTwoShadowsReportsBothInOneException)
{
    InportBlock& in = rootInport();
    in.setGrBooleanParamValue(P::OUTPUT_FUNCTION_CALL, true);
    // With no shadows yet there is no duplicate, so the same call that throws below has to pass
    // here.
    EXPECT_NO_THROW(CheckDuplicateInportForFcnCallRootInport(&in));
    VNBlock& a = b.add(INPORTSHADOW_BLOCK, u"ShA", 0, 1, &b.root());
    VNBlock& c = b.add(INPORTSHADOW_BLOCK, u"ShB", 0, 1, &b.root());
    ASSERT_EQ(GetMasterInport(&a), &in);
    ASSERT_EQ(GetMasterInport(&c), &in);
    try {
        // Both shadows have to be gathered before the throw: an exception raised at the first one
        // would carry a single item and fail the size check below.
        CheckDuplicateInportForFcnCallRootInport(&in);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        ASSERT_EQ(e.diagnostic().items.size(), 2u);
        // The texts go into a set and are searched by path, so the test does not depend on the
        // order in which the shadows are reported.
        std::set<std::u16string> texts;
        for (const auto& item : e.diagnostic().items) {
            EXPECT_EQ(item.identifier(), "Vantric:FcnCall:RootInportFcnCallDuplicateNotAllowed");
            texts.insert(item.text());
        }
        bool sawA = false;
        bool sawB = false;
        for (const auto& t : texts) {
            sawA = sawA || t.find(a.getFullPath(false)) != std::u16string::npos;
            sawB = sawB || t.find(c.getFullPath(false)) != std::u16string::npos;
            // Each message has to name the Inport as well as one of its shadows.
            EXPECT_NE(t.find(in.getFullPath(false)), std::u16string::npos);
        }
        EXPECT_TRUE(sawA);
        EXPECT_TRUE(sawB);
    }
}

// A rule is an OR of terms, each an AND over a set of indices, so a term whose set contains
// another term's set adds nothing: {0} or {0, 1} is just {0}. The four blocks cover a new subset,
// a new superset, unrelated sets and equal sets. Terms are compared by pointer, which shows which
// object was kept and not only that its contents match.
TEST(VnDimsRulesTest, AddTermKeepsTheDisjunctionFreeOfAbsorbedTerms)
{
    const auto term = [](std::set<int> s) { return std::make_shared<VnConjTerm>(std::move(s)); };
    {
        VnDisjTerm rule;
        rule.addTerm(term({0, 1}));
        auto zero = term({0});
        rule.addTerm(zero);
        ASSERT_EQ(rule.getTerms().size(), 1u);
        EXPECT_EQ(rule.getTerms()[0], zero); // replaced in place
    }
    {
        VnDisjTerm rule;
        auto zero = term({0});
        rule.addTerm(zero);
        // This is the first block in reverse order: the wider set arrives second and must leave
        // the stored term alone, so the result does not depend on the order of adding.
        rule.addTerm(term({0, 1}));
        ASSERT_EQ(rule.getTerms().size(), 1u);
        EXPECT_EQ(rule.getTerms()[0], zero); // dropped
    }
    {
        VnDisjTerm rule;
        rule.addTerm(term({0}));
        rule.addTerm(term({1}));
        ASSERT_EQ(rule.getTerms().size(), 2u); // appended
        EXPECT_EQ(rule.getTerms()[1]->getIndices(), std::set<int>{1});
    }
    {
        VnDisjTerm rule;
        auto first = term({0});
        rule.addTerm(first);
        // Equal sets count as absorbed too, and the newer object wins. Only the pointer comparison
        // can tell this from keeping the first one.
        auto equal = term({0});
        rule.addTerm(equal);
        ASSERT_EQ(rule.getTerms().size(), 1u);
        EXPECT_EQ(rule.getTerms()[0], equal); // equal sets replace
    }
}

TEST_F(InportRunTimeTest, CodeGenerationAssignsInputToOutputTracingOnlyForLatchTwo)
{
    // One row per latch kind. The trigger type and the latch parameter are the inputs; the latch
    // is what the block should derive from them.
    struct Case {
        int triggerType; // -1: no trigger port
        int latchParameter;
        vnInportLatchType latch;
    };
    const Case cases[] = {
        {-1, -1, VN_INPORT_NO_LATCH},
        {0, P::LATCH_BY_DELAYING_OUTSIDE_SIGNAL, VN_INPORT_LATCH_OUTSIDE_DELAY},
        {3, P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, VN_INPORT_LATCH_INSIDE_COPY},
    };
    int codeGenerationBlock = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.latch));
        // Each case gets its own diagram, so a trigger port or latch parameter set for one row
        // cannot affect the next. The fixture's builder is not used here.
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        // Registered before the control port is added, so that the request for a trigger block
        // yields a real TriggerPortBlock whose parameters can be set.
        d.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
        auto ss = d.subsystem(u"S", 1, 0);
        auto& in = dynamic_cast<InportBlock&>(*ss.inport(0));
        if (c.triggerType >= 0) {
            d.addControlPort(ss, CONTROLPORT_TRIGGER).setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE,
                                                                          c.triggerType);
            in.setGrBooleanParamValue(c.latchParameter, true);
        }
        // Confirms that the setup produced the intended latch; otherwise the code checks below
        // would be testing the wrong case.
        ASSERT_EQ(GetInportLatchInputParam(&in), c.latch);
        XCGCGInport context(&codeGenerationBlock, &in);
        context.constructCode();
        EXPECT_EQ(context.getFlagByte(), 1);
        ASSERT_FALSE(context.getNodes().empty());
        // The assignment has to be the last node, with the output as its first operand, whatever
        // nodes come before it.
        const XCGCG::IRNode& assignment = *context.getNodes().back();
        EXPECT_EQ(assignment.getKind(), XCGCG::XCGCGCtx::NODE_ASSIGN);
        ASSERT_EQ(assignment.getOperands().size(), 2u);
        EXPECT_EQ(assignment.getOperands()[0], context.getOutputVar(0));
        // The assignment is made in all three cases; only the traceable mark differs, being true
        // for the inside copy and false for the other two.
        EXPECT_EQ(context.isVarTraceable(context.getOutputVar(0)), c.latch == VN_INPORT_LATCH_INSIDE_COPY);
    }
}

TEST_F(InportRunTimeTest, FunctionCallOutputGeneratesNoCode)
{
    InportBlock& in = rootInport();
    b.compile();
    in.setCompOutputPortDataType(0, 9);
    EXPECT_NO_THROW(in.XCGCG(nullptr)); // no context made: a null block would be reported otherwise
}

// A hidden selector that counts its destruction.
class CountedSelector final : public vntest::TestBlock {
public:
    // The counter is held by reference, so it must outlive every selector made with it.
    explicit CountedSelector(int& destroyed) : TestBlock(IMPLICITSELECTOR_BLOCK), mDestroyed(destroyed) {}
    ~CountedSelector() override { ++mDestroyed; }

private:
    int& mDestroyed;
};

// The Inport's selectors are its own: with an engine each is handed to it to destroy; with none the
// Inport deletes them (one in its graph leaves the graph), whether or not it was compiled.
TEST(InportSelectors, TheInportReleasesItsSelectorsWithOrWithoutAnEngine)
{
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    auto ss = b.subsystem(u"S", 1, 0);
    auto& in = dynamic_cast<InportBlock&>(*ss.inport(0));
    int destroyed = 0;
    // Declared outside the inner scope so that this copy survives the engine contexts and is
    // destroyed without them. It comes after the counter, which its selector still updates on
    // destruction.
    std::unique_ptr<VNBlock> copy;
    {
        vntest::ScopedEngineContexts contexts;
        b.compile();
        ASSERT_NE(GetSliceSelectorForIter(&in, true), nullptr); // made in the Inport's graph
        // Cloning the Inport asks the engine to copy its selector, so each clone below ends up
        // with its own counted one.
        contexts.engine.rec.answerWith("copySelectorBlock", [&destroyed](const vntest::RecordedCall&) -> VNBlock* {
            return new CountedSelector(destroyed);
        });
        // Argument 1 is the selector. Deleting it here plays the engine's part, so the counter
        // rises only if the Inport really hands it over.
        contexts.engine.rec.answerWith("detachAndDestroySelectorBlock", [](const vntest::RecordedCall& c) {
            delete c.arg<VNBlock*>(1);
            return vntest::none;
        });
        // A copy's selector is in no graph.
        std::unique_ptr<VNBlock> handedOver(in.Clone());
        copy.reset(in.Clone());
        // The address is read first because the clone is gone after the reset. From then on the
        // pointer is only compared, not followed.
        const VNBlock* selector = GetSliceSelectorForIter(handedOver.get(), false);
        handedOver.reset();
        ASSERT_EQ(contexts.engine.rec.count("detachAndDestroySelectorBlock"), 1U);
        EXPECT_EQ(contexts.engine.rec.last("detachAndDestroySelectorBlock")->arg<VNBlock*>(1), selector);
        EXPECT_EQ(destroyed, 1);
    }
    // The contexts have ended, so the Inport has to delete the selector itself; the counter goes
    // from 1 to 2.
    copy.reset();
    EXPECT_EQ(destroyed, 2);
    const int before = ss.graph->getNumBlocks();
    // Deleting the block directly must also take it and its selector out of the graph, or the loop
    // below would visit freed blocks. The reference is dangling from here on.
    delete &in;
    EXPECT_EQ(ss.graph->getNumBlocks(), before - 2) << "the Inport and its selector";
    for (const VNBlock* block : ss.graph->getBlocks()) {
        EXPECT_NE(block->getBlockType(), IMPLICITSELECTOR_BLOCK);
    }
}

TEST_F(InportRunTimeTest, SelectorsDirectFeedAndAttributeCopy)
{
    auto ss = b.subsystem(u"S", 1, 0);
    auto& in = dynamic_cast<InportBlock&>(*ss.inport(0));
    // The second argument asks for a missing selector to be made. No element selector appears even
    // with true, while the slice selector is null with false and is made with true.
    EXPECT_EQ(GetElementSelectorForIter(&in, true), nullptr);
    EXPECT_EQ(GetSliceSelectorForIter(&in, false), nullptr);
    VNBlock* slice = GetSliceSelectorForIter(&in, true);
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->getGraph(), ss.graph);
    EXPECT_EQ(GetSliceSelectorForIter(&in, true), slice);
    CreateElementSelectorForIter(&in);
    EXPECT_EQ(GetElementSelectorForIter(&in, false), nullptr);
    // One creation in total: the repeated slice request reused the first block, and neither
    // element call made one.
    EXPECT_EQ(contexts.engine.rec.count("createHiddenSelectorBlock"), 1u);

    // A latch is set first so that a direct-feed write that disturbed other state would be
    // noticed. Direct feed is bit 0 of the flag byte, and clearing it must restore the earlier
    // value exactly.
    in.setLatchInput(VN_INPORT_LATCH_INSIDE_COPY);
    const std::uint8_t before = in.getFlagByte();
    SetRootInportDirectFeed(&in, true);
    EXPECT_TRUE(GetRootInportDirectFeed(&in));
    EXPECT_EQ(in.getFlagByte(), before | 1);
    EXPECT_EQ(in.getLatchInput(), VN_INPORT_LATCH_INSIDE_COPY);
    SetRootInportDirectFeed(&in, false);
    EXPECT_EQ(in.getFlagByte(), before);

    // Every argument differs from the others, so swapped parameters would show. The final text
    // "on" is stored as the integer 1.
    EXPECT_EQ(CopySignalAttributesToInport(&in, u"3", u"0.5", 5, u"-1", u"1", u"int8", u"on"), 0);
    EXPECT_EQ(in.getGrParamUValue(P::PORT_DIMENSIONS, false), u"3");
    EXPECT_EQ(in.getGrParamUValue(P::SAMPLE_TIME, false), u"0.5");
    EXPECT_EQ(in.getGrEnumPrmValue(P::SAMPLE_TIME_TYPE), 5);
    EXPECT_EQ(in.getGrParamUValue(P::OUT_MIN, false), u"-1");
    EXPECT_EQ(in.getGrParamUValue(P::OUT_MAX, false), u"1");
    EXPECT_EQ(in.getGrParamUValue(P::OUT_DATA_TYPE_STR, false), u"int8");
    EXPECT_EQ(in.getGrParamIntValue(P::INTERPOLATE), 1);

    SetInputIsForImplicitIter(&in, IMPLICIT_INP_ITER_ON);
    EXPECT_EQ(GetInputIsForImplicitIter(&in), IMPLICIT_INP_ITER_ON);
}

// A root int8 source feeds a subsystem whose Inport 1 drives a test block: the engine's order on the
// Inport leaves all three int8, and one step copies the subsystem's input into the Inport's output
// without allocating.
TEST_F(InportRunTimeTest, EndToEndCompileAndStepThroughASubsystem)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    auto& in = dynamic_cast<InportBlock&>(*ss.inport(0));
    auto& fed = b.block(TOWORKSPACE_BLOCK, u"Fed", 1, 0, ss.graph);
    b.connect(src, 0, *ss.block, 0);
    b.connect(in, 0, fed, 0);
    b.setWidth(src, false, 0, 3);
    b.setWidth(*ss.block, true, 0, 3);
    b.setWidth(in, false, 0, 3);
    b.setWidth(fed, true, 0, 3);
    // This is the only type the test sets by hand; the int8 found on the other ports has to arrive
    // by propagation.
    src.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);

    // The engine's subsystem stores a type set on its input port and hands it to the port's Inport
    // through the Inport's compiled-port setter.
    ssContext.rec.answerWith("setCompInputPortDataType", [&](const vntest::RecordedCall& call) {
        if (call.arg<VNBlock*>(0) == ss.block && call.arg<int>(1) == 0) {
            in.setCompOutputPortDataTypeFcn(0, call.arg<int>(2));
        }
    });

    ASSERT_EQ(contexts.engine.evalBlockParams(&in, true), nullptr); // the check
    in.InitOrCheckPreCompileData();
    EXPECT_EQ(in.getPreCompBlockRateSpec().rateType, 12);
    b.compile(); // its rates step runs initSampleTimes
    // Execute takes plain arrays, so the block list is copied into a local vector, with a scratch
    // array of the same length beside it.
    std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
    std::vector<VNBlock*> scratch(blocks.size());
    vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                b.diagram());
    in.DoPostPropagationTasks();
    // The three checks follow the signal: into the subsystem, out of its Inport, then into the
    // block it drives. The first one to fail shows where the type stopped.
    EXPECT_EQ(ss.block->getCompInputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(in.getCompOutputPortDataType(0), VN_DTYPE_INT8);
    EXPECT_EQ(fed.getCompInputPortDataType(0), VN_DTYPE_INT8);

    // Execution blocks come after compilation and propagation, once widths and types are settled,
    // and the stepper is built after them because its records point to them.
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    ASSERT_NE(sim.record(in), nullptr);
    auto* exec = dynamic_cast<InportExecBlock*>(sim.record(in)->execBlock);
    ASSERT_NE(exec, nullptr);
    sim.setOutput<std::int8_t>(src, 0, {4, -5, 6});
    // The counter is read right around Output, so allocations made by the stepper while setting
    // the source values are not counted.
    const long before = proptest::heapAllocations();
    exec->Output(0);
    EXPECT_EQ(proptest::heapAllocations() - before, 0);
    const std::int8_t* y = sim.output<std::int8_t>(in, 0);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y[0], 4);
    EXPECT_EQ(y[1], -5);
    EXPECT_EQ(y[2], 6);
    // New values and a full step: element 2 changes from 6 to 3, so an output left over from the
    // direct call would fail.
    sim.setOutput<std::int8_t>(src, 0, {1, 2, 3});
    sim.step(0.0);
    EXPECT_EQ(sim.output<std::int8_t>(in, 0)[2], 3);
}

TEST_F(InportRunTimeTest, JacobianIsTheIdentity)
{
    InportBlock& in = rootInport();
    b.compile();
    in.setCompNumJacobianOutputs(3);
    InportExecBlock exec(&in);
    // The arrays start with values that the identity does not contain at those places, so an entry
    // left unwritten is detected. Each holds exactly three entries, one per output, and nothing
    // may be written beyond them.
    int ir[3] = {-1, -1, -1};
    int jc[3] = {-1, -1, -1};
    double pr[3] = {0, 0, 0};
    // Called before the arrays are handed over, so it has to cope with having nowhere to write.
    exec.JacobianIrJc(); // no arrays: nothing
    exec.setJacobianArrays(ir, jc, pr);
    exec.JacobianIrJc();
    // For three outputs the row indices and the column starts are both 0, 1, 2, with one value of
    // 1.0 in each column.
    exec.Jacobian();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ir[i], i);
        EXPECT_EQ(jc[i], i);
        EXPECT_EQ(pr[i], 1.0);
    }
}

// The stepper lays out a root input buffer per root Inport; grounding fills it through the engine
// context.
TEST_F(InportRunTimeTest, StepperRootInputsAreGrounded)
{
    InportBlock& in = rootInport();
    b.setWidth(in, false, 0, 4);
    b.compile();
    in.setCompOutputPortDataType(0, VN_DTYPE_DOUBLE);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    ASSERT_EQ(sim.model().getRootInputBufferSize(&in), 4 * sizeof(double));
    // The buffer is filled first so that grounding has something to overwrite. Element 0 is
    // already 1.0, so it is elements 1 to 3 that prove the write.
    sim.setRootInput<double>(in, {1, 2, 3, 4});
    b.diagram().getDataTypeTable().getDataType(VN_DTYPE_DOUBLE)->groundValue = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}; // 1.0
    InitModelInputGround(&sim.model(), &in);
    const auto* buffer = static_cast<const double*>(sim.model().getRootInputBuffer(&in));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buffer[i], 1.0) << i;
    }
}

} // namespace
