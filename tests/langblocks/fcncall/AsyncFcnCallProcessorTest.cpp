// Asynchronous function-call processing: the blocks taken on either side of a call, the active mark
// of the call's rate, and a call brought end to end through a compiled diagram.

#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNFcnCallExecBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using Handle = VnFcnCallMgr::AsyncFcnCallProcessor::SampleTimeHandle;
constexpr auto RATE_TRANSITION = static_cast<InternalBlockTypeEnum>(104);
constexpr auto FCNCALL_GENERATOR = static_cast<InternalBlockTypeEnum>(113);

// The called block's function-call execution block: each call runs between the processor's two
// steps, and leaves a line in the shared log.
class CalledExecBlock final : public VNFcnCallExecBlock {
public:
    // The log is kept by reference, so it must outlive the block. The tests pass the fixture's own
    // log, which puts the call's line in one order with the lines written by the recorded engine
    // calls.
    CalledExecBlock(VNBlock* owner, VNExecBD* exec, int port, std::vector<std::string>& log)
        : VNFcnCallExecBlock(owner, exec), processor(this, port), mLog(log)
    {
    }
    void Output(int) override
    {
        processor.preProcessAsyncFcnCall();
        mLog.push_back("call");
        processor.postProcessAsyncFcnCall();
    }
    // Public so that a test can run the two steps apart from Output, read the mark between them
    // and look at the block lists afterwards.
    VnFcnCallMgr::AsyncFcnCallProcessor processor;

private:
    std::vector<std::string>& mLog;
};

