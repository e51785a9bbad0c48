// The Outport after compilation: the output step into the model's root output slot (and what it
// does without a slot or a settled element size), ground initialisation of root outputs, the
// execution block of a message input, virtual root outputs in generated code, the structural
// checksum, the hand-over of code generation and the For Each assignment blocks.

#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/OutportExecBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/vnModel.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using P = OutportBlockPrmDescs;

// Fixture for a compiled root Outport. src and out stay null until compiledRootOutport() has run,
// so a test calls that helper before it uses them.
class OutportRunTimeTest : public lbtest::LangBlocksTest {
protected:
    // A root Outport fed by a source of `width` elements of the type, compiled, its post-propagation
    // tasks run, execution blocks made.
    OutportBlock& compiledRootOutport(int width, int dataType)
    {
        // Widths are set before compile() and the data types after it, through the compiled-port
        // setters. Post-propagation tasks and execution blocks are left to the caller, which lets
        // a test look at the block while mOutputElementSize is still -1.
        src = &b.block(CONSTANT_BLOCK, u"Src", 0, 1);
        out = &dynamic_cast<OutportBlock&>(b.add(OUTPORT_BLOCK, u"Out1", 1, 0, &b.root()));
        b.connect(*src, 0, *out, 0);
        b.setWidth(*src, false, 0, width);
        b.setWidth(*out, true, 0, width);
        b.compile();
        src->setCompOutputPortDataType(0, dataType);
        out->setCompInputPortDataType(0, dataType);
        // The input is marked as not complex, so the element size is that of the plain data type,
        // for instance 2 bytes for int16.
        out->setCompInputPortComplexSignal(0, 0);
        return *out;
    }
    // The engine recorder in here counts calls and returns the answers a test scripts for them by
    // operation name.
    vntest::ScopedEngineContexts contexts;
    VNBlock* src = nullptr;
    OutportBlock* out = nullptr;
};

TEST_F(OutportRunTimeTest, TheOutputStepCopiesTheInputIntoTheRootSlotWithoutAllocating)
{
    OutportBlock& o = compiledRootOutport(3, VN_DTYPE_INT16);
    o.DoPostPropagationTasks();
    // DoPostPropagationTasks() settles the element size from the input's type. The output step
    // copies nothing while it is unsettled, so the test stops here if the size is not 2.
    ASSERT_EQ(o.mOutputElementSize, 2);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    auto* exec = dynamic_cast<OutportExecBlock*>(sim.record(o)->execBlock);
    ASSERT_NE(exec, nullptr);
    EXPECT_FALSE(exec->isUsingDefaultSimStateFcns());
    EXPECT_TRUE(exec->isUsingDXOSimStateFcns());
    sim.setOutput<std::int16_t>(*src, 0, {7, -8, 9});
    // The recording context's log would allocate; the engine's lookup does not.
    contexts.engine.rec.quiet("getRootOutputBuffer");
    // The count is taken directly around the one Output() call, so allocations made while building
    // the diagram, the stepper or the input do not enter the difference.
    const long before = proptest::heapAllocations();
    exec->Output(0);
    EXPECT_EQ(proptest::heapAllocations() - before, 0);
    const std::int16_t* y = sim.rootOutput<std::int16_t>(o);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y[0], 7);
    EXPECT_EQ(y[1], -8);
    EXPECT_EQ(y[2], 9);
    // System initialisation runs the output step.
    sim.setOutput<std::int16_t>(*src, 0, {1, 2, 3});
    // The source now holds other values, so the 3 in the last element can only come from a new
    // copy. A leftover of the Output() call above would be 9.
    exec->SystemInitialize();
    EXPECT_EQ(sim.rootOutput<std::int16_t>(o)[2], 3);
}

