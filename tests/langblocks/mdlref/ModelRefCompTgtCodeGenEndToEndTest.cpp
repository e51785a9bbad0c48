// The compile target's code-generation set-up end to end: the model file "child" (two root inports,
// one outport) lies on a temporary search path; a built diagram "top" holds a model block
// referencing it inside two reusable subsystems ("Outer" around "Inner"). The builder's compile
// runs the block's pre-compile step with the engine's target of "child" (one function-call group
// and one task taking another's rate); the engine then gives the subsystems their call-graph nodes,
// the block its ports object and the ports their rates, and runs what it runs after propagation.
// Once the parent generates code (the code of "child" imported with its class name and port
// properties) and once not: the port attributes, the C++ object's work vector, absolute time and
// the task map in the block's code-generation record are read back. A constant output whose
// checksum differs from simulation stops the pre-compile step.

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref/VnModelRefXCGTgtInfo.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/blockDiagramWriter.hpp"
#include "platform/blockdiagram/modelfileio/vnsBlockDiagramLoader.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/mdlref/XCGTgtInfoRecords.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace prm = mdlref::prm;
namespace xcg = mrtest::xcg;
using Node = VnFcnCallMgr::VnCallGraphNode;
using SampleTime = vnexec::execspec::sampletime::SampleTime;
using Subsystem = vntest::DiagramBuilder::Subsystem;

void saveChild(const mrtest::ModelFilesOnSearchPath& files)
{
    lbtest::LangBlocksHost child(u"child");
    child.builder().block(INPORT_BLOCK, u"In1", 0, 1);
    child.builder().block(INPORT_BLOCK, u"In2", 0, 1);
    child.builder().block(OUTPORT_BLOCK, u"Out1", 1, 0);
    vnsSaveBlockDiagram(child.builder().diagram(), fl::i18n::to_ustring((files.folder.path() / "child.mdl").string()),
                        true);
}

// The code generator's record of "child": a C++ class; input 0 global with alignment 8, input 1
// direct feedthrough; the output not reusable with alignment 16; its constant output 0 with the
// checksum given.
dxArray* childCode(std::vector<double> constantChecksum)
{
    dxArray* model = xcg::model("child");
    xcg::set(model, "mdlRefClassName", dxCreateString("ChildModel"));
    dxArray* in = xcg::newStruct();
    xcg::set(in, "InputGlobal", xcg::row({1.0, 0.0}));
    xcg::set(in, "InputNotReusable", xcg::row({0.0, 0.0}));
    xcg::set(in, "InputOverWritable", xcg::row({0.0, 0.0}));
    xcg::set(in, "InputAlignment", xcg::row({8.0, -1.0}));
    xcg::set(in, "DirectFeedThrough", xcg::row({0.0, 1.0}));
    xcg::set(in, "StorageClass", xcg::strings({"Auto", "Auto"}));
    xcg::set(model, "inputInfo", in);
    dxArray* out = xcg::newStruct();
    xcg::set(out, "OutputGlobal", xcg::row({0.0}));
    xcg::set(out, "OutputNotReusable", xcg::row({1.0}));
    xcg::set(out, "OutputAlignment", xcg::row({16.0}));
    xcg::set(out, "OutputSampleTimes", xcg::row({-1.0, 0.0}));
    xcg::set(out, "StorageClass", xcg::strings({"Auto"}));
    xcg::set(model, "outputInfo", out);
    xcg::set(model, "needAbsoluteTime", dxCreateLogicalScalar(true));
    if (!constantChecksum.empty()) {
        dxArray* entry = xcg::newStruct();
        xcg::set(entry, "port", dxCreateDoubleScalar(0.0));
        dxArray* words = dxCreateDoubleMatrix(1, constantChecksum.size());
        for (std::size_t i = 0; i < constantChecksum.size(); ++i) {
            dxGetPr(words)[i] = constantChecksum[i];
        }
        xcg::set(entry, "checksum", words);
        xcg::set(model, "ConstantValueOutputChecksum", xcg::cell({entry}));
    }
    return xcg::cell({model});
}

