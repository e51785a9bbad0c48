// A composite (bus-element) Inport while composite ports are on: the composite-ports dialog, no
// label, one connector at the middle of side 1, every edited parameter hidden and disabled.

#include "langblocks/portutil/PositionControlPorts.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using P = InportBlockPrmDescs;

TEST(InportComposite, ACompositeInportUsesTheCompositePortsDialogAndPlacement)
{
    vntest::ScopedEngineContexts contexts;
    // The feature is held at 1 until the test ends. It is declared before the blocks, so they are
    // destroyed while it is still on.
    vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto inport = std::unique_ptr<InportBlock>(static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(nullptr)));
    inport->setIsComposite(true);
    EXPECT_EQ(std::string(inport->getDialogController()), "Vantric.UIFSource");
    EXPECT_EQ(inport->getBlockInterfaceElementType(), 3);

    int opened = 0;
    // The callback adds the argument count rather than 1, so two calls with one argument each
    // would give 2, not the expected 1. It captures the counter by reference, so the counter has
    // to outlive this registration.
    interp::ScopedFunction dialog("Vantric.internal.CompositePorts.Dialog.getInstance",
                                  [&](int, dxArray**, int nrhs, const dxArray* const*) { opened += nrhs; });
    EXPECT_EQ(inport->Open(nullptr), nullptr);
    EXPECT_EQ(opened, 1);

    WinRec_tag window;
    const krrect rect{0, 0, 20, 30};
    inport->Draw(&window, &rect);
    EXPECT_TRUE(window.calls.empty());

    VNBlockGraphicalDescriptor descriptor;
    inport->fillBlockGraphicalDescriptor(descriptor);
    // A missing schema, or one of another class, makes the cast yield null, and the assertion
    // below then stops the test before any dereference.
    const auto* schema =
        dynamic_cast<const ConnectorPlacement::ConnectorPositionOnRectBoundary*>(descriptor.getPortPlacementSchema().get());
    ASSERT_NE(schema, nullptr);
    ASSERT_EQ(schema->getConnectors().size(), 1u);
    EXPECT_EQ(schema->getConnectors()[0].side, 1);
    // The place along the side is kept as a fraction; 1/2 is the midpoint.
    EXPECT_EQ(schema->getConnectors()[0].location.getNumerator(), 1);
    EXPECT_EQ(schema->getConnectors()[0].location.getDenominator(), 2);
    EXPECT_EQ(schema->getMaxSize(), 10);

    inport->DialogCallback(P::SAMPLE_TIME);
    EXPECT_FALSE(inport->getGrParamEnabled(P::SAMPLE_TIME));
    EXPECT_FALSE(inport->getGrParamVisible(P::SAMPLE_TIME));

    // A plain Inport leaves the descriptor as the engine filled it.
    auto plain = std::unique_ptr<InportBlock>(static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(nullptr)));
    // The feature is still on here, so the absent schema shows that the placement depends on the
    // block's own composite flag as well.
    VNBlockGraphicalDescriptor untouched;
    plain->fillBlockGraphicalDescriptor(untouched);
    EXPECT_EQ(untouched.getPortPlacementSchema(), nullptr);
}



// Looks up the same output port before and after a map is installed, so the change of answer from
// the Inport to the compiled block can only come from the map.
TEST(InportComposite, ACompositePortAnswersThroughTheCompiledPortMap)
{
    lbtest::LangBlocksHost host;
    vntest::ScopedEngineContexts contexts;
    vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    vntest::DiagramBuilder& b = host.builder();
    auto ss = b.subsystem(u"S", 1, 0);
    auto* inport = dynamic_cast<InportBlock*>(ss.inport(0));
    ASSERT_NE(inport, nullptr);
    inport->setIsComposite(true);
    // Two outputs, so that port 1 named in the map entry exists and differs from the Inport's port
    // 0.
    VNBlock& compiled = b.block(GROUND_BLOCK, u"Compiled", 0, 2);
    vnPort* out = nullptr;
    // Without a map: the owner itself.
    EXPECT_EQ(GetCompiledBlockOwnerForPort(inport->getGrOutputPort(0), &out), inport);
    EXPECT_EQ(out, inport->getGrOutputPort(0));
    auto map = std::make_unique<VNRootBD::CompositeCompiledPortMap>();
    (*map)[inport->getGrOutputPort(0)] = VnCompositeCompiledPort{&compiled, 2, 1};
    // The diagram takes ownership of the map, so the entry has to be filled in before the move;
    // the local pointer is null afterwards.
    b.diagram().setCompositeCompiledPortMap(std::move(map));
    EXPECT_EQ(GetCompiledBlockOwnerForPort(inport->getGrOutputPort(0), &out), &compiled);
    EXPECT_EQ(out, compiled.getGrOutputPort(1));
}

} // namespace