// Without a slot of the engine's, nothing is written; an element size not yet settled (-1 before
// the post-propagation tasks) copies nothing either.
TEST_F(OutportRunTimeTest, NoSlotOrNoElementSizeWritesNothing)
{
    OutportBlock& o = compiledRootOutport(2, VN_DTYPE_DOUBLE);
    // DoPostPropagationTasks() is left out on purpose here, because it would replace the -1 that
    // the first step needs.
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(*src, 0, {1.5, 2.5});
    ASSERT_EQ(o.mOutputElementSize, -1);
    sim.step(0.0);
    // The slot exists and the source holds 1.5, so a zero here means the copy was skipped and not
    // that there was nowhere to write.
    EXPECT_EQ(sim.rootOutput<double>(o)[0], 0.0);
    // A size of 0 is treated like the unsettled -1: the step runs and leaves the slot as it was.
    o.mOutputElementSize = 0;
    sim.step(0.0);
    EXPECT_EQ(sim.rootOutput<double>(o)[1], 0.0);

    // With 8 bytes, the true size of a double, the element size no longer stops the copy. The null
    // slot scripted next is then the one remaining reason to write nothing, both for the output
    // step and for ground initialisation.
    o.mOutputElementSize = 8;
    contexts.engine.rec.answer<void*>("getRootOutputBuffer", nullptr);
    EXPECT_NO_THROW(sim.step(0.0));
    EXPECT_NO_THROW(InitModelOutputGround(&sim.model(), &o));
    EXPECT_EQ(sim.rootOutput<double>(o)[0], 0.0);
}

TEST_F(OutportRunTimeTest, GroundInitialisationWritesOneGroundValuePerElement)
{
    OutportBlock& o = compiledRootOutport(4, VN_DTYPE_INT16);
    o.DoPostPropagationTasks();
    // Two different bytes show that the whole ground value is repeated per element. Stored low
    // byte first, 0x34 0x12 reads back as the int16 0x1234, while filling with a single byte would
    // give 0x3434 or 0x1212.
    b.diagram().getDataTypeTable().getDataType(VN_DTYPE_INT16)->groundValue = {0x34, 0x12};
    vnModel model(&b.diagram());
    // The buffer takes 4 * 2 + 2 = 10 bytes, one int16 more than the port's width. That makes y[4]
    // readable, and a write past the fourth element would show there.
    model.allocRootOutputBuffer(&o, 4 * sizeof(std::int16_t) + 2);
    InitModelOutputGround(&model, &o);
    const auto* y = static_cast<const std::int16_t*>(model.getRootOutputBuffer(&o));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(y[i], 0x1234);
    }
    EXPECT_EQ(y[4], 0) << "nothing past the width";
    // A composite width of 0 writes nothing; an unsettled element size neither.
    vnModel empty(&b.diagram());
    empty.allocRootOutputBuffer(&o, 16);
    // The width held by the diagram and the compiled dimensions are both brought to 0, so neither
    // source of the width still says 4.
    b.setWidth(o, true, 0, 0);
    o.setCompInputPortDims(0, VnDims(0));
    InitModelOutputGround(&empty, &o);
    EXPECT_EQ(static_cast<const std::int16_t*>(empty.getRootOutputBuffer(&o))[0], 0);
    o.setCompInputPortDims(0, VnDims(4));
    o.mOutputElementSize = -1;
    InitModelOutputGround(&empty, &o);
    EXPECT_EQ(static_cast<const std::int16_t*>(empty.getRootOutputBuffer(&o))[0], 0);
}

TEST_F(OutportRunTimeTest, AMessageInputGetsAPlainExecutionBlock)
{
    OutportBlock& o = compiledRootOutport(1, VN_DTYPE_DOUBLE);
    // The switch for messages is on for this test only, and the scoped value puts the earlier
    // setting back at the end.
    const vnfeature::ScopedValue messages(*VNFEAT_MessageModelRefSupport, 1);
    o.getCompInputPortRecord(0).messageMode = 2;
    // The caller owns the block that CreateExecutionBlock() returns. The kind is chosen anew at
    // each call from the input's current message mode: mode 2 gives a block that is not an
    // OutportExecBlock, mode 0 gives the one that copies into the root slot.
    std::unique_ptr<VNExecBlock> plain(o.CreateExecutionBlock());
    EXPECT_EQ(dynamic_cast<OutportExecBlock*>(plain.get()), nullptr);
    o.getCompInputPortRecord(0).messageMode = 0;
    std::unique_ptr<VNExecBlock> copying(o.CreateExecutionBlock());
    EXPECT_NE(dynamic_cast<OutportExecBlock*>(copying.get()), nullptr);
}

