/*
 * Checks the two-way link between a port and its blocks, and what destruction does to it. The
 * tests set the link only from the block, through setPort, then read the port's collection to see
 * that it followed. Destruction is tried from both ends: a block goes alone, while a port takes
 * its blocks along.
 */
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <gtest/gtest.h>

using vn::mdfcore::interfaceModel::PortBlock;
using Port = vn::mdfcore::interfaceModel::PrimitiveInportDefinition;

TEST(InterfaceModel, APortHoldsItsNumberedBlocksAndEachBlockKnowsItsPort)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    Port port = Port::create(model, boost::uuids::nil_uuid());
    port->setIndex(3);
    port->setName(u"u");
    PortBlock first = PortBlock::create(model, boost::uuids::nil_uuid());
    PortBlock second = PortBlock::create(model, boost::uuids::nil_uuid());
    first->setIndex(1);
    second->setIndex(2);
    EXPECT_FALSE(first->getPort()) << "in no port yet";
    first->setPort(port);
    second->setPort(port);

    EXPECT_EQ(port->getIndex(), 3);
    EXPECT_EQ(port->getName(), u"u");
    EXPECT_EQ(first->getPort(), port);
    EXPECT_EQ(second->getPort(), port);
    EXPECT_EQ(port->getPortBlocks().size(), 2U);
    // The key is the block's own index, set to 2 before it joined the port, not its position in
    // the collection.
    EXPECT_EQ(port->getPortBlocks().findByKey1(2), second);
    EXPECT_EQ(first->getVNBlock(), nullptr);
}

TEST(InterfaceModel, ADestroyedBlockLeavesItsPortAndAHandleSeesItInvalid)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    Port port = Port::create(model, boost::uuids::nil_uuid());
    PortBlock block = PortBlock::create(model, boost::uuids::nil_uuid());
    block->setPort(port);

    block->destroyRecursively(true);
    // The local handle outlives the element, so it can still be asked whether the block is valid.
    EXPECT_FALSE(block.isValid());
    EXPECT_TRUE(port.isValid());
    EXPECT_TRUE(port->getPortBlocks().empty());

    // A second block is needed, since the first is already destroyed and could not show the port's
    // effect.
    PortBlock kept = PortBlock::create(model, boost::uuids::nil_uuid());
    kept->setPort(port);
    port->destroyRecursively(true);
    EXPECT_FALSE(kept.isValid()) << "a port goes with its blocks";
}
