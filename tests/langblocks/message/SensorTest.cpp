// The observers of a send port at run time: which observers are served, what is copied into their
// outputs, how their observing functions are run, and what they add to the structural checksum.
#include "langblocks/message/SendIntrf.hpp"
#include "langblocks/message/SensorIntrf.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/checksums/ut_md5ChecksumRec.hpp"
#include "platform/blockdiagram/checksums/vnChecksumInfoRec.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingMessagesContext.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/MessageTestBlocks.hpp"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using lbtest::MessageObserverBlock;

struct SensorFixture : ::testing::Test {
    vntest::DiagramBuilder b;
    vntest::RecordingMessagesContext msgs;
    VNBlock& owner = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    // Empty until compileAndRun, because the stepper is built from execution blocks that exist
    // after compiling.
    std::optional<vntest::SimulationStepper> sim;

    // The service records the observing calls in place of running a function, so tests read them
    // from msgs.rec.
    SensorFixture() { b.blockContext().services["MessagesContext"] = &msgs; }

    // An observer with one output of `width` doubles, compiled through itself.
    MessageObserverBlock& observer(const std::u16string& name, const std::string& fn, int width = 3)
    {
        auto& o = b.adopt(std::make_unique<MessageObserverBlock>(), name);
        o.setGrNumOutputPorts(1);
        o.functionName = fn;
        // Whether an observer is served depends on its context block; pointing it at itself lets a
        // test switch it with its own compiled values.
        o.contextBlock = &o;
        b.setWidth(o, false, 0, width);
        return o;
    }
    void compileAndRun()
    {
        // The three steps build on one another: execution blocks need the compiled diagram, and
        // the stepper needs both.
        b.compile();
        b.createExecutionBlocks();
        sim.emplace(b);
    }
    VNExecBlock* execOf(const VNBlock& block) const { return b.executionBlockOf(block); }
    std::vector<double> out(const VNBlock& block, int n) const
    {
        const double* y = sim->output<double>(block, 0);
        return std::vector<double>(y, y + n);
    }
};

} // namespace

TEST_F(SensorFixture, ActiveObserversGetThePayloadAndRunInPathOrder)
{
    auto& second = observer(u"O2", "seen2");
    auto& first = observer(u"O1", "seen1");
    auto& leftOut = observer(u"O0", "never");
    compileAndRun();
    // Compiled values are changed after compiling, so that the compile does not set them again.
    // The 2 comes back as the third argument of the recorded call: the rate is the owner's, not
    // the observer's.
    owner.setCompTidForSingleRuntimeRateBlock(2);
    // A sorted index of -1 marks the context as not executed, which leaves this observer out.
    leftOut.setCompSortedOrderIndex(-1);

    vnmsg::SensorIntrf sensor(&owner);
    // The list order is O2, O0, O1, and the calls below come as O1, O2: preparation drops O0 and
    // sorts the rest by path.
    sensor.observers = {&second, &leftOut, &first};
    const double payload[3] = {1.5, -2.0, 4.0};
    sensor.runSensor(payload);

    EXPECT_TRUE(sensor.started);
    ASSERT_EQ(sensor.execs.size(), 2u);
    EXPECT_EQ(out(first, 3), (std::vector<double>{1.5, -2.0, 4.0}));
    EXPECT_EQ(out(second, 3), (std::vector<double>{1.5, -2.0, 4.0}));
    EXPECT_EQ(out(leftOut, 3), (std::vector<double>{0.0, 0.0, 0.0}));
    const auto& calls = msgs.rec.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "callObservingFunction");
    EXPECT_EQ(calls[0].arg<void*>(0), static_cast<void*>(execOf(first)));
    EXPECT_EQ(calls[0].arg<std::string>(1), "seen1");
    EXPECT_EQ(calls[0].arg<int>(2), 2);
    EXPECT_EQ(calls[1].arg<void*>(0), static_cast<void*>(execOf(second)));
    EXPECT_EQ(calls[1].arg<std::string>(1), "seen2");

    // Prepared once: an observer that becomes active later is not seen by this sensor.
    leftOut.setCompSortedOrderIndex(7);
    sensor.runSensor(payload);
    EXPECT_EQ(sensor.execs.size(), 2u);
    EXPECT_EQ(msgs.rec.calls().size(), 4u);
}

