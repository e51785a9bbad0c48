#include "platform/blockdiagram/siglog/CompositeData.hpp"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

using Node = vng::CompositeData<int>;

TEST(CompositeData, LeavesAreCountedAndFoundDepthFirst)
{
    // root {a, b {c, d {e}}, f}: leaves a, c, e, f.
    auto root = boost::make_shared<Node>(u"root");
    root->addChild(boost::make_shared<Node>(u"a"));
    auto b = boost::make_shared<Node>(u"b");
    b->addChild(boost::make_shared<Node>(u"c"));
    auto d = boost::make_shared<Node>(u"d");
    d->addChild(boost::make_shared<Node>(u"e"));
    b->addChild(d);
    root->addChild(b);
    root->addChild(boost::make_shared<Node>(u"f"));

    ASSERT_EQ(root->getNumLeaves(), 4u);
    std::u16string order;
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(root->getLeaf(i), nullptr);
        order += root->getLeaf(i)->getName();
    }
    EXPECT_EQ(order, u"acef");
    EXPECT_EQ(root->getLeaf(4), nullptr);

    // A node without children is its own only leaf.
    Node leaf(u"x");
    EXPECT_EQ(leaf.getNumLeaves(), 1u);
    EXPECT_EQ(leaf.getLeaf(0), &leaf);
    EXPECT_EQ(leaf.getLeaf(1), nullptr);
}
