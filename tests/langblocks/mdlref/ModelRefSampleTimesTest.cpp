// Sample times of the model block's ports: initialisation and the terminate-port check, which rates a
// port takes (periodic event ports, function-call inputs, continuous and constant rates,
// asynchronous sources), what a spread rate registers, port-group rates, the rate and task-id
// queries, rates without a connection, adjusted rates and the scalar rule of periodic
// function-call inputs.

#include "langblocks/mdlref/MdlRefSampleTimeConstraint.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "messages/Vantric/Engine.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/AsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace st = vnexec::execspec::sampletime;
using st::SampleTime;
using Handle = VNBlock::SampleTimeHandle;
using lbtest::Message;
using lbtest::raised;
using Group = PortGroupedBlock::FcnCallPortGroup;
using Name = vn::fcncall::QualifiedFunctionName;

// An offset left out is 0.0. Several tests expect to read back the very handle they passed in, so
// keep the result in a variable when the same rate has to be set and compared.
Handle periodic(double period, double offset = 0.0)
{
    return SampleTime::create(period, offset);
}
// An infinite period with no offset is what makes a rate constant; the export-function test reads
// it back as `CONSTANT`.
Handle constant()
{
    return SampleTime::create(std::numeric_limits<double>::infinity(), 0.0);
}
// Period 0 with offset 0 is the continuous rate. It differs from `minorStep` only in the offset,
// yet the block treats the two differently.
Handle continuous()
{
    return SampleTime::create(0.0, 0.0);
}
// Period 0 with offset 1. The event port in the table below takes this rate while it refuses the
// continuous one, so the offset must not be dropped.
Handle minorStep()
{
    return SampleTime::create(0.0, 1.0);
}
Handle inherited()
{
    return st::InheritedSampleTime::getInstance();
}
// Stands for a port that expects an asynchronous caller not yet known. The tests compare handles
// from separate calls with each other, which relies on `getInstance` handing out one shared
// object.
Handle genericAsync()
{
    return st::GenericAsyncSampleTime::getInstance();
}
// A specific asynchronous rate, as opposed to the generic one. The source tests vary just the
// facts; period -1 and offset 1 stay fixed.
Handle async(st::legacy::AsyncSampleTime::Facts facts = {})
{
    return st::legacy::AsyncSampleTime::create(-1.0, 1.0, facts);
}
// The rate that the initialisation tests put on a port as its terminate rate, and that the spread
// test expects an output to keep.
Handle terminateEvent()
{
    return st::ModelWideEventSampleTime::create(8, u"Term");
}

// The message and the block handles of the diagnostic the call throws.
struct Thrown {
    Message message;
    // Taken from the first item of the diagnostic. Stays empty when the diagnostic has no items or
    // when nothing was thrown.
    std::vector<double> handles;
};
// Unlike `raised`, this keeps the block handles next to the message, for tests that check which
// block a diagnostic points at. An exception of another type is not caught here and fails the
// test.
template <class F>
Thrown thrown(F&& f)
{
    try {
        f();
    } catch (const vnsv::except::DiagnosticException& e) {
        Thrown t{lbtest::messageOf(e.get_message_id()), {}};
        // `front()` on an empty vector is undefined, so a diagnostic without items leaves the
        // handles empty.
        if (!e.diagnostic().items.empty()) {
            t.handles = e.diagnostic().items.front().handles;
        }
        return t;
    }
    // An empty message means that the call returned normally; accepted cases compare against
    // `Message{}`.
    return {};
}

// Message arguments are compared as narrow strings, so the block's path is converted once here for
// the expected side.
std::string path(const VNBlock& block)
{
    return fl::i18n::to_string(block.getFullPath());
}

// Fixture with one model block M in a parent diagram and a scripted compile target behind it.
// Tests put rates on ports through `BlockSamplingInfo`, call the block's method, then read the
// port rates back or look at the thrown message. The target's `rec` both answers the block's
// questions and counts them. Tests that loop over cases must reset the compiled state between
// cases, since rates stay on the ports.
class ModelRefSampleTimesTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // `target()` casts the block's compile target to `TestCompTgt`, so the engine is scripted
        // before a test can have one created.
        mrtest::scriptCompTgts(ctx.engine);
        // The solver test switches between fixed and variable step on this compiled diagram, which
        // it reaches through `getCompBD()`.
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        m = &b.adopt(std::unique_ptr<ModelRefBlock>(
                         static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                     u"M");
        // Two inputs and three outputs by default. Messages count ports from one, so output index
        // 2 appears in them as "3".
        ports(2, 3);
    }
    // `ctx` belongs to this class and `b` to the base, so `ctx` is destroyed before the block is.
    // Releasing the compiled information here happens while the engine contexts still exist.
    void TearDown() override { m->destroyCompiledInformation(); }

    // Ports of the block, none in a group.
    void ports(int inputs, int outputs)
    {
        m->setGrNumInputPorts(inputs);
        m->setGrNumOutputPorts(outputs);
        // A port can be in several groups, hence a list for each port. Calling `ports` again
        // overwrites the assignments, so set group indices after it, not before.
        m->mInputPortGroupIdx.assign(static_cast<std::size_t>(inputs), {-1});
        m->mOutputPortGroupIdx.assign(static_cast<std::size_t>(outputs), {-1});
    }
    mrtest::TestCompTgt& target()
    {
        // Created on first use, so a test can call this at any point, also after
        // `destroyCompiledInformation`. A null return from `createCompTgt` means that no
        // diagnostic was raised.
        if (m->getCompTgt() == nullptr) {
            EXPECT_EQ(m->createCompTgt(&b.diagram()), nullptr);
        }
        return *static_cast<mrtest::TestCompTgt*>(m->getCompTgt());
    }
    // The answer belongs to the current compile target. Script it after a reset of the compiled
    // information, as the case loops do; a later `answer` with false takes it back.
    void exportFunction() { target().rec.answer("getIsExportFcnDiagram", true); }
    // Input port 0 becomes a function-call input triggering group 0 (the block's only function-call
    // group) at the rate given.
    Group& fcnCallGroupOnInput0(const Handle& current)
    {
        // Makes sure that the compile target exists before the port is set up.
        target();
        m->setPreCompInputPortDataType(0, 9);
        m->mFcnCallPortGroups = {Group(0)};
        // The count is kept apart from the vector and must be set with it: the task-id query finds
        // nothing when the count is 0, even with groups present.
        m->mNumFcnCallPortGroups = 1;
        m->mInputPortGroupIdx[0] = {0};
        // Written directly to the port, past the checks of `setCompInputPortTsFcn`, so that a test
        // can start from a rate of its choice.
        BlockSamplingInfo::setInputPortRate(m, 0, current);
        // Refers into the vector; assigning `mFcnCallPortGroups` anew makes the reference invalid.
        return m->mFcnCallPortGroups[0];
    }
    // Null when no rate has been registered for the port, which is how tests see that a refusal or
    // a spread left a port alone.
    Handle inputRate(int port) const { return BlockSamplingInfo::getInputPortRate(m, port); }
    Handle outputRate(int port) const { return BlockSamplingInfo::getOutputPortRate(m, port); }

    vntest::ScopedEngineContexts ctx;
    // Not owned here: `b` took the block over in `SetUp`.
    ModelRefBlock* m = nullptr;
};

