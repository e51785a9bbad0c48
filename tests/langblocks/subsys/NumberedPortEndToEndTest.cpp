// A renumbering from the Port text to the compiled connections: two Inport-like blocks enter a
// subsystem's port interface as they are added, the second is given port 1 through its Port text
// and the interface, and the compiled diagram then feeds the subsystem's first input to it.

#include "langblocks/interface/GraphInterfaceModel.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using lbtest::TestNumberedPort;
using vn::interfaceModel::GraphInterfaceModel;
using vn::interfaceModel::PortInterfaceModifier;

// Builds a virtual subsystem S fed by A on input 0 and B on input 1. Inside it In1 leads to X and
// In2 to Y, so after a renumbering the compiled sources of X and Y tell whether each line still
// carries its own signal.
class NumberedPortEndToEndTest : public lbtest::LangBlocksTest {
protected:
    NumberedPortEndToEndTest()
    {
        // Has to come before the adds: the reference casts below throw std::bad_cast if the
        // builder makes another kind of block.
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 0, 0, nullptr, /*isVirtual*/ true);
        ss.graph->setGraphIdentifier(7);
        x = &b.block(GROUND_BLOCK, u"X", 1, 0, ss.graph);
        y = &b.block(GROUND_BLOCK, u"Y", 1, 0, ss.graph);
        first = &dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, u"In1", 0, 1, ss.graph));
        second = &dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, u"In2", 0, 1, ss.graph));
        // Attached after the adds, so the hooks of the first numbering are not logged.
        first->setLog(&log);
        second->setLog(&log);
        // The engine gives the subsystem the inputs its Inports serve.
        ss.block->setGrNumInputPorts(2);
        b.connect(srcA, 0, *ss.block, 0);
        b.connect(srcB, 0, *ss.block, 1);
        b.connect(*first, 0, *x, 0);
        b.connect(*second, 0, *y, 0);
    }

    // What the Inport's parameter evaluation does with a new Port text: parse it and, when the number
    // differs, ask the interface to renumber.
    void evaluatePort(TestNumberedPort& port)
    {
        int number = 0;
        vnsvDiagnosticImpl* invalid = validate_and_evaluate_portnum(&port, port.getDlgPortNumber(), number);
        // In a helper this ASSERT returns only from here; the calling test carries on.
        ASSERT_EQ(invalid, nullptr);
        // An unchanged number asks for nothing. For In2 with the text "1" and the cached 2 this
        // becomes a renumbering from 2 to 1.
        if (number != port.getPortNumber()) {
            PortInterfaceModifier::renumberPort(ss.graph, port.getBlockInterfaceElementType(), port.getPortNumber(),
                                                number, true);
        }
    }

    // Initialised before the constructor body, so the data model is already on when the Inports
    // are added; that is how they get their numbers from the interface.
    vnfeature::ScopedValue dataModel{*VNFEAT_DataModel, 1};
    vntest::ScopedEngineContexts ctx;
    lbtest::HookLog log;
    vntest::DiagramBuilder::Subsystem ss;
    // Member initialisers run in order of declaration and before the constructor body, so both
    // sources exist when the body connects them.
    vntest::TestBlock& srcA = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    vntest::TestBlock& srcB = b.block(CONSTANT_BLOCK, u"B", 0, 1);
    vntest::TestBlock* x = nullptr;
    vntest::TestBlock* y = nullptr;
    TestNumberedPort* first = nullptr;
    TestNumberedPort* second = nullptr;
};

} // namespace

TEST_F(NumberedPortEndToEndTest, AddedInportsAreNumberedByTheInterfaceInTheOrderTheyCome)
{
    EXPECT_EQ(first->getPortNumber(), 1);
    EXPECT_EQ(second->getPortNumber(), 2) << "port 1 was taken: the next free number";
    EXPECT_EQ(first->getDlgPortNumber(), "1");
    EXPECT_EQ(second->getDlgPortNumber(), "2");
    EXPECT_EQ(second->getModeledBlock()->getPort()->getName(), u"In2");
    // The port map counts from 0 and port numbers from 1, so inport(0) is the block with number 1.
    EXPECT_EQ(ss.graph->getPortMap().inport(0), first);
    EXPECT_EQ(ss.graph->getPortMap().inport(1), second);
    EXPECT_EQ(ss.graph->getNumInportBlocks(), 2);
}

