// A model block's I/O after propagation end to end: "child", an export-function model with two
// function-call inputs, a data input and an output, lies on the search path. The built diagram
// "top" holds a model block M referencing it inside two reusable subsystems ("Outer" around
// "Inner"), its function calls coming at 0.25 and 0.5. The port object re-creates M's ports, the
// diagram compiles with the engine's target of "child" (its task 3 takes the rates of tasks 1 and
// 2), the engine gives the subsystems their call-graph nodes, the target registers the C++ object's
// work vector, and M's post-propagation tasks run. Once with a parent that generates code (the
// code of "child" imported, a C++ class, operator new for registration) and once without: the port
// attributes, the work vector, absolute time, the method flags and the task map are read back.

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmAccessors.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConfigSet.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

namespace xcg = mrtest::xcg;
using Node = VnFcnCallMgr::VnCallGraphNode;
using Subsystem = vntest::DiagramBuilder::Subsystem;
using Group = PortGroupedBlock::FcnCallPortGroup;

// The generated code of "child": a C++ class whose inputs ask for alignment 8, the first two
// global, the last with direct feedthrough; its output not reusable; it needs absolute time.
dxArray* childCode()
{
    dxArray* model = xcg::model("child");
    xcg::set(model, "mdlRefClassName", dxCreateString("ChildModel"));
    dxArray* in = xcg::newStruct();
    xcg::set(in, "InputGlobal", xcg::row({1.0, 1.0, 0.0}));
    xcg::set(in, "InputNotReusable", xcg::row({0.0, 0.0, 0.0}));
    xcg::set(in, "InputOverWritable", xcg::row({0.0, 0.0, 0.0}));
    xcg::set(in, "InputAlignment", xcg::row({8.0, 8.0, 8.0}));
    xcg::set(in, "DirectFeedThrough", xcg::row({0.0, 0.0, 1.0}));
    xcg::set(in, "StorageClass", xcg::strings({"Auto", "Auto", "Auto"}));
    xcg::set(model, "inputInfo", in);
    dxArray* out = xcg::newStruct();
    xcg::set(out, "OutputGlobal", xcg::row({0.0}));
    xcg::set(out, "OutputNotReusable", xcg::row({1.0}));
    xcg::set(out, "OutputAlignment", xcg::row({-1.0}));
    xcg::set(out, "OutputSampleTimes", xcg::row({-1.0, 0.0}));
    xcg::set(out, "StorageClass", xcg::strings({"Auto"}));
    xcg::set(model, "outputInfo", out);
    xcg::set(model, "needAbsoluteTime", dxCreateLogicalScalar(true));
    return xcg::cell({model});
}

class ModelBlockIOSetupEndToEndTest : public ::testing::TestWithParam<bool> {
protected:
    vntest::ScopedEngineContexts ctx;
    vntest::RecordingBlockContext loadContext; // outlives the loaded blocks
    mrtest::ModelFilesOnSearchPath files;
};

