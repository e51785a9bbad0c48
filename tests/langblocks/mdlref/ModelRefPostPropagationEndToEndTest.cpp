// Post-propagation of model blocks end to end: "child", an export-function model with two
// function-call inputs, lies on the search path; its compile target reports a global data store "G"
// accessed at 0.5 (the first function) and at 1 (the second), one model argument and one global
// parameter. The built diagram "top" holds two model blocks that reference it, driven by
// function-call sources at 0.125 and 0.5. "top" is compiled with the recording target, each block's
// post-propagation tasks run, and then the engine steps the fixed-step sample-hit checker through
// the counts 0 to 7 of the parent's fundamental step 0.125.

#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/ModelRefIntfParamInfo.hpp"
#include "langblocks/mdlref/vnMdlRefCompPrmIntf.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/JacobianConfig.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using lbtest::Message;
using lbtest::raised;
using vnexec::execspec::sampletime::SampleTime;
using Group = PortGroupedBlock::FcnCallPortGroup;

// The function-call group the child gives for input `port`, called at the specified period.
Group childGroup(int port, double period)
{
    Group g(port);
    g.mPreCompPeriod = period;
    g.mPreCompOffset = 0.0;
    g.mPreCompRateType = SampleTime::PERIODIC;
    return g;
}

void addIntfParam(vnMdlRefCompPrmIntf& prms, ModelRefIntfParamType type, const char* name)
{
    const int n = prms.getNumIntfParams(type);
    prms.setNumIntfParams(type, n + 1);
    int dims[] = {1};
    ModelRefIntfParamInfo_tag info{name, true, 1, dims, false, 0, nullptr, nullptr, false};
    prms.regIntfParam(type, n, ModelRefIntfParamInfoProxy::makeFromCStruct(info));
}

