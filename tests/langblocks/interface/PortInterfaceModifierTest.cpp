#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/interface/GraphInterfaceModel.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "messages/Vantric/BusElPorts.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/modeling/interfacemodel/PortDefinition.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lbtest::TestNumberedPort;
using vn::interfaceModel::GraphInterfaceModel;
using vn::interfaceModel::PortInterfaceModifier;

class PortInterfaceModifierTest : public lbtest::LangBlocksTest {
protected:
    PortInterfaceModifierTest() { b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory()); }

    TestNumberedPort& inport(vnGraph* graph, const std::u16string& name)
    {
        return dynamic_cast<TestNumberedPort&>(b.add(INPORT_BLOCK, name, 0, 1, graph));
    }

    vntest::ScopedEngineContexts ctx; // a renumbering reaches the engine through the parent subsystem
};

} // namespace

TEST_F(PortInterfaceModifierTest, MovingAPortDownShiftsThePortsBetweenUpAndLeavesTheOthers)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    std::vector<TestNumberedPort*> ports;
    for (const char16_t* name : {u"a", u"b", u"c", u"d"}) {
        ports.push_back(&inport(ss.graph, name));
    }
    PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 3, true);
    std::vector<int> numbers;
    for (const TestNumberedPort* port : ports) {
        numbers.push_back(port->getPortNumber());
    }
    EXPECT_EQ(numbers, (std::vector<int>{3, 1, 2, 4}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ss.graph->getPortMap().inport(numbers[static_cast<std::size_t>(i)] - 1), ports[static_cast<std::size_t>(i)]);
    }
}

TEST_F(PortInterfaceModifierTest, AnUnknownPortOrANumberOutsideTheInterfaceIsRefusedWithoutAMove)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    TestNumberedPort& one = inport(ss.graph, u"a");
    TestNumberedPort& two = inport(ss.graph, u"b");
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{5, 1}, {1, 0}, {1, 3}}) {
        SCOPED_TRACE(std::to_string(from) + "->" + std::to_string(to));
        EXPECT_THROW(PortInterfaceModifier::renumberPort(ss.graph, INTERFACE_ELEMENT_INPORT, from, to, true),
                     vnsv::except::DiagnosticException);
        EXPECT_EQ(one.getPortNumber(), 1);
        EXPECT_EQ(two.getPortNumber(), 2);
    }
}

TEST_F(PortInterfaceModifierTest, ALoadedBlockIsRenumberedAmongTheGraphsOwnBlocks)
{
    auto ss = b.subsystem(u"S", 0, 0);
    TestNumberedPort& one = inport(ss.graph, u"a");
    TestNumberedPort& two = inport(ss.graph, u"b");
    ASSERT_EQ(two.getPortNumber(), 2);
    // Only the loaded block moves; the place it leaves stays free for the block loaded with it.
    PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, 1, 3);
    EXPECT_EQ(one.getPortNumber(), 3);
    EXPECT_EQ(two.getPortNumber(), 2);
    EXPECT_EQ(ss.graph->getPortMap().inport(0), nullptr);
    EXPECT_EQ(ss.graph->getPortMap().inport(2), &one);
    PortInterfaceModifier::renumberPortDuringLoad(ss.graph, INTERFACE_ELEMENT_INPORT, 3, 3); // unchanged: nothing
    EXPECT_EQ(one.getPortNumber(), 3);
}

TEST_F(PortInterfaceModifierTest, TheGraphsOwnPortListsKeepNoElements)
{
    // Elements belong to composite ports, which the legacy form does not have: an element change of
    // a simple port block changes nothing there.
    auto ss = b.subsystem(u"S", 0, 0);
    TestNumberedPort& port = inport(ss.graph, u"a");
    for (const char16_t* element : {u"\t bus.x ", u"bus.x", u""}) {
        PortInterfaceModifier::changeElementTo(&port, element);
        EXPECT_TRUE(port.getElement().empty());
    }
}

TEST_F(PortInterfaceModifierTest, TheOldSignalNameOfAnInportIsTheLastElementPartOrItsOutputSignal)
{
    auto ss = b.subsystem(u"S", 0, 1);
    TestNumberedPort& in = inport(ss.graph, u"a");
    in.getGrOutputPort(0)->setSignalName(u"sig");
    EXPECT_EQ(vn::interfaceModel::utils::getOldSigNameForPropAfterElementChange(&in), u"sig");
    in.setElement(u"bus.inner.leaf");
    EXPECT_EQ(vn::interfaceModel::utils::getOldSigNameForPropAfterElementChange(&in), u"leaf");
    in.setElement(u"top");
    EXPECT_EQ(vn::interfaceModel::utils::getOldSigNameForPropAfterElementChange(&in), u"top");

    auto out = std::make_unique<TestNumberedPort>(OUTPORT_BLOCK, &b.blockContext());
    out->setElement(u"bus.y");
    EXPECT_EQ(vn::interfaceModel::utils::getOldSigNameForPropAfterElementChange(out.get()), u"bus.y");
}