class CompTgtCodeGenEndToEndTest : public ::testing::Test {
protected:
    // Builds "top", and compiles it up to the block order with the parent generating code or not;
    // the engine's target of "child" is scripted before the block's pre-compile step runs.
    void compile(bool generatesCode, std::vector<double> constantChecksum = {})
    {
        saveChild(files);
        ctx.engine.rec.answerWith("createModelRefCompTgt", [this](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
            auto* t = new mrtest::TestCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
            // Its function-call input is port 1 (task 1); its task 2 takes the rate of task 1.
            PortGroupedBlock::FcnCallPortGroup fcnCall(1);
            fcnCall.mPortGroupTid = 1;
            t->fcnCallPortGroups = {fcnCall};
            t->dataPortGroup.mDataInputPorts = {0};
            t->dataPortGroup.mDataOutputPorts = {0};
            t->rec.answer("getPortGroupSetupValue", 1);
            t->rec.answer("isValidTarget", true);
            t->rec.answer("getIsExportFcnDiagram", true);
            t->rec.answerWith("getEventTID", [](const vntest::RecordedCall&) { return -1; });
            t->taskRateSourceMap = {{2, 1}};
            // What it reports of the ports when the parent has no code: input 1 overwritable, the
            // output global and of kind 1.
            MdlRefInputPortXCGProperties overwritable;
            overwritable.setOverWritable(true);
            MdlRefOutputPortXCGProperties global;
            global.setGlobal(true);
            global.setAlignment(-1);
            t->inputPortCodeProperties = {MdlRefInputPortXCGProperties{}, overwritable};
            t->outputPortCodeProperties = {global};
            t->rec.answer("getOutputPortKind", 1);
            t->rec.answer("getOutputIsConstantInSimulation", true);
            t->rec.answer("getSimConstantOutputChecksum", std::make_shared<const std::array<std::uint32_t, 4>>(
                                                              std::array<std::uint32_t, 4>{1, 2, 3, 4}));
            t->setIsSingleInstanceFlag(false);
            made.push_back(t);
            return t;
        });
        // The parent's task of a rate: ten times its period.
        ctx.engine.rec.answerWith("getParentTaskIndexOfSampleTime", [](const vntest::RecordedCall& call) {
            const VNBlock::SampleTimeHandle& rate = call.arg<VNBlock::SampleTimeHandle>(1);
            return rate == nullptr ? -1 : static_cast<int>(rate->getPeriod() * 10 + 0.5);
        });

        outer = b.subsystem(u"Outer", 0, 0);
        inner = b.subsystem(u"Inner", 0, 0, outer.graph);
        for (const Subsystem* s : {&outer, &inner}) {
            s->block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
            s->block->getSubsystemInfoRecord()->xcgSystemCode = 3; // reusable function
        }
        model = &dynamic_cast<ModelRefBlock&>(b.add(MODELREFERENCE_BLOCK, u"Model", 2, 1, inner.graph));
        model->setGrParamValue(prm::ModelNameDialog, "child");
        model->setGrParamValue(prm::ModelName, "child");
        model->setGrEnumParamValue(prm::SimulationMode, 1); // Accelerator: the constant outputs are checked
        auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1, inner.graph);
        auto& caller = b.block(CONSTANT_BLOCK, u"Caller", 0, 1, inner.graph);
        b.connect(data, 0, *model, 0);
        b.connect(caller, 0, *model, 1);

