// A built subsystem with five real Inport blocks whose ports enter the graph's interface through the
// graph-add template (data model on). Setting the second block's Port to 4 renumbers through the
// interface: the engine moves the subsystem's input with its line, and the compiled diagram routes
// the subsystem's fourth input to the block that was In2.

#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/interface/RoutedInports.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

class PortInterfaceRenumberEndToEndTest : public lbtest::LangBlocksTest {
protected:
    vnfeature::ScopedValue dataModel{*VNFEAT_DataModel, 1};
    vntest::ScopedEngineContexts ctx;
    iftest::RoutedInports<5> routed{b};
    vntest::DiagramBuilder::Subsystem& ss = routed.ss;
    std::array<InportBlock*, 5>& inports = routed.inports;
    std::array<vntest::TestBlock*, 5>& sources = routed.sources;
    std::array<vntest::TestBlock*, 5>& sinks = routed.sinks;
};

} // namespace

TEST_F(PortInterfaceRenumberEndToEndTest, SettingThePortOfIn2To4MovesTheSubsystemInputAndTheRouting)
{
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(inports[i]->getPortNumber(), i + 1);
    }
    ASSERT_EQ(ss.graph->getComponent()->getNumPorts(INTERFACE_ELEMENT_INPORT), 5);
    ctx.engine.rec.clearCalls();

    b.blockContext().storeParamText(inports[1], inports[1]->getPrmDescs()->getPortPrmDesc(), u"4");
    inports[1]->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});

    EXPECT_EQ(inports[1]->getPortNumber(), 4);
    EXPECT_EQ(inports[2]->getPortNumber(), 2);
    EXPECT_EQ(inports[3]->getPortNumber(), 3);
    EXPECT_EQ(inports[0]->getPortNumber(), 1);
    EXPECT_EQ(inports[4]->getPortNumber(), 5);
    const vntest::RecordedCall* move = ctx.engine.rec.last("moveSubsystemInputPort");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->args.at(1), "1");
    EXPECT_EQ(move->args.at(2), "3");
    EXPECT_EQ(ctx.engine.rec.count("subsystemPortsRenumbered"), 1U);

    b.compile();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sinks[i]->getCompilerData()->getSrc(0), (VneBlockPort{sources[i], 0}))
            << "input 4 (the moved line of B) reaches the former In2; the others keep their sources";
    }
}
