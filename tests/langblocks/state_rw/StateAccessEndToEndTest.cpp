// A State Reader and a State Writer made by their factories in a built diagram: bound to their owner
// through the parameter, compiled, given the owner's attributes by the propagation run, run for a
// step and constructed as code.

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/codegen/xcgcg/XCGCGCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "tests/langblocks/support/FullCompile.hpp"
#include "tests/langblocks/support/GlyphRefreshes.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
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

    // The bus types, as the engine's pass would ask each block (there is no such pass here): the
    // reader's output is a non-virtual bus output; the writer, without outputs, enters nothing.
    BusTypeRelationDataBase buses;
    R.initBlockBusTypeFcn(&buses);
    W.initBlockBusTypeFcn(&buses);
    ASSERT_EQ(buses.getEntries().size(), 1U);
    EXPECT_EQ(buses.getEntries()[0].port, R.getGrOutputPort(0));
    EXPECT_TRUE(buses.getEntries()[0].nonVirtualBus);
    EXPECT_EQ(buses.getEntries()[0].kind, BusTypeRelationDataBase::OUTPUT);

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

// An owner and two State Readers in a subsystem, edited through the graph's add and remove paths:
// the hooks keep the owner map and the backup area, each match made or broken redraws the glyphs of
// both ends, and Dravex reads the map.
TEST(StateAccessEndToEnd, GraphEditsKeepTheOwnerMapTheBackupAreaAndTheGlyphsInStep)
{
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    VNRootBD& bd = b.diagram();
    auto S = b.subsystem(u"S", 0, 0);
    const lbtest::GlyphRefreshes refreshes;

    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", S.graph);
    const auto reader = [&](const char16_t* name) -> StateReadBlock& {
        auto r = std::unique_ptr<StateReadBlock>(static_cast<StateReadBlock*>(StateReadBlock::CreateDefaultBlock(&b.blockContext())));
        r->getAccessStateInterface(u"")->setStateOwnerBlock(&owner);
        return b.adopt(std::move(r), name, S.graph);
    };
    StateReadBlock& r1 = reader(u"R1");
    StateReadBlock& r2 = reader(u"R2");
    const double h = owner.getHandle();
    const auto readersUnder = [&](double handle) {
        std::set<const VNBlock*> readers;
        if (const auto it = bd.getStateOwnerMap().find(handle); it != bd.getStateOwnerMap().end()) {
            it->second.forEachStateReaderBlock([&readers](VNBlock* r) { readers.insert(r); });
        }
        return readers;
    };
    const std::set<const VNBlock*> both{&r1, &r2};
    EXPECT_EQ(readersUnder(h), both);
    // The owner alone, then each reader and its owner.
    EXPECT_EQ(refreshes.handles(), (std::vector<double>{h, r1.getHandle(), h, r2.getHandle(), h}));

    // The owner leaves: both readers wait unowned, its entry is backed up.
    std::unique_ptr<VNBlock> ownerOut(S.graph->removeBlock(&owner));
    EXPECT_EQ(bd.getStateOwnerMap().size(), 1U);
    EXPECT_EQ(readersUnder(0.0), both);
    EXPECT_EQ(bd.getStateOwnerBackupArea().count(h), 1U);
    EXPECT_EQ(refreshes.applied(), 5 + 3);

    // It comes back: rebound, backup and unowned entry gone.
    S.graph->addBlock(ownerOut.release());
    EXPECT_EQ(readersUnder(h), both);
    EXPECT_EQ(bd.getStateOwnerMap().size(), 1U);
    EXPECT_TRUE(bd.getStateOwnerBackupArea().empty());
    EXPECT_EQ(r1.getAccessStateInterface(u"")->getStateOwnerBlockHandle(), h);
    EXPECT_EQ(refreshes.applied(), 5 + 3 + 3);

    // A reader is deleted.
    std::unique_ptr<VNBlock>(S.graph->removeBlock(&r2)).reset();
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&r1}));
    EXPECT_EQ(refreshes.applied(), 5 + 3 + 3 + 1);

    // What Dravex sees.
    dxArray* map = BlockAccess::getBdStateAccessorInfoMap(&bd);
    ASSERT_EQ(dxGetN(map), 1U);
    EXPECT_EQ(dxGetScalar(dxGetField(map, 0, "StateOwnerBlock")), h);
    const dxArray* readers = dxGetField(map, 0, "StateReaderBlockSet");
    ASSERT_EQ(dxGetN(readers), 1U);
    EXPECT_EQ(dxGetPr(readers)[0], r1.getHandle());
    EXPECT_EQ(dxGetN(dxGetField(map, 0, "StateWriterBlockSet")), 0U);
    dxDestroyArray(map);

    // The whole subsystem leaves through its remove template: the reader (first in the graph) empties
    // the entry, so the owner has nothing left to back up.
    std::unique_ptr<VNBlock> ssOut(b.root().removeBlock(S.block));
    EXPECT_TRUE(bd.getStateOwnerMap().empty());
    EXPECT_TRUE(bd.getStateOwnerBackupArea().empty());
    EXPECT_EQ(refreshes.applied(), 5 + 3 + 3 + 1 + 2);

    // Every refresh applied the class once and removed it at once: no style is left on any block.
    EXPECT_EQ(refreshes.removed(), refreshes.applied());
    for (const double block : {h, r1.getHandle()}) {
        EXPECT_TRUE(lbtest::GlyphRefreshes::styler()->getClasses(block).empty());
    }

    // Back in the model, the subsystem's add template registers its graph anew.
    b.root().addBlock(ssOut.release());
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&r1}));
}

// A writer's owner is deleted: the writer waits among the unowned accessors, and its next check (the
// compile's parameter pass) files it there again, not under the deleted owner's handle.
TEST(StateAccessEndToEnd, AWriterOfADeletedOwnerWaitsAmongTheUnownedOnlyAlsoAfterItsNextCheck)
{
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O");
    auto& W = dynamic_cast<StateWriteBlock&>(b.add(STATEWRITER_BLOCK, u"W", 1, 0));
    VNStateOwnerNameStringPrmDesc* prm = W.getPrmDescs()->getStateOwnerPrmDesc();
    ASSERT_EQ(prm->setUStringValue(&W, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"m/O", false), nullptr);
    const double h = owner.getHandle();
    const double w = W.getHandle();
    // The map as owner handle -> writer handles.
    const auto entries = [&b] {
        std::map<double, std::set<double>> out;
        for (const auto& [handle, info] : b.diagram().getStateOwnerMap()) {
            out[handle] = std::set<double>(info.writers().begin(), info.writers().end());
        }
        return out;
    };
    const std::map<double, std::set<double>> unownedOnly{{0.0, {w}}};
    ASSERT_EQ(entries(), (std::map<double, std::set<double>>{{h, {w}}}));

    b.destroy(owner);
    EXPECT_EQ(entries(), unownedOnly);
    lbtest::fullCompile(host);
    EXPECT_EQ(entries(), unownedOnly);
    EXPECT_EQ(W.getAccessStateInterface(u"")->getStateOwnerBlockHandle(), 0.0);
    EXPECT_EQ(W.getAccessStateInterface(u"")->getPreviousStateOwnerBlockHandle(), h) << "kept for the owner's return";
}

} // namespace