// ---- initialisation --------------------------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, InitSampleTimesRefusesATerminateRateWhenOnlyTheInitializePortShows)
{
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    m->setRefMdlSupportsEventPorts(true);
    m->setGrBooleanParamValue(mdlref::prm::ShowModelInitializePort, true);
    const std::string termPrompt = m->getShowMdlTerminatePortPrompt();
    const std::string initPrompt = m->getShowMdlInitializePortPrompt();
    // The prompts are arguments of the expected messages. An empty prompt would make the
    // comparison pass without showing that the text is filled in.
    ASSERT_FALSE(termPrompt.empty());

    struct Case {
        bool onInput;
        bool showTerminate;
        Message expected;
    };
    // Input index 1 is reported as "2" and output index 2 as "3". The third case has the same
    // terminate rate on the input as the first but shows the terminate port, and is accepted.
    const std::vector<Case> cases = {
        {true, false, {"Vantric:SampleTime:ModelBlockNoTerminatePortForTermInput", {termPrompt, initPrompt, path(*m), "2"}}},
        {false, false, {"Vantric:SampleTime:ModelBlockNoTerminatePortForTermOutput", {termPrompt, initPrompt, path(*m), "3"}}},
        {true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onInput);
        m->setGrBooleanParamValue(mdlref::prm::ShowModelTerminatePort, c.showTerminate);
        // The referenced model puts the terminate rate on the port.
        target().rec.answerWith("initSampleTimes", [&](const vntest::RecordedCall&) -> vnsvDiagnosticImpl* {
            // The rate appears on the port during the target's call, not before it, so the check
            // has to run after the target has answered.
            if (c.onInput) {
                BlockSamplingInfo::setInputPortRate(m, 1, terminateEvent());
            } else {
                BlockSamplingInfo::setOutputPortRate(m, 2, terminateEvent());
            }
            return nullptr;
        });
        EXPECT_EQ(raised([&] { m->initSampleTimes(); }), c.expected);
        // Clears the port rates between cases. Otherwise the terminate rate left on input 1 by the
        // first case would still be there when the second one expects a message about the output.
        m->AllocateCompiledData();
    }
    // The target is asked in the refused cases too: one call for each of the three cases.
    EXPECT_EQ(target().rec.count("initSampleTimes"), 3U);
}

TEST_F(ModelRefSampleTimesTest, InitSampleTimesWithoutTheInitializePortOnlyAsksTheTarget)
{
    target().rec.answerWith("initSampleTimes", [&](const vntest::RecordedCall&) -> vnsvDiagnosticImpl* {
        // The same terminate rate that the test above sees refused. Here the initialize port is
        // not switched on, and the rate passes.
        BlockSamplingInfo::setInputPortRate(m, 0, terminateEvent());
        return vnsvCreateDiagnostic(Vantric::Engine::InvAsyncCustomFlag(u"x", u"y"), "");
    });
    EXPECT_EQ(raised([&] { m->initSampleTimes(); }), Message{}) << "the target's answer is not read";
    EXPECT_EQ(target().rec.count("initSampleTimes"), 1U);
}