TEST_F(SensorFixture, ASensorWithOnlyInactiveObserversCopiesAndCallsNothing)
{
    auto& unsorted = observer(u"O1", "f");
    auto& unsortedContext = observer(u"O2", "g");
    VNBlock& context = b.block(CONSTANT_BLOCK, u"Ctx", 0, 0);
    // O2 itself stays in the sorted order; it is its context with index -1 that switches it off.
    unsortedContext.contextBlock = &context;
    compileAndRun();
    unsorted.setCompSortedOrderIndex(-1);
    context.setCompSortedOrderIndex(-1);

    vnmsg::SendIntrf send;
    send.initialize(3);
    auto sensor = boost::make_shared<vnmsg::SensorIntrf>(&owner);
    sensor->observers = {&unsorted, &unsortedContext};
    send.setSensor(1, sensor);
    EXPECT_FALSE(send.inlineSensorOutputs(0)); // no sensor
    EXPECT_FALSE(send.inlineSensorOutputs(1));

    const double payload[3] = {9.0, 9.0, 9.0};
    sensor->runSensor(payload);
    EXPECT_TRUE(sensor->execs.empty());
    EXPECT_EQ(out(unsorted, 3), (std::vector<double>{0.0, 0.0, 0.0}));
    EXPECT_EQ(out(unsortedContext, 3), (std::vector<double>{0.0, 0.0, 0.0}));
    EXPECT_TRUE(msgs.rec.calls().empty());

    // An empty sensor inlines nothing; one active observer is enough.
    send.setSensor(2, boost::make_shared<vnmsg::SensorIntrf>(&owner));
    EXPECT_FALSE(send.inlineSensorOutputs(2));
    // Index 0 is the first place in the sorted order and counts as active. inlineSensorOutputs
    // looks at the context again on this call, unlike runSensor on a sensor that has been
    // prepared.
    context.setCompSortedOrderIndex(0);
    EXPECT_TRUE(send.inlineSensorOutputs(1));
}

TEST_F(SensorFixture, VariableSizeOutputsCopyTheCurrentSize)
{
    struct Case {
        std::vector<int> compiledDims;
        std::vector<int> currentDims;
        int copied;
    };
    const std::vector<Case> cases = {
        {{2, 3}, {2, 2}, 4}, // the product of the current values
        {{6}, {5}, 5},
        {{}, {4}, 1}, // compiled dimensions without entries: one element
    };
    auto& o = observer(u"O", "f", 6);
    compileAndRun();
    for (const Case& c : cases) {
        o.setCompOutputPortDims(0, VnDims(c.compiledDims));
        // Mode 1 makes the copy follow currentDims: compiled 2 x 3 with current 2 x 2 copies 4 of
        // 6 elements. The third row copies 1 although its current size is 4, because the compiled
        // dimensions have no entries.
        o.getCompOutputPortRecord(0).dimensionsMode = 1;
        vnSimPortSignal& signal = execOf(o)->outputs[0];
        // The signal borrows this array from the case, which lives in cases through the run.
        signal.currentDims = c.currentDims.data();
        signal.numCurrentDims = static_cast<int>(c.currentDims.size());
        // Zeroing the output keeps values of the previous case from passing as copied ones; the
        // new sensor per case is needed because a sensor prepares once.
        sim->setOutput<double>(o, 0, std::vector<double>(6, 0.0));

        vnmsg::SensorIntrf sensor(&owner);
        sensor.observers = {&o};
        const double payload[6] = {1, 2, 3, 4, 5, 6};
        sensor.runSensor(payload);
        std::vector<double> expected(6, 0.0);
        std::copy(payload, payload + c.copied, expected.begin());
        EXPECT_EQ(out(o, 6), expected) << c.copied;
    }
}