// Each test starts from a compiled diagram with hand-set rates and an empty log. Two recorded
// calls write to that log: finishBlockOutputStep from the graphical context and
// runBlockUpdateMethod from the engine context. The order of its lines is therefore the order in
// which the processor ran things.
class AsyncFcnCallTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    std::vector<std::string> log;
    // Shared by handle: the tests read the active mark from this very object and compare
    // getAsyncSampleTime() with it by pointer, so an equal but separate sample time would not do.
    const Handle async = std::make_shared<SampleTime>(SampleTime::ASYNC, 1.0, 0.0);
    const Handle periodic = SampleTime::create(0.1, 0.0);

    // Generator -> S's function-call port; RtIn -> S -> RtOut, RtPeriodic, Out (at the call's
    // rate) and OutOther (at another).
    vntest::TestBlock& gen = b.block(FCNCALL_GENERATOR, u"Gen", 0, 1);
    vntest::TestBlock& rtIn = b.block(RATE_TRANSITION, u"RtIn", 0, 1);
    // Input 0 takes data and input 1 the call; execBlock() hands the same port number 1 to the
    // processor.
    vntest::TestBlock& called = b.block(CONSTANT_BLOCK, u"S", 2, 1);
    vntest::TestBlock& rtOut = b.block(RATE_TRANSITION, u"RtOut", 1, 1);
    vntest::TestBlock& rtPeriodic = b.block(RATE_TRANSITION, u"RtPeriodic", 1, 1);
    vntest::TestBlock& out = b.block(OUTPORT_BLOCK, u"Out", 1, 0);
    vntest::TestBlock& outOther = b.block(OUTPORT_BLOCK, u"OutOther", 1, 0);

    AsyncFcnCallTest()
    {
        b.connect(gen, 0, called, 1);
        b.connect(rtIn, 0, called, 0);
        b.connect(called, 0, rtOut, 0);
        b.connect(called, 0, rtPeriodic, 0);
        b.connect(called, 0, out, 0);
        b.connect(called, 0, outOther, 0);
        called.setPreCompInputPortDataType(1, 9);
        b.compile();
        // These rates, set once the diagram is compiled, decide which neighbours a call takes.
        // RtIn (by its output port), RtOut (by its input port) and Out (by its block rate) share
        // the call's rate and are taken; RtPeriodic and OutOther hang on the same output of S but
        // run at 0.1 and are left alone.
        BlockSamplingInfo::setInputPortRate(&called, 1, async);
        BlockSamplingInfo::setOutputPortRate(&rtIn, 0, async);
        BlockSamplingInfo::setInputPortRate(&rtOut, 0, async);
        BlockSamplingInfo::setInputPortRate(&rtPeriodic, 0, periodic);
        BlockSamplingInfo::setBlockRate(nullptr, &out, async, false);
        BlockSamplingInfo::setBlockRate(nullptr, &outOther, periodic, false);
        ctx.graphical.rec.answerWith("finishBlockOutputStep", [this](const vntest::RecordedCall& c) {
            log.push_back("output " + c.args[0]);
        });
        ctx.engine.rec.answerWith("runBlockUpdateMethod", [this](const vntest::RecordedCall& c) {
            log.push_back("update " + c.args[0]);
            // A null diagnostic means that the update succeeded, so the processor goes on to the
            // next block.
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }

    // Every call makes a new block with a processor of its own, so no lists or marks held in a
    // processor carry over; the log and the rate object are still shared.
    std::unique_ptr<CalledExecBlock> execBlock()
    {
        return std::make_unique<CalledExecBlock>(&called, &b.executionDiagram(), 1, log);
    }
};

TEST_F(AsyncFcnCallTest, ACallBringsTheAsynchronousBlocksAroundIt)
{
    auto exec = execBlock();
    exec->Output(0);
    // The step before the call puts out the input side. The step after it puts out the whole
    // output side first and only then updates, input side before output side.
    EXPECT_EQ(log, (std::vector<std::string>{"output RtIn", "call", "output RtOut", "output Out", "update RtIn",
                                             "update RtOut"}))
        << "the Outport is put out but not updated; the periodic blocks are not taken";
    EXPECT_FALSE(async->getActiveMark()) << "cleared after the call";
    EXPECT_EQ(exec->processor.getAsyncSampleTime(), async);
    EXPECT_EQ(exec->processor.getInputSideBlocks().size(), 1u);
    // RtOut and Out: the Outport is listed although it gets no update.
    EXPECT_EQ(exec->processor.getOutputSideBlocks().size(), 2u);

    // The next call rebuilds the lists: the same blocks, no growth.
    log.clear();
    exec->Output(0);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(exec->processor.getOutputSideBlocks().size(), 2u);
}

TEST_F(AsyncFcnCallTest, PeriodicCallsAndDisabledAsynchronousCallsRunNothing)
{
    struct Case {
        const char* what;
        bool periodicCall;
        int modeField;
    };
    for (const Case c : {Case{"a periodic call", true, 0}, Case{"mode-byte bit 1", false, 2}}) {
        log.clear();
        // The second case sets the asynchronous rate again, so there the mode field alone keeps
        // the call from being processed.
        BlockSamplingInfo::setInputPortRate(&called, 1, c.periodicCall ? periodic : async);
        b.diagram().getCompBD()->setModeField(c.modeField);
        auto exec = execBlock();
        exec->Output(0);
        EXPECT_EQ(log, std::vector<std::string>{"call"}) << c.what;
        // The rate stays null when the call is not processed, and the called block still runs
        // once, between two steps that do nothing.
        EXPECT_EQ(exec->processor.getAsyncSampleTime(), nullptr) << c.what;
        EXPECT_TRUE(exec->processor.getInputSideBlocks().empty()) << c.what;
        EXPECT_TRUE(exec->processor.getOutputSideBlocks().empty()) << c.what;
        EXPECT_FALSE(async->getActiveMark()) << c.what;
    }
}

TEST_F(AsyncFcnCallTest, ARateOfSeveralInitiatorsIsRepresentedByItsFirstMember)
{
    const Handle several = vnexec::execspec::sampletime::UnionSampleTime::create(
        {async, std::make_shared<SampleTime>(SampleTime::ASYNC, 2.0, 0.0)}, SampleTime::MULTIPLE_INITIATORS);
    BlockSamplingInfo::setInputPortRate(&called, 1, several);
    auto exec = execBlock();
    exec->processor.preProcessAsyncFcnCall();
    EXPECT_EQ(exec->processor.getAsyncSampleTime(), async);
    // The mark is set on the member itself, so a call arriving at that single rate would find it
    // set.
    EXPECT_TRUE(async->getActiveMark());
    // getMarked() tells whether this processor was the one to set the mark, which decides whether
    // its second step clears it.
    EXPECT_TRUE(exec->processor.getMarked());
    exec->processor.postProcessAsyncFcnCall();
    EXPECT_FALSE(async->getActiveMark());
}

TEST_F(AsyncFcnCallTest, OfNestedCallsAtOneRateTheOuterOneClearsTheMark)
{
    auto outer = execBlock();
    auto inner = execBlock();
    outer->processor.preProcessAsyncFcnCall();
    EXPECT_TRUE(outer->processor.getMarked());
    inner->processor.preProcessAsyncFcnCall();
    EXPECT_FALSE(inner->processor.getMarked()) << "the mark was set already";
    // The inner processor found the mark set and so does not clear it: the outer call is still
    // under way at that rate.
    inner->processor.postProcessAsyncFcnCall();
    EXPECT_TRUE(async->getActiveMark()) << "the inner call leaves it";
    outer->processor.postProcessAsyncFcnCall();
    EXPECT_FALSE(async->getActiveMark());
}

TEST_F(AsyncFcnCallTest, AFailingUpdateStopsThePostProcessingAndStillClearsTheMark)
{
    // Takes the place of the fixture's answer. The line is logged before the diagnostic is
    // returned, so the failing update itself shows in the log.
    ctx.engine.rec.answerWith("runBlockUpdateMethod", [this](const vntest::RecordedCall& c) {
        log.push_back("update " + c.args[0]);
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("update failed"));
    });
    auto exec = execBlock();
    exec->processor.preProcessAsyncFcnCall();
    ASSERT_TRUE(async->getActiveMark());
    // The returned diagnostic comes out as an exception. Updates follow all outputs, so RtOut and
    // Out have been put out by then, while the update of RtOut is never reached.
    EXPECT_THROW(exec->processor.postProcessAsyncFcnCall(), fl::except::IException);
    EXPECT_EQ(log, (std::vector<std::string>{"output RtIn", "output RtOut", "output Out", "update RtIn"}))
        << "the blocks after the failing one are not updated";
    EXPECT_FALSE(async->getActiveMark());
}