// ---- periodic event ports ----------------------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, APeriodicEventPortTakesOnlyRatesThatFitItsPeriodAndOffset)
{
    target();
    struct Case {
        const char16_t* text;
        Handle ts;
        const char* specified; // null: accepted
    };
    // The period and the offset of the port must both be whole multiples of the rate's period. 0.5
    // / 0.125 = 4 fits, 0.5 / 0.2 = 2.5 does not. For [0.5 0.1], a rate of 0.1 fits with 5 and 1
    // steps, while 0.25 fits the period in 2 steps but misses the offset at 0.4 of a step.
    // Constant and minor-step rates pass without such a fit; continuous and generic asynchronous
    // ones are refused.
    const std::vector<Case> cases = {
        {u"P:D1[0.5]", periodic(0.125), nullptr},
        {u"P:D1[0.5]", periodic(0.5), nullptr},
        {u"P:D1[0.5]", periodic(0.2), "0.5"},
        {u"P:D1[0.5]", periodic(0.5, 0.1), "0.5"},
        {u"P:D1[0.5]", constant(), nullptr},
        {u"P:D1[0.5]", minorStep(), nullptr},
        {u"P:D1[0.5]", continuous(), "0.5"},
        {u"P:D1[0.5]", genericAsync(), "0.5"},
        {u"P:D1[0.5 0.1]", periodic(0.5, 0.1), nullptr},
        {u"P:D1[0.5 0.1]", periodic(0.5), "[0.5, 0.1]"},
        {u"P:D1[0.5 0.1]", periodic(0.1), nullptr},
        {u"P:D1[0.5 0.1]", periodic(0.25), "[0.5, 0.1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fl::i18n::to_string(c.text) + " " + c.ts->toString());
        ASSERT_EQ(m->setMdlEventPortInfoText(c.text), nullptr);
        // Sized after the event port text is set, so that index 1, the last input, is the event
        // port; the assertion below confirms it.
        ports(2, 1); // one data input, then the event port
        ASSERT_TRUE(m->getGrInputPortIsMdlPeriodicEventPort(1));
        // Drops the rate registered by the case before. A refused case expects a null rate, which
        // an earlier accepted one would otherwise spoil.
        m->AllocateCompiledData();
        // The text of the port's own rate shows the offset only when there is one: "0.5" against
        // "[0.5, 0.1]". The refused rate follows as its own `toString()` gives it.
        const Message expected =
            c.specified == nullptr
                ? Message{}
                : Message{"Vantric:SampleTime:PeriodicEventPortTsMismatch",
                          {fl::i18n::to_string(mdlref::GetInportNameFromBlockPrmInSubclass(m, 1)), path(*m), c.specified,
                           c.ts->toString()}};
        EXPECT_EQ(raised([&] { m->setCompInputPortTsFcn(1, c.ts); }), expected);
        EXPECT_EQ(inputRate(1), c.specified == nullptr ? c.ts : Handle()) << "nothing registered when refused";
    }
}

TEST_F(ModelRefSampleTimesTest, AnEventPortRateAlsoRunsTheDataPortsOfItsGroup)
{
    target();
    ASSERT_EQ(m->setMdlEventPortInfoText(u"I:initialize"), nullptr);
    ports(3, 2);
    // The constructor takes the index of the input that triggers the group, here the event port 2.
    Group g(2);
    // The spread follows these two lists. Inputs 0 and 1 both have -1 as their group index, yet
    // input 0 gets the rate and input 1 does not.
    g.mDataInputPorts = {0};
    g.mDataOutputPorts = {1};
    m->mFcnCallPortGroups = {g};
    m->mInputPortGroupIdx[2] = {0};
    const Handle ts = periodic(0.3);
    m->setCompInputPortTsFcn(2, ts);
    EXPECT_EQ(inputRate(2), ts);
    EXPECT_EQ(inputRate(0), ts);
    EXPECT_EQ(outputRate(1), ts);
    // Ports outside the group's lists get no rate at all, not an inherited one.
    EXPECT_EQ(inputRate(1), nullptr);
    EXPECT_EQ(outputRate(0), nullptr);
}

// ---- continuous and constant rates -------------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, ContinuousRatesAreRefusedOnEveryPortAndMinorStepOnlyUnderAVariableStepSolver)
{
    target();
    struct Case {
        Handle ts;
        bool variableStep;
        bool input;
        const char* expected; // key; null: accepted
    };
    // Continuous is refused here even with a fixed-step solver. Minor step depends on the solver:
    // the same rate is refused with variable step and registered with fixed step, on inputs and
    // outputs alike.
    const std::vector<Case> cases = {
        {continuous(), false, true, "InvalidContinuousSampForMdlrefOnInput"},
        {continuous(), false, false, "InvalidContinuousSampForMdlrefOnOutput"},
        {minorStep(), true, true, "InvalidContinuousSampForMdlrefOnInput"},
        {minorStep(), true, false, "InvalidContinuousSampForMdlrefOnOutput"},
        {minorStep(), false, true, nullptr},
        {minorStep(), false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input ? "input " : "output ") + (c.variableStep ? "variable" : "fixed"));
        b.diagram().getCompBD()->setCompSolverIsVariableStep(c.variableStep);
        // Gives both ports a known rate of 1 s beforehand, so that a refusal can be told from a
        // registration: the period must still be 1.0 afterwards.
        BlockSamplingInfo::setInputPortRate(m, 1, periodic(1.0));
        BlockSamplingInfo::setOutputPortRate(m, 1, periodic(1.0));
        const Thrown t = thrown([&] {
            c.input ? m->setCompInputPortTsFcn(1, c.ts) : m->setCompOutputPortTsFcn(1, c.ts);
        });
        if (c.expected == nullptr) {
            EXPECT_EQ(t.message, Message{});
            EXPECT_EQ(c.input ? inputRate(1) : outputRate(1), c.ts);
            continue;
        }
        // Port index 1 is reported as "2".
        EXPECT_EQ(t.message, (Message{std::string("Vantric:modelReference:") + c.expected, {"2", path(*m)}}));
        EXPECT_EQ(t.handles, std::vector<double>{m->getHandle()}) << "carries the block's handle";
        EXPECT_EQ((c.input ? inputRate(1) : outputRate(1))->getPeriod(), 1.0) << "nothing registered";
    }
}

TEST_F(ModelRefSampleTimesTest, AConstantRateIsRefusedOnFunctionCallAndDataInputsAlike)
{
    // With an inherited rate on the port a periodic caller would be accepted, so the refusal comes
    // from the constant rate itself. The data input gets a different message for the same rate.
    fcnCallGroupOnInput0(inherited());
    BlockSamplingInfo::setInputPortRate(m, 1, inherited());
    EXPECT_EQ(raised([&] { m->setCompInputPortTsFcn(0, constant()); }),
              (Message{"Vantric:FcnCall:FcnCallPortMustBeDrivenByAsyncFcnCaller", {"1", path(*m)}}));
    EXPECT_EQ(raised([&] { m->setCompInputPortTsFcn(1, constant()); }),
              (Message{"Vantric:modelReference:InvalidConstantSampForMdlrefInputPort", {"2", path(*m)}}));
}

