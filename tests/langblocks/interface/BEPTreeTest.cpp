// The bus-element port tree: blocks filed by the components of their elements, look-ups from a node,
// the overlap search, and the compile-time containment check of composite outports.

#include "langblocks/interface/BEPTree.hpp"
#include "langblocks/interface/InterfaceModelUtils.hpp"

#include "tests/langblocks/interface/InterfaceTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vn::interfaceModel::BEPTree;
using FindType = BEPTree::FindType;
using Strings = std::vector<std::u16string>;

// The helpers make composite outport blocks that all belong to port 1, so the tests vary only the
// element and the block name. A block's path in the expected messages has the form model/S/ZQ.
class BEPTreeTest : public iftest::InterfaceFixture {
protected:
    // A composite outport block of port 1 ("bus") selecting the element.
    const NumberedPortBlock* out(const std::u16string& element, const std::u16string& name)
    {
        // Tests keep the address and compare it with the tree's lists, so they check for the very
        // same block and not for an equal one.
        return &portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", element, name);
    }
    static std::string path(const NumberedPortBlock* block)
    {
        return fl::i18n::to_string(vn::interfaceModel::utils::getBlockPath(block));
    }
};

} // namespace

TEST_F(BEPTreeTest, BlocksOfOneElementShareANodeInTheOrderTheyCame)
{
    BEPTree tree;
    const NumberedPortBlock* first = out(u"a.b", u"B1");
    const NumberedPortBlock* second = out(u"a.b", u"B2");
    tree.addBlockToTree(first);
    tree.addBlockToTree(second);
    // The look-up answers a pair: the node, if the whole path exists, and the deepest node reached
    // on the way.
    const auto [node, reached] = tree.findNode(u"a.b");
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(node->getKey(), u"b");
    // Whether a node has a list is asked first. A node without blocks answers no list at all, not
    // an empty one.
    ASSERT_TRUE(node->getBlocks());
    EXPECT_EQ(*node->getBlocks(), (BEPTree::BlockList{first, second}));
    const auto a = tree.findNode(u"a").first;
    ASSERT_TRUE(a.has_value());
    EXPECT_FALSE(a->getBlocks()) << "a node made on the way has no list";
    EXPECT_TRUE(tree.isOwning());
    EXPECT_FALSE(node->isOwning()) << "look-ups answer views";
}

TEST_F(BEPTreeTest, AWholePortBlockSitsAtTheRootAndEveryPathOverlapsThere)
{
    BEPTree tree;
    // An empty element stands for the whole port. Its block is filed at the root itself, not under
    // a child with an empty name, although splitting an empty path gives one empty component.
    const NumberedPortBlock* whole = out(u"", u"Whole");
    tree.addBlockToTree(whole);
    ASSERT_TRUE(tree.getBlocks());
    EXPECT_EQ(tree.getBlocks()->front(), whole);
    for (const std::u16string path : {u"", u"a", u"a.b.c"}) {
        const auto overlap = tree.findFirstNodeThatOverlapsWithPath(path);
        ASSERT_TRUE(overlap.has_value()) << fl::i18n::to_string(path);
        EXPECT_EQ(overlap->level, -1);
        // Look-ups answer handles, so comparing the handles' addresses would tell nothing. The
        // address of the block list shows that both handles stand for the same node.
        EXPECT_EQ(&overlap->node.getBlocks(), &tree.getBlocks()) << "the root";
        EXPECT_EQ(&overlap->parent.getBlocks(), &tree.getBlocks()) << "the root is its own parent";
    }
}

