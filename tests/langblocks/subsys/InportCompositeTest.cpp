// A composite (bus-element) Inport while composite ports are on: the composite-ports dialog, no
// label, one connector at the middle of side 1, every edited parameter hidden and disabled.

#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/graphics/ConnectorPlacement.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using P = InportBlockPrmDescs;

TEST(InportComposite, ACompositeInportUsesTheCompositePortsDialogAndPlacement)
{
    vntest::ScopedEngineContexts contexts;
    vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    auto inport = std::unique_ptr<InportBlock>(static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(nullptr)));
    inport->setIsComposite(true);
    EXPECT_EQ(std::string(inport->getDialogController()), "Vantric.UIFSource");
    EXPECT_EQ(inport->getBlockInterfaceElementType(), 3);

    int opened = 0;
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
    const auto* schema =
        dynamic_cast<const ConnectorPlacement::ConnectorPositionOnRectBoundary*>(descriptor.getPortPlacementSchema().get());
    ASSERT_NE(schema, nullptr);
    ASSERT_EQ(schema->getConnectors().size(), 1u);
    EXPECT_EQ(schema->getConnectors()[0].side, 1);
    EXPECT_EQ(schema->getConnectors()[0].location.getNumerator(), 1);
    EXPECT_EQ(schema->getConnectors()[0].location.getDenominator(), 2);
    EXPECT_EQ(schema->getMaxSize(), 10);

    inport->DialogCallback(P::SAMPLE_TIME);
    EXPECT_FALSE(inport->getGrParamEnabled(P::SAMPLE_TIME));
    EXPECT_FALSE(inport->getGrParamVisible(P::SAMPLE_TIME));

    // A plain Inport leaves the descriptor as the engine filled it.
    auto plain = std::unique_ptr<InportBlock>(static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(nullptr)));
    VNBlockGraphicalDescriptor untouched;
    plain->fillBlockGraphicalDescriptor(untouched);
    EXPECT_EQ(untouched.getPortPlacementSchema(), nullptr);
}

} // namespace