// ---- function-call inputs ----------------------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, AFunctionCallInputMustMatchWhetherItsCallerIsAsynchronous)
{
    struct Case {
        Handle current;
        Handle ts;
        bool exportFcn;
        const char* expected; // key; null: accepted
    };
    // The port's current rate tells which caller it expects: generic asynchronous wants an
    // asynchronous one, inherited wants one that is not. The first two rows cross these and are
    // refused, the next two match. The last two repeat the crossed pairs in an export-function
    // model, where neither is refused.
    const std::vector<Case> cases = {
        {genericAsync(), periodic(0.1), false, "FcnCallPortMustBeDrivenByAsyncFcnCaller"},
        {inherited(), async(), false, "FcnCallPortCannotBeDrivenByAsyncFcnCaller"},
        {genericAsync(), async(), false, nullptr},
        {inherited(), periodic(0.1), false, nullptr},
        {genericAsync(), periodic(0.1), true, nullptr},
        {inherited(), async(), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current->getKind()) + " by " + std::to_string(c.ts->getKind()) +
                     (c.exportFcn ? " export" : ""));
        // Starts each case from fresh compiled state; the export answer is scripted again
        // afterwards, and only for the rows that ask for it.
        m->destroyCompiledInformation();
        fcnCallGroupOnInput0(c.current);
        if (c.exportFcn) {
            exportFunction();
        }
        // Goes through the setter, so the caller check is shown to run as part of registering a
        // rate, not just when called on its own.
        const Thrown t = thrown([&] { m->setCompInputPortTsFcn(0, c.ts); });
        const Message expected =
            c.expected == nullptr ? Message{} : Message{std::string("Vantric:FcnCall:") + c.expected, {"1", path(*m)}};
        EXPECT_EQ(t.message, expected);
        if (c.expected != nullptr) {
            EXPECT_EQ(t.handles, std::vector<double>{m->getHandle()});
        }
    }
}