TEST(ModelRefPostPropagationEndToEndTest, TwoExportFunctionModelBlocksAfterPropagationAndTheirSampleHits)
{
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
    {
        lbtest::LangBlocksHost child(u"child");
        child.builder().add(INPORT_BLOCK, u"Call1", 0, 1);
        child.builder().add(INPORT_BLOCK, u"Call2", 0, 1);
        child.builder().diagram().setIsExportFcnDiagram(true);
        vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring((files.folder / "child.mdl").string()),
                            true);
    }
    mrtest::scriptCompTgts(ctx.engine);

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    vntest::TestBlock& fast = b.block(CONSTANT_BLOCK, u"Eighth", 0, 1);
    vntest::TestBlock& half = b.block(CONSTANT_BLOCK, u"Half", 0, 1);
    fast.setPreCompBlockRateSpec(0.125, 0.0);
    half.setPreCompBlockRateSpec(0.5, 0.0);
    auto& m1 = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M1", 2, 0));
    auto& m2 = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M2", 2, 0));
    for (ModelRefBlock* m : {&m1, &m2}) {
        ASSERT_EQ(SetModelRefNameDialog(m, u"child"), nullptr);
    }
    b.connect(fast, 0, m1, 0);
    b.connect(half, 0, m1, 1);
    b.connect(half, 0, m2, 0);
    b.connect(half, 0, m2, 1);
    BDConfigSetInfo::getDebugComponent(b.diagram()).enableSchedulingChecksExportFunctionModel = false;
    ctx.engine.rec.answerWith("getCompiledOutputPortSampleTime", [](const vntest::RecordedCall& call) {
        return BlockSamplingInfo::getOutputPortRate(call.arg<const VNBlock*>(0), call.arg<int>(1));
    });

    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            builder.diagram().getCompBD()->setCompFixedStepSize(0.125);
            return;
        }
        if (step != vntest::DiagramBuilder::CompileStep::Connections) {
            return;
        }
        for (ModelRefBlock* m : {&m1, &m2}) {
            ASSERT_EQ(m->createCompTgt(&builder.diagram()), nullptr);
            auto& target = *static_cast<mrtest::TestCompTgt*>(m->getCompTgt());
            target.fcnCallPortGroups = {childGroup(0, 0.5), childGroup(1, 1.0)};
            target.rec.answer("getPortGroupSetupValue", 2);
            target.rec.answer("getIsExportFcnDiagram", true);
            target.globalDSMRateMap["G"] = {vnexec::execspec::rate::RateSpec(0.5, 0.0),
                                            vnexec::execspec::rate::RateSpec(1.0, 0.0)};
            target.globalDSMRateList = {{"G", vnexec::execspec::rate::RateSpec(0.5, 0.0)},
                                        {"G", vnexec::execspec::rate::RateSpec(1.0, 0.0)}};
            addIntfParam(*target.getPrmIntf(), MDLREF_INTF_MODEL_ARG, "gain");
            addIntfParam(*target.getPrmIntf(), MDLREF_INTF_GLOBAL_PARAM, "K");
            m->setPreCompInputPortDataType(0, 9);
            m->setPreCompInputPortDataType(1, 9);
            m->setUpPortGroupInfo();
        }
    });

    VNCompBD& compiled = b.compile();
    ASSERT_EQ(raised([&] { m1.DoPostPropagationTasks(); }), Message{});
    ASSERT_EQ(raised([&] { m2.DoPostPropagationTasks(); }), Message{});

    // The compiled records: a model argument and a global parameter each, the global owned by M1.
    for (ModelRefBlock* m : {&m1, &m2}) {
        SCOPED_TRACE(fl::i18n::to_string(m->getName()));
        ASSERT_EQ(m->getCompNumRTPs(), 2);
        EXPECT_EQ(m->getCompRTP(0).name, "gain");
        EXPECT_EQ(m->getCompRTP(1).name, "K");
        EXPECT_EQ(m->getInitStatusWorkIdx(), -1);
        EXPECT_EQ(m->getCompJacobianConfig(), VN_JACOBIAN_CONFIG_EMPTY);
        // Function-call inputs of an export-function model need not be contiguous.
        EXPECT_FALSE(m->getCompContigInputRequired(0));
        EXPECT_FALSE(m->getCompContigInputRequired(1));
    }
    const VNCompBD::ModelBlockGlobalParam* owner = compiled.findModelBlockGlobalParam("K");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->modelBlock, &m1);
    EXPECT_EQ(ctx.engine.rec.count("doModelBlockGlobalParamsAgree"), 1U);

    // M1's first function runs four times faster than specified and its second twice; M2's first
    // runs at its own rate and needs no entry.
    const auto* checker1 = dynamic_cast<const FixedStepExpFcnMdlSampleHitChecker*>(m1.getSampleHitChecker());
    ASSERT_NE(checker1, nullptr);
    EXPECT_EQ(checker1->getPeriodMultiple(0, 0), 4.0);
    EXPECT_EQ(checker1->getPeriodMultiple(1, 0), 8.0);
    const auto* checker2 = dynamic_cast<const FixedStepExpFcnMdlSampleHitChecker*>(m2.getSampleHitChecker());
    ASSERT_NE(checker2, nullptr);
    EXPECT_EQ(checker2->getPeriodMultiple(0, 0), 0.0);
    EXPECT_EQ(checker2->getPeriodMultiple(1, 0), 8.0);

    // The engine steps the parent: which calls of each function fall on its specified rate.
    std::int64_t count = 0;
    ctx.engine.rec.answerWith("getRunTimeTaskCount", [&](const vntest::RecordedCall&) { return count; });
    std::map<std::string, std::vector<std::int64_t>> hits;
    for (count = 0; count < 8; ++count) {
        const std::pair<const char*, bool> calls[] = {
            {"M1/1", m1.expFcnMdlHasSpecifiedSampleHit(0, 0)},
            {"M1/2", m1.expFcnMdlHasSpecifiedSampleHit(1, 0)},
            {"M2/1", m2.expFcnMdlHasSpecifiedSampleHit(0, 0)},
            {"M2/2", m2.expFcnMdlHasSpecifiedSampleHit(1, 0)},
        };
        for (const auto& [name, hit] : calls) {
            if (hit) {
                hits[name].push_back(count);
            }
        }
    }
    EXPECT_EQ(hits["M1/1"], (std::vector<std::int64_t>{0, 4}));
    EXPECT_EQ(hits["M1/2"], (std::vector<std::int64_t>{0}));
    EXPECT_EQ(hits["M2/1"], (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(hits["M2/2"], (std::vector<std::int64_t>{0}));

    m1.destroyCompiledInformation();
    m2.destroyCompiledInformation();
}

} // namespace
