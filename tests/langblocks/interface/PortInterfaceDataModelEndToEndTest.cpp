// The data-model helper on a built diagram: a subsystem's Inport and Outport blocks are filed in the
// graph's interface component as loading files them, the helper then moves a port, renumbers its
// siblings and rebinds port blocks inside one transaction, and the blocks read the result: their
// modeled block and element, and after refreshing their caches their numbers, by which the graph
// files them and the compiled diagram routes the subsystem's inputs.

#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Transaction.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

namespace im = vn::mdfcore::interfaceModel;
using lbtest::TestNumberedPort;
using vn::interfaceModel::PortInterfaceDataModelHelper;
using vn::interfaceModel::PortTraits;

class PortInterfaceDataModelEndToEndTest : public lbtest::LangBlocksTest {
protected:
    PortInterfaceDataModelEndToEndTest()
    {
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        ss = b.subsystem(u"S", 0, 0, nullptr, /*isVirtual*/ true);
        for (int i = 0; i < 3; ++i) {
            const std::u16string name = u"In" + std::u16string(1, static_cast<char16_t>(u'1' + i));
            inports[i] = &dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, name, 0, 1, ss.graph));
            sinks[i] = &b.block(GROUND_BLOCK, u"G" + name, 1, 0, ss.graph);
            b.connect(*inports[i], 0, *sinks[i], 0);
        }
        outport = &dynamic_cast<TestNumberedPort&>(b.add(OUTPORT_BLOCK, u"Out1", 1, 0, ss.graph));
        ss.block->setGrNumInputPorts(3);
        for (int i = 0; i < 3; ++i) {
            b.connect(*sources[i], 0, *ss.block, i);
        }
    }

    // As loading files a port block: a fresh port block of the component's model, bound to the
    // block, filed under the block's port through addInterfacePort.
    void file(TestNumberedPort& block, int kind, int number)
    {
        const im::Component component = ss.graph->getComponent();
        im::PortBlock pb = im::PortBlock::create(component->getModel(), boost::uuids::nil_uuid());
        pb->setIndex(1);
        block.setModeledBlock(pb);
        component->addInterfacePort(kind, pb, number, block.getName());
    }

    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder::Subsystem ss;
    std::array<vntest::TestBlock*, 3> sources{&b.block(CONSTANT_BLOCK, u"A", 0, 1), &b.block(CONSTANT_BLOCK, u"B", 0, 1),
                                              &b.block(CONSTANT_BLOCK, u"C", 0, 1)};
    std::array<vntest::TestBlock*, 3> sinks{};
    std::array<TestNumberedPort*, 3> inports{};
    TestNumberedPort* outport = nullptr;
    PortInterfaceDataModelHelper<PortTraits<INTERFACE_ELEMENT_INPORT>> in;
};

} // namespace

TEST_F(PortInterfaceDataModelEndToEndTest, TheHelperMovesRenumbersAndRebindsAndTheBlocksReadTheResult)
{
    const im::Component component = ss.graph->getComponent();
    ASSERT_TRUE(component.isValid());
    EXPECT_EQ(component->getVnGraph(), ss.graph);
    for (int i = 0; i < 3; ++i) {
        file(*inports[i], INTERFACE_ELEMENT_INPORT, i + 1);
    }
    file(*outport, INTERFACE_ELEMENT_OUTPORT, 1);
    EXPECT_EQ(in.getNumPorts(component), 3);
    EXPECT_EQ(component->getNumPorts(INTERFACE_ELEMENT_OUTPORT), 1);
    EXPECT_TRUE(in.isSorted(component));
    EXPECT_EQ(in.findPortWithName(component, u"In2"), inports[1]->getModeledBlock()->getPort());

    const mdf::core::Model model = component->getModel();
    const auto edit = model->beginTransaction(false);
    // Port 1 goes last: taken out, its siblings shifted down, put back as port 3.
    const im::PrimitiveInportDefinition moved = in.removePortFromContainer(component, 1);
    ASSERT_TRUE(moved.isValid());
    in.renumberSiblingPorts(component, 2, 3, -1);
    in.renumberAndInsertPort(component, moved, 3);
    EXPECT_TRUE(in.isSorted(component));

    // In1's block is rebound to a new port block selecting an element, then shifted to index 2.
    const im::PortBlock old = inports[0]->getModeledBlock();
    in.dissociate(old, true);
    in.createPortBlock(moved, inports[0], u"sig.a", 1);
    in.renumberSiblingPortBlocks(moved, 1, 1, 1);
    EXPECT_FALSE(in.isSorted(component)) << "port 3's blocks no longer start at index 1";
    edit->commit(std::nullopt);
    EXPECT_FALSE(edit->getEdits().empty()) << "the transaction recorded the edit";

    const im::PortBlock rebound = inports[0]->getModeledBlock();
    ASSERT_TRUE(rebound.isValid());
    EXPECT_NE(rebound, old);
    EXPECT_EQ(old->getVNBlock(), nullptr) << "the old port block no longer stands for the block";
    EXPECT_EQ(rebound->getIndex(), 2);
    EXPECT_EQ(rebound->getPort(), moved);
    EXPECT_EQ(inports[0]->getElement(), u"sig.a") << "read through the block";
    EXPECT_EQ(inports[1]->getElement(), u"");
    EXPECT_EQ(inports[1]->getModeledBlock()->getPort()->getIndex(), 1);
    EXPECT_EQ(inports[2]->getModeledBlock()->getPort()->getIndex(), 2);
    EXPECT_EQ(inports[0]->getPortName(), u"In1");
    EXPECT_EQ(outport->getModeledBlock()->getPort(), component->getOutputPort(0));

    // The blocks take their numbers from their ports and the graph files them anew.
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    for (TestNumberedPort* block : inports) {
        block->updateParamCaches();
    }
    for (TestNumberedPort* block : inports) {
        block->updateBlockInBlockList();
    }
    EXPECT_EQ(inports[0]->getPortNumber(), 3);
    EXPECT_EQ(inports[1]->getPortNumber(), 1);
    EXPECT_EQ(inports[2]->getPortNumber(), 2);
    EXPECT_EQ(ss.graph->getPortMap().inport(0), inports[1]);
    EXPECT_EQ(ss.graph->getPortMap().inport(2), inports[0]);

    b.compile();
    EXPECT_EQ(sinks[1]->getCompilerData()->getSrc(0), (VneBlockPort{sources[0], 0}));
    EXPECT_EQ(sinks[2]->getCompilerData()->getSrc(0), (VneBlockPort{sources[1], 0}));
    EXPECT_EQ(sinks[0]->getCompilerData()->getSrc(0), (VneBlockPort{sources[2], 0}));
}