TEST_F(ModelRefSampleTimesTest, AnAsynchronousSourceMustFitTheGroupOfTheFunctionCallInputItDrives)
{
    VNBlock& source = b.block(UNKNOWN_BLOCK, u"Src", 0, 1);
    // The engine names the block that defines the asynchronous rate. The messages and the handles
    // then point at that source instead of the model block.
    ctx.engine.rec.answer<const VNBlock*>("getAsyncRateDefiningBlock", &source);
    using Facts = st::legacy::AsyncSampleTime::Facts;
    const std::string src = path(source);
    struct Case {
        Facts facts;
        bool exportFcn;
        Message expected;
    };
    // The group below asks for priority 3 and absolute time. A 2 as the fourth fact is refused as
    // a custom setting; a 1 as the third is refused for its time source, unless the model exports
    // functions. With the first fact false no priority is given, and a 4 as the second does not
    // match the group's 3. The last row meets the group in every respect.
    const std::vector<Case> cases = {
        {{true, 3, 0, 2}, false, {"Vantric:Engine:InvAsyncCustomFlag", {src, path(*m)}}},
        {{true, 3, 1, 0}, false, {"Vantric:Engine:InvAsyncTimeSourceNotBaseRate", {src, path(*m), "1"}}},
        {{true, 3, 1, 0}, true, {}},
        {{false, 0, 0, 0}, false, {"Vantric:Engine:ModelRefInitAsyncPriorityNotSpecified", {src, path(*m), "1", "3"}}},
        {{true, 4, 0, 0}, false, {"Vantric:Engine:ModelRefInitAsyncPriorityMismatch", {src, "4", path(*m), "1", "3"}}},
        {{true, 3, 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.id);
        m->destroyCompiledInformation();
        Group& g = fcnCallGroupOnInput0(genericAsync());
        // Set for the rows about the time source: the test after this one passes the same third
        // fact of 1 on a port without a group and gets no message.
        g.mNeedAbsoluteTime = true;
        g.mHasAsyncTaskPriority = true;
        g.mAsyncTaskPriority = 3;
        if (c.exportFcn) {
            exportFunction();
        }
        // Calls the check alone, so no rate is registered and the port stays generic asynchronous.
        const Thrown t = thrown([&] { m->ValidateInportSampleTime(async(c.facts), 0); });
        EXPECT_EQ(t.message, c.expected);
        if (!c.expected.id.empty()) {
            EXPECT_EQ(t.handles, std::vector<double>{source.getHandle()}) << "points at the source";
        }
    }
    // A port whose rate is already known is not checked against the source.
    m->destroyCompiledInformation();
    // The group still asks for a priority and the source has its default facts. An inherited port
    // rate is enough to skip the comparison.
    fcnCallGroupOnInput0(inherited()).mHasAsyncTaskPriority = true;
    EXPECT_EQ(raised([&] { m->ValidateInportSampleTime(async(), 0); }), Message{});
}

TEST_F(ModelRefSampleTimesTest, AnAsynchronousSourceOfAPortWithoutAGroupIsCheckedOnlyForItsCustomSetting)
{
    fcnCallGroupOnInput0(genericAsync());
    // The group still exists, but the port no longer refers to it, so there is no priority or time
    // requirement to compare the source with.
    m->mInputPortGroupIdx[0] = {};
    // The third fact is 1, which a group that needs absolute time would refuse.
    EXPECT_EQ(raised([&] { m->ValidateInportSampleTime(async({false, 0, 1, 0}), 0); }), Message{});
    // Without a defining block known to the engine, the model block is named.
    EXPECT_EQ(raised([&] { m->ValidateInportSampleTime(async({false, 0, 0, 2}), 0); }),
              (Message{"Vantric:Engine:InvAsyncCustomFlag", {path(*m), path(*m)}}));
}

TEST_F(ModelRefSampleTimesTest, SeveralInitiatorsAreRefusedUnlessTheModelExportsFunctions)
{
    fcnCallGroupOnInput0(genericAsync());
    // Two asynchronous rates with different facts, joined and marked as having several initiators.
    // The mark matters: it is what the refusal is about.
    const Handle several = st::UnionSampleTime::create({async(), async({true, 1, 0, 0})}, SampleTime::MULTIPLE_INITIATORS);
    EXPECT_EQ(raised([&] { m->ValidateInportSampleTime(several, 0); }),
              (Message{"Vantric:Engine:ModelRefFcnPortHasMultipleInitiators", {path(*m), "1"}}));
    // Same rate, same port, asked again after the model is turned into an export-function one.
    exportFunction();
    EXPECT_EQ(raised([&] { m->ValidateInportSampleTime(several, 0); }), Message{});
}

// ---- what is kept, what is registered ----------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, AnExportFunctionInputWithoutAGroupRegistersTheRateUnchecked)
{
    exportFunction();
    BlockSamplingInfo::setInputPortRate(m, 0, inherited());
    // A continuous rate on an input is refused in an ordinary model, so seeing it registered shows
    // that the checks were passed over.
    m->setCompInputPortTsFcn(0, continuous());
    EXPECT_EQ(inputRate(0)->getKind(), SampleTime::CONTINUOUS);
    // An entry -1 counts as no group as well as an empty list.
    m->mInputPortGroupIdx[1] = {};
    m->setCompInputPortTsFcn(1, constant());
    EXPECT_EQ(inputRate(1)->getKind(), SampleTime::CONSTANT);
}

TEST_F(ModelRefSampleTimesTest, ADataInputKeepsASpecificAsynchronousRateAndAnExportFunctionDataInputInAGroupTakesNothing)
{
    target();
    const Handle kept = async();
    BlockSamplingInfo::setInputPortRate(m, 0, kept);
    // The periodic rate is dropped without a message; the caller cannot tell from the call that
    // the port kept its old one.
    m->setCompInputPortTsFcn(0, periodic(0.1));
    EXPECT_EQ(inputRate(0), kept);

    exportFunction();
    // A group without a triggering input (-1). Input 1 belongs to it but does not trigger it,
    // which makes it a data input of the group.
    m->mFcnCallPortGroups = {Group(-1)};
    m->mInputPortGroupIdx[1] = {0};
    BlockSamplingInfo::setInputPortRate(m, 1, inherited());
    m->setCompInputPortTsFcn(1, periodic(0.1));
    // Still inherited: neither registered nor refused.
    EXPECT_EQ(inputRate(1), inherited());
}

TEST_F(ModelRefSampleTimesTest, AKnownRateIsRegisteredAsGiven)
{
    target();
    // Unlike the asynchronous rate in the test above, a known periodic rate is no reason to keep
    // the old value: 1 s is replaced by 0.2 s.
    BlockSamplingInfo::setInputPortRate(m, 1, periodic(1.0));
    BlockSamplingInfo::setOutputPortRate(m, 0, periodic(1.0));
    const Handle ts = periodic(0.2);
    m->setCompInputPortTsFcn(1, ts);
    m->setCompOutputPortTsFcn(0, ts);
    EXPECT_EQ(inputRate(1), ts);
    EXPECT_EQ(outputRate(0), ts);
}

TEST_F(ModelRefSampleTimesTest, ASpreadRateKeepsConstantAndEventOutputsAndReplacesInheritedIndexedRates)
{
    target();
    BlockSamplingInfo::setOutputPortRate(m, 0, constant());
    BlockSamplingInfo::setOutputPortRate(m, 1, terminateEvent());
    BlockSamplingInfo::setOutputPortRate(m, 2, inherited());
    m->registerIndexedRate(0, inherited());
    m->registerIndexedRate(1, genericAsync());
    m->registerIndexedRate(2, inherited());
    const Handle ts = periodic(0.1);
    const Handle other = periodic(0.4);
    // The first argument is the spread rate, followed by port and rate pairs for inputs and
    // outputs. Ports take the rate of their own pair, so input 0 gets 0.4 s. Outputs 0 and 1 are
    // listed with 0.1 s but keep their constant and event rates. Indexed rates use the first
    // argument: entries 0 and 2 were inherited and become 0.1 s, while entry 1 stays generic
    // asynchronous.
    m->registerPropagatedPortRates(ts, {{0, other}, {1, ts}}, {{0, ts}, {1, ts}, {2, other}});
    EXPECT_EQ(inputRate(0), other);
    EXPECT_EQ(inputRate(1), ts);
    EXPECT_EQ(outputRate(0)->getKind(), SampleTime::CONSTANT);
    EXPECT_EQ(outputRate(1)->getKind(), SampleTime::MODEL_WIDE_EVENT);
    EXPECT_EQ(outputRate(2), other);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 0), ts);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 1), genericAsync());
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 2), ts);
}

