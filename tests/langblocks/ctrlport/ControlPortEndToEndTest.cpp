// An enable-like control port in a built diagram: added through the graph's templates, reset by
// its subsystem's evaluation, carried through a propagation run to the subsystem's enable input,
// and run by the simulation stepper.

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "langblocks/ctrlport/ControlPortExecBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/PropCtxHook.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using proptest::ScopedPropCtx;

class ControlPortEndToEndTest : public lbtest::LangBlocksTest {
protected:
    ControlPortEndToEndTest() { b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log)); }
    lbtest::HookLog log;
    vntest::ScopedEngineContexts contexts;
    ScopedPropCtx propagation;
};

TEST_F(ControlPortEndToEndTest, AnEnablePortAddedToABuiltSubsystemRunsFromTemplatesToSimulation)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1);
    auto& sink = b.block(TOWORKSPACE_BLOCK, u"Sink", 1, 0, ss.graph);
    b.connect(data, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);

    // Added like any block: the graph-add templates file it in the slot, give the subsystem its
    // enable input and the subsystem its enable decorator.
    auto& enable = dynamic_cast<ControlPortBlock&>(b.add(ENABLEPORT_BLOCK, u"Enable", 0, 1, ss.graph));
    SubsystemBlock& subsystem = sstest::subsystemOf(ss);
    EXPECT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_ENABLE), &enable);
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 2);
    EXPECT_EQ(ss.block->getGrInputPort(1)->getKind(), INPUT_PORT_ENABLE);
    EXPECT_NE(subsystem.getDecoratorList().FindEntry(SUBSYSTEM_DECORATOR_ENABLE_PORT),
              subsystem.getDecoratorList().end());
    b.connect(src, 0, *ss.block, 1);
    b.connect(enable, 0, sink, 0);

    // The subsystem's evaluation reaches the port through the decorator list and restarts it.
    enable.setZcSignalIdx(2);
    log.clear();
    subsystem.getDecoratorList().PostEvalParams(&subsystem);
    EXPECT_EQ(log, (lbtest::HookLog{"enable:postSubsysEvalParams"}));
    EXPECT_EQ(enable.getZcSignalIdx(), -1);
    EXPECT_EQ(enable.getSubsysCtrlInputPortIdx(), -1);

    // A run: the boolean the sink asks for flows back to the port's output and on to the
    // subsystem's enable input.
    sink.setPreCompInputPortDataType(0, VN_DTYPE_BOOLEAN);
    b.compile();
    std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
    std::vector<VNBlock*> scratch(blocks.size());
    ssContext.rec.clearCalls();
    vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                b.diagram());
    EXPECT_EQ(enable.getCompOutputPortDataType(0), VN_DTYPE_BOOLEAN);
    const std::vector<std::string> calls = ssContext.rec.texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "setCompInputPortDataType(S, 1, " + std::to_string(VN_DTYPE_BOOLEAN) + ")"),
              calls.end());

    // The port's own dimensions find the subsystem's enable input; a step copies it out.
    enable.setCompOutputPortDimsFcn(0, VnDims(1));
    EXPECT_EQ(enable.getSubsysCtrlInputPortIdx(), 1);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    ASSERT_NE(dynamic_cast<ControlPortExecBlock*>(sim.record(enable)->execBlock), nullptr);
    // The port runs only while its subsystem is enabled, so the values stay positive.
    sim.setOutput<std::uint8_t>(src, 0, {2});
    sim.step(0.0);
    EXPECT_EQ(*sim.output<std::uint8_t>(enable, 0), 2);
    sim.setOutput<std::uint8_t>(src, 0, {1});
    sim.step(0.1);
    EXPECT_EQ(*sim.output<std::uint8_t>(enable, 0), 1);

    // While the input's index is unknown (a new evaluation) nothing is copied.
    enable.postSubsysEvalParams(ss.block);
    sim.setOutput<std::uint8_t>(src, 0, {3});
    sim.step(0.2);
    EXPECT_EQ(*sim.output<std::uint8_t>(enable, 0), 1);
    EXPECT_EQ(sim.getNumSteps(), 3);
}

} // namespace
