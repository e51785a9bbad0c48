// A root source feeds a subsystem (Inport, a pass-through test block, Outport) that feeds a root
// Outport. The diagram goes through the engine's order (parameter checks, pre-compile, bus typing,
// dimensions, a propagation run, sample times, post-propagation, execution blocks) and is stepped:
// the data type reaches the subsystem's output port and the root Outport, and the value reaches the
// model's root output slot.

#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/OutportExecBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/TestBlock.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Copies input `from` of a record into output 0 of another (the same record for a block that passes
// its input through).
void copySignal(const vnSimPortSignal* in, const vnSimPortSignal* out, std::size_t bytes)
{
    if (in != nullptr && out != nullptr && in->address != nullptr && out->address != nullptr && bytes > 0) {
        std::memcpy(out->address, in->address, bytes);
    }
}

class PassThroughExec final : public VNExecBlock {
public:
    using VNExecBlock::VNExecBlock;
    void Output(int) override
    {
        const VNBlock* b = getOwningBlock();
        copySignal(getInputSignal(0), getOutputSignal(0),
                   static_cast<std::size_t>(b->getCompOutputPortWidth(0)) * b->getCompOutputPortElementSize(0));
    }
};

// The test block inside the subsystem: its output is its input, in type and complexity as in value.
class PassThroughBlock final : public vntest::TestBlock {
public:
    PassThroughBlock() : vntest::TestBlock(DATATYPECONVERSION_BLOCK) {}
    VNExecBlock* CreateExecutionBlock() override { return new PassThroughExec(this); }
    void setCompInputPortDataTypeFcn(int port, int value) override
    {
        setCompInputPortDataType(port, value);
        setCompOutputPortDataType(port, value);
    }
    void setCompOutputPortDataTypeFcn(int port, int value) override
    {
        setCompInputPortDataType(port, value);
        setCompOutputPortDataType(port, value);
    }
    void setCompInputPortComplexSignalFcn(int port, int value) override
    {
        setCompInputPortComplexSignal(port, value);
        setCompOutputPortComplexSignal(port, value);
    }
    void setCompOutputPortComplexSignalFcn(int port, int value) override
    {
        setCompInputPortComplexSignal(port, value);
        setCompOutputPortComplexSignal(port, value);
    }
};

// The subsystem's execution block as the engine's: the subsystem's output 0 is the signal at its
// Outport's input.
class SubsystemOutputExec final : public VNExecBlock {
public:
    SubsystemOutputExec(VNBlock* subsystem, const vntest::SimulationStepper* const* stepper, const VNBlock* inner)
        : VNExecBlock(subsystem), mStepper(stepper), mInner(inner)
    {
    }
    void Output(int) override
    {
        const vnSimBlock_tag* inner = *mStepper == nullptr ? nullptr : (*mStepper)->record(*mInner);
        const VNBlock* b = getOwningBlock();
        copySignal(inner == nullptr ? nullptr : inner->getInputSignal(0), getOutputSignal(0),
                   static_cast<std::size_t>(b->getCompOutputPortWidth(0)) * b->getCompOutputPortElementSize(0));
    }

private:
    const vntest::SimulationStepper* const* mStepper;
    const VNBlock* mInner;
};

using proptest::ScopedPropCtx;

class OutportEndToEndTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    ScopedPropCtx propagation;
};

TEST_F(OutportEndToEndTest, ASubsystemOutputReachesTheRootOutputSlot)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    auto& in = dynamic_cast<InportBlock&>(*ss.inport(0));
    auto& inner = dynamic_cast<OutportBlock&>(*ss.outport(0));
    auto& pass = b.adopt(std::make_unique<PassThroughBlock>(), u"Pass", ss.graph);
    pass.setGrNumInputPorts(1, nullptr, 1);
    pass.setGrNumOutputPorts(1);
    auto& root = dynamic_cast<OutportBlock&>(b.add(OUTPORT_BLOCK, u"Y", 1, 0, &b.root()));
    b.connect(src, 0, *ss.block, 0);
    b.connect(in, 0, pass, 0);
    b.connect(pass, 0, inner, 0);
    b.connect(*ss.block, 0, root, 0);
    for (VNBlock* block : std::vector<VNBlock*>{&src, &in, &pass}) {
        b.setWidth(*block, false, 0, 2);
    }
    for (VNBlock* block : std::vector<VNBlock*>{ss.block, &pass, &inner, &root}) {
        b.setWidth(*block, true, 0, 2);
    }
    b.setWidth(*ss.block, false, 0, 2);
    src.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
    src.setPreCompOutputPortComplexSignal(0, 0);
    pass.setPreCompOutputPortComplexSignal(0, 0);

    // The engine's subsystem hands a type set on its input port to the port's Inport.
    ssContext.rec.answerWith("setCompInputPortDataType", [&](const vntest::RecordedCall& call) {
        if (call.arg<VNBlock*>(0) == ss.block && call.arg<int>(1) == 0) {
            in.setCompOutputPortDataTypeFcn(0, call.arg<int>(2));
        }
    });

    // Checks, pre-compile, bus typing, dimensions.
    std::vector<OutportBlock*> outports{&inner, &root};
    ASSERT_EQ(contexts.engine.evalBlockParams(&in, true), nullptr);
    for (OutportBlock* o : outports) {
        ASSERT_EQ(contexts.engine.evalBlockParams(o, true), nullptr);
    }
    in.InitOrCheckPreCompileData();
    for (OutportBlock* o : outports) {
        o->InitOrCheckPreCompileData();
        o->InitGrSigHierAndBusTypePropInfo();
        EXPECT_EQ(OutportPreDimsPropFcn(o), nullptr);
    }
    EXPECT_EQ(root.getPreCompInputPortBusType(0), 0) << "connected, no bus object";

    // The compile (its rates step runs initSampleTimes), the propagation run, post-propagation.
    b.compile();
    EXPECT_NE(BlockSamplingInfo::getBlockRate(&root, 0), nullptr);
    std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
    std::vector<VNBlock*> scratch(blocks.size());
    vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                b.diagram());
    in.DoPostPropagationTasks();
    for (OutportBlock* o : outports) {
        o->DoPostPropagationTasks();
    }
    EXPECT_EQ(inner.getCompInputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(ss.block->getCompOutputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(root.getCompInputPortDataType(0), VN_DTYPE_INT16);
    EXPECT_EQ(root.mOutputElementSize, 2);

    // Execution blocks and a run.
    const vntest::SimulationStepper* stepper = nullptr;
    ssContext.rec.answerWith("createExecutionBlock", [&](const vntest::RecordedCall& call) -> VNExecBlock* {
        return new SubsystemOutputExec(call.arg<VNBlock*>(0), &stepper, &inner);
    });
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    stepper = &sim;
    ASSERT_NE(sim.record(root), nullptr);
    EXPECT_NE(dynamic_cast<OutportExecBlock*>(sim.record(root)->execBlock), nullptr);
    sim.setOutput<std::int16_t>(src, 0, {11, -12});
    // The stepper runs the root list before the subsystem's partition: the subsystem's contents
    // compute in the first step, its output and the root Outport take the value in the second.
    sim.step(0.0);
    sim.step(0.1);
    const std::int16_t* y = sim.rootOutput<std::int16_t>(root);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y[0], 11);
    EXPECT_EQ(y[1], -12);
    // The inner Outport has no root slot: the engine was asked and nothing was written for it.
    EXPECT_EQ(sim.model().getRootOutputBuffer(&inner), nullptr);
}

} // namespace
