/*
 * Checks two separate things about the port blocks of a subsystem S with two inports and one
 * outport: which ports the interface queries call composite, and what a rename by port number does
 * to the names the blocks report. The first test fills the interface component by hand from the
 * blocks and then asks by index. The second leaves the component alone and reads the names back
 * from the blocks after the renames.
 */
#include "langblocks/interface/InterfaceModelUtils.hpp"
#include "langblocks/interface/PortInterfaceModifier.hpp"

#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace {

class PortInterfaceRenameTest : public lbtest::LangBlocksTest {
protected:
    PortInterfaceRenameTest()
    {
        // The factories must be in place before S is built: in() and out() cast its port blocks by
        // reference, and a block of another class would throw std::bad_cast.
        b.factories().set(INPORT_BLOCK, lbtest::numberedPortFactory());
        b.factories().set(OUTPORT_BLOCK, lbtest::numberedPortFactory());
        s = b.subsystem(u"S", 2, 1);
    }
    NumberedPortBlock& in(int i) { return dynamic_cast<NumberedPortBlock&>(*s.inport(i)); }
    NumberedPortBlock& out(int i) { return dynamic_cast<NumberedPortBlock&>(*s.outport(i)); }

    vntest::DiagramBuilder::Subsystem s;
};

} // namespace

TEST_F(PortInterfaceRenameTest, OnlyCompositePortBlocksMakeCompositePorts)
{
    const vnfeature::ScopedValue composite(*VNFEAT_CompositePorts, 1);
    // Marked before the loop below, which files each block under the kind it reports at that
    // moment. in(0) stays unmarked as the scalar case.
    in(1).setIsComposite(true);
    out(0).setIsComposite(true);
    // The ports as the interface component files the blocks, each under its block's kind.
    namespace im = vn::mdfcore::interfaceModel;
    const im::Component component = s.graph->getComponent();
    for (NumberedPortBlock* block : {&in(0), &in(1), &out(0)}) {
        im::PortBlock pb = im::PortBlock::create(component->getModel(), boost::uuids::nil_uuid());
        pb->setIndex(1);
        block->setModeledBlock(pb);
        // Ports are filed by number, counted from 1, but queried by index, counted from 0: in(1)
        // is filed as number 2 and asked for as index 1.
        component->addInterfacePort(block->getBlockInterfaceElementType(), pb, block->getPortNumber(),
                                    block->getName());
    }
    using vn::interfaceModel::utils::isCompositeInport;
    using vn::interfaceModel::utils::isCompositeOutport;
    EXPECT_FALSE(isCompositeInport(s.graph, 0));
    EXPECT_TRUE(isCompositeInport(s.graph, 1));
    EXPECT_FALSE(isCompositeInport(s.graph, 2)) << "no such port";
    EXPECT_TRUE(isCompositeOutport(s.graph, 0));
    // A negative index and a null graph are answered with false, not with an exception.
    EXPECT_FALSE(isCompositeOutport(s.graph, -1));
    EXPECT_FALSE(isCompositeInport(nullptr, 0));
}

TEST_F(PortInterfaceRenameTest, TheGraphsOwnPortListsKeepTheNamesOfTheirBlocks)
{
    // Port names are the interface model's; the legacy form renames nothing.
    using vn::interfaceModel::PortInterfaceModifier;
    const std::u16string before = in(1).getPortName();
    // Port numbers count from 1, so 2 means in(1) here and 1 means out(0) in the next call.
    PortInterfaceModifier::renamePort(s.graph, INTERFACE_ELEMENT_INPORT, 2, u"bus");
    PortInterfaceModifier::renamePort(s.graph, INTERFACE_ELEMENT_OUTPORT, 1, u"y");
    // The graph's own port lists have no composite ports.
    EXPECT_THROW(PortInterfaceModifier::renamePort(s.graph, INTERFACE_ELEMENT_COMPOSITE_INPORT, 2, u"x"),
                 std::bad_function_call);
    // Read after the throwing call too, so the names show that none of the three calls changed a
    // block.
    EXPECT_EQ(in(1).getPortName(), before);
    EXPECT_EQ(in(0).getPortName(), u"In1");
    EXPECT_EQ(out(0).getPortName(), u"Out1");
}
