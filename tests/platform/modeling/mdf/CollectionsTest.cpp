#include "platform/modeling/mdf/ElementMap.hpp"
#include "platform/modeling/mdf/ElementStore.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Transaction.hpp"
#include "platform/modeling/mdf/UnorderedElementSet.hpp"
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using mdf::core::Element;
using mdf::core::ElementMap;
using mdf::core::ElementSequence;
using mdf::core::Model;
using mdf::core::UnorderedElementSet;
using mdf::core::Value;
using mdftest::Item;
using mdftest::pkg;

namespace {

class MdfCollections : public ::testing::Test {
protected:
    Model model = Model::create(boost::uuids::nil_uuid());
    Item owner = make(u"owner");

    Item make(const std::u16string& name)
    {
        Item i = Item::create(model, boost::uuids::nil_uuid());
        i->setName(name);
        return i;
    }
    void setNumber(const Item& i, std::int64_t n) { i->setValue(*pkg().number, Value(*pkg().number, n)); }

    template <class C>
    static std::vector<std::u16string> names(const C& collection)
    {
        std::vector<std::u16string> out;
        for (const Item& i : collection) {
            out.push_back(i->getName());
        }
        return out;
    }
};

using Names = std::vector<std::u16string>;

} // namespace

TEST_F(MdfCollections, InsertionIgnoresNullDestroyedAndHeldElements)
{
    const Item a = make(u"a");
    const Item b = make(u"b");
    const Item dead = make(u"dead");
    dead->destroyRecursively(true);

    ElementSequence<Item> unique(owner.get(), *pkg().children);
    ElementSequence<Item> plain(owner.get(), *pkg().refs);
    UnorderedElementSet<Item> set(owner.get(), *pkg().tags);
    ElementMap<Item> keyed(owner.get(), *pkg().byName);

    EXPECT_TRUE(unique.append(a));
    EXPECT_FALSE(unique.append(a));
    EXPECT_FALSE(unique.append(dead));
    EXPECT_FALSE(unique.append(Item()));
    EXPECT_TRUE(unique.append(b));
    EXPECT_EQ(names(unique), (Names{u"a", u"b"}));

    // A plain sequence takes an element again, never a null or destroyed one.
    EXPECT_TRUE(plain.append(a));
    EXPECT_TRUE(plain.append(a));
    EXPECT_FALSE(plain.append(dead));
    EXPECT_FALSE(plain.append(Item()));
    EXPECT_EQ(names(plain), (Names{u"a", u"a"}));

    EXPECT_TRUE(set.insert(b));
    EXPECT_FALSE(set.insert(b));
    EXPECT_FALSE(set.insert(dead));
    EXPECT_TRUE(set.contains(b));
    EXPECT_FALSE(set.contains(a));

    EXPECT_TRUE(keyed.insert(a));
    EXPECT_FALSE(keyed.insert(a));
    EXPECT_FALSE(keyed.insert(dead));
    EXPECT_EQ(keyed.size(), 1u);
}

TEST_F(MdfCollections, ErasingRemovesOnePositionAndKeepsTheElementAlive)
{
    const Item a = make(u"a");
    const Item b = make(u"b");
    ElementSequence<Item> plain(owner.get(), *pkg().refs);
    plain.append(a);
    plain.append(b);
    plain.append(a);
    plain.erase(plain.find(b));
    EXPECT_EQ(names(plain), (Names{u"a", u"a"}));
    plain.erase(plain.begin());
    EXPECT_EQ(names(plain), (Names{u"a"}));

    UnorderedElementSet<Item> set(owner.get(), *pkg().tags);
    set.insert(b);
    set.erase(set.find(b));
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(b.isValid());
    EXPECT_THROW(plain.erase(plain.end()), std::out_of_range);
    EXPECT_THROW(plain[5], std::out_of_range);
}