TEST_F(BEPTreeTest, PathsOverlapWhereAnElementBeginsOrBeneathWhichElementsContinue)
{
    BEPTree tree;
    tree.addBlockToTree(out(u"a.b", u"AB"));
    tree.addBlockToTree(out(u"a.c", u"AC"));
    struct Case {
        std::u16string path;
        bool overlaps;
        int level;
        std::u16string node;
        std::u16string parent;
    };
    // The walk for "a.b.x" stops at b, level 1, because a block sits there and covers everything
    // beneath. "a" overlaps at level 0 since elements continue below it. "a.d" does not overlap: a
    // has no block of its own and no child d. "b" is not found because the search starts at the
    // top and does not look for a component further down. Level and names are not read in rows
    // without an overlap.
    const Case cases[] = {
        {u"a", true, 0, u"a", u""},   {u"a.b.x", true, 1, u"b", u"a"}, {u"a.b", true, 1, u"b", u"a"},
        {u"a.c", true, 1, u"c", u"a"}, {u"", true, -1, u"", u""},      {u"a.d", false, 0, u"", u""},
        {u"x", false, 0, u"", u""},    {u"b", false, 0, u"", u""},
    };
    for (const Case& c : cases) {
        const auto overlap = tree.findFirstNodeThatOverlapsWithPath(c.path);
        ASSERT_EQ(overlap.has_value(), c.overlaps) << fl::i18n::to_string(c.path);
        if (overlap) {
            EXPECT_EQ(overlap->level, c.level) << fl::i18n::to_string(c.path);
            EXPECT_EQ(overlap->node.getKey(), c.node) << fl::i18n::to_string(c.path);
            // A top node such as "a" has the root as its parent, whose key is empty.
            EXPECT_EQ(overlap->parent.getKey(), c.parent) << fl::i18n::to_string(c.path);
        }
    }
}

TEST_F(BEPTreeTest, FindingAPathAnswersTheNodeAndTheDeepestNodeReached)
{
    BEPTree tree;
    tree.addBlockToTree(out(u"a.b", u"AB"));
    {
        // The path breaks off at x. There is no node to answer, but the second part still tells
        // that a exists.
        const auto [node, reached] = tree.findNode(u"a.x");
        EXPECT_FALSE(node.has_value());
        EXPECT_EQ(reached.getKey(), u"a");
    }
    {
        const auto [node, reached] = tree.findNode(u"a.b");
        ASSERT_TRUE(node.has_value());
        EXPECT_EQ(node->getKey(), u"b");
        EXPECT_EQ(reached.getKey(), u"b");
    }
    {
        // An empty path takes no step, so the search succeeds at once with the node it started
        // from.
        const auto [node, reached] = tree.findNode(u"");
        ASSERT_TRUE(node.has_value());
        EXPECT_TRUE(node->isOwning() == false && node->getKey().empty()) << "this node itself";
    }
    // Look-ups start at the node of the handle.
    const BEPTree a = *tree.findNode(u"a").first;
    EXPECT_TRUE(a.findNode(u"b").first.has_value());
    // Seen from a, the path "a.b" asks for a child a beneath a, which does not exist.
    EXPECT_FALSE(a.findNode(u"a.b").first.has_value());
}

TEST_F(BEPTreeTest, ChildrenKeepTheOrderTheyWereAddedIn)
{
    BEPTree tree;
    tree.addBlockToTree(out(u"z.q", u"ZQ"));
    tree.addBlockToTree(out(u"a.m", u"AM"));
    tree.addBlockToTree(out(u"a.b", u"AB"));
    // z comes before a, so names are not sorted. The second block below a reuses the node and adds
    // no second name.
    EXPECT_EQ(tree.getNamesOfChildren(), (Strings{u"z", u"a"}));
    const std::vector<BEPTree> children = tree.getChildren();
    ASSERT_EQ(children.size(), 2U);
    EXPECT_EQ(children[1].getNamesOfChildren(), (Strings{u"m", u"b"}));
    // From the root the search takes the last child each time: first a, then b, which has no
    // children.
    EXPECT_EQ(tree.findNode(FindType::LastLeaf).getKey(), u"b") << "below a, its last child";
    // z was made only on the way to q and has no blocks, so the search passes it and stops at q.
    const BEPTree first = tree.findNode(FindType::FirstNodeWithBlocks);
    EXPECT_EQ(first.getKey(), u"q") << "below z";
    ASSERT_TRUE(first.getBlocks());
    EXPECT_EQ(path(first.getBlocks()->front()), "model/S/ZQ");
}

