// The order of the observers of a send port.
#include "langblocks/message/ObserverIntrf.hpp"
#include "platform/testing/BareBlock.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class ObserverBlock : public vntest::BareBlock, public vnmsg::ObserverIntrf {
public:
    VNBlock* Clone() const override { return new ObserverBlock(); }
};

struct ObserverOrder : ::testing::Test {
    vntest::DiagramBuilder b;
    ObserverBlock& make(const std::u16string& name, const std::string& fn)
    {
        auto& o = b.adopt(std::make_unique<ObserverBlock>(), name);
        o.functionName = fn;
        return o;
    }
};

} // namespace

TEST_F(ObserverOrder, PathThenNameThenAddress)
{
    const vnmsg::ObserverCompareFcn less;
    ObserverBlock& ab = make(u"Ab", "f");
    ObserverBlock& a = make(u"A", "z");
    ObserverBlock& b1 = make(u"B", "g");
    ObserverBlock& b2 = make(u"B", "f");
    // A path that is a proper prefix of another comes first, whatever the names.
    EXPECT_TRUE(less(&a, &ab));
    EXPECT_FALSE(less(&ab, &a));
    // Same path: the name decides.
    EXPECT_TRUE(less(&b2, &b1));
    EXPECT_FALSE(less(&b1, &b2));
    EXPECT_FALSE(less(&a, &a));

    std::set<const vnmsg::ObserverIntrf*, vnmsg::ObserverCompareFcn> set{&b1, &ab, &b2, &a};
    EXPECT_EQ(std::vector<const vnmsg::ObserverIntrf*>(set.begin(), set.end()),
              (std::vector<const vnmsg::ObserverIntrf*>{&a, &ab, &b2, &b1}));
}

TEST_F(ObserverOrder, EqualPathAndNameOrderByAddress)
{
    const vnmsg::ObserverCompareFcn less;
    ObserverBlock& x = make(u"O", "f");
    // A second diagram of the same name gives a block of the same path.
    vntest::DiagramBuilder other;
    auto& y = other.adopt(std::make_unique<ObserverBlock>(), u"O");
    y.functionName = x.functionName;
    ASSERT_EQ(x.getFullPath(false), y.getFullPath(false));
    const vnmsg::ObserverIntrf* lo = std::less<const vnmsg::ObserverIntrf*>()(&x, &y) ? &x : &y;
    const vnmsg::ObserverIntrf* hi = lo == &x ? &y : &x;
    EXPECT_TRUE(less(lo, hi));
    EXPECT_FALSE(less(hi, lo));
}

TEST_F(ObserverOrder, NamesCompareAsUnsignedBytesWithPrefixFirst)
{
    const vnmsg::ObserverCompareFcn less;
    ObserverBlock& plain = make(u"O", "f");
    ObserverBlock& longer = make(u"O", "fa");
    ObserverBlock& high = make(u"O", "\xC3\xA9");
    EXPECT_TRUE(less(&plain, &longer));
    // 0xC3 orders after 'f' as an unsigned byte.
    EXPECT_TRUE(less(&longer, &high));
}

TEST_F(ObserverOrder, ASensorsSetKeepsEachObserverOnceInTheComparatorsOrder)
{
    ObserverBlock& ab = make(u"Ab", "f");
    ObserverBlock& a = make(u"A", "z");
    ObserverBlock& b1 = make(u"B", "g");
    ObserverBlock& b2 = make(u"B", "f");
    const auto listed = [](const vnmsg::ObserverSet& set) {
        return std::vector<const vnmsg::ObserverIntrf*>(set.begin(), set.end());
    };
    using List = std::vector<const vnmsg::ObserverIntrf*>;

    // Filled at once (each observer named twice) and one by one: the order of ObserverCompareFcn.
    vnmsg::ObserverSet all{&b1, &ab, &b2, &a, &b1, nullptr, &ab};
    EXPECT_EQ(listed(all), (List{nullptr, &a, &ab, &b2, &b1}));
    vnmsg::ObserverSet grown;
    for (vnmsg::ObserverIntrf* o : {static_cast<vnmsg::ObserverIntrf*>(&b1), static_cast<vnmsg::ObserverIntrf*>(&ab),
                                    static_cast<vnmsg::ObserverIntrf*>(&b2), static_cast<vnmsg::ObserverIntrf*>(&a)}) {
        EXPECT_TRUE(grown.insert(o).second);
    }
    EXPECT_FALSE(grown.insert(&ab).second) << "already there";
    EXPECT_EQ(listed(grown), (List{&a, &ab, &b2, &b1}));
    // Added to a set that has observers: merged into their order.
    vnmsg::ObserverSet merged{&b1, &a};
    const std::vector<vnmsg::ObserverIntrf*> more{&ab, &b1, &b2};
    merged.insert(more.begin(), more.end());
    EXPECT_EQ(listed(merged), (List{&a, &ab, &b2, &b1}));

    // The order is the one the observers had when they joined; a renamed block is still found.
    a.setGrName(u"Z");
    EXPECT_EQ(listed(grown), (List{&a, &ab, &b2, &b1}));
    EXPECT_EQ(grown.count(&a), 1u);
    EXPECT_EQ(grown.erase(&a), 1u);
    EXPECT_EQ(grown.erase(&a), 0u);
    EXPECT_TRUE(grown.insert(&a).second);
    EXPECT_EQ(listed(grown), (List{&ab, &b2, &b1, &a})) << "joins again under its new path";
    grown = {&b2};
    EXPECT_EQ(listed(grown), (List{&b2}));
}