TEST_F(MdfCollections, KeyedCollectionsWalkInKeyOrderAndFollowRenames)
{
    ElementMap<Item> byName(owner.get(), *pkg().byName);
    const Item zed = make(u"zed");
    const Item alpha = make(u"alpha");
    const Item mid = make(u"mid");
    const Item mid2 = make(u"mid");
    for (const Item& i : {zed, alpha, mid, mid2}) {
        byName.insert(i);
    }
    EXPECT_EQ(names(byName), (Names{u"alpha", u"mid", u"mid", u"zed"}));
    EXPECT_EQ(*byName.find(u"mid"), mid); // equal keys keep their insertion order
    EXPECT_EQ(byName.find(u"nothing"), byName.end());

    zed->setName(u"beta");
    EXPECT_EQ(names(byName), (Names{u"alpha", u"beta", u"mid", u"mid"}));
    EXPECT_EQ(*byName.find(u"beta"), zed);
    EXPECT_FALSE(byName.contains(u"zed"));

    byName.erase(byName.find(u"mid"));
    EXPECT_EQ(*byName.find(u"mid"), mid2);

    ElementMap<Item, int> byNumber(owner.get(), *pkg().byNumber);
    const Item three = make(u"three");
    const Item one = make(u"one");
    setNumber(three, 3);
    setNumber(one, 1);
    byNumber.insert(three);
    byNumber.insert(one);
    EXPECT_EQ(names(byNumber), (Names{u"one", u"three"}));
    EXPECT_EQ(*byNumber.find(3), three);
    setNumber(one, 5);
    EXPECT_EQ(names(byNumber), (Names{u"three", u"one"}));
}

TEST_F(MdfCollections, AContainerHoldsAnElementOnceAndLetsItGoAlive)
{
    const Item other = make(u"other");
    const Item a = make(u"a");
    ElementSequence<Item> children(owner.get(), *pkg().children);
    ElementMap<Item, int> byNumber(other.get(), *pkg().byNumber);

    children.append(a);
    EXPECT_EQ(a->getContainer(), owner);
    EXPECT_EQ(a->getContainingProperty(), pkg().children);
    // The container's end of a two-way containment is set with it.
    EXPECT_EQ(a->containerProperty(), pkg().owner);
    EXPECT_EQ(a->getValue(*pkg().owner).asElement(), owner);

    // Added to another containing collection, the element moves.
    byNumber.insert(a);
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(a->getContainer(), other);
    EXPECT_EQ(a->containerProperty(), nullptr); // that containment has no way back
    EXPECT_TRUE(a->getValue(*pkg().owner).isEmpty());

    // Erased from its container, it stays valid and uncontained.
    byNumber.erase(byNumber.begin());
    EXPECT_FALSE(a->getContainer());
    EXPECT_EQ(a->getContainingProperty(), nullptr);
    EXPECT_TRUE(a.isValid());
}

TEST_F(MdfCollections, TheTwoEndsOfAReferenceStayInStep)
{
    const Item a = make(u"a");
    const Item other = make(u"other");
    ElementSequence<Item> children(owner.get(), *pkg().children);

    // Setting the element's end lists it in the owner's collection, as its container.
    a->setValue(*pkg().owner, Value(*pkg().owner, Element(owner)));
    EXPECT_EQ(names(children), (Names{u"a"}));
    EXPECT_EQ(a->getContainer(), owner);

    // Setting it to another owner moves it.
    a->setValue(*pkg().owner, Value(*pkg().owner, Element(other)));
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(names(ElementSequence<Item>(other.get(), *pkg().children)), (Names{u"a"}));

    // An empty value of the container's end takes the element out alive.
    a->setValue(*a->containerProperty(), Value(*a->containerProperty()));
    EXPECT_FALSE(a->getContainer());
    EXPECT_EQ(ElementSequence<Item>(other.get(), *pkg().children).size(), 0u);
    EXPECT_TRUE(a.isValid());
}