TEST_F(BEPTreeTest, TheGraphsTreeHoldsThePortsBlocksButNotTheExcludedOrSynthesizedOnes)
{
    const NumberedPortBlock* ab = out(u"a.b", u"AB");
    const NumberedPortBlock* ac = out(u"a.c", u"AC");
    auto& synthesized = portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, u"bus", u"s", u"Synth");
    synthesized.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    portBlock(INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 2, u"other", u"o", u"Other");

    // The port is given by its number counted from 1, as when the blocks were made. The null last
    // argument excludes no block.
    const BEPTree all(ss.graph, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, nullptr);
    EXPECT_EQ(all.getNamesOfChildren(), (Strings{u"a"})) << "neither the synthesized block nor port 2";
    // The excluded block leaves no trace: not even an empty node "a.b" is made, while its
    // neighbour "a.c" is there.
    const BEPTree withoutAb(ss.graph, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 1, ab);
    EXPECT_FALSE(withoutAb.findNode(u"a.b").first.has_value());
    const auto c = withoutAb.findNode(u"a.c").first;
    ASSERT_TRUE(c && c->getBlocks());
    EXPECT_EQ(c->getBlocks()->front(), ac);
    const BEPTree none(ss.graph, INTERFACE_ELEMENT_COMPOSITE_OUTPORT, 7, nullptr);
    EXPECT_TRUE(none.getNamesOfChildren().empty()) << "a port that does not exist gives the empty tree";
}

TEST_F(BEPTreeTest, TheContainmentCheckRaisesTheFirstOverlapOfTheList)
{
    struct Case {
        Strings elements;
        // The arguments are the later element of the pair and its block's path, then the earlier
        // element and its path. For "a", "b", "b.c" the clash is found at the third entry, which
        // gives "b.c", P2, "b", P1. For "a.b", "a.c", "a" the last entry overlaps both others, and
        // the first of them, "a.b" of P0, is named. A whole-port block gets the other message,
        // which names that block alone wherever it stands in the list.
        iftest::Message expected; // args filled with the blocks' paths below
    };
    // The same three blocks serve all cases. Their own elements are empty until the loop sets
    // them.
    const NumberedPortBlock* blocks[] = {out(u"", u"P0"), out(u"", u"P1"), out(u"", u"P2")};
    const std::string p0 = path(blocks[0]);
    const std::string p1 = path(blocks[1]);
    const std::string p2 = path(blocks[2]);
    const std::string full = "Vantric:BusElPorts:OutportContainmentErrorForFullPort";
    const std::string part = "Vantric:BusElPorts:OutportContainmentError";
    const Case cases[] = {
        {{u"a.b", u"a.b.c"}, {part, {"a.b.c", p1, "a.b", p0}}},
        {{u"a.b.c", u"a.b"}, {part, {"a.b", p1, "a.b.c", p0}}},
        {{u"a.b", u"a.b"}, {part, {"a.b", p1, "a.b", p0}}},
        {{u"", u"x"}, {full, {p0}}},
        {{u"x", u""}, {full, {p1}}},
        {{u"a.b", u"a.c"}, {}},
        {{u"a", u"b", u"b.c"}, {part, {"b.c", p2, "b", p1}}},
        {{u"a.b", u"a.c", u"a"}, {part, {"a", p2, "a.b", p0}}},
    };
    for (const Case& c : cases) {
        std::vector<const NumberedPortBlock*> list;
        for (std::size_t i = 0; i < c.elements.size(); ++i) {
            // The const comes only from the helper's return type. The blocks were made as
            // modifiable objects, so casting it away here is allowed. Setting the element keeps
            // each block in step with the entry at its index.
            const_cast<NumberedPortBlock*>(blocks[i])->setElement(c.elements[i]);
            list.push_back(blocks[i]);
        }
        // A case with a default message expects that nothing is raised, as for the siblings "a.b"
        // and "a.c".
        EXPECT_EQ(iftest::raised([&] { vn::interfaceModel::utils::throwIfHasOverlaps(c.elements, list); }), c.expected)
            << fl::i18n::to_string(c.elements[0]) << " / " << fl::i18n::to_string(c.elements[1]);
    }
    EXPECT_EQ(iftest::raised([] { vn::interfaceModel::utils::throwIfHasOverlaps({}, {}); }), iftest::Message{});
}