TEST_P(ModelBlockIOSetupEndToEndTest, PostPropagationSetsUpThePortsTheObjectAndTheTasks)
{
    const bool generatesCode = GetParam();
    {
        lbtest::LangBlocksHost child(u"child");
        child.builder().add(INPORT_BLOCK, u"Call1", 0, 1);
        child.builder().add(INPORT_BLOCK, u"Call2", 0, 1);
        child.builder().add(INPORT_BLOCK, u"In3", 0, 1);
        child.builder().add(OUTPORT_BLOCK, u"Out1", 1, 0);
        child.builder().diagram().setIsExportFcnDiagram(true);
        vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring((files.folder / "child.mdl").string()),
                            true);
    }
    // The parent's task of a rate: its period in hundredths.
    ctx.engine.rec.answerWith("getParentTaskIndexOfSampleTime", [](const vntest::RecordedCall& call) {
        const VNBlock::SampleTimeHandle& rate = call.arg<VNBlock::SampleTimeHandle>(1);
        return rate == nullptr ? -1 : static_cast<int>(std::lround(rate->getPeriod() * 100));
    });
    ctx.engine.rec.answerWith("getCompiledOutputPortSampleTime", [](const vntest::RecordedCall& call) {
        return BlockSamplingInfo::getOutputPortRate(call.arg<const VNBlock*>(0), call.arg<int>(1));
    });
    mrtest::scriptCompTgts(ctx.engine);

    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();
    const Subsystem outer = b.subsystem(u"Outer", 0, 0);
    const Subsystem inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    for (const Subsystem* s : {&outer, &inner}) {
        s->block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        s->block->getSubsystemInfoRecord()->xcgSystemCode = 3; // reusable function
    }
    auto& m = dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"M", 0, 0, inner.graph));
    ASSERT_EQ(SetModelRefNameDialog(&m, u"child"), nullptr);
    m.setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(&m));
    ASSERT_EQ(m.getVnModelBlockPorts()->updateModelBlockPorts(3, 1), nullptr);
    vntest::TestBlock& quarter = b.block(CONSTANT_BLOCK, u"Quarter", 0, 1, inner.graph);
    vntest::TestBlock& half = b.block(CONSTANT_BLOCK, u"Half", 0, 1, inner.graph);
    vntest::TestBlock& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1, inner.graph);
    vntest::TestBlock& sink = b.block(UNKNOWN_BLOCK, u"Sink", 1, 0, inner.graph);
    quarter.setPreCompBlockRateSpec(0.25, 0.0);
    half.setPreCompBlockRateSpec(0.5, 0.0);
    data.setPreCompBlockRateSpec(0.25, 0.0);
    b.connect(quarter, 0, m, 0);
    b.connect(half, 0, m, 1);
    b.connect(data, 0, m, 2);
    b.connect(m, 0, sink, 0);
    BDConfigSetInfo::getDebugComponent(b.diagram()).enableSchedulingChecksExportFunctionModel = false;
    b.diagram().getActiveConfigSet()->setBoolProp("UseOperatorNewForModelRefRegistration", generatesCode);

    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
        if (step == vntest::DiagramBuilder::CompileStep::Systems) {
            builder.diagram().getCompBD()->setCompFixedStepSize(0.25);
            if (generatesCode) {
                dxArray* record = childCode();
                VnModelRefXCGTgtInfo::getOrCreate(*builder.diagram().getCompBD())
                    .importModelRefXCGTgtInfo(record, &builder.diagram());
                dxDestroyArray(record);
            }
            return;
        }
        if (step != vntest::DiagramBuilder::CompileStep::Connections) {
            return;
        }
        ASSERT_EQ(m.createCompTgt(&builder.diagram()), nullptr);
        auto& target = *static_cast<mrtest::TestCompTgt*>(m.getCompTgt());
        target.parentGeneratesCode = generatesCode;
        // Its functions are tasks 1 and 2; task 3 takes the rates of both.
        Group first(0);
        first.mPortGroupTid = 1;
        Group second(1);
        second.mPortGroupTid = 2;
        target.fcnCallPortGroups = {first, second};
        target.dataPortGroup.mDataInputPorts = {2};
        target.dataPortGroup.mDataOutputPorts = {0};
        target.rec.answer("getPortGroupSetupValue", 2);
        target.rec.answer("getIsExportFcnDiagram", true);
        target.taskRateSourceMap = {{3, 1}, {3, 2}};
        target.setIsSingleInstanceFlag(false);
        // What the engine's target reports of the ports when the parent has no code: no alignment
        // asked for, the first input overwritable, the output global.
        target.inputPortCodeProperties.assign(3, MdlRefInputPortXCGProperties{});
        for (MdlRefInputPortXCGProperties& p : target.inputPortCodeProperties) {
            p.setAlignment(-1);
        }
        target.inputPortCodeProperties[0].setOverWritable(true);
        MdlRefOutputPortXCGProperties global;
        global.setGlobal(true);
        global.setAlignment(-1);
        target.outputPortCodeProperties = {global};
        target.rec.answer("getOutputPortKind", 1);
        m.setPreCompInputPortDataType(0, 9);
        m.setPreCompInputPortDataType(1, 9);
        m.setUpPortGroupInfo();
    });
    b.compile();
    auto& target = *static_cast<mrtest::TestCompTgt*>(m.getCompTgt());
    ASSERT_EQ(target.isParentGeneratingCode(), generatesCode);

    // The engine's call graph: the root system, Outer, Inner.
    auto root = std::make_unique<Node>(&b.diagram());
    root->initCompCallGraphNodeInfo(0);
    std::vector<std::unique_ptr<Node>> nodes;
    Node* above = root.get();
    for (const Subsystem* s : {&outer, &inner}) {
        auto* subsystem = dynamic_cast<SubsystemBlock*>(s->block);
        if (subsystem->GetSubsystemCompInfo() == nullptr) {
            subsystem->setCompInfo(b.diagram().getCompBD()->getCompInfoOfGraph(s->graph));
        }
        nodes.push_back(std::make_unique<Node>(above, s->block, -1));
        above->addChild(nodes.back().get());
        nodes.back()->initCompCallGraphNodeInfo(static_cast<int>(nodes.size()));
        above = nodes.back().get();
    }
    // An alignment the port already has is never lowered.
    m.getCompInputPortRecord(0).xcgAlignment = 16;

    // The engine's target registers the C++ object, then the post-propagation tasks run.
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target.setupSubsysDWorkForCPPEncap()), nullptr);
    ASSERT_EQ(lbtest::raised([&] { m.DoPostPropagationTasks(); }), lbtest::Message{});

    const VNCompPortRecord& in0 = m.getCompInputPortRecord(0);
    const VNCompPortRecord& in1 = m.getCompInputPortRecord(1);
    const VNCompPortRecord& in2 = m.getCompInputPortRecord(2);
    const VNCompPortRecord& out0 = m.getCompOutputPortRecord(0);
    const bool updateAbsent = ((m.getCompMethodFlags() >> 6) & 1U) != 0;
    if (generatesCode) {
        EXPECT_TRUE(in0.xcgGlobal);
        EXPECT_EQ(in0.xcgAlignment, 16);
        EXPECT_EQ(in1.xcgAlignment, 8);
        EXPECT_FALSE(in0.xcgOverwritable) << "the engine's target is not asked";
        EXPECT_TRUE(in2.xcgDirectFeedthrough);
        EXPECT_TRUE(out0.xcgNotReusable);
        EXPECT_FALSE(out0.xcgGlobal);
        EXPECT_TRUE(m.getCompUsesAbsoluteTime());
        EXPECT_FALSE(updateAbsent) << "the generated code has an update function";
        // One work vector for the object, in the subsystem right around the block; with operator
        // new its type is the class's pointer.
        ASSERT_EQ(inner.block->getCompNumDWork(), 1);
        EXPECT_EQ(outer.block->getCompNumDWork(), 0);
        EXPECT_EQ(inner.block->getCompDWork(0).name, "MDLOBJ0");
        EXPECT_EQ(inner.block->getCompDWork(0).dataType, b.diagram().getDataTypeTable().getDataTypeId("ChildModel_ptr"));
        EXPECT_EQ(target.getCppEncapDWorkIdx(), 0);
        EXPECT_FALSE(target.getUseOperatorNewForRegistration());
    } else {
        EXPECT_TRUE(in0.xcgOverwritable);
        EXPECT_FALSE(in0.xcgGlobal);
        EXPECT_EQ(in0.xcgAlignment, 16);
        EXPECT_EQ(in1.xcgAlignment, -1);
        EXPECT_TRUE(out0.xcgGlobal);
        EXPECT_FALSE(m.getCompUsesAbsoluteTime());
        EXPECT_TRUE(updateAbsent) << "the engine's target reports no update method";
        EXPECT_EQ(target.getTargetLang(), 0);
        EXPECT_EQ(inner.block->getCompNumDWork() + outer.block->getCompNumDWork(), 0);
        EXPECT_EQ(target.getCppEncapDWorkIdx(), -1);
    }
    EXPECT_EQ(out0.xcgOutputKind, 1);
    // Tasks 1 and 2 run in the parent's tasks of their trigger ports' compiled rates; task 3 takes
    // task 2's.
    const auto taskOf = [&m](int port) {
        return static_cast<std::int32_t>(std::lround(BlockSamplingInfo::getInputPortRate(&m, port)->getPeriod() * 100));
    };
    EXPECT_EQ(taskOf(0), 25);
    EXPECT_EQ(target.getChildTidToParentTidMap(),
              (std::map<std::int32_t, std::int32_t>{{1, taskOf(0)}, {2, taskOf(1)}, {3, taskOf(1)}}));

    m.destroyCompiledInformation();
}

INSTANTIATE_TEST_SUITE_P(ParentCode, ModelBlockIOSetupEndToEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "GeneratingCode" : "NotGeneratingCode";
                         });

} // namespace