TEST_F(AsyncFcnCallTest, BlocksLeftOutOfTheRunAndBlocksWithoutUpdatesAreSkipped)
{
    // This flag takes RtOut out altogether, output and update; the one set on RtIn below drops
    // only its update. Of the usual six lines three remain.
    rtOut.setCompInfoFlag(0x1, true);
    vnSimBlock_tag* record = b.executionDiagram().vnuGetSimBlockForBlock(&rtIn);
    // RtIn has an execution record, so its missing update below comes from the flag and not from a
    // missing record.
    ASSERT_NE(record, nullptr);
    rtIn.setCompInfoFlag(0x40, true);
    auto exec = execBlock();
    exec->Output(0);
    EXPECT_EQ(log, (std::vector<std::string>{"output RtIn", "call", "output Out"}));
    log.clear();
    // Called directly, without a processor, to show that the update function itself passes over an
    // Outport.
    VnFcnCallMgr::AsyncFcnCallProcessor::runBlockUpdateFcn(b.executionDiagram().vnuGetSimBlockForBlock(&out));
    EXPECT_TRUE(log.empty()) << "an Outport has no update";
}

TEST_F(AsyncFcnCallTest, EndToEndAGeneratorCallsASubsystemAcrossTheAsynchronousBoundary)
{
    auto ss = b.subsystem(u"Sub", 1, 1);
    b.addControlPort(ss, CONTROLPORT_TRIGGER);
    // One data input plus the trigger port: the call arrives at input 1, as it does on S.
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 2);
    vntest::TestBlock& gen2 = b.block(FCNCALL_GENERATOR, u"Gen2", 0, 1);
    vntest::TestBlock& rt = b.block(RATE_TRANSITION, u"RtSub", 0, 1);
    vntest::TestBlock& root = b.block(OUTPORT_BLOCK, u"OutSub", 1, 0);
    b.connect(gen2, 0, *ss.block, 1);
    b.connect(rt, 0, *ss.block, 0);
    b.connect(*ss.block, 0, root, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    ss.block->setPreCompInputPortDataType(1, 9);
    // The fixture's constructor compiled the diagram before these blocks existed; this second
    // compile takes them in, and their rates are set after it.
    b.compile();
    BlockSamplingInfo::setInputPortRate(ss.block, 1, async);
    BlockSamplingInfo::setOutputPortRate(&rt, 0, async);
    BlockSamplingInfo::setBlockRate(nullptr, &root, async, false);

    CalledExecBlock exec(ss.block, &b.executionDiagram(), 1, log);
    for (int call = 0; call < 2; ++call) {
        log.clear();
        exec.Output(0);
        EXPECT_EQ(log, (std::vector<std::string>{"output RtSub", "call", "output OutSub", "update RtSub"}))
            << "call " << call;
        EXPECT_FALSE(async->getActiveMark());
    }
    const std::vector<std::string> engine = ctx.engine.rec.texts();
    EXPECT_EQ(std::count(engine.begin(), engine.end(), "runBlockUpdateMethod(RtSub)"), 2);
    // The recorders are not cleared between the calls as the log is: two calls with two outputs
    // each, RtSub and OutSub, give 4, while RtSub alone is updated, once per call.
    EXPECT_EQ(ctx.graphical.rec.count("finishBlockOutputStep"), 4u);
}

} // namespace