TEST_F(NumberedPortEndToEndTest, RenumberingTheSecondToOneSwapsBothAndTheCompileFeedsTheFirstInputToIt)
{
    PortNumberPrmDesc& portDesc = *lbtest::TestNumberedPortPrmDescs::getInstance()->getPortPrmDesc();
    // A null result means the text was accepted.
    ASSERT_EQ(portDesc.setUStringValue(second, NumberedPortBlock::PRM_PORT, u"1", false), nullptr);
    EXPECT_EQ(second->getPortNumber(), 2) << "the descriptor only stores the text";
    // The whole engine trace is compared, so an engine call recorded during set-up would show up
    // here as well. The block is registered for undo between opening and closing the scope.
    EXPECT_EQ(ctx.engine.rec.texts(),
              (std::vector<std::string>{"openUndoPreservingScope(model/S)", "registerBlockWithUndoScope(In2)",
                                        "closeUndoPreservingScope(model/S)"}));
    log.clear();

    evaluatePort(*second);

    EXPECT_EQ(second->getPortNumber(), 1);
    EXPECT_EQ(first->getPortNumber(), 2);
    EXPECT_EQ(second->getDlgPortNumber(), "1");
    EXPECT_EQ(first->getDlgPortNumber(), "2");
    // The log carries no block names: the 2 comes from In1 and the 1 from In2.
    EXPECT_EQ(log, (std::vector<std::string>{"postSetPortNumber(2)", "postSetPortNumber(1)"}))
        << "both moved blocks bring their dependants along, in the interface's port order";
    EXPECT_EQ(ss.graph->getPortMap().inport(0), second) << "filed anew by number";
    EXPECT_EQ(ss.graph->getPortMap().inport(1), first);
    EXPECT_TRUE(second->getGrOutputPort(0)->isConnected()) << "the lines stay";
    EXPECT_TRUE(first->getGrOutputPort(0)->isConnected());
    const std::vector<vn::mdfcore::interfaceModel::PortDefinition> ports =
        GraphInterfaceModel::of(*ss.graph).ports(INTERFACE_ELEMENT_INPORT);
    // Guards the indexing below, which relies on the list being ordered by port number.
    ASSERT_EQ(ports.size(), 2U);
    EXPECT_EQ(ports[0]->getName(), u"In2");
    EXPECT_EQ(ports[1]->getName(), u"In1");

    // The engine moved the subsystem's input with its line (second input to first): each block
    // keeps the source that fed it.
    ASSERT_NE(ctx.engine.rec.last("moveSubsystemInputPort"), nullptr);
    // Source and target are recorded as zero-based input indexes, so moving port 2 to port 1
    // appears as "1" and "0".
    EXPECT_EQ(ctx.engine.rec.last("moveSubsystemInputPort")->args.at(1), "1");
    EXPECT_EQ(ctx.engine.rec.last("moveSubsystemInputPort")->args.at(2), "0");
    b.compile();
    // In2 now reads input 0, but B's line moved there with it, so Y is still fed by B. The
    // compiled source is the constant itself, as neither the virtual subsystem nor the Inport
    // appears as a source.
    EXPECT_EQ(y->getCompilerData()->getSrc(0), (VneBlockPort{&srcB, 0}));
    EXPECT_EQ(x->getCompilerData()->getSrc(0), (VneBlockPort{&srcA, 0}));
}

TEST_F(NumberedPortEndToEndTest, ARenumberingPastThePortCountMovesNothing)
{
    try {
        // The subsystem has two Inports, so 3 is out of range; the message names the highest
        // number allowed, 2.
        PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 2, 3, true);
        // Not fatal, so the checks that nothing moved still run if the call returns.
        ADD_FAILURE() << "refused";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(*e.diagnostic().items.at(0).message, Vantric::blocks::InvPortNumber(u"model/S", 2));
    }
    EXPECT_EQ(first->getPortNumber(), 1);
    EXPECT_EQ(second->getPortNumber(), 2);
    EXPECT_EQ(ss.graph->getPortMap().inport(1), second);
}

TEST_F(NumberedPortEndToEndTest, WithoutTheDataModelTheGraphsOwnBlocksAreRenumberedThroughSetPortNumber)
{
    // Overrides the fixture's setting for this test only. The blocks below are added after it and
    // so are not numbered by an interface.
    const vnfeature::ScopedValue legacy(*VNFEAT_DataModel, 0);
    auto plain = b.subsystem(u"L", 0, 0, nullptr, true);
    auto& one = dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, u"In1", 0, 1, plain.graph));
    auto& two = dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, u"In2", 0, 1, plain.graph));
    auto& three = dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, u"In3", 0, 1, plain.graph));
    // Loaded blocks carry their numbers (the legacy interface does not number them).
    two.setPortNumber(2);
    three.setPortNumber(3);
    // Attached after the numbers were set by hand, so the log holds just the hooks of the
    // renumbering.
    one.setLog(&log);
    two.setLog(&log);
    three.setLog(&log);

    // Moving 3 to 1 shifts the blocks in between up by one instead of swapping two: In3 becomes 1,
    // In1 goes from 1 to 2 and In2 from 2 to 3.
    PortInterfaceModifier::renumberPort(plain.graph, INTERFACE_ELEMENT_INPORT, 3, 1, true);
    EXPECT_EQ(three.getPortNumber(), 1);
    EXPECT_EQ(one.getPortNumber(), 2);
    EXPECT_EQ(two.getPortNumber(), 3);
    EXPECT_EQ(one.getDlgPortNumber(), "2");
    EXPECT_EQ(plain.graph->getPortMap().inport(0), &three);
    EXPECT_EQ(plain.graph->getPortMap().inport(2), &two);
    // One hook for each of the three blocks, since all of them changed number.
    EXPECT_EQ(log.size(), 3U);
}