// ---- port-group rates --------------------------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, AServerGroupWithoutDataPortsTakesTheFirstGenericAsynchronousIndexedRate)
{
    target();
    // No triggering input and no data ports, so there is no port to carry the rate; an indexed
    // rate takes it instead.
    Group server(-1);
    server.mIsServerFcnCall = true;
    Group plain(1);
    m->mFcnCallPortGroups = {server, plain};
    // The inherited entry comes first to show that it is passed over. Entry 1 is the first generic
    // asynchronous one and is replaced; entry 2 is of the same kind and must stay for a later
    // group.
    m->registerIndexedRate(0, inherited());
    m->registerIndexedRate(1, genericAsync());
    m->registerIndexedRate(2, genericAsync());
    const Handle ts = periodic(0.1);
    m->setMdlBlkPortGroupCompTs(0, ts);
    EXPECT_EQ(m->mFcnCallPortGroups[0].mCompiledTs, ts);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 0), inherited());
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 1), ts);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 2), genericAsync());

    // A periodic rate (kind 3) replacing a minor-step rate also takes a minor-step indexed rate.
    m->mFcnCallPortGroups[0].mCompiledTs = minorStep();
    m->registerIndexedRate(0, minorStep());
    // Built directly instead of through `create`, so that the kind is stated by the test.
    const Handle withOffset = std::make_shared<SampleTime>(SampleTime::PERIODIC_WITH_OFFSET, 0.2, 0.1);
    m->setMdlBlkPortGroupCompTs(0, withOffset);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 0), withOffset);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 2), genericAsync());

    // Another group only stores its rate.
    m->setMdlBlkPortGroupCompTs(1, ts);
    // Two generic asynchronous entries were offered and one is left at index 2. A group that is
    // not a server leaves it untouched.
    EXPECT_EQ(m->mFcnCallPortGroups[1].mCompiledTs, ts);
    EXPECT_EQ(BlockSamplingInfo::getIndexedRate(m, 2), genericAsync());
}

TEST_F(ModelRefSampleTimesTest, AGroupReportsItsOwnRateWhenItServesAndItsInputsRateOtherwise)
{
    target();
    Group server(-1);
    server.mIsServerFcnCall = true;
    const Handle own = periodic(0.5);
    server.mCompiledTs = st::WrapperSampleTime::create(own);
    Group plain(1);
    // A misleading value: the group is not a server, so the 0.25 s of its triggering input must be
    // reported, not these 9 s.
    plain.mCompiledTs = periodic(9.0);
    m->mFcnCallPortGroups = {server, plain};
    const Handle portRate = periodic(0.25);
    BlockSamplingInfo::setInputPortRate(m, 1, portRate);
    // The caller gets the inner handle back, so comparisons with the plain rate work.
    EXPECT_EQ(m->getMdlBlkPortGroupCompTs(0), own) << "a wrapping rate is looked through";
    EXPECT_EQ(m->getMdlBlkPortGroupCompTs(1), portRate);
}

// ---- queries -----------------------------------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, FunctionNamesCallersAndTaskIdsOfGroups)
{
    target();
    ports(3, 2);
    const Name f{"f", u"M"};
    const Name g{"g", u"M"};
    const Name h{"h", u""};
    Group a(0);
    a.mFcnCallersInside = {f, g};
    a.mPortGroupTid = 4;
    Group server(-1);
    server.mIsServerFcnCall = true;
    server.mServerFcnName = h;
    server.mFcnCallersInside = {f};
    server.mCompiledTs = periodic(0.1);
    Group c(1);
    c.mFcnCallersInside = {g};
    c.mPortGroupTid = 7;
    m->mFcnCallPortGroups = {a, server, c};
    m->mNumFcnCallPortGroups = 3;
    // Input 0 is in groups 0 and 2, input 1 in group 2 and input 2 in none. Output 0 belongs to
    // the server group 1. The queries below go from port to groups through these lists.
    m->mInputPortGroupIdx = {{0, 2}, {2}, {-1}};
    m->mOutputPortGroupIdx = {{1}, {}};
    const Handle slow = periodic(1.0);
    BlockSamplingInfo::setInputPortRate(m, 0, slow);
    BlockSamplingInfo::setInputPortRate(m, 1, genericAsync());

    std::vector<Name> names;
    m->getFunctionCallerNames(names, 0, true);
    // Names are collected group by group and not made unique: group 0 gives f and g, group 2 gives
    // g again.
    EXPECT_EQ(names, (std::vector<Name>{f, g, g}));
    m->getFunctionCallerNames(names, 2, true);
    // The list still held three names from the call before, so the query empties it first.
    EXPECT_TRUE(names.empty());
    m->getVantricFunctionNames(names, 0, false);
    EXPECT_EQ(names, (std::vector<Name>{h}));
    m->getVantricFunctionNames(names, 1, false);
    EXPECT_TRUE(names.empty());

    EXPECT_EQ(m->getVantricFunctionPortGroupIdx(h), 1);
    // f is called inside groups but served by none; being a caller's name is not enough.
    EXPECT_EQ(m->getVantricFunctionPortGroupIdx(f), -1);
    EXPECT_EQ(m->getVantricFunctionPortGroupIdx(Name{"h", u"other"}), -1) << "name and scope both";

    std::vector<int> callers;
    m->getFunctionCallerPortGroupIdx(g, callers);
    EXPECT_EQ(callers, (std::vector<int>{0, 2}));

    EXPECT_TRUE(m->areAllCallersKnownTs(f)) << "group 0 at 1 s, the server at 0.1 s";
    EXPECT_FALSE(m->areAllCallersKnownTs(g)) << "group 2's input is still generic asynchronous";
    // A function without callers counts as known, since no caller has an open rate.
    EXPECT_TRUE(m->areAllCallersKnownTs(Name{"nobody", u""}));

    // Group 0 is triggered by input 0, which runs at 1 s, so its task id 4 is found.
    EXPECT_EQ(m->getLocalTid(periodic(1.0)), 4) << "an equal rate, not the same object";
    // The match also works for a rate that is still generic asynchronous: input 1 triggers group
    // 2, which has task id 7.
    EXPECT_EQ(m->getLocalTid(genericAsync()), 7);
    EXPECT_EQ(m->getLocalTid(periodic(0.1)), -1) << "a server group is asked for its input's rate";
    EXPECT_EQ(m->getLocalTid(periodic(2.0)), -1);
    // The search is bounded by the count and not by the vector's size. `slow` is the very rate of
    // input 0, yet it is no longer found.
    m->mNumFcnCallPortGroups = 0;
    EXPECT_EQ(m->getLocalTid(slow), -1);
}

