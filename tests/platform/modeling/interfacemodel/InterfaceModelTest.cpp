#include "platform/modeling/interfacemodel/Port.hpp"
#include "platform/modeling/interfacemodel/PortBlock.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <gtest/gtest.h>

using vn::mdfcore::interfaceModel::Port;
using vn::mdfcore::interfaceModel::PortBlock;

TEST(InterfaceModel, APortHoldsItsNumberedBlocksAndEachBlockKnowsItsPort)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    Port port = Port::create(model, boost::uuids::nil_uuid());
    port->setNumber(3);
    port->setKind(1);
    port->setName(u"u");
    PortBlock first = PortBlock::create(model, boost::uuids::nil_uuid());
    PortBlock second = PortBlock::create(model, boost::uuids::nil_uuid());
    EXPECT_FALSE(first->getPort()) << "in no port yet";
    port->getBlocks().append(first);
    port->getBlocks().append(second);

    EXPECT_EQ(port->getNumber(), 3);
    EXPECT_EQ(port->getKind(), 1);
    EXPECT_EQ(port->getName(), u"u");
    EXPECT_EQ(first->getPort(), port);
    EXPECT_EQ(second->getPort(), port);
    EXPECT_EQ(port->getBlocks().size(), 2U);
    EXPECT_EQ(first->getVNBlock(), nullptr);
}

TEST(InterfaceModel, ADestroyedBlockLeavesItsPortAndAHandleSeesItInvalid)
{
    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    Port port = Port::create(model, boost::uuids::nil_uuid());
    PortBlock block = PortBlock::create(model, boost::uuids::nil_uuid());
    port->getBlocks().append(block);

    block->destroyRecursively(true);
    EXPECT_FALSE(block.isValid());
    EXPECT_TRUE(port.isValid());
    EXPECT_TRUE(port->getBlocks().empty());

    PortBlock kept = PortBlock::create(model, boost::uuids::nil_uuid());
    port->getBlocks().append(kept);
    port->destroyRecursively(true);
    EXPECT_FALSE(kept.isValid()) << "a port goes with its blocks";
}