TEST_F(OutportRunTimeTest, RootOutputsStayVirtualInGeneratedCodeUnlessSomethingNeedsStorage)
{
    // Each condition that forces storage is switched on alone against a base case that is virtual,
    // so a false result points to exactly one cause.
    OutportBlock& o = compiledRootOutport(1, VN_DTYPE_DOUBLE);
    EXPECT_TRUE(RootOutportIsVirtualInXCG(&o));
    // A bus selection among the sources needs storage in a top model.
    o.getCompilerData()->addActSrc(0, VneActSrc(src, 0, 0, 1, 0, 1, true));
    EXPECT_FALSE(RootOutportIsVirtualInXCG(&o));
    // A referenced model's target: virtual whatever the sources.
    b.diagram().setModelRefTargetType(1);
    EXPECT_TRUE(RootOutportIsVirtualInXCG(&o));
    // The diagram goes back to being a top model, since a referenced model's target answers true
    // even with the bus selection present and would hide the conditions tested next.
    b.diagram().setModelRefTargetType(0);
    // A run-time initial-output parameter needs storage.
    auto& plainSrc = b.block(CONSTANT_BLOCK, u"Src2", 0, 1);
    // A second Outport is needed because the bus selection stays among the sources of the first
    // and would keep it non-virtual from here on.
    auto& second = dynamic_cast<OutportBlock&>(b.add(OUTPORT_BLOCK, u"Out2", 1, 0, &b.root()));
    b.connect(plainSrc, 0, second, 0);
    b.compile();
    EXPECT_TRUE(RootOutportIsVirtualInXCG(&second));
    second.setCompNumRTPs(1);
    EXPECT_FALSE(RootOutportIsVirtualInXCG(&second));
    // The count returns to 0 so that the engine's answers below are the sole reason for a false
    // result.
    second.setCompNumRTPs(0);
    // The engine's answers: root I/O kept non-virtual, a source that does not allow it.
    contexts.engine.rec.answerOnce("keepsRootIONonVirtual", true);
    EXPECT_FALSE(RootOutportIsVirtualInXCG(&second));
    // Each scripted answer holds for a single query. The refusal above is therefore used up, and
    // this one is seen by itself.
    contexts.engine.rec.answerOnce("sourceAllowsVirtualRootOutput", 0);
    EXPECT_FALSE(RootOutportIsVirtualInXCG(&second));
    // File logging is a setting of the diagram that stays on once set, so it comes last.
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).dvfFileLogging = true;
    EXPECT_FALSE(RootOutportIsVirtualInXCG(&second));
}

TEST_F(OutportRunTimeTest, AReferencedModelsPropagatedLabelGoesIntoTheChecksum)
{
    OutportBlock& o = compiledRootOutport(1, VN_DTYPE_DOUBLE);
    // The label is available from the engine in both halves of the test. What differs is whether
    // the block adds it to the checksum.
    contexts.engine.rec.answer("getPropagatedSignalLabel", std::u16string(u"sp\u00e9ed"));
    vnChecksumInfoRec plain;
    o.AddToStructuralChecksum(&plain); // a top model: no label
    vnChecksumInfoRec empty;
    EXPECT_EQ(plain.checksum.getValueAndReset(), empty.checksum.getValueAndReset());

    b.diagram().setModelRefTargetType(1);
    // Both conditions are met for the second half: the diagram is a referenced model's target, and
    // the configuration lets signal labels propagate out of the model.
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).propagateSignalLabelsOutOfModel = true;
    vnChecksumInfoRec info;
    info.detailsOn = true;
    info.printOn = true;
    o.AddToStructuralChecksum(&info);
    // Two bytes per code unit, low byte first.
    ut_md5ChecksumRec expected;
    // Five code units make ten bytes. U+00E9 becomes E9 00, whereas its UTF-8 form C3 A9 would
    // lead to another digest.
    const unsigned char bytes[] = {'s', 0, 'p', 0, 0xE9, 0, 'e', 0, 'd', 0};
    expected.addn(bytes, sizeof bytes);
    EXPECT_EQ(info.checksum.getValueAndReset(), expected.getValueAndReset());
    // With details and printing both on, the record gets two printed entries and no saved ones.
    // The first entry names the checksum item and the block.
    ASSERT_EQ(info.printed.size(), 2U);
    EXPECT_NE(info.printed[0].find(vnChecksumInfoRec::getDescription(167)), std::string::npos);
    EXPECT_NE(info.printed[0].find("Out1"), std::string::npos);
    EXPECT_TRUE(info.saved.empty());
}