TEST_F(MdfCollections, AnElementCannotComeToContainItself)
{
    const Item child = make(u"child");
    const Item grandChild = make(u"grandChild");
    ElementSequence<Item>(owner.get(), *pkg().children).append(child);
    ElementSequence<Item>(child.get(), *pkg().children).append(grandChild);

    EXPECT_FALSE(ElementSequence<Item>(grandChild.get(), *pkg().children).append(owner));
    EXPECT_FALSE(ElementSequence<Item>(owner.get(), *pkg().children).append(owner));
    EXPECT_FALSE(owner->getContainer());
    EXPECT_EQ(grandChild->getContainer(), child);
}

TEST_F(MdfCollections, ReflectiveAccessMatchesTheViews)
{
    const Item a = make(u"a");
    const Item b = make(u"b");
    EXPECT_TRUE(owner->insertValue(*pkg().refs, Value(*pkg().refs, Element(a))));
    EXPECT_TRUE(owner->insertValue(*pkg().refs, Value(*pkg().refs, Element(b))));
    EXPECT_FALSE(owner->insertValue(*pkg().refs, Value(*pkg().refs)));
    EXPECT_EQ(owner->getCount(*pkg().refs), 2u);
    EXPECT_EQ(owner->getAt(*pkg().refs, 1), b);
    owner->eraseAt(*pkg().refs, 0);
    EXPECT_EQ(names(ElementSequence<Item>(owner.get(), *pkg().refs)), (Names{u"b"}));

    // A property of another class, and the wrong shape of access, are refused.
    const mdftest::Other stranger = mdftest::Other::create(model, boost::uuids::nil_uuid());
    EXPECT_THROW(stranger->getValue(*pkg().number), std::invalid_argument);
    EXPECT_THROW(owner->getValue(*pkg().refs), std::invalid_argument);
    EXPECT_THROW(owner->getCount(*pkg().number), std::invalid_argument);
    EXPECT_THROW(ElementSequence<Item>(owner.get(), *pkg().favourite), std::invalid_argument);
}

TEST_F(MdfCollections, LookupsByTextKeyStayRightWhileTheCollectionChanges)
{
    // Many lookups make the collection index its keys; every change afterwards (insertions before
    // indexed positions, erasures, renames, equal keys, destroyed members) must still give what the
    // ordered search gives: the first element with the key, or none.
    ElementMap<Item> byName(owner.get(), *pkg().byName);
    std::vector<Item> items;
    const auto nameOf = [](int i) { return u"item" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                            std::u16string(1, static_cast<char16_t>(u'a' + i / 26)); };
    for (int i = 0; i < 120; ++i) {
        items.push_back(make(nameOf(i)));
        byName.insert(items.back());
    }
    const auto expectFirst = [&](const std::u16string& key) {
        std::size_t first = byName.size();
        for (auto it = byName.begin(); it != byName.end(); ++it) {
            if ((*it)->getName() == key) {
                first = it.index();
                break;
            }
        }
        // Repeat so that both the ordered search and the index answer.
        for (int repeat = 0; repeat < 40; ++repeat) {
            const auto found = byName.find(std::u16string(key));
            ASSERT_EQ(found.index(), first) << "not the first element with the key, or a key that is not there";
        }
    };
    for (int i = 0; i < 120; i += 7) {
        expectFirst(nameOf(i));
    }
    const Item early = make(u"aaa");
    byName.insert(early); // everything moves one place on
    expectFirst(u"itemMa");
    expectFirst(u"aaa");
    byName.erase(byName.find(u"aaa"));
    expectFirst(u"itemMa");
    expectFirst(u"aaa");
    items[5]->setName(u"itemAa"); // a second element with an existing key, placed after the first
    expectFirst(u"itemAa");
    expectFirst(nameOf(5));
    items[0]->destroyRecursively(true);
    expectFirst(u"itemAa");
    EXPECT_EQ(*byName.find(u"itemAa"), items[5]);
}

