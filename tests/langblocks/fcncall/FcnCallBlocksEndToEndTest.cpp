// The function-call blocks in a built diagram: a root function-call Inport drives an
// asynchronous task block, which feeds a split that calls two function-call subsystems; a non-virtual
// conversion block sits between two data blocks. Compiled, propagated (a bus offered to the
// conversion block stops propagation), post-propagation tasks run, and one simulation step through
// the conversion block's execution block.
//
// The test plays the engine where it is the engine's part: the export-function analysis that ties
// task blocks to their root inports, marking virtual blocks, ordering the split's destinations and
// wiring the simulation buffers.

#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/fcncall/CreateCoreDefaultSignalTypeConversionBlock.hpp"
#include "langblocks/fcncall/SignalTypeConversionExecBlock.hpp"
#include "langblocks/fcncall/VnFcnCallSplitBlock.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/PropMgr.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using TypesProp = vn_propagation::PropMgr::TypesProp;

using proptest::ScopedPropCtx;

class FcnCallBlocksEndToEnd : public lbtest::LangBlocksTest {
protected:
    FcnCallBlocksEndToEnd()
    {
        for (VNBlock* v : std::initializer_list<VNBlock*>{&task, &split}) {
            v->setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, v->isVirtual());
        }
        b.addControlPort(f1, CONTROLPORT_TRIGGER);
        b.addControlPort(f2, CONTROLPORT_TRIGGER);
        b.connect(trigger, 0, task, 0);
        b.connect(task, 0, split, 0);
        b.connect(split, 0, *f1.block, 0);
        b.connect(split, 1, *f2.block, 0);
        b.connect(src, 0, conv, 0);
        b.connect(conv, 0, sink, 0);
        for (const bool input : {true, false}) {
            b.setWidth(conv, input, 0, 3);
        }
        b.setWidth(src, false, 0, 3);
        b.setWidth(sink, true, 0, 3);
        // The engine's export-function analysis: every task block is cleared, then each one a root
        // function-call Inport reaches takes the inport.
        b.addCompileHook([this](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
            if (step != vntest::DiagramBuilder::CompileStep::Connections) {
                return;
            }
            for (VNBlock* block : compiled()) {
                if (auto* t = dynamic_cast<AsyncTaskSpecBlock*>(block)) {
                    t->setDrivingInport(nullptr);
                }
            }
            for (const VneBlockPort& dst : trigger.getCompilerData()->getDsts(0)) {
                if (auto* t = dynamic_cast<AsyncTaskSpecBlock*>(dst.block)) {
                    t->setDrivingInport(&trigger);
                    t->updateBaseTaskName();
                }
            }
        });
    }

    std::vector<VNBlock*> compiled() { return b.diagram().getCompBD()->getCompilerDataMem().blocks(); }
    void preCompile()
    {
        for (VNBlock* block : {static_cast<VNBlock*>(&task), static_cast<VNBlock*>(&split), static_cast<VNBlock*>(&conv)}) {
            block->InitOrCheckPreCompileData();
            vnsvDiagnosticImpl* diagnostic = block->InitPreCompData();
            EXPECT_EQ(diagnostic, nullptr);
            VNBlock::DiscardDiagnostic(diagnostic);
        }
    }
    void propagate()
    {
        std::vector<VNBlock*> blocks = compiled();
        std::vector<VNBlock*> scratch(blocks.size());
        TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(), b.diagram());
    }
    void postPropagation()
    {
        for (VNBlock* block : compiled()) {
            block->DoPostPropagationTasks();
        }
    }

    vntest::ScopedEngineContexts ctx;
    ScopedPropCtx prop;
    InportBlock& trigger = static_cast<InportBlock&>(b.add(INPORT_BLOCK, u"Trigger", 0, 1));
    AsyncTaskSpecBlock& task = static_cast<AsyncTaskSpecBlock&>(b.add(ASYNCTASKSPEC_BLOCK, u"Task", 1, 1));
    VnFcnCallSplitBlock& split = static_cast<VnFcnCallSplitBlock&>(b.add(FCNCALLSPLIT_BLOCK, u"Split", 1, 2));
    vntest::DiagramBuilder::Subsystem f1 = b.subsystem(u"F1", 0, 0);
    vntest::DiagramBuilder::Subsystem f2 = b.subsystem(u"F2", 0, 0);
    vntest::TestBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    fctest::TestNonVirtualConversion& conv =
        b.adopt(std::unique_ptr<fctest::TestNonVirtualConversion>(
                    CreateCoreDefaultSignalTypeConversionBlock<fctest::TestNonVirtualConversion>(
                        DATATYPECONVERSION_BLOCK, "Conv", nullptr, nullptr, &b.blockContext())),
                u"Conv");
    vntest::TestBlock& sink = b.block(TOWORKSPACE_BLOCK, u"Sink", 1, 0);
};

