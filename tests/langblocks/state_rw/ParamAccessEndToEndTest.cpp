// A Parameter Reader and a Parameter Writer made by their factories in a built diagram: their owner
// found by the stored path while the diagram loads, compiled, stepped with the engine's run-time
// access object attached, and constructed as code.

#include "langblocks/state_rw/ParamAccessorBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/paramdesc/VNStringPrmDesc.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/codegen/cg/Var.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The engine's access object for one scalar workspace parameter.
class ScalarParamAccess : public vnRunTimeParamAccess {
public:
    double value = 0.0;
    void read(VNExecBlock* exec) override { exec->UCopy(0, &value, 1, sizeof(double)); }
    void write(VNExecBlock* exec) override
    {
        const vnSimPortSignal* in = exec->getInputSignal(0);
        if (in != nullptr && in->address != nullptr) {
            value = *static_cast<const double*>(in->address);
        }
    }
};

TEST(ParamAccessEndToEnd, ReaderAndWriterFindTheirOwnerStepThroughTheEngineObjectAndConstructCode)
{
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    auto A = b.subsystem(u"A", 0, 0);
    auto& owner = b.block(NAMED_BLOCK, u"Gain", 1, 1, A.graph);
    auto& R = dynamic_cast<ParamReadBlock&>(b.add(PARAMREADER_BLOCK, u"R", 0, 1));
    auto& W = dynamic_cast<ParamWriteBlock&>(b.add(PARAMWRITER_BLOCK, u"W", 1, 0));
    auto& sink = b.block(TOWORKSPACE_BLOCK, u"Sink", 1, 0);
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    b.connect(R, 0, sink, 0);
    b.connect(src, 0, W, 0);

    // Loading a model saved under another name: the stored paths name that model; evaluating the
    // parameters keeps the owner the lookup finds.
    b.diagram().getLoadSave().setLoading(true);
    for (ParamAccessorBlock* block : {static_cast<ParamAccessorBlock*>(&R), static_cast<ParamAccessorBlock*>(&W)}) {
        ASSERT_EQ(block->getPrmDescs()->getParamOwnerPrmDesc()->setUStringValue(
                      block, ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK, u"saved/A/Gain", false),
                  nullptr);
        block->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        EXPECT_EQ(block->getParamOwnerBlockHandle(), owner.getHandle());
    }
    b.diagram().getLoadSave().setLoading(false);
    EXPECT_EQ(R.findParamOwnerBlock(&b.diagram()), owner.getHandle());
    EXPECT_EQ(W.findParamOwnerBlock(&b.diagram()), owner.getHandle());

    R.InitOrCheckPreCompileData();
    W.InitOrCheckPreCompileData();
    b.compile();
    R.DoPostPropagationTasks();
    W.DoPostPropagationTasks();
    EXPECT_EQ(R.getJacobianFlag(), 5);
    EXPECT_EQ(W.getJacobianFlag(), 5);

    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    auto* readExec = dynamic_cast<ParamReadExecBlock*>(sim.record(R)->execBlock);
    auto* writeExec = dynamic_cast<ParamWriteExecBlock*>(sim.record(W)->execBlock);
    ASSERT_NE(readExec, nullptr);
    ASSERT_NE(writeExec, nullptr);
    auto access = std::make_shared<ScalarParamAccess>();
    access->value = 2.5;
    readExec->setRunTimeParamAccess(access);
    writeExec->setRunTimeParamAccess(access);

    // A step reads the parameter into the Reader's output, then the Writer stores the source's value.
    sim.setOutput<double>(src, 0, {7.0});
    sim.step(0.0);
    EXPECT_EQ(*sim.output<double>(R, 0), 2.5);
    EXPECT_EQ(access->value, 7.0);
    sim.step(0.1);
    EXPECT_EQ(*sim.output<double>(R, 0), 7.0);

    // Code: the owner's parameter evaluated to the workspace parameter p without a data connector.
    CG::Var u{"u"};
    CG::Var pVar{"p"};
    vnParam_tag p{u"p", nullptr, &pVar, {}, false};
    W.setGrEDP(ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK,
               std::make_shared<vnEvaledDlgPrm>(vnEvaledDlgPrm{u"p", &p}));
    R.setGrEDP(ParamAccessorBlkPrmDescs::PRM_PARAMETER_OWNER_BLOCK,
               std::make_shared<vnEvaledDlgPrm>(vnEvaledDlgPrm{u"p", &p}));
    XCG::SFunLayer::reset();
    XCGCG::CGIR_Block_IF readerIf{{}, {&u}};
    XCGCG::XCGCGCtx readerCg(&readerIf);
    XCG::BuilderContext readerContext{&R, &readerCg};
    R.XCGCG(&readerContext);
    EXPECT_TRUE(readerCg.getNodes().empty());

    XCGCG::CGIR_Block_IF writerIf{{&u}, {}};
    XCGCG::XCGCGCtx writerCg(&writerIf);
    XCG::BuilderContext writerContext{&W, &writerCg};
    W.XCGCG(&writerContext);
    int assignments = 0;
    for (const auto& node : writerCg.getNodes()) {
        if (node->getKind() == XCGCG::XCGCGCtx::NODE_ASSIGN) {
            ++assignments;
            EXPECT_EQ(node->getOperands().front(), &pVar);
        }
    }
    EXPECT_EQ(assignments, 1);
    XCG::SFunLayer::reset();
}

} // namespace
