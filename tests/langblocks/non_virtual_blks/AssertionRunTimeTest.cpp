// The Assertion block at simulation time: the element test by type, the fixed-point test, the
// callback, stop and warning, and the verdict stream with its aggregate.

#include "tests/langblocks/non_virtual_blks/AssertionTestSupport.hpp"

#include "platform/blockdiagram/fixpt/FixptProperties.hpp"
#include "platform/testing/RecordingLoggingBlockContext.hpp"
#include "platform/testing/SimulationStepper.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace asserttest;

// One block under test with its execution block and stepper. The exec pointer is good only until
// the next compile of b, which destroys the execution blocks.
class AssertionRunTimeTest : public AssertionTest {
protected:
    // Src -> A of the width and input type, compiled, evaluated, propagated and given its execution
    // block; the stepper lays out the signals.
    void build(int width, int dataType, vnGraph* graph = nullptr, const char16_t* name = u"A")
    {
        src = &b.block(CONSTANT_BLOCK, u"Src", 0, 1, graph);
        a = &assertion(name, graph);
        b.connect(*src, 0, *a, 0);
        b.setWidth(*src, false, 0, width);
        b.setWidth(*a, true, 0, width);
        // Widths are set before the compile, types after it. The execution blocks come after the
        // post-propagation work, and the stepper last, since it works on the finished diagram.
        b.compile();
        src->setCompOutputPortDataType(0, dataType);
        a->setCompInputPortDataType(0, dataType);
        a->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        a->DoPostPropagationTasks();
        b.createExecutionBlocks();
        exec = dynamic_cast<AssertionExecutionBlock*>(b.executionBlockOf(*a));
        // ASSERT macros return from the enclosing function without a value, so this helper has to
        // stay void.
        ASSERT_NE(exec, nullptr);
        sim = std::make_unique<vntest::SimulationStepper>(b);
    }
    // Uses EXPECT rather than ASSERT because the function returns a reference. The record belongs
    // to the repository, so it can still be read after the execution block has dropped its own
    // queue pointer.
    sgv::QueueRecord& onlyQueue()
    {
        EXPECT_EQ(sgv::Repository::instance().numQueues(), 1U);
        return sgv::Repository::instance().queue(0);
    }
    // Reduces the samples to their values in the order written: -1 untested, 0 pass, 1 fail.
    static std::vector<std::int32_t> verdicts(const sgv::QueueRecord& q)
    {
        std::vector<std::int32_t> out;
        for (const sgv::Sample& s : q.samples) {
            out.push_back(s.value);
        }
        return out;
    }

    VNBlock* src = nullptr;
    AssertionBlock* a = nullptr;
    AssertionExecutionBlock* exec = nullptr;
    std::unique_ptr<vntest::SimulationStepper> sim;
};

TEST_F(AssertionRunTimeTest, ElementsFailByTheirTypesZeroTest)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The tests that set this feature to 0 judge warnings only; those that read the verdict stream
    // leave it as it is.
    vnfeature::ScopedValue r(*VNFEAT_VerifyResultForAssert, 0);
    {
        SCOPED_TRACE("double");
        build(3, 0);
        // With stop off a failure is recorded as a warning instead of being thrown, so the run can
        // go on to the next step.
        a->setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
        sim->setOutput<double>(*src, 0, {1.0, nan, 3.0});
        sim->step(0.0);
        EXPECT_TRUE(vnsv::recordedWarnings().empty()); // NaN is not zero
        // Negative zero has its sign bit set but compares equal to zero, so a test for all-zero
        // bytes would miss this element.
        sim->setOutput<double>(*src, 0, {1.0, -0.0, 3.0});
        sim->step(0.1);
        EXPECT_EQ(vnsv::recordedWarnings().size(), 1U); // -0.0 is
        // The input is requested once per step, whether or not an element fails: two steps, two
        // calls.
        EXPECT_EQ(exec->condExecInputCalls, 2U);
    }
}

