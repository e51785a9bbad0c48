// A graph's look-up by name answers what a look at every block in order would, through the edits
// that change which block bears a name: renames, removals, moves and blocks of one name.

#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(GraphFindBlock, FollowsRenamesRemovalsMovesAndSharedNames)
{
    vntest::DiagramBuilder b;
    vnGraph& root = b.root();
    VNBlock& a = b.block(GROUND_BLOCK, u"A", 1, 0);
    VNBlock& c = b.block(GROUND_BLOCK, u"C", 1, 0);
    const vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 0, 0);
    // The first question makes the index; every later answer must follow the edits below.
    ASSERT_EQ(root.findBlock(u"A"), &a);

    a.setGrName(u"B");
    EXPECT_EQ(root.findBlock(u"A"), nullptr) << "the old name is free after a rename";
    EXPECT_EQ(root.findBlock(u"B"), &a);

    VNBlock& later = b.block(GROUND_BLOCK, u"A", 1, 0);
    EXPECT_EQ(root.findBlock(u"A"), &later) << "a block added after the index was made";

    // Two blocks of one name (a rename mid-edit): the earlier in the graph's block list answers,
    // whichever was named so first.
    c.setGrName(u"A");
    EXPECT_EQ(root.findBlock(u"A"), &c);
    c.setGrName(u"C");
    EXPECT_EQ(root.findBlock(u"A"), &later);

    std::unique_ptr<VNBlock> out = b.remove(later);
    EXPECT_EQ(root.findBlock(u"A"), nullptr) << "a removed block is not found";
    out->setGrName(u"C");
    EXPECT_EQ(root.findBlock(u"C"), &c) << "renaming a block in no graph changes nothing here";
    out.reset();

    b.move(a, *ss.graph);
    EXPECT_EQ(root.findBlock(u"B"), nullptr);
    EXPECT_EQ(ss.graph->findBlock(u"B"), &a);
    EXPECT_EQ(root.findBlock(u"S"), ss.block);
    EXPECT_EQ(root.findBlock(u""), nullptr);
}

} // namespace
