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
#include "propagation/PropCtxHook.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "propagation/TypesProp.hpp"
#include "langblocks/dintg/DintgBuiltinDtSup.hpp"
#include "langblocks/dintg/DintgFixptRec.hpp"
#include "langblocks/dintg/DintgFixptRunTime.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "tests/langblocks/dintg/DintgTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace dintgtest;

// Takes one integrator through its life in a diagram: built and connected, compiled, bound to a
// reader as state owner, then cloned. The steps build on each other, since the owner path needs
// the named block and the clone has to carry over parameters that are set late in the test.
TEST(DiscreteIntegratorEndToEnd, BuiltCompiledFoundByAStateReaderAndCopied)
{
    // Declared ahead of the host, so it is destroyed after the host and the diagram in it.
    vnfeature::ScopedValue access(*VNFEAT_AllowExternalAccessToBlockState, 1);
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    VNBlock& in = b.add(INPORT_BLOCK, u"In1", 0, 1);
    auto& dti = dynamic_cast<DiscreteIntegratorBlock&>(b.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1));
    VNBlock& out = b.add(OUTPORT_BLOCK, u"Out1", 1, 0);
    b.connect(in, 0, dti, 0);
    b.connect(dti, 0, out, 0);
    // The same name "xk" is expected back from the owner lookup further down and selects the
    // reader's state interface there.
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
    // The path joins the host's model name "m" and the block name "DTI". A null result means the
    // value was accepted, and accepting it also registers the reader in the diagram's state-owner
    // map.
    VNStateOwnerNameStringPrmDesc* owner = reader.getPrmDescs()->getStateOwnerPrmDesc();
    ASSERT_EQ(owner->setUStringValue(&reader, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"m/DTI", false),
              nullptr);
    // The call to at() throws if the integrator has no record, so the lookup is itself a check
    // that the binding reached the map.
    const auto& record = b.diagram().getStateOwnerMap().at(dti.getHandle());
    EXPECT_EQ(record.readers().size(), 1U);
    EXPECT_EQ(BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().getBlkInterface(&dti),
              DIntStateOwnerPropInterface::getInstance());
    EXPECT_EQ(BlockAccess::AccessStateUtil::getOwnerStateName(&dti), "xk");
    EXPECT_EQ(BlockAccess::AccessStateUtil::getStateInterface(&reader, &dti), reader.getAccessStateInterface(u"xk"));

    // A copy with reset and external initial condition, pasted into the diagram.
    dti.setGrPrmValue(Prm::EXTERNAL_RESET, "either");
    dti.setGrPrmValue(Prm::INITIAL_CONDITION_SOURCE, "External");
    // Gives the original a signal object of its own, so that the checks at the end can tell a
    // duplicated array from a shared pointer.
    Prm::getInstance()->getStateSignalObjectPrmDesc()->getSignalObjectPrmHelper()->set(&dti, dxCreateDoubleScalar(2.0));
    // Clone returns a raw pointer that the caller owns. It is held as a VNBlock first, then
    // released into a pointer of the concrete type, which adopt takes over.
    std::unique_ptr<VNBlock> cloned(dti.Clone());
    auto& copy = b.adopt(std::unique_ptr<DiscreteIntegratorBlock>(static_cast<DiscreteIntegratorBlock*>(cloned.release())),
                         u"DTI1");
    EXPECT_EQ(copy.getGraph(), dti.getGraph());
    // Input 0 is the signal, so with both optional ports shown the reset comes first at 1 and the
    // initial condition follows at 2.
    EXPECT_EQ(copy.mResetPortIdx, 1);
    EXPECT_EQ(copy.mICPortIdx, 2);
    EXPECT_EQ(copy.mFixptRec, nullptr);
    EXPECT_EQ(copy.mResetFlags, nullptr);
    ASSERT_NE(copy.mStateSigObj, nullptr);
    // Different pointers with an equal value: the copy holds its own array and not the original's.
    EXPECT_NE(copy.mStateSigObj, dti.mStateSigObj);
    EXPECT_EQ(dxGetScalar(copy.mStateSigObj), 2.0);
}