TEST_F(AssertionRunTimeTest, BooleanIntegerAndSingleInputs)
{
    vnfeature::ScopedValue r(*VNFEAT_VerifyResultForAssert, 0);
    // A type id, the raw bytes of one element and whether that element must raise a warning.
    struct Case {
        int type;
        std::vector<unsigned char> bytes;
        bool fails;
    };
    const float half = 0.5F;
    std::vector<unsigned char> halfBytes(4);
    // Copying the bytes keeps the host's own byte order, which the block will read back as a
    // float.
    std::memcpy(halfBytes.data(), &half, 4);
    // The passing 16-bit and 32-bit cases have their only nonzero byte at the end, so a test that
    // looked at the first byte alone would fail them. The bytes ending in 0x80 are -0.0F on a
    // little-endian host and count as zero.
    const Case cases[] = {
        {8, {0}, true},           {8, {1}, false},          {2, {0}, true},           {3, {7}, false},
        {4, {0, 0}, true},        {5, {0, 1}, false},       {6, {0, 0, 0, 0}, true},  {7, {0, 0, 0, 2}, false},
        {1, {0, 0, 0, 0x80}, true}, {1, halfBytes, false},  {9, {0, 0, 0, 0}, false}, // no table entry: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // Each case gets a new diagram, as the input type has to be set before the
        // post-propagation work.
        lbtest::LangBlocksHost other(u"m");
        vntest::DiagramBuilder& d = other.builder();
        VNBlock& s = d.block(CONSTANT_BLOCK, u"Src", 0, 1);
        auto& blk = dynamic_cast<AssertionBlock&>(d.add(ASSERTION_BLOCK, u"A", 1, 0));
        d.connect(s, 0, blk, 0);
        d.compile();
        s.setCompOutputPortDataType(0, c.type);
        blk.setCompInputPortDataType(0, c.type);
        blk.setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
        blk.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        blk.DoPostPropagationTasks();
        d.createExecutionBlocks();
        vntest::SimulationStepper stepper(d);
        // Writing every type as unsigned char lets one table of bytes serve them all.
        stepper.setOutput<unsigned char>(s, 0, c.bytes);
        // The warning record is shared by all cases; without this the count would carry over from
        // one case to the next.
        vnsv::clearRecordedWarnings();
        stepper.step(0.0);
        EXPECT_EQ(vnsv::recordedWarnings().size(), c.fails ? 1U : 0U);
    }
}

TEST_F(AssertionRunTimeTest, SharedAndPointedElements)
{
    vnfeature::ScopedValue r(*VNFEAT_VerifyResultForAssert, 0);
    build(3, 0);
    a->setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
    sim->setOutput<double>(*src, 0, {1.0, 0.0, 0.0});
    // Every position reads 1.0, so the zeros at positions 1 and 2 are never seen and no warning
    // comes.
    exec->inputs[0].accessMode = 2; // one element shared by every position: element 0, three times
    sim->step(0.0);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());

    const double values[3] = {4.0, 5.0, 0.0};
    const void* pointers[3] = {&values[0], &values[1], &values[2]};
    // In this mode the address is an array of pointers, one per element. Only the third leads to
    // 0.0, so finding it proves that each pointer is followed. Both arrays must stay alive until
    // Output returns.
    exec->inputs[0].accessMode = 1;
    exec->inputs[0].address = const_cast<const void**>(pointers);
    exec->Output(0);
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1U);
}

TEST_F(AssertionRunTimeTest, AFixedPointInputIsTestedByItsRealWorldValueOnly)
{
    vnfeature::ScopedValue r(*VNFEAT_VerifyResultForAssert, 0);
    build(2, 2); // int8 storage
    a->setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
    auto* props = new fxpBlockProperties();
    props->arrayProp.dataType.dataTypeId = 2;
    props->arrayProp.dataType.kind = FXP_KIND_FIXPT;
    props->arrayProp.dataType.containerId = 2;
    props->arrayProp.dataType.bias = 5.0; // the stored integer -5 is the value zero
    a->getBlkData()->fixptProperties = props;
    // Stored 0 and 1 stand for 5 and 6. A plain integer test would warn here.
    sim->setOutput<std::int8_t>(*src, 0, {0, 1});
    sim->step(0.0);
    EXPECT_TRUE(vnsv::recordedWarnings().empty()); // stored 0 is 5: the type table is not asked
    // Stored 3 and -5 stand for 8 and 0. A plain integer test would stay silent here, so the two
    // steps together tell the two tests apart.
    sim->setOutput<std::int8_t>(*src, 0, {3, -5});
    sim->step(0.1);
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1U);
}

