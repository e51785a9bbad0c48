// A port renumbering inside a state chart: the chart product hears of the subsystem whose port
// numbers changed, and its failure is raised; a function-argument renumbering moves no subsystem
// port but runs the follow-up, the redraw and the notice all the same.

#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/FcnArgInDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vn::interfaceModel::PortInterfaceModifier;
// The name under which renumberPort looks up the chart's function. Each test registers a lambda
// under it to observe the call or to make it fail.
constexpr const char* kNotice = "Quillan.VNINQN.SimfcnMan.portNumsChanged";

// Holds an empty subsystem S inside the subsystem Chart. Each test gives S the ports it needs, so
// the fixture itself renumbers nothing.
class PortInterfaceStateChartTest : public lbtest::LangBlocksTest {
protected:
    PortInterfaceStateChartTest()
    {
        // This must precede the first b.add of an Inport. No Outport factory is set, because the
        // tests place no Outport block.
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        chart = b.subsystem(u"Chart", 0, 0);
        // Chart gets its block type before S is created in its graph, so S is inside a state chart
        // from the start.
        chart.block->setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, 1);
        ss = b.subsystem(u"S", 0, 0, chart.graph);
    }

    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder::Subsystem chart;
    vntest::DiagramBuilder::Subsystem ss;
};

} // namespace

TEST_F(PortInterfaceStateChartTest, TheChartHearsOfTheRenumberedSubsystemAndItsFailureIsRaised)
{
    // Two ports are the least that make the move from 1 to 2 a real one.
    b.add(INPORT_BLOCK, u"a", 0, 1, ss.graph);
    b.add(INPORT_BLOCK, u"b", 0, 1, ss.graph);
    std::vector<double> seen;
    {
        // The inner scope ends this registration before the failing function takes the same name.
        // ASSERT_EQ leaves only the lambda, but seen then stays empty and the comparison after the
        // scope fails as well.
        interp::ScopedFunction notice(kNotice, [&seen](int, dxArray**, int nrhs, const dxArray* const* inputs) {
            ASSERT_EQ(nrhs, 1);
            seen.push_back(dxGetScalar(inputs[0]));
        });
        PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 2, true);
    }
    // The one argument is the handle of S, whose ports changed, and not that of the chart around
    // it.
    EXPECT_EQ(seen, (std::vector<double>{ss.block->getHandle()}));

    interp::ScopedFunction failing(kNotice, [](int, dxArray**, int, const dxArray* const*) {
        vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError("chart busy"), ""));
    });
    // The same request is a real move again: after the first call the other block holds number 1.
    EXPECT_EQ(lbtest::raised([&] { PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 2, true); })
                  .id,
              "Vantric:General:InternalError");
    // One move comes from the successful call and one from the failing call, so the exception does
    // not undo or prevent the second move.
    EXPECT_EQ(ctx.engine.rec.count("moveSubsystemInputPort"), 2U) << "the ports moved before the notice";
}

TEST_F(PortInterfaceStateChartTest, AFunctionArgumentRenumberMovesNoSubsystemPortButRunsTheRest)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    namespace im = vn::mdfcore::interfaceModel;
    const im::Component component = ss.graph->getComponent();
    // The arguments exist only in the component, with no block in the graph: x is number 1 and y
    // is number 2.
    for (int number : {1, 2}) {
        im::PortBlock pb = im::PortBlock::create(component->getModel(), boost::uuids::nil_uuid());
        pb->setIndex(1);
        component->addInterfacePort(INTERFACE_ELEMENT_ARG_IN, pb, number, number == 1 ? u"x" : u"y");
    }
    int notices = 0;
    interp::ScopedFunction notice(kNotice, [&notices](int, dxArray**, int, const dxArray* const*) { ++notices; });
    // Cleared after the set-up, so that the counts below belong to the renumbering alone.
    ctx.engine.rec.clearCalls();
    // This recorder is not cleared, so the count so far serves as the baseline for the redraw
    // check.
    const std::size_t invalidations = b.blockContext().rec.count("invalidate");

    PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_ARG_IN, 1, 2, true);

    // The index counts from 0: x went from number 1 to number 2 and is therefore found at index 1.
    EXPECT_EQ(component->getFcnArginPort(1)->getName(), u"x");
    EXPECT_EQ(ctx.engine.rec.count("moveSubsystemInputPort"), 0U);
    EXPECT_EQ(ctx.engine.rec.count("moveSubsystemOutputPort"), 0U);
    EXPECT_EQ(ctx.engine.rec.count("subsystemPortsRenumbered"), 1U);
    EXPECT_GT(b.blockContext().rec.count("invalidate"), invalidations) << "the subsystem is redrawn";
    EXPECT_EQ(notices, 1);
}
