// A model block's ports end to end: the built diagram "top" holds an enabled model block M whose
// cached interface names one left connection port. M's port object re-creates its ports (two data
// inputs, the enable port, two outputs, the connection port); sources are wired to the new inputs
// and sinks to the outputs; the diagram compiles and the simulation stepper lays its signals out.
// M's normal-mode record then holds the addresses of the signals it reads and writes, and its port
// colours are the engine's colours of its ports.

#include "langblocks/mdlref/ModelBlockGraphicalIntrfInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "langblocks/mdlref/vnModelBlockPorts.hpp"
#include "langblocks/mdlref/vnModelRefNormalModeIOMemory.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/BlockPortSetup.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ModelBlockPortsEndToEndTest, APortUpdateInABuiltDiagramGivesTheRecordsOfTheCompiledSignals)
{
    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue connections{*VNFEAT_ModelReferenceConnectionPortSupport, 1};
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();

    // A model block as a copy makes it (with port colours), enabled, its interface naming one left
    // connection port.
    const std::unique_ptr<VNBlock> source(ModelRefBlock::CreateDefaultBlock(&b.blockContext()));
    auto& m = b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(source->Clone())), u"M");
    m.setEnablePortName("En");
    const std::unique_ptr<dxArray_tag, TDxArrayDeleter> left(dxCreateCellMatrix(1, 1));
    dxSetCell(left.get(), 0, dxCreateString("Shaft"));
    m.getGraphicalIntrfInfo()->setLeftConnportNames(left.get());

    m.setVnModelBlockPorts(vnModelBlockPorts::createPortInformation(&m));
    vnModelBlockPorts& ports = *m.getVnModelBlockPorts();
    ASSERT_EQ(ports.updateModelBlockPorts(2, 2), nullptr);
    ASSERT_EQ(m.getGrNumInputPorts(), 3);
    EXPECT_EQ(m.getGrInputPort(2)->getKind(), INPUT_PORT_ENABLE);
    EXPECT_EQ(BlockUtilities::GetBlockConnectionPortNames(&m, 0), std::vector<std::u16string>{u"Shaft"});
    EXPECT_EQ(m.getGrNumRightConnectionPorts(), 0);

    vntest::TestBlock& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    vntest::TestBlock& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    vntest::TestBlock& enable = b.block(CONSTANT_BLOCK, u"Enable", 0, 1);
    vntest::TestBlock& sink1 = b.block(UNKNOWN_BLOCK, u"Sink1", 1, 0);
    vntest::TestBlock& sink2 = b.block(UNKNOWN_BLOCK, u"Sink2", 1, 0);
    b.connect(a, 0, m, 0);
    b.connect(c, 0, m, 1);
    b.connect(enable, 0, m, 2);
    b.connect(m, 0, sink1, 0);
    b.connect(m, 1, sink2, 0);
    b.setWidth(m, false, 0, 3);
    b.compile();

    vntest::SimulationStepper sim(b);
    const vnSimBlock_tag* record = sim.record(m);
    ASSERT_NE(record, nullptr);
    vnModelRefNormalModeIOMemory memory;
    memory.setupMemoryForModelBlock(ports, record);
    const auto& in = memory.getInputs();
    ASSERT_EQ(in.size(), 3U);
    EXPECT_EQ(in[0].signalAddress, sim.outputBuffer(a, 0));
    EXPECT_EQ(in[1].signalAddress, sim.outputBuffer(c, 0));
    EXPECT_EQ(in[2].signalAddress, sim.outputBuffer(enable, 0)) << "the enable port's record comes last";
    const auto& out = memory.getOutputs();
    ASSERT_EQ(out.size(), 2U);
    EXPECT_EQ(out[0].signalAddress, sim.outputBuffer(m, 0));
    EXPECT_EQ(out[1].signalAddress, sim.outputBuffer(m, 1));
    EXPECT_EQ(out[0].secondAddress, nullptr) << "fixed-size signals have no second address";

    // The engine colours M's inputs 2 and 3 and its outputs 4 and 5; the block itself is 6.
    ctx.engine.rec.answerWith("getSampleTimeColorOfPort", [](const vntest::RecordedCall& call) {
        const vnPort* port = call.arg<const vnPort*>(0);
        return (port->isInput() ? 2 : 4) + port->getIndex();
    });
    ctx.engine.rec.answer("getSampleTimeColorOfBlock", 6);
    EXPECT_EQ(mdlref::ModelRefSetPortSampleTimeColorsAndReturnIndex(&m), 6);
    const VnBlockPortBasedColorInfo& colors = *m.getPortBasedColorInfo();
    ASSERT_EQ(colors.getInportColors().size(), 2U);
    EXPECT_EQ(colors.getInportColors()[0], VnBlockPortBasedColorInfo::getColorFromInt(2));
    EXPECT_EQ(colors.getInportColors()[1], VnBlockPortBasedColorInfo::getColorFromInt(3));
    ASSERT_EQ(colors.getOutportColors().size(), 2U);
    EXPECT_EQ(colors.getOutportColors()[1], VnBlockPortBasedColorInfo::getColorFromInt(5));
}

} // namespace