TEST_F(AssertionRunTimeTest, NotInForceComputesNothing)
{
    build(1, 0);
    // The mode is changed after the build, so it has to be honoured by the set-up and the step
    // themselves.
    setAssertMode(2);
    sim->setOutput<double>(*src, 0, {0.0});
    exec->SetupRuntimeResources();
    EXPECT_EQ(exec->verifyQueue, nullptr);
    sim->step(0.0);
    // Not even the input is requested, which sets this apart from an assertion that ran and
    // passed.
    EXPECT_EQ(exec->condExecInputCalls, 0U);
    EXPECT_EQ(sgv::Repository::instance().numQueues(), 0U);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(AssertionRunTimeTest, VerdictsStreamAndAggregate)
{
    build(1, 0);
    ASSERT_TRUE(a->isVerifyResultModeSIM());
    a->setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
    exec->SetupRuntimeResources();
    exec->unnamed05();
    sgv::QueueRecord& q = onlyQueue();
    // One verdict per step: 1.0 passes, 0.0 fails, 2.0 passes.
    const std::vector<double> inputs = {1.0, 0.0, 2.0};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        sim->setOutput<double>(*src, 0, {inputs[i]});
        sim->step(0.1 * static_cast<double>(i));
    }
    EXPECT_EQ(verdicts(q), (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_DOUBLE_EQ(q.samples[1].time, 0.1);
    // The aggregate keeps the highest verdict, so the pass in the third step does not lower it
    // from 1 back to 0.
    EXPECT_EQ(exec->aggregatedResult, 1);
    // The queue points straight at the member of the execution block, so that link must be cut
    // before the block goes away.
    EXPECT_EQ(q.boundResult, &exec->aggregatedResult);
    // The clean-up stores the aggregate as meta data and as the final result, terminates the
    // stream and clears the block's queue pointer. The record itself stays in the repository.
    exec->CleanupRuntimeResources();
    std::int64_t result = 0;
    ASSERT_TRUE(q.metaData("AssessmentResult", &result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(q.terminated);
    EXPECT_EQ(q.finalResult, 1);
    EXPECT_EQ(exec->verifyQueue, nullptr);

    // What the queue was made with.
    ASSERT_EQ(sgv::Repository::instance().enumTypes().size(), 1U);
    const sgv::EnumType& type = sgv::Repository::instance().enumTypes()[0];
    EXPECT_EQ(type.name, "vnTestResult");
    EXPECT_EQ(type.className, "Vantric.IntEnumType");
    // The numeric order is also the order of severity, which is what lets the aggregate be a
    // simple maximum.
    EXPECT_EQ(type.values, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(type.names, (std::vector<std::string>{"Untested", "Pass", "Fail"}));
    EXPECT_EQ(q.typeId, type.id);
    EXPECT_EQ(q.domainType, "vnt_verify");
    // Starts at a value that neither expected answer has, so a lookup that reports success without
    // writing is noticed.
    std::int64_t value = -1;
    ASSERT_TRUE(q.metaData("IsAssessment", &value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(q.metaData("AssessmentId", &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(q.verifySignalStreaming);
    EXPECT_TRUE(q.dataThinningDisabled);
    EXPECT_EQ(q.dims, (std::vector<int>{1}));
    EXPECT_EQ(q.creationArgs, (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(q.pathElements, (std::vector<std::u16string>{u"m/A"}));
    EXPECT_EQ(q.elementSubPaths, (std::vector<std::u16string>{u""}));
    EXPECT_EQ(q.blockName, u"A");
}

TEST_F(AssertionRunTimeTest, DisabledThroughoutLeavesUntested)
{
    build(1, 0);
    exec->SetupRuntimeResources();
    exec->unnamed05();
    // Each call adds one untested sample, even when the block is already disabled and no step has
    // run.
    exec->Disable();
    exec->Disable();
    exec->CleanupRuntimeResources();
    sgv::QueueRecord& q = onlyQueue();
    EXPECT_EQ(verdicts(q), (std::vector<std::int32_t>{-1, -1}));
    std::int64_t result = 0;
    ASSERT_TRUE(q.metaData("AssessmentResult", &result));
    // No pass or fail ever raised the aggregate, so it ends at -1.
    EXPECT_EQ(result, -1);
}

TEST_F(AssertionRunTimeTest, AStopWritesTheFailFirstAndNamesTheSinglePrecisionTime)
{
    build(1, 0);
    // Stop is left on, as the block has it, so the failing step throws.
    exec->SetupRuntimeResources();
    sim->setOutput<double>(*src, 0, {0.0});
    try {
        sim->step(0.1000000001);
        ADD_FAILURE() << "no stop";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.get_message_id().getKey(), "AssertionAssert");
        const auto& args = e.get_message_id().getArguments();
        // Ends the test before the two indexed reads below if the argument count is wrong.
        ASSERT_EQ(args.size(), 2U);
        EXPECT_EQ(std::get<std::u16string>(args[0]), u"m/A");
        EXPECT_EQ(std::get<std::string>(args[1]), "0.1"); // the double's text would be 0.1000000001
    }
    // The sample is written before the exception leaves the step; in the opposite order the stream
    // would be empty here.
    EXPECT_EQ(verdicts(onlyQueue()), (std::vector<std::int32_t>{1}));
}

TEST_F(AssertionRunTimeTest, ACallbackRunsBeforeTheWarningAndItsFailureIsThrown)
{
    vnfeature::ScopedValue r(*VNFEAT_VerifyResultForAssert, 0);
    build(1, 0);
    a->setGrBooleanParamValue(Prm::STOP_WHEN_ASSERTION_FAIL, false);
    sim->setOutput<double>(*src, 0, {0.0});
    sim->step(0.0);
    EXPECT_EQ(ctx.engine.rec.count("evalAssertionCallback"), 0U); // empty callback: none
    EXPECT_EQ(vnsv::recordedWarnings().size(), 1U);
    EXPECT_EQ(vnsv::recordedWarnings()[0].items.at(0).identifier(), "Vantric:blocks:AssertionAssert");

    // Set between two steps of the same run, so the callback text must be read when the failure
    // occurs.
    a->setGrParamValue(Prm::ASSERTION_FAIL_FCN, "disp('failed')");
    sim->step(0.1);
    ASSERT_EQ(ctx.engine.rec.count("evalAssertionCallback"), 1U);
    const vntest::RecordedCall* call = ctx.engine.rec.last("evalAssertionCallback");
    EXPECT_EQ(call->args, (std::vector<std::string>{"A", "disp('failed')", "29", "1", "2", "?"}));
    EXPECT_EQ(vnsv::recordedWarnings().size(), 2U);

    // Makes the recorded engine call fail, so that its error replaces the usual outcome of the
    // step.
    ctx.engine.rec.failWith("evalAssertionCallback", Vantric::General::InternalError("callback"));
    EXPECT_EQ(raisedKey([&] { sim->step(0.2); }), "InternalError");
    EXPECT_EQ(vnsv::recordedWarnings().size(), 2U); // neither stop nor warning after it
}

TEST_F(AssertionRunTimeTest, ThePathGoesThroughTheLoggingServiceWithoutNewlines)
{
    vntest::RecordingLoggingBlockContext logging;
    // The service map holds only a pointer to this local object. It has to be there before the
    // set-up asks for the path, and it is erased at the end because the fixture outlives it.
    b.blockContext().services["LoggingBlockContext"] = &logging;
    build(1, 0, nullptr, u"Check\nOne");
    b.diagram().getCompBD()->setFullBlkPathToTopMdl(vnu::FullBlkPathToTopMdl({u"top/Model\nBlock"}));
    exec->SetupRuntimeResources();
    EXPECT_EQ(logging.rec.count("getBlockPath"), 1U);
    // The path runs from the top model down to the block, one element per model, with each newline
    // turned into a space. The block name keeps its newline.
    EXPECT_EQ(onlyQueue().pathElements, (std::vector<std::u16string>{u"top/Model Block", u"m/Check One"}));
    EXPECT_EQ(onlyQueue().blockName, u"Check\nOne");
    b.blockContext().services.erase("LoggingBlockContext");
}

TEST_F(AssertionRunTimeTest, InsideACheckSubsystemTheSignalIsTheSubsystems)
{
    auto check = maskedSubsystem(u"SMax", u"Checks_SMax");
    build(1, 0, check.graph);
    exec->SetupRuntimeResources();
    // The block is called A inside the subsystem, but both the name and the path stop at the
    // subsystem that holds it.
    EXPECT_EQ(onlyQueue().blockName, u"SMax");
    EXPECT_EQ(onlyQueue().pathElements, (std::vector<std::u16string>{u"m/SMax"}));
}

TEST_F(AssertionRunTimeTest, AnExecutionBlockGoneBeforeItsCleanUpEndsTheStream)
{
    build(1, 0);
    exec->SetupRuntimeResources();
    // Taken before the compile, because exec must not be used after it; the record can still be
    // read.
    sgv::QueueRecord& q = onlyQueue();
    ASSERT_NE(q.boundResult, nullptr);
    b.compile(); // the builder destroys the execution blocks
    // The bound pointer led into the destroyed block, so its destruction has to clear it and
    // terminate the stream without any clean-up call.
    EXPECT_EQ(q.boundResult, nullptr);
    EXPECT_TRUE(q.terminated);
}

TEST_F(AssertionRunTimeTest, AQueueMissingAtTheFirstWriteIsRegisteredThen)
{
    build(1, 0);
    sim->setOutput<double>(*src, 0, {1.0});
    // SetupRuntimeResources was not called, so this step has to register the queue itself before
    // it writes the pass.
    sim->step(0.0);
    EXPECT_EQ(verdicts(onlyQueue()), (std::vector<std::int32_t>{0}));
}

} // namespace
