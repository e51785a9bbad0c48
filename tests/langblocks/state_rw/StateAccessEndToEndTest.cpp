// A State Reader and a State Writer made by their factories in a built diagram: bound to their owner
// through the parameter, compiled, given the owner's attributes by the propagation run, run for a
// step and constructed as code.

#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Propagator = vn_propagation::BlockAccess::StateAttribPropagator;

TEST(StateAccessEndToEnd, ReaderAndWriterFollowTheirOwnerThroughCompileSimulationAndCodeGeneration)
{
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    auto A = b.subsystem(u"A", 0, 0);
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", A.graph);
    auto& R = dynamic_cast<StateReadBlock&>(b.add(STATEREADER_BLOCK, u"R", 0, 1, A.graph));
    auto& W = dynamic_cast<StateWriteBlock&>(b.add(STATEWRITER_BLOCK, u"W", 1, 0, A.graph));

    // The owner's path goes in through the parameter; the model keeps it relative.
    for (StateAccessorBlock* accessor : {static_cast<StateAccessorBlock*>(&R), static_cast<StateAccessorBlock*>(&W)}) {
        VNStateOwnerNameStringPrmDesc* prm = accessor->getPrmDescs()->getStateOwnerPrmDesc();
        ASSERT_EQ(prm->setUStringValue(accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"m/A/O", false),
                  nullptr);
        EXPECT_EQ(prm->getRawUStringValue(accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK), u"../O");
        accessor->CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    }
    const auto& record = b.diagram().getStateOwnerMap().at(owner.getHandle());
    EXPECT_EQ(record.readers().size(), 1U);
    EXPECT_EQ(record.writers().size(), 1U);

    b.compile();
    owner.setExternalAccessToState(true);
    owner.setState(VnDims(3), 1, 0);
    R.InitOrCheckPreCompileData();
    W.InitOrCheckPreCompileData();
    Propagator::initStateAccessorCompDataType(b.diagram());
    Propagator::initStateAccessorCompComplexSignal(b.diagram());
    Propagator::initStateAccessorCompDims(b.diagram());
    R.setDefaultCompiledPortDataTypeFcn();
    R.setDefaultCompPortDimsFcn();
    EXPECT_EQ(R.getCompOutputPortDims(0), VnDims(3));
    EXPECT_EQ(R.getAccessStateInterface(u"")->getAccessorDataType(), 1);
    EXPECT_EQ(W.getAccessStateInterface(u"")->getAccessorDataType(), 1);
    R.DoPostPropagationTasks();
    EXPECT_EQ(R.getJacobianFlag(), 5);

    // The engine connects matched accessors before it runs or generates code.
    ASSERT_TRUE(R.getAccessStateInterface(u"")->connectToOwnerBlock());
    ASSERT_TRUE(W.getAccessStateInterface(u"")->connectToOwnerBlock());

    owner.state = {0.5, 1.5, 2.5};
    std::unique_ptr<VNExecBlock> readExec(R.CreateExecutionBlock());
    std::unique_ptr<VNExecBlock> writeExec(W.CreateExecutionBlock());
    double out[3] = {};
    double in[3] = {4.0, 5.0, 6.0};
    readExec->dwork = out;
    writeExec->dwork = in;
    readExec->Output(0);
    writeExec->Output(0);
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0.5, 1.5, 2.5}));
    EXPECT_EQ(owner.state, (std::vector<double>{4.0, 5.0, 6.0}));

    XCG::SFunLayer::reset();
    int current = 0;
    XCGCG::XCGCGCtx cg(&current);
    for (VNBlock* accessor : {static_cast<VNBlock*>(&R), static_cast<VNBlock*>(&W)}) {
        XCG::BuilderContext context{accessor, &cg};
        accessor->XCGCG(&context);
    }
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"read(R)", "write(W)", "cgRead(R)", "cgWrite(W)"}));
    XCG::SFunLayer::reset();
}

} // namespace