        struct StopBeforeBlockOrder {};
        b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
            if (step == vntest::DiagramBuilder::CompileStep::Systems) {
                if (generatesCode) {
                    b.diagram().setModelRefTargetKind(1);
                    b.diagram().setModelRefTargetSubKind(1);
                    b.diagram().getCompBD()->setBuildMode(1);
                    dxArray* record = childCode(constantChecksum);
                    VnModelRefXCGTgtInfo::getOrCreate(*b.diagram().getCompBD())
                        .importModelRefXCGTgtInfo(record, &b.diagram());
                    dxDestroyArray(record);
                }
                model->InitOrCheckPreCompileData();
            } else if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
                throw StopBeforeBlockOrder{};
            }
        });
        b.diagram().setSimulationStatus(3);
        try {
            b.compile();
        } catch (const StopBeforeBlockOrder&) {
            return;
        }
        ADD_FAILURE() << "the compile went past the block order";
    }

    // What the engine does between the pre-compile step and the end of propagation.
    void propagate()
    {
        root = std::make_unique<Node>(&b.diagram());
        root->initCompCallGraphNodeInfo(0);
        Node* above = root.get();
        for (const Subsystem* s : {&outer, &inner}) {
            auto* ss = dynamic_cast<SubsystemBlock*>(s->block);
            ss->setCompInfo(b.diagram().getCompBD()->getCompInfoOfGraph(s->graph));
            nodes.push_back(std::make_unique<Node>(above, s->block, -1));
            above->addChild(nodes.back().get());
            nodes.back()->initCompCallGraphNodeInfo(static_cast<int>(nodes.size()));
            above = nodes.back().get();
        }
        model->setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(model));
        BlockSamplingInfo::setInputPortRate(model, 1, SampleTime::create(0.2, 0.0));
    }

    // The task map as the block's code-generation record writes it.
    std::string writtenTaskMap()
    {
        vns::writer::blockDiagram writer;
        ctx.engine.rec.answer<vns::writer::blockDiagram*>("getBdWriter", &writer);
        model->XCG(nullptr);
        for (const std::string& line : writer.lines()) {
            if (line.rfind("ChildTidToParentTidMap ", 0) == 0) {
                return line.substr(23);
            }
        }
        return "(none)";
    }

    void TearDown() override
    {
        if (model != nullptr) {
            model->destroyCompiledInformation(false);
        }
    }

    vntest::ScopedEngineContexts ctx;
    mrtest::ModelFilesOnSearchPath files;
    lbtest::LangBlocksHost host{u"top"};
    vntest::DiagramBuilder& b = host.builder();
    Subsystem outer;
    Subsystem inner;
    ModelRefBlock* model = nullptr;
    std::vector<mrtest::TestCompTgt*> made;
    std::unique_ptr<Node> root;
    std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(CompTgtCodeGenEndToEndTest, AParentGeneratingCodeSetsUpThePortsTheObjectAndTheTasksFromTheChildsCode)
{
    compile(true, {1, 2, 3, 4});
    ASSERT_EQ(made.size(), 1U);
    vnMdlRefCompTgt& target = *model->getCompTgt();
    ASSERT_EQ(&target, made.back());
    ASSERT_TRUE(target.isParentGeneratingCode());
    EXPECT_EQ(made.back()->rec.count("getSimConstantOutputChecksum"), 1U) << "the equal checksum was compared";
    propagate();

    // The registration step of the engine's target, then the post-propagation set-up.
    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target.setupSubsysDWorkForCPPEncap()), nullptr);
    target.configureModelBlockIOSettings();
    target.setNeedAbsoluteTime();
    target.createChildTidToParentTidMapForExpFcnTgt();

    EXPECT_TRUE(model->getCompInputPortRecord(0).xcgGlobal);
    EXPECT_EQ(model->getCompInputPortRecord(0).xcgAlignment, 8);
    EXPECT_TRUE(model->getCompInputPortRecord(1).xcgDirectFeedthrough);
    EXPECT_FALSE(model->getCompInputPortRecord(1).xcgOverwritable) << "the target's answer is not asked";
    EXPECT_TRUE(model->getCompOutputPortRecord(0).xcgNotReusable);
    EXPECT_EQ(model->getCompOutputPortRecord(0).xcgAlignment, 16);
    EXPECT_EQ(model->getCompOutputPortRecord(0).xcgOutputKind, 1);
    EXPECT_TRUE(model->getCompUsesAbsoluteTime());
    EXPECT_EQ(model->getCompTimeUsageField(), 2);

    // One work vector for the C++ object, in the subsystem around the block.
    ASSERT_EQ(inner.block->getCompNumDWork(), 1);
    EXPECT_EQ(outer.block->getCompNumDWork(), 0);
    EXPECT_EQ(inner.block->getCompDWork(0).name, "MDLOBJ0");
    EXPECT_EQ(inner.block->getCompDWork(0).dataType, b.diagram().getDataTypeTable().getDataTypeId("ChildModel"));
    EXPECT_EQ(target.getCppEncapDWorkIdx(), 0);

    // Task 1 (the function-call group) runs at 0.2 in parent task 2; task 2 takes task 1's rate.
    EXPECT_EQ(writtenTaskMap(), "[1, 2, 2, 2]");
}

TEST_F(CompTgtCodeGenEndToEndTest, AParentWithoutCodeTakesTheEnginesTargetAndAddsNoObject)
{
    compile(false);
    ASSERT_EQ(made.size(), 1U);
    vnMdlRefCompTgt& target = *model->getCompTgt();
    ASSERT_FALSE(target.isParentGeneratingCode());
    EXPECT_EQ(made.back()->rec.count("getOutputIsConstantInSimulation"), 0U);
    propagate();

    ASSERT_EQ(std::unique_ptr<vnsvDiagnosticImpl>(target.setupSubsysDWorkForCPPEncap()), nullptr);
    target.configureModelBlockIOSettings();
    target.setNeedAbsoluteTime();
    target.createChildTidToParentTidMapForExpFcnTgt();

    EXPECT_FALSE(model->getCompInputPortRecord(0).xcgGlobal);
    EXPECT_TRUE(model->getCompInputPortRecord(1).xcgOverwritable);
    EXPECT_TRUE(model->getCompOutputPortRecord(0).xcgGlobal);
    EXPECT_EQ(model->getCompOutputPortRecord(0).xcgAlignment, -1);
    EXPECT_FALSE(model->getCompUsesAbsoluteTime());
    EXPECT_EQ(inner.block->getCompNumDWork() + outer.block->getCompNumDWork(), 0);
    EXPECT_EQ(target.getCppEncapDWorkIdx(), -1);
    EXPECT_EQ(writtenTaskMap(), "[1, 2, 2, 2]");
}

TEST_F(CompTgtCodeGenEndToEndTest, AConstantOutputWhoseChecksumDiffersStopsThePreCompileStep)
{
    try {
        compile(true, {1, 2, 3, 9});
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(lbtest::messageOf(e.get_message_id()),
                  (lbtest::Message{"Vantric:modelReference:XCGAndSimulationConstantOutputsDiffer",
                                   {"1", fl::i18n::to_string(model->getFullPath()), "child"}}));
        return;
    }
    FAIL() << "the pre-compile step went through";
}

} // namespace