TEST_F(FcnCallBlocksEndToEnd, CompilePropagatePostPropagationAndOneStep)
{
    ASSERT_NE(dynamic_cast<AsyncTaskSpecBlock*>(&task), nullptr);
    ASSERT_NE(dynamic_cast<VnFcnCallSplitBlock*>(&split), nullptr);
    preCompile();

    // A bus proposed at the conversion block stops propagation there.
    VNTypeSys::DataTypeTable& types = b.diagram().getDataTypeTable();
    const int bus = types.registerDataType("DataBus", 0);
    types.getDataType(bus)->isBus = true;
    src.setPreCompOutputPortDataType(0, bus);
    b.compile();
    EXPECT_EQ(fctest::firstId([&] { propagate(); }), "Vantric:blocks:BlockCannotAcceptBusInput");

    // With a plain signal it goes through, and the conversion block's input takes the source's type.
    src.setPreCompOutputPortDataType(0, VN_DTYPE_INT32);
    b.compile();
    ASSERT_EQ(fctest::firstId([&] { propagate(); }), "");
    EXPECT_EQ(conv.getCompInputPortDataType(0), VN_DTYPE_INT32);
    EXPECT_EQ(sink.getCompInputPortDataType(0), conv.getCompOutputPortDataType(0));
    EXPECT_EQ(task.getCompInputPortDataType(0), 9);

    // The task block was reached from the root inport; the post-propagation tasks pass.
    EXPECT_EQ(task.getDrivingInport(), &trigger);
    EXPECT_EQ(task.getBaseTaskName(), "Trigger");
    ASSERT_EQ(fctest::firstId([&] { postPropagation(); }), "");
    EXPECT_TRUE(conv.testCompFlag(0x200));
    EXPECT_EQ(conv.getCompForceEmitLevel(), 2);

    // The split's lists, sized and cleared by the parameter update, ordered by the engine.
    split.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    split.UpdateStoredPrmValues(nullptr);
    for (int o = 0; o < split.getGrNumOutputPorts(); ++o) {
        for (const VneBlockPort& dst : split.getCompilerData()->getDsts(o)) {
            split.getPortDsts()[static_cast<std::size_t>(o)].push_back({dst.block, dst.port});
        }
    }
    std::vector<VnFcnCallSplitBlock::DestinationList*> ordered;
    split.getFcnCallBlkConnectedToPortsInExecOrder(ordered);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(*ordered[0], (VnFcnCallSplitBlock::DestinationList{{f1.block, 0}}));
    EXPECT_EQ(*ordered[1], (VnFcnCallSplitBlock::DestinationList{{f2.block, 0}}));

    // One step: the virtual blocks have no execution block; the conversion copies its input.
    b.createExecutionBlocks();
    EXPECT_EQ(b.executionBlockOf(task), nullptr);
    EXPECT_EQ(b.executionBlockOf(split), nullptr);
    VNExecBlock* exec = b.executionBlockOf(conv);
    ASSERT_NE(dynamic_cast<SignalTypeConversionExecBlock*>(exec), nullptr);
    const std::array<std::int32_t, 3> produced = {7, -8, 9};
    std::array<std::int32_t, 3> observed = {0, 0, 0};
    vnSimPortSignal in{const_cast<std::int32_t*>(produced.data()), sizeof(std::int32_t), nullptr, 0};
    vnSimPortSignal out{observed.data(), sizeof(std::int32_t), nullptr, 0};
    exec->inputs = &in;
    exec->numInputs = 1;
    exec->outputs = &out;
    exec->numOutputs = 1;
    exec->Output(0);
    EXPECT_EQ(observed, produced);
}

TEST_F(FcnCallBlocksEndToEnd, ATaskBlockNoRootInportReachesStopsAfterPropagation)
{
    auto& orphan = static_cast<AsyncTaskSpecBlock&>(b.add(ASYNCTASKSPEC_BLOCK, u"Orphan", 1, 1));
    orphan.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    // Reached once: a stale inport from an earlier analysis is cleared by the next one.
    orphan.setDrivingInport(&trigger);
    preCompile();
    orphan.InitOrCheckPreCompileData();
    src.setPreCompOutputPortDataType(0, VN_DTYPE_INT32);
    b.compile();
    ASSERT_EQ(fctest::firstId([&] { propagate(); }), "");
    EXPECT_EQ(orphan.getDrivingInport(), nullptr);
    const fctest::Raised r = fctest::raised([&] { postPropagation(); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:AsyncTaskSpecBlkNotDrivenByRootInportFcnCall"});
    EXPECT_EQ(r.diagnostic.items[0].handles, std::vector<double>{orphan.getHandle()});
}

} // namespace