TEST_F(OutportRunTimeTest, CodeGenerationAndSimStateGoToTheEngine)
{
    OutportBlock& o = compiledRootOutport(1, VN_DTYPE_DOUBLE);
    o.XCG(nullptr);
    int context = 0;
    o.XCGCG(&context);
    EXPECT_EQ(contexts.engine.rec.count("writeOutportXCG"), 1U);
    ASSERT_EQ(contexts.engine.rec.count("writeOutportXCGCG"), 1U);
    // The context pointer is passed on unchanged as argument 1, so the test compares addresses and
    // never looks at what it points to.
    EXPECT_EQ(contexts.engine.rec.last("writeOutportXCGCG")->arg<void*>(1), &context);
    OutportExecBlock exec(&o);
    // Only the address of this object matters. The execution block hands the engine's pointer
    // through and does not copy the state.
    static const int state = 3;
    contexts.engine.rec.answer<const void*>("getSimStateOfExecBlock", &state);
    EXPECT_EQ(exec.getSimState(), &state);
    exec.setSimState(&state);
    EXPECT_EQ(contexts.engine.rec.count("setSimStateOfExecBlock"), 1U);
}

TEST_F(OutportRunTimeTest, RootOutputPlacementBusAsStructureAndMessages)
{
    OutportBlock& o = compiledRootOutport(1, VN_DTYPE_DOUBLE);
    // An index of -1 means the root output has not been given a place yet.
    EXPECT_EQ(GetRootOutportYVectIndex(&o), -1);
    // Three different values make a mix-up between index, offset and padding visible.
    SetRootOutportYVectIndex(&o, 2);
    SetRootOutportYVectOffset(&o, 5);
    SetRootOutportYVectPadding(&o, 1);
    EXPECT_EQ(GetRootOutportYVectIndex(&o), 2);
    EXPECT_EQ(GetRootOutportYVectOffset(&o), 5);
    EXPECT_EQ(GetRootOutportYVectPadding(&o), 1);
    // The parameter alone is not enough: the answer turns true only once the data type string also
    // names a bus object.
    o.setGrParamValue(P::BUS_OUTPUT_AS_STRUCT, u"on");
    EXPECT_FALSE(GetRootOutportOutputBusAsStruct(&o)) << "no bus object";
    o.setGrParamValue(P::OUT_DATA_TYPE_STR, u"Bus: BusT");
    EXPECT_TRUE(GetRootOutportOutputBusAsStruct(&o));
    EXPECT_FALSE(o.isRootMessageOutport());
    o.setGrParamValue(P::ACCEPT_MESSAGE, u"on");
    EXPECT_TRUE(o.isRootMessageOutport());
}

TEST_F(OutportRunTimeTest, TheSliceAssignmentIsMadeOnceAndTheMatchingOneNever)
{
    OutportBlock& o = compiledRootOutport(1, VN_DTYPE_DOUBLE);
    // With false the call only looks the assignment block up, so nothing is created and the result
    // is null.
    EXPECT_EQ(GetSliceAssignmentForIter(&o, false), nullptr);
    auto& made = b.block(CONSTANT_BLOCK, u"Assign", 1, 1);
    contexts.engine.rec.answer<VNBlock*>("createAssignmentBlock", &made);
    // The first call with true creates the block, attaches it and adds it to the graph. The second
    // returns the stored pointer, which is why each engine call is counted once.
    EXPECT_EQ(GetSliceAssignmentForIter(&o, true), &made);
    EXPECT_EQ(GetSliceAssignmentForIter(&o, true), &made);
    EXPECT_EQ(contexts.engine.rec.count("createAssignmentBlock"), 1U);
    EXPECT_EQ(contexts.engine.rec.count("attachAssignmentBlock"), 1U);
    EXPECT_EQ(contexts.engine.rec.count("addAssignmentBlockToGraph"), 1U);
    CreateMatchingAssignmentForIter(&o);
    // Even when asked to create, the matching assignment stays null, also after the explicit
    // create call above.
    EXPECT_EQ(GetMatchingAssignmentForIter(&o, true), nullptr);
    // The block's destructor hands its companion blocks to the engine; this one is the builder's.
    o.mIterAssignmentBlocks[0] = nullptr;
}

} // namespace
