/*
 * Shows that a port lists its blocks by index, whatever order they joined in, and that a block
 * gives back its port.
 */
#include "platform/modeling/interfacemodel/InputPortDefinition.hpp"

#include "platform/modeling/mdf/Model.hpp"
#include "platform/testing/TestBlock.hpp"

#include <boost/uuid/random_generator.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace im = vn::mdfcore::interfaceModel;

TEST(PortDefinition, APortListsItsBlocksByIndexAndEachBlockKnowsItsPort)
{
    boost::uuids::random_generator ids;
    const mdf::core::Model model = mdf::core::Model::create(ids());
    const im::PortDefinition port = im::PrimitiveInportDefinition::create(model, ids());
    vntest::TestBlock x(INPORT_BLOCK);
    vntest::TestBlock y(INPORT_BLOCK);
    auto second = im::PortBlock::create(model, ids());
    second->setIndex(2);
    second->setVNBlock(&y);
    auto first = im::PortBlock::create(model, ids());
    first->setIndex(1);
    first->setVNBlock(&x);
    // Gets neither a port nor a VNBlock, so it shows the unset state: an invalid port handle and a
    // null pointer.
    auto loose = im::PortBlock::create(model, ids());
    // Index 2 joins before index 1, so a list in joining order would give y, x and fail the
    // comparison below.
    second->setPort(port);
    first->setPort(port);

    std::vector<VNBlock*> blocks;
    for (const im::PortBlock& pb : port->getPortBlocks()) {
        blocks.push_back(pb->getVNBlock());
    }
    EXPECT_EQ(blocks, (std::vector<VNBlock*>{&x, &y}));
    EXPECT_EQ(first->getPort(), port);
    EXPECT_FALSE(loose->getPort().isValid());
    EXPECT_EQ(loose->getVNBlock(), nullptr);
}
