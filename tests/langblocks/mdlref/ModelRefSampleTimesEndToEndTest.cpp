// Sample times of a model block end to end: "child" (two data inports and a function-call input)
// lies on the search path; the built diagram "top" holds a model block M that references it with one
// periodic event port (0.5, 0) after its three data inputs. Sources at several rates drive M; its
// outputs feed two sinks. At each compile the engine has M create its compile target and rebuild
// its port groups from the target's (a function-call group on input 3 serving output 2, the event
// port's group taking input 2, whose period is the event's); the target registers the referenced
// model's rates when M initialises its sample times (every input not yet known, output 1 constant).
// The rates M takes are read back, and a compile with a source that does not fit is refused.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using vnexec::execspec::sampletime::SampleTime;
using Handle = VNBlock::SampleTimeHandle;
using lbtest::Message;
using lbtest::raised;

TEST(ModelRefSampleTimesEndToEndTest, TheModelBlockTakesItsPortRatesFromTheReferencedModelAndItsSources)
{
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
    vnfeature::ScopedValue irt{*VNFEAT_InitTermSubsystems, 1};
    vnfeature::ScopedValue rateBased{*VNFEAT_RateBasedModelWithIRT, 1};
    vnfeature::ScopedValue adaptation{*VNFEAT_FcnCallAdaptationForRateBasedModel, 1};
    {
        lbtest::LangBlocksHost child(u"child");
        child.builder().add(INPORT_BLOCK, u"In1", 0, 1);
        child.builder().add(INPORT_BLOCK, u"In2", 0, 1);
        child.builder().add(INPORT_BLOCK, u"Call", 0, 1);
        child.builder().add(OUTPORT_BLOCK, u"Out1", 1, 0);
        child.builder().add(OUTPORT_BLOCK, u"Out2", 1, 0);
        vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring((files.folder / "child.mdl").string()),
                            true);
    }
    mrtest::scriptCompTgts(ctx.engine);

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    vntest::TestBlock& fast = b.block(CONSTANT_BLOCK, u"Fast", 0, 1);
    vntest::TestBlock& eighth = b.block(CONSTANT_BLOCK, u"Eighth", 0, 1);
    vntest::TestBlock& caller = b.block(CONSTANT_BLOCK, u"Caller", 0, 1);
    vntest::TestBlock& event = b.block(CONSTANT_BLOCK, u"Event", 0, 1);
    fast.setPreCompBlockRateSpec(0.1, 0.0);
    eighth.setPreCompBlockRateSpec(0.125, 0.0);
    caller.setPreCompBlockRateSpec(0.25, 0.0);
    event.setPreCompBlockRateSpec(0.125, 0.0);
    auto& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M", 4, 2));
    vntest::TestBlock& sink1 = b.block(UNKNOWN_BLOCK, u"Sink1", 1, 0);
    vntest::TestBlock& sink2 = b.block(UNKNOWN_BLOCK, u"Sink2", 1, 0);
    ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
    m.setRefMdlSupportsEventPorts(true);
    m.setGrBooleanParamValue(mdlref::prm::ShowModelPeriodicEventPorts, true);
    ASSERT_EQ(m.setMdlEventPortInfoText(u"P:D1[0.5]"), nullptr);
    m.setGrNumInputPorts(4);
    ASSERT_TRUE(m.getGrInputPortIsMdlPeriodicEventPort(3));
    b.connect(fast, 0, m, 0);
    b.connect(eighth, 0, m, 1);
    b.connect(caller, 0, m, 2);
    b.connect(event, 0, m, 3);
    b.connect(m, 0, sink1, 0);
    b.connect(m, 1, sink2, 0);

    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step != vntest::DiagramBuilder::CompileStep::Connections) {
            return;
        }
        ASSERT_EQ(m.createCompTgt(&builder.diagram()), nullptr);
        auto& target = *static_cast<mrtest::TestCompTgt*>(m.getCompTgt());
        PortGroupedBlock::FcnCallPortGroup called(2);
        called.mDataOutputPorts = {1};
        called.mPortGroupTid = 3;
        target.fcnCallPortGroups = {called};
        target.dataPortGroup.mDataInputPorts = {0, 1};
        target.dataPortGroup.mDataOutputPorts = {0};
        target.rec.answer("getPortGroupSetupValue", 1);
        target.rec.answerWith("getPortSampleTimePeriod", [](const vntest::RecordedCall& call) {
            return call.arg<int>(0) == 1 && call.arg<int>(1) == 0 ? 0.5 : 1.0;
        });
        target.rec.answerWith("initSampleTimes", [&m](const vntest::RecordedCall&) -> vnsvDiagnosticImpl* {
            for (int i = 0; i < 4; ++i) {
                BlockSamplingInfo::setInputPortRate(&m, i, vnexec::execspec::sampletime::InheritedSampleTime::getInstance());
            }
            BlockSamplingInfo::setOutputPortRate(&m, 0, SampleTime::create(std::numeric_limits<double>::infinity(), 0.0));
            BlockSamplingInfo::setOutputPortRate(&m, 1, vnexec::execspec::sampletime::InheritedSampleTime::getInstance());
            return nullptr;
        });
        m.setPreCompInputPortDataType(2, 9);
        m.setPreCompInfoForMdlEventInputPorts();
        m.setUpPortGroupInfo();
    });

    b.compile();
    ASSERT_EQ(m.mFcnCallPortGroups.size(), 2U);
    EXPECT_EQ(m.mFcnCallPortGroups[1].mFcnCallInputPort, 3);
    EXPECT_EQ(m.mFcnCallPortGroups[1].mDataInputPorts, (std::vector<int>{1}));
    auto& target = *static_cast<mrtest::TestCompTgt*>(m.getCompTgt());
    EXPECT_EQ(target.rec.count("initSampleTimes"), 1U);

    // The event port takes its source's rate, and so does the data input of its group.
    const Handle eventRate = BlockSamplingInfo::getBlockRate(&event, 0);
    EXPECT_EQ(BlockSamplingInfo::getInputPortRate(&m, 3), eventRate);
    EXPECT_EQ(BlockSamplingInfo::getInputPortRate(&m, 1), eventRate);
    // The referenced model's constant output stays constant, and the sink downstream sees it.
    EXPECT_EQ(BlockSamplingInfo::getOutputPortRate(&m, 0)->getKind(), SampleTime::CONSTANT);
    EXPECT_EQ(BlockSamplingInfo::getInputPortRate(&sink1, 0)->getKind(), SampleTime::CONSTANT);
    // Task ids follow the function-call group's input rate, not the event group's.
    EXPECT_EQ(m.getLocalTid(eventRate), -1);
    EXPECT_EQ(m.getLocalTid(BlockSamplingInfo::getInputPortRate(&m, 2)), 3);

    // Sources that do not fit: each compile is refused with the port's message.
    const std::string path = fl::i18n::to_string(m.getFullPath());
    const std::string eventName = fl::i18n::to_string(mdlref::GetInportNameFromBlockPrmInSubclass(&m, 3));
    event.setPreCompBlockRateSpec(0.2, 0.0);
    EXPECT_EQ(raised([&] { b.compile(); }),
              (Message{"Vantric:SampleTime:PeriodicEventPortTsMismatch", {eventName, path, "0.5", "0.2"}}));
    event.setPreCompBlockRateSpec(0.125, 0.0);
    caller.setPreCompBlockRateSpec(std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_EQ(raised([&] { b.compile(); }),
              (Message{"Vantric:FcnCall:FcnCallPortMustBeDrivenByAsyncFcnCaller", {"3", path}}));
    caller.setPreCompBlockRateSpec(0.25, 0.0);
    fast.setPreCompBlockRateSpec(0.0, 0.0);
    EXPECT_EQ(raised([&] { b.compile(); }),
              (Message{"Vantric:modelReference:InvalidContinuousSampForMdlrefOnInput", {"1", path}}));
    fast.setPreCompBlockRateSpec(0.1, 0.0);
    EXPECT_EQ(raised([&] { b.compile(); }), Message{});
    EXPECT_EQ(ctx.engine.rec.count("createModelRefCompTgt"), 5U);
    m.destroyCompiledInformation();
}

} // namespace