TEST_F(PortInterfaceModifierTest, ACompositePortBlockIsANumberedPortBlockWithItsMarkSet)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    TestNumberedPort port(INPORT_BLOCK, &b.blockContext());
    vntest::TestBlock other(INPORT_BLOCK);
    EXPECT_FALSE(vn::interfaceModel::utils::isCompositePortBlock(&port));
    port.setIsComposite(true);
    EXPECT_TRUE(vn::interfaceModel::utils::isCompositePortBlock(&port));
    EXPECT_FALSE(vn::interfaceModel::utils::isCompositePortBlock(&other));
    EXPECT_FALSE(vn::interfaceModel::utils::isCompositePortBlock(nullptr));
}

TEST_F(PortInterfaceModifierTest, CompositeBlocksOfOnePortShareItAndTakeTheNextIndex)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    b.diagram().setStrictBusMsg(2);
    auto ss = b.subsystem(u"S", 0, 0);
    std::vector<NumberedPortBlock*> blocks;
    for (int i = 0; i < 2; ++i) {
        auto port = std::make_unique<TestNumberedPort>(INPORT_BLOCK, &b.blockContext());
        blocks.push_back(port.get());
        if (i == 0) {
            port->setIsComposite(true);
            b.adopt(std::move(port), u"bus1", ss.graph); // a new composite port under the default name
        } else {
            // Placed as a plain port block, then added by its port's name, as a paste of a copied
            // block of that port adds it.
            {
                const vnfeature::ScopedValue lists(*VNFEAT_DataModel, 0);
                b.adopt(std::move(port), u"bus2", ss.graph);
            }
            blocks[1]->setIsComposite(true);
            PortInterfaceModifier::addPart(ss.graph, blocks[1], blocks[0]->getPortName(), u"");
        }
    }
    EXPECT_EQ(blocks[0]->getPortName(), u"BusIn");
    EXPECT_EQ(blocks[0]->getPortNumber(), 1);
    EXPECT_EQ(blocks[1]->getPortNumber(), 1) << "joins the composite port";
    EXPECT_EQ(blocks[1]->getPortSubIndex(), 2) << "port-block indices count from 1";
    EXPECT_EQ(blocks[0]->getModeledBlock()->getPort(), blocks[1]->getModeledBlock()->getPort());
    EXPECT_EQ(GraphInterfaceModel::of(*ss.graph).ports(INTERFACE_ELEMENT_INPORT).size(), 1U);
}

TEST_F(PortInterfaceModifierTest, AForEachSubsystemIsASubsystemWhoseIteratorIsAForEachBlock)
{
    auto forEach = b.subsystem(u"F", 0, 0);
    VNBlock& iterator = b.add(FOREACH_BLOCK, u"ForEach", 0, 0, forEach.graph);
    forEach.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &iterator);
    auto plain = b.subsystem(u"P", 0, 0);
    EXPECT_TRUE(VNImplicitIterSSUtil::IsForEachSS(forEach.block));
    EXPECT_FALSE(VNImplicitIterSSUtil::IsForEachSS(plain.block));
    EXPECT_FALSE(VNImplicitIterSSUtil::IsForEachSS(&iterator));
    EXPECT_FALSE(VNImplicitIterSSUtil::IsForEachSS(nullptr));
}

TEST_F(PortInterfaceModifierTest, AShadowJoinsItsMastersPortInsteadOfAddingOne)
{
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    TestNumberedPort& master = inport(ss.graph, u"a");
    TestNumberedPort shadow(INPORTSHADOW_BLOCK, &b.blockContext());
    lbtest::HookLog log;
    shadow.setLog(&log);
    shadow.setMaster(&master);
    PortInterfaceModifier::addPart(ss.graph, &shadow, true);
    EXPECT_EQ(log, (std::vector<std::string>{"handleShadow_AddBlock"}));
    EXPECT_FALSE(shadow.hasValidModeledBlock());
    EXPECT_EQ(GraphInterfaceModel::of(*ss.graph).ports(INTERFACE_ELEMENT_INPORT).size(), 1U);
}