TEST_F(ModelRefSampleTimesTest, RatesWithoutAConnectionAreCollectedOnlyWhereCallersAreFound)
{
    target();
    m->setPreCompInputPortDataType(0, 9);
    Group a(0);
    a.mFcnCallersInside = {Name{"f", u""}};
    Group quiet(1);
    m->mFcnCallPortGroups = {a, quiet};
    m->mInputPortGroupIdx[0] = {0};
    m->mOutputPortGroupIdx = {{0}, {1}, {-1}};
    // Adds one entry to the caller's list, so a case that reaches the engine ends with exactly
    // one.
    ctx.engine.rec.answerWith("collectConnectionLessRates", [](const vntest::RecordedCall& call) {
        call.arg<VNRateLocAndSampleTimeList*>(3)->push_back({VNRateLoc{VNRateLoc::OUTPUT_PORT, 0}, periodic(0.1)});
    });
    struct Case {
        VNRateLoc::RateLocType type;
        int index;
        Handle inputRate;
        bool asked;
    };
    // An input is asked about only as a function-call input whose rate is settled: generic
    // asynchronous and inherited rates stop it, and input 1 is a data input. Outputs and port
    // groups depend on callers inside their group, which group 0 has and group 1 has not. A
    // location type outside the three known ones does nothing.
    const std::vector<Case> cases = {
        {VNRateLoc::INPUT_PORT, 0, periodic(1.0), true},
        {VNRateLoc::INPUT_PORT, 0, genericAsync(), false},
        {VNRateLoc::INPUT_PORT, 0, inherited(), false},
        {VNRateLoc::INPUT_PORT, 1, periodic(1.0), false},
        {VNRateLoc::OUTPUT_PORT, 0, periodic(1.0), true},
        {VNRateLoc::OUTPUT_PORT, 1, periodic(1.0), false},
        {VNRateLoc::PORT_GROUP, 0, periodic(1.0), true},
        {VNRateLoc::PORT_GROUP, 1, periodic(1.0), false},
        {static_cast<VNRateLoc::RateLocType>(3), 0, periodic(1.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index) + " at " + c.inputRate->toString());
        BlockSamplingInfo::setInputPortRate(m, 0, c.inputRate);
        // Counts below are for the current case, so calls from earlier ones must go; the scripted
        // answer stays.
        ctx.engine.rec.clearCalls();
        // Starts with a stale entry. If it were not removed, an asked case would end with two
        // entries and the others with one.
        VNRateLocAndSampleTimeList out = {{VNRateLoc{VNRateLoc::INPUT_PORT, 5}, periodic(3.0)}};
        m->collectConnectionLessRatesToSet(c.type, c.index, out);
        // Stops the test on a mismatch, because the argument checks below need a recorded call.
        ASSERT_EQ(ctx.engine.rec.count("collectConnectionLessRates"), c.asked ? 1U : 0U);
        EXPECT_EQ(out.size(), c.asked ? 1U : 0U) << "emptied first";
        if (c.asked) {
            EXPECT_EQ(ctx.engine.rec.last("collectConnectionLessRates")->args[1], std::to_string(c.type));
            EXPECT_EQ(ctx.engine.rec.last("collectConnectionLessRates")->args[2], std::to_string(c.index));
        }
    }
}

TEST_F(ModelRefSampleTimesTest, AdjustingASampleTimeRewritesOnlyExactlyMatchingConstraintRecordsThenThrows)
{
    target().rec.answerWith("adjustBlockSampleTimes", [](const vntest::RecordedCall&) -> vnsvDiagnosticImpl* {
        return vnsvCreateDiagnostic(Vantric::Engine::InvAsyncCustomFlag(u"a", u"b"), "");
    });
    auto exact = std::make_shared<MdlRefSampleTimeConstraint>();
    exact->period = 0.1;
    exact->offset = 0.0;
    exact->kind = SampleTime::PERIODIC;
    auto near = std::make_shared<MdlRefSampleTimeConstraint>();
    // The next double above 0.1. It must stay untouched, which shows that periods are compared
    // without a tolerance.
    near->period = std::nextafter(0.1, 1.0);
    near->offset = 0.0;
    auto otherOffset = std::make_shared<MdlRefSampleTimeConstraint>();
    otherOffset->period = 0.1;
    otherOffset->offset = 0.05;
    // The test keeps its own shared pointers, so changes made to the records through the block are
    // visible here.
    m->getSampleTimeConstraints().emplace("A", exact);
    m->getSampleTimeConstraints().emplace("A", near);
    m->getSampleTimeConstraints().emplace("B", otherOffset);

    // Differs from the old rate in period, offset and kind; a matching record must take over all
    // three.
    const Handle newTs = std::make_shared<SampleTime>(SampleTime::PERIODIC_WITH_OFFSET, 0.2, 0.1);
    // A failing target does not undo the change: the records have the new values even though the
    // call throws.
    EXPECT_EQ(raised([&] { m->AdjustBlockSampleTimes(periodic(0.1), newTs); }).id, "Vantric:Engine:InvAsyncCustomFlag")
        << "the target's diagnostic, after the records";
    EXPECT_EQ(exact->period, 0.2);
    EXPECT_EQ(exact->offset, 0.1);
    EXPECT_EQ(exact->kind, SampleTime::PERIODIC_WITH_OFFSET);
    EXPECT_EQ(near->period, std::nextafter(0.1, 1.0));
    EXPECT_EQ(otherOffset->period, 0.1);

    target().rec.clearScript("adjustBlockSampleTimes");
    // Matches the record by its rewritten values, 0.2 and 0.1, and with the script cleared nothing
    // is thrown.
    EXPECT_EQ(raised([&] { m->AdjustBlockSampleTimes(periodic(0.2, 0.1), periodic(0.3)); }), Message{});
    EXPECT_EQ(exact->period, 0.3);
}

