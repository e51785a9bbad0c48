// Real Inport blocks end to end through the graph-add template: two blocks of a composite inport Bus
// of one subsystem, copied with the port-name uniquification and pasted into a second subsystem,
// form one port Bus1 there; and with the data model off, Inports renumbered through their Port
// parameter move the subsystem's inputs so that the compiled diagram routes each line to its block.

#include "langblocks/interface/CopyHandler.hpp"
#include "langblocks/interface/NotifyCopy.hpp"
#include "langblocks/interface/NotifyPaste.hpp"
#include "langblocks/interface/PortBlockCopyInfo.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/NumberedPortBlockPrmDescs.hpp"
#include "langblocks/subsys/PortNumberPrmDesc.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/interface/RoutedInports.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace im = vn::mdfcore::interfaceModel;
using PortInterface::UniquificationOption;

// Both tests build on the shared host b. The engine contexts in ctx also keep a record of engine
// calls, which the second test searches for the input move.
class PortBlockCopyPasteEndToEndTest : public lbtest::LangBlocksTest {
protected:
    // CreateDefaultInportBlock returns a base pointer, so the cast relies on that factory making
    // an InportBlock. The unique_ptr owns the block until adopt takes it over.
    std::unique_ptr<InportBlock> newInport()
    {
        return std::unique_ptr<InportBlock>(
            static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(&b.blockContext())));
    }

    vntest::ScopedEngineContexts ctx;
};

} // namespace

TEST_F(PortBlockCopyPasteEndToEndTest, TwoCopiedBlocksOfOneCompositePortJoinOneNewPortWhenPasted)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    b.diagram().setStrictBusMsg(2);
    auto source = b.subsystem(u"A", 0, 0, nullptr, /*isVirtual*/ true);
    auto target = b.subsystem(u"B", 0, 0, nullptr, /*isVirtual*/ true);
    std::array<InportBlock*, 2> originals{};
    const std::array<std::u16string, 2> elements{u"a", u"b"};
    for (std::size_t i = 0; i < 2; ++i) {
        // Built as loading would: each block enters its port Bus with its element.
        auto block = newInport();
        block->setIsComposite(true);
        // The copy information has to be set before adopt, because the add reads the port name and
        // element from it.
        block->setCopyInfo(std::make_shared<vn::interfaceModel::PortBlockCopyInfo>(u"Bus", elements[i], 0,
                                                                                   UniquificationOption::KeepNames));
        originals[i] = &b.adopt(std::move(block), i == 0 ? u"Bus" : u"Bus2", source.graph);
    }
    // The second block is itself named Bus2, so reading Bus here shows that the port name came
    // from the copy information and not from the block name.
    ASSERT_EQ(originals[1]->getPortName(), u"Bus");
    ASSERT_EQ(source.graph->getComponent()->getNumPorts(INTERFACE_ELEMENT_COMPOSITE_INPORT), 1);

    std::array<std::unique_ptr<InportBlock>, 2> copies;
    {
        // createCopyInfo takes its option from the copy announced for the block's graph, so it has
        // to run while this scope is open. Outside it the information would say KeepNames and the
        // paste would not rename.
        const PortInterface::NotifyCopy copy(source.graph, UniquificationOption::UniquifyPortNames);
        for (std::size_t i = 0; i < 2; ++i) {
            copies[i].reset(static_cast<InportBlock*>(originals[i]->Clone()));
            copies[i]->setCopyInfo(originals[i]->createCopyInfo());
        }
    }
    std::array<InportBlock*, 2> pasted{};
    {
        // One scope spans both adds so that they share one rename: the first block turns Bus into
        // Bus1 and the second takes that answer. With a scope for each block they would not share
        // it.
        const PortInterface::NotifyPaste paste(target.graph);
        for (std::size_t i = 0; i < 2; ++i) {
            pasted[i] = &b.adopt(std::move(copies[i]), i == 0 ? u"Bus" : u"Bus2", target.graph);
        }
    }

    const im::Component component = target.graph->getComponent();
    ASSERT_EQ(component->getNumPorts(INTERFACE_ELEMENT_COMPOSITE_INPORT), 1);
    const im::InputPortDefinition port = component->getInputPort(0);
    EXPECT_EQ(port->getName(), u"Bus1");
    // The walk over the port's blocks has to yield the pasted blocks themselves, in the order they
    // were added.
    std::vector<VNBlock*> blocks;
    for (const im::PortBlock portBlock : port->getPortBlocks()) {
        blocks.push_back(portBlock->getVNBlock());
    }
    EXPECT_EQ(blocks, (std::vector<VNBlock*>{pasted[0], pasted[1]}));
    EXPECT_EQ(pasted[0]->getElement(), u"a");
    EXPECT_EQ(pasted[1]->getElement(), u"b");
    EXPECT_EQ(pasted[0]->getCopyInfo(), nullptr);
    EXPECT_EQ(source.graph->getComponent()->getInputPort(0)->getName(), u"Bus") << "the source keeps its port";
}

TEST_F(PortBlockCopyPasteEndToEndTest, WithTheDataModelOffRenumberedInportsTakeTheirLinesAlong)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 0);
    // Source i feeds subsystem input i, whose Inport feeds sink i, and the Inports start out
    // numbered 1, 2, 3.
    const iftest::RoutedInports<3> routed(b);
    const auto& [ss, inports, sources, sinks] = routed;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(inports[i]->getPortNumber(), i + 1);
    }
    // Building the diagram may record calls too, so the list is emptied here and the move found
    // later belongs to the renumbering.
    ctx.engine.rec.clearCalls();

    // The third Inport asks for number 1, which is taken. It moves to the front and the other two
    // shift up by one, so the numbers 1, 2, 3 become 2, 3, 1.
    b.blockContext().storeParamText(inports[2], inports[2]->getPrmDescs()->getPortPrmDesc(), u"1");
    inports[2]->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});

    EXPECT_EQ(inports[2]->getPortNumber(), 1);
    EXPECT_EQ(inports[0]->getPortNumber(), 2);
    EXPECT_EQ(inports[1]->getPortNumber(), 3);
    EXPECT_EQ(ss.graph->getPortMap().inport(0), inports[2]);
    const vntest::RecordedCall* move = ctx.engine.rec.last("moveSubsystemInputPort");
    ASSERT_NE(move, nullptr);
    // The engine counts inputs from 0 and records arguments as text, so moving port 3 to port 1
    // reads as "2" to "0".
    EXPECT_EQ(move->args.at(1), "2");
    EXPECT_EQ(move->args.at(2), "0");

    b.compile();
    // Each sink must still read its own source. Had the lines stayed at their old inputs, sink 2
    // would now read source 0, since its Inport stands at input 0.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sinks[i]->getCompilerData()->getSrc(0), (VneBlockPort{sources[i], 0}))
            << "each subsystem input reaches the block whose line it carries";
    }
}