TEST_F(SensorFixture, FixedSizeOutputsCopyTheCompositeWidth)
{
    auto& o = observer(u"O", "f", 4);
    compileAndRun();
    // The output buffer was built for 4 doubles, and the compiled width is then cut to 2. The copy
    // takes the width from the compiled dimensions at run time, so 7 and 8 arrive and the rest
    // stays 0.
    o.setCompOutputPortDims(0, VnDims(2));
    vnmsg::SensorIntrf sensor(&owner);
    sensor.observers = {&o};
    const double payload[4] = {7, 8, 9, 10};
    sensor.runSensor(payload);
    EXPECT_EQ(out(o, 4), (std::vector<double>{7, 8, 0, 0}));
}

TEST(SensorIntrf, AnObserverWithoutMessagesServiceLeavesTheSensorUnprepared)
{
    // A builder of its own, without the fixture, because the fixture registers the messages
    // service whose absence is tested.
    vntest::DiagramBuilder b;
    VNBlock& owner = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto& o = b.adopt(std::make_unique<MessageObserverBlock>(), u"O");
    o.setGrNumOutputPorts(1);
    o.contextBlock = &o;
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);

    vnmsg::SensorIntrf sensor(&owner);
    sensor.observers = {&o};
    const double payload = 1.0;
    try {
        sensor.runSensor(&payload);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(e.diagnostic().items.front().identifier(), "Vantric:General:InternalError");
        EXPECT_NE(std::string(e.what()).find("messages service"), std::string::npos) << e.what();
    }
    // started is set after preparation has succeeded, and no half-built list remains, so the
    // failure does not pass as a prepared sensor.
    EXPECT_FALSE(sensor.started);
    EXPECT_TRUE(sensor.execs.empty());
}

TEST_F(SensorFixture, ChecksumAddsTheNamesOfObserversNotDisabled)
{
    auto& a = observer(u"A", "alpha");
    auto& bObs = observer(u"B", "beta");
    auto& c = observer(u"C", "gamma");
    VNBlock& disabledContext = b.block(CONSTANT_BLOCK, u"Assert", 0, 0);
    compileAndRun();
    // This walk asks whether the context is disabled, so beta drops out although its own block is
    // untouched.
    disabledContext.setCompIsDisabled(true);
    bObs.contextBlock = &disabledContext;

    vnmsg::SendIntrf send;
    send.initialize(2);
    auto port0 = boost::make_shared<vnmsg::SensorIntrf>(&owner);
    // A null observer is skipped.
    port0->observers = {&c, nullptr};
    auto port1 = boost::make_shared<vnmsg::SensorIntrf>(&owner);
    port1->observers = {&bObs, &a};
    send.setSensor(0, port0);
    send.setSensor(1, port1);

    vnChecksumInfoRec rec;
    rec.detailsOn = true;
    rec.saveOn = true;
    send.addToStructuralChecksum(&owner, &rec);
    const std::string described = ConvertUStringToStdString(owner.getFullPath(false), false) + ": Observing Function";
    // Ports are walked in order, so gamma of port 0 comes before alpha of port 1; names are not
    // sorted across ports. The description carries the owner's path, and one precedes each name.
    EXPECT_EQ(rec.saved, (std::vector<std::string>{described, "gamma", described, "alpha"}));
    ut_md5ChecksumRec expected;
    // The digest takes just the names, five characters each, without the descriptions saved beside
    // them.
    expected.addn("gamma", 5);
    expected.addn("alpha", 5);
    EXPECT_EQ(rec.checksum.getValueAndReset(), expected.getValueAndReset());

    // The sensor alone walks its own observers the same way.
    vnChecksumInfoRec own;
    own.detailsOn = true;
    own.saveOn = true;
    port1->addToStructuralChecksum(&owner, &own);
    EXPECT_EQ(own.saved, (std::vector<std::string>{described, "alpha"}));
}