// A source block -> DTI -> Out1, compiled (rates), propagated and set up: gain 2, period 0.1,
// backward Euler.
struct SourceDtiOut {
    // Everything the tests rely on happens in this order: parameters are evaluated and pre-compile
    // data declared before compiling, types are propagated after it, and the post-propagation work
    // comes last because it needs the resolved rates and types.
    explicit SourceDtiOut(int sourceType)
        : host(u"m"), b(host.builder()), src(b.block(CONSTANT_BLOCK, u"Src", 0, 1)),
          dti(dynamic_cast<DiscreteIntegratorBlock&>(b.add(DISCRETEINTEGRATOR_BLOCK, u"DTI", 1, 1))),
          out(b.add(OUTPORT_BLOCK, u"Out1", 1, 0))
    {
        b.connect(src, 0, dti, 0);
        b.connect(dti, 0, out, 0);
        // The rate and the type are set on the source alone. The integrator gets its period of 0.1
        // and its input type from there, through compilation and propagation.
        src.setPreCompBlockRateSpec(0.1, 0.0);
        src.setPreCompOutputPortDataType(0, sourceType);
        dxArray* gain = dxCreateDoubleScalar(2.0);
        dti.setEvaledDlgPrmValue("gainval", gain);
        dti.setEvaledDlgPrmValue("InitialCondition", dxCreateDoubleScalar(0.0));
        dti.setGrEnumParamValue(Prm::INTEGRATOR_METHOD, 1);
        dti.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
        dti.InitOrCheckPreCompileData();
        b.compile();
        // The propagation context is global to the process, so the previous one is kept and put
        // back on both the normal and the failing path.
        const vn_propagation::PropCtx* previous = vn_propagation::getPropCtx();
        vn_propagation::setPropCtx(&hook);
        std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
        std::vector<VNBlock*> scratch(blocks.size());
        // If the constructor throws, the members already built are destroyed, the hook among them.
        // Without the restore in the handler the global context would be left pointing at a dead
        // object.
        try {
            vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()),
                                                        scratch.data(), b.diagram());
        } catch (...) {
            vn_propagation::setPropCtx(previous);
            throw;
        }
        vn_propagation::setPropCtx(previous);
        dti.DoPostPropagationTasks();
    }
    // Members are initialised in the order of declaration, whatever the initialiser list says: the
    // builder needs the host, and the blocks need the builder. The hook comes first and so
    // outlives the diagram.
    vntest::RecordingPropCtx hook;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b;
    VNBlock& src;
    DiscreteIntegratorBlock& dti;
    VNBlock& out;
};

TEST(DiscreteIntegratorEndToEnd, ADoubleBackwardEulerIntegratorIsSetUpAfterPropagation)
{
    SourceDtiOut m(VN_DTYPE_DOUBLE);
    DiscreteIntegratorBlock& d = m.dti;
    EXPECT_EQ(d.mIntegratorMethod, 1);
    EXPECT_EQ(d.getCompInputPortDataType(0), VN_DTYPE_DOUBLE);
    EXPECT_EQ(d.getCompOutputPortDataType(0), VN_DTYPE_DOUBLE);
    EXPECT_EQ(m.out.getCompInputPortDataType(0), VN_DTYPE_DOUBLE);
    // The rate that arrived from the source is periodic, so the block does not count as triggered.
    EXPECT_FALSE(d.mHasTrigTs);
    ASSERT_EQ(d.getCompNumRTPs(), 5);
    ASSERT_TRUE(d.getCompRTP(0).present);
    EXPECT_EQ(d.getCompRTP(0).name, "gainval");
    double g = 0;
    std::memcpy(&g, d.getCompRTP(0).value.get(), sizeof g);
    // The stored gain already contains the sample time: gain 2 x period 0.1 x weight 1 for
    // backward Euler = 0.2.
    EXPECT_DOUBLE_EQ(g, 0.2);
    EXPECT_TRUE(d.getCompRTP(2).present);
    EXPECT_EQ(d.getCompRTP(2).name, "IC");
    EXPECT_EQ(d.getCompDWorkWidth(d.mStateDWorkIdx), 1);
    EXPECT_EQ(d.getCompDWork(d.mStateDWorkIdx).dataType, VN_DTYPE_DOUBLE);
    EXPECT_EQ(d.mOutputFcn, &(DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinInternalICOutputFcn));
    EXPECT_EQ(d.mUpdateFcn, &(DintgBuiltinDtSup<double, CoverageDecisionDummy>::DintgBuiltinCompiledUpdateFcn));
    EXPECT_EQ(d.mFixptRec, nullptr);
}

TEST(DiscreteIntegratorEndToEnd, AnInt16InputChoosesTheFixedPointMethodsAndBuildsTheRecord)
{
    SourceDtiOut m(VN_DTYPE_INT16);
    DiscreteIntegratorBlock& d = m.dti;
    // The internal rule: int16 scaled by the largest weighted sample time 2 x 0.1.
    const int y = d.getCompOutputPortDataType(0);
    const VNTypeSys::DataTypeTable& table = m.b.diagram().getDataTypeTable();
    EXPECT_EQ(table.getDataTypeBaseId(y), VN_DTYPE_INT16);
    EXPECT_DOUBLE_EQ(table.getDataTypeFixptSlope(y), 0.2);
    // Propagation carries the derived type on to the next block, so both ends of the line show the
    // same type id.
    EXPECT_EQ(m.out.getCompInputPortDataType(0), y);
    EXPECT_EQ(d.mOutputFcn, &DintgFixptInternalICOutputFcn);
    EXPECT_EQ(d.mUpdateFcn, &DintgFixptCompiledUpdateFcn);
    ASSERT_NE(d.mFixptRec, nullptr);
    EXPECT_EQ(d.mFixptRec->mU.dataType.dataTypeId, VN_DTYPE_INT16);
    EXPECT_EQ(d.mFixptRec->mWBuDataTypeId, -1);
    // gain 2 x 0.1 x 1 / 0.2 = 1 exactly: no run-time gain in fixed point.
    EXPECT_TRUE(d.mGainIsOne);
    EXPECT_FALSE(d.getCompRTP(0).present);
    // Dropping the gain leaves the numbering alone: the initial condition keeps slot 2 while slot
    // 0 stays empty.
    EXPECT_TRUE(d.getCompRTP(2).present);
}

} // namespace