// A filed collection of items that other places hold too. A shifted range takes each item's own way
// (held by the collection alone, held by a set as well, held by one before the collection, held by
// one once and no longer, held by a collection keyed by the number), and each one ends up with its
// new number, filed where its own entry says (destroying it finds it there) and, where a collection
// is keyed by the number, in that collection's order.
TEST_F(MdfCollections, AShiftedRangeOfAFiledCollectionKeepsItsItemsOtherHoldersInStep)
{
    using mdf::core::meta::Class;
    struct Shelves {
        Class shelf{"test.mdf.Shelf", &Element::metaClass(), &mdf::core::meta::makeElement<mdftest::Other::Impl>};
        mdf::core::meta::Property& filed = shelf.addReference("filed", pkg().item, mdf::core::meta::Multiplicity::Filed);
        Shelves()
        {
            Class::setKey(filed, *pkg().number);
            shelf.seal();
        }
    };
    static Shelves kinds;
    const mdf::core::meta::Property& filed = kinds.filed;
    const mdf::core::meta::Property& tags = *pkg().tags;
    const mdf::core::meta::Property& byNumber = *pkg().byNumber;
    const Element shelf(mdf::core::detail::createElement(model, kinds.shelf, boost::uuids::nil_uuid()),
                        mdf::core::adoptReference);
    const Item tagger = make(u"tagger");
    const Item sorter = make(u"sorter");
    const Item loose = make(u"loose");
    setNumber(loose, 21);
    ASSERT_TRUE(sorter->insertValue(byNumber, Value(byNumber, loose)));
    constexpr int kItems = 300; // long enough for the shift's walk that asks ahead
    std::vector<Item> items;
    for (int i = 1; i <= kItems; ++i) {
        items.push_back(make(u"item"));
        setNumber(items.back(), i);
        if (i == 40) {
            ASSERT_TRUE(tagger->insertValue(tags, Value(tags, items.back())));
        }
        ASSERT_TRUE(shelf->insertValue(filed, Value(filed, items.back())));
    }
    const auto item = [&](int number) { return items[static_cast<std::size_t>(number - 1)]; };
    ASSERT_TRUE(tagger->insertValue(tags, Value(tags, item(10))));
    ASSERT_TRUE(tagger->insertValue(tags, Value(tags, item(30))));
    tagger->eraseAt(tags, tagger->getCount(tags) - 1); // item 30, held by the shelf alone again
    ASSERT_TRUE(sorter->insertValue(byNumber, Value(byNumber, item(20))));

    const auto expectNumbered = [&](int offset, const char* when) {
        const auto& entries = mdf::core::ElementStore::filed(*shelf.get(), filed);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(kItems)) << when;
        auto entry = entries.begin();
        for (int i = 1; i <= kItems; ++i, ++entry) {
            const std::int64_t number = i == 1 ? 1 : i + offset;
            EXPECT_EQ(entry->first, number) << when << ' ' << i;
            EXPECT_EQ(entry->second, item(i).get()) << when << ' ' << i;
            EXPECT_EQ(item(i)->getValue(*pkg().number).asInteger(), number) << when << ' ' << i;
        }
        // 20 + 5 sorts after the loose item's 21, 20 before it.
        const Item firstSorted = Item::cast(sorter->getAt(byNumber, 0));
        EXPECT_EQ(firstSorted, offset == 5 ? loose : item(20)) << when;
        EXPECT_EQ(tagger->getCount(tags), 2U) << when;
    };
    const auto shift = [&](std::int64_t first, std::int64_t last, std::int64_t by) {
        mdf::core::ElementStore::shiftFiledRange(*shelf.get(), filed, first, last, by);
    };

    shift(2, kItems, 5);
    expectNumbered(5, "up outside a transaction");
    std::unique_ptr<mdf::core::Transaction> t = model->beginTransaction(false);
    shift(7, kItems + 5, -5);
    expectNumbered(0, "back inside one");
    shift(2, kItems, 5);
    expectNumbered(5, "up again");
    t->rollBackTo(0);
    expectNumbered(5, "rolled back to before the transaction");
    t->commit();

    for (const int i : {2, 10, 20, 30, 40}) {
        item(i)->destroyRecursively(false);
    }
    const auto& entries = mdf::core::ElementStore::filed(*shelf.get(), filed);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(kItems - 5));
    for (const auto& [number, element] : entries) {
        EXPECT_TRUE(element->isValid()) << number;
    }
}
