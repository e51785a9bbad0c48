// A Discrete-Time Integrator made by its factory in a built diagram (In1 -> DTI -> Out1): compiled
// with its ports, found by a State Reader through the state-owner registry, and copied.

#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/paramdesc/VNSignalObjectPrmDesc.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dintgtest;

TEST(DiscreteIntegratorEndToEnd, BuiltCompiledFoundByAStateReaderAndCopied)
{
    vnfeature::ScopedValue access(*VNFEAT_AllowExternalAccessToBlockState, 1);
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    VNBlock& in = b.add(INPORT_BLOCK, u"In1", 0, 1);
    auto& dti = dynamic_cast<DiscreteIntegratorBlock&>(b.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1));
    VNBlock& out = b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    b.connect(in, 0, dti, 0);
    b.connect(dti, 0, out, 0);
    dti.setGrParamValue(Prm::STATE_IDENTIFIER, u"xk");

    b.compile();
    EXPECT_EQ(dti.getBlockType(), DISCRETEINTEGRATOR_BLOCK);
    EXPECT_EQ(dti.getGrNumInputPorts(), 1);
    EXPECT_EQ(dti.getGrNumOutputPorts(), 1);
    EXPECT_EQ(dti.getCompilerData()->getSrc(0), (VneBlockPort{&in, 0}));
    EXPECT_TRUE(dti.getGrIsStateOwnerBlock());

    // A State Reader bound by path finds the integrator as the owner of a state named by its
    // "StateIdentifier".
    auto& reader = dynamic_cast<StateReadBlock&>(b.add(STATEREADER_BLOCK, u"R", 0, 1));
    VNStateOwnerNameStringPrmDesc* owner = reader.getPrmDescs()->getStateOwnerPrmDesc();
    ASSERT_EQ(owner->setUStringValue(&reader, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"m/DTI", false),
              nullptr);
    const auto& record = b.diagram().getStateOwnerMap().at(dti.getHandle());
    EXPECT_EQ(record.readers().size(), 1U);
    EXPECT_EQ(BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().getBlkInterface(&dti),
              DIntStateOwnerPropInterface::getInstance());
    EXPECT_EQ(BlockAccess::AccessStateUtil::getOwnerStateName(&dti), "xk");
    EXPECT_EQ(BlockAccess::AccessStateUtil::getStateInterface(&reader, &dti), reader.getAccessStateInterface(u"xk"));

    // A copy with reset and external initial condition, pasted into the diagram.
    dti.setGrPrmValue(Prm::EXTERNAL_RESET, "either");
    dti.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, "External");
    Prm::getInstance()->getStateSignalObjectPrmDesc()->getSignalObjectPrmHelper()->set(&dti, dxCreateDoubleScalar(2.0));
    std::unique_ptr<VNBlock> cloned(dti.Clone());
    auto& copy = b.adopt(std::unique_ptr<DiscreteIntegratorBlock>(static_cast<DiscreteIntegratorBlock*>(cloned.release())),
                         u"DTI1");
    EXPECT_EQ(copy.getGraph(), dti.getGraph());
    EXPECT_EQ(copy.mResetPortIdx, 1);
    EXPECT_EQ(copy.mICPortIdx, 2);
    EXPECT_EQ(copy.mFixptRec, nullptr);
    EXPECT_EQ(copy.mResetFlags, nullptr);
    ASSERT_NE(copy.mStateSigObj, nullptr);
    EXPECT_NE(copy.mStateSigObj, dti.mStateSigObj);
    EXPECT_EQ(dxGetScalar(copy.mStateSigObj), 2.0);
}

} // namespace