TEST_F(ModelRefSampleTimesTest, AsynchronousOffsetsAreSetUpOnlyForABlockWithPortGroups)
{
    target();
    m->setAsyncTsOffsets();
    EXPECT_EQ(target().rec.count("setAsyncTsOffsets"), 0U);
    // One group is enough; the target is then asked once.
    m->mFcnCallPortGroups = {Group(0)};
    m->setAsyncTsOffsets();
    EXPECT_EQ(target().rec.count("setAsyncTsOffsets"), 1U);
}

TEST_F(ModelRefSampleTimesTest, TheFunctionCallPortCheckComparesARateWithItselfAndNeverReports)
{
    // Whatever the port's rate, both answers it compares agree.
    for (const Handle& rate : {async(), periodic(0.1), genericAsync()}) {
        m->destroyCompiledInformation();
        fcnCallGroupOnInput0(rate);
        vnsvDiagnosticImpl* diagnostic = m->checkFcnCallPortSampleTime();
        EXPECT_EQ(diagnostic, nullptr) << rate->toString();
        // Releases the diagnostic should the expectation above fail; in the expected case it is
        // handed null.
        VNBlock::DiscardDiagnostic(diagnostic);
    }
}

TEST_F(ModelRefSampleTimesTest, ForwardedRateQuestionsAreTheCompileTargetsAnswers)
{
    target().rec.answer("getParameterChangeEventTID", 6);
    // The input and output specifications differ in both fields, so an answer taken from the wrong
    // side would be noticed.
    target().rec.answer("getPreCompInputPortRateSpec", vnexec::execspec::rate::RateSpec(0.1, 0.0));
    target().rec.answer("getPreCompOutputPortRateSpec", vnexec::execspec::rate::RateSpec(0.2, 0.05));
    EXPECT_EQ(m->getParameterChangeEventTID(), 6);
    EXPECT_EQ(m->getPreCompInputPortRateSpec(1).period, 0.1);
    EXPECT_EQ(m->getPreCompOutputPortRateSpec(0).offset, 0.05);
    // The port index reaches the target unchanged; the recorder keeps arguments as text.
    EXPECT_EQ(target().rec.last("getPreCompInputPortRateSpec")->args[0], "1");
    // No code-target information in the parent's compiled diagram: the `RateSpec` of an inherited rate.
    EXPECT_EQ(m->getOutputPortXCGRateSpec(0).rateType, SampleTime::INHERITED);
}

// ---- dimensions of function-call inputs --------------------------------------------------------------

TEST_F(ModelRefSampleTimesTest, APeriodicFunctionCallInputOfAnExportFunctionModelMustBeScalar)
{
    Group& g = fcnCallGroupOnInput0(inherited());
    // The periodic flag, together with the export-function answer below, brings the width rule
    // into force; the period appears in the message as "0.1".
    g.mIsPeriodicFcnCall = true;
    g.mPreCompPeriod = 0.1;
    g.mPreCompOffset = 0.0;
    exportFunction();
    // Done after the group and the model kind are set up, and before the compiled dimensions are
    // written and read back.
    m->AllocateCompiledData();

    // Width 2 is known and not 1, so it is refused; the last argument is the offending width.
    EXPECT_EQ(raised([&] { m->setCompInputPortDimsFcn(0, VnDims(2)); }),
              (Message{"Vantric:FcnCall:PeriodicFcnCallInputMustBeScalar",
                       {path(*m), fl::i18n::to_string(mdlref::GetInportNameFromBlockPrmInSubclass(m, 0)), "0.1", "2"}}));
    // One dimension is still open (-1), so no width can be compared with 1 yet.
    EXPECT_EQ(raised([&] { m->setCompInputPortDimsFcn(0, VnDims(std::vector<int>{2, -1})); }), Message{});
    EXPECT_EQ(m->getCompInputPortDims(0).getDims(), (std::vector<int>{2, -1})) << "stored unchecked";
    // Default dimensions have width -1, meaning not known, and are accepted for the same reason.
    EXPECT_EQ(raised([&] { m->setCompInputPortDimsFcn(0, VnDims()); }), Message{});
    EXPECT_EQ(m->getCompInputPortDims(0).getWidth(), -1);
    EXPECT_EQ(raised([&] { m->setCompInputPortDimsFcn(0, VnDims(1)); }), Message{});
    EXPECT_EQ(m->getCompInputPortDims(0).getWidth(), 1);

    // Not periodic, or not an export-function model: any width.
    g.mIsPeriodicFcnCall = false;
    EXPECT_EQ(raised([&] { m->setCompInputPortDimsFcn(0, VnDims(2)); }), Message{});
    g.mIsPeriodicFcnCall = true;
    // Overrides the earlier true, so the periodic flag is on again but the model no longer exports
    // functions.
    target().rec.answer("getIsExportFcnDiagram", false);
    EXPECT_EQ(raised([&] { m->setCompInputPortDimsFcn(0, VnDims(3)); }), Message{});
    EXPECT_EQ(m->getCompInputPortDims(0).getWidth(), 3);
}

} // namespace
