/*
 * Checks how element handles, metaclasses and destruction behave on a small test metamodel. A
 * handle shares ownership of its element with the model, so the tests follow one reference count
 * through copies, moves and raw pointers. Destruction takes an element out of the model and out of
 * the links around it, but a handle still held keeps the object readable. The fixture's model
 * lives as long as the test body, so an element becomes invalid here through destroyRecursively
 * alone.
 */
#include "platform/modeling/mdf/ElementImpl.hpp"

#include "platform/modeling/mdf/ElementSequence.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using mdf::core::Element;
using mdf::core::ElementSequence;
using mdf::core::Model;
using mdftest::Item;
using mdftest::Other;
using mdftest::pkg;
using mdftest::SpecialItem;

namespace {

class MdfElement : public ::testing::Test {
protected:
    Model model = Model::create(boost::uuids::nil_uuid());
    // The nil id leaves the choice of an id to the creation. The returned handle may be dropped at
    // once, because the model keeps a reference of its own.
    Item make(const std::u16string& name = u"")
    {
        Item i = Item::create(model, boost::uuids::nil_uuid());
        i->setName(name);
        return i;
    }
};

} // namespace

TEST_F(MdfElement, HandlesCountTheirReferences)
{
    Item a = make();
    // The model holds one, the handle another.
    EXPECT_EQ(a->getRefCount(), 2);
    {
        // Two more handles, one of them typed as the base, each add one: 2 + 2 = 4. Both go at the
        // end of the block.
        const Item copy = a;
        const Element base = copy;
        EXPECT_EQ(a->getRefCount(), 4);
        EXPECT_EQ(base, a);
    }
    EXPECT_EQ(a->getRefCount(), 2);

    // A move hands the reference over without counting, so the source ends up empty and the count
    // stays at 2.
    Item moved = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(moved->getRefCount(), 2);

    // The temporary handle counts one more, and release gives up its pointer without uncounting.
    // That third reference now belongs to raw and has to be dropped by hand.
    mdf::core::ElementImpl* raw = Element(moved).release();
    EXPECT_EQ(raw->getRefCount(), 3);
    raw->removeRef();
    EXPECT_EQ(moved->getRefCount(), 2);

    // Adopting takes a pointer without counting it, so for a moment two handles stand for one
    // reference. The release on the next line settles that; without it both destructors would drop
    // the same reference.
    const Item adopted(moved.get(), mdf::core::adoptReference);
    moved.release();
    EXPECT_EQ(adopted->getRefCount(), 2);
}

TEST_F(MdfElement, EmptyHandlesAreAllowedButNotDereferenced)
{
    const Item none;
    const Item alsoNone = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none, alsoNone);
    // The arrow of an empty handle throws before any element is reached.
    EXPECT_THROW(none->getName(), std::logic_error);
    EXPECT_FALSE(Item::cast(none));
}

TEST_F(MdfElement, ClassesAnswerTheirNamesAndTheirBases)
{
    const SpecialItem s = SpecialItem::create(model, boost::uuids::nil_uuid());
    EXPECT_EQ(&s->getMetaClass(), &SpecialItem::metaClass());
    EXPECT_TRUE(s->isA(Item::metaClass()));
    EXPECT_TRUE(s->isA(Element::metaClass()));
    EXPECT_FALSE(s->isA(Other::metaClass()));
    EXPECT_FALSE(make()->isA(SpecialItem::metaClass()));
    EXPECT_EQ(SpecialItem::metaClass().getName(), "SpecialItem");
    EXPECT_EQ(SpecialItem::metaClass().getQualifiedName(), "test.mdf.SpecialItem");
    EXPECT_EQ(SpecialItem::metaClass().getBase(), &Item::metaClass());
    // Inherited properties keep their place; the root's name comes first.
    EXPECT_EQ(SpecialItem::metaClass().findProperty("number"), pkg().number);
    EXPECT_EQ(SpecialItem::metaClass().getProperties().front()->getName(), "name");
    EXPECT_EQ(pkg().number->getQualifiedName(), u"test.mdf.Item.number");

    // The handle's static type is only Element, so the casts below have to go by the class of the
    // object itself. A failed cast gives an empty handle and does not throw.
    const Element asBase = s;
    EXPECT_EQ(Item::cast(asBase), s);
    EXPECT_EQ(SpecialItem::cast(asBase), s);
    EXPECT_FALSE(Other::cast(asBase));
    EXPECT_FALSE(SpecialItem::cast(make()));
}

TEST_F(MdfElement, ADestroyedElementStaysReadableButNotChangeable)
{
    Item a = make(u"a");
    a->setValue(*pkg().number, mdf::core::Value(*pkg().number, std::int64_t{7}));
    a->destroyRecursively(true);

    // The handle still points at an object, so it converts to true, while isValid also asks
    // whether the element is still alive in its model.
    EXPECT_TRUE(a);
    EXPECT_FALSE(a.isValid());
    EXPECT_FALSE(a->isValid());
    EXPECT_FALSE(a->getModel());
    EXPECT_EQ(a->getName(), u"a");
    EXPECT_EQ(a->getValue(*pkg().number).asInteger(), 7);
    EXPECT_THROW(a->setName(u"b"), std::logic_error);
    EXPECT_THROW(ElementSequence<Item>(a.get(), *pkg().children).append(make()), std::logic_error);
    // The first call dropped the model's reference, 2 to 1. A second drop would free the object
    // under the handle, hence the count of 1 below.
    a->destroyRecursively(true); // nothing more happens
    EXPECT_EQ(a->getRefCount(), 1);
}

TEST_F(MdfElement, DestroyingTakesTheElementOutOfEverythingThatHoldsIt)
{
    Item holder = make(u"holder");
    Item a = make(u"a");
    Item other = make(u"other");
    ElementSequence<Item> children(holder.get(), *pkg().children);
    ElementSequence<Item> refs(holder.get(), *pkg().refs);
    children.append(a);
    refs.append(a);
    refs.append(other);
    // The plain sequence now reads a, other, a. Both entries of a must go, which leaves other
    // alone at index 0.
    refs.append(a);
    holder->setValue(*pkg().favourite, mdf::core::Value(*pkg().favourite, Element(a)));
    // One link points at a and one leads away from it; destruction clears both directions and
    // leaves other valid.
    a->setValue(*pkg().favourite, mdf::core::Value(*pkg().favourite, Element(other)));

    a->destroyRecursively(false);

    EXPECT_TRUE(children.empty());
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0], other);
    EXPECT_TRUE(holder->getValue(*pkg().favourite).isEmpty());
    EXPECT_TRUE(a->getValue(*pkg().favourite).isEmpty());
    EXPECT_FALSE(a->getContainer());
    EXPECT_TRUE(other.isValid());
}

TEST_F(MdfElement, DestroyingRecursivelyTakesTheContentsAlong)
{
    for (const bool recursive : {true, false}) {
        SCOPED_TRACE(recursive);
        Item parent = make(u"parent");
        Item child = make(u"child");
        Item grandChild = make(u"grandChild");
        ElementSequence<Item>(parent.get(), *pkg().children).append(child);
        ElementSequence<Item>(child.get(), *pkg().children).append(grandChild);

        // The handles to child and grandChild keep both objects readable afterwards, whether or
        // not they were destroyed along with the parent.
        parent->destroyRecursively(recursive);

        EXPECT_FALSE(parent.isValid());
        EXPECT_EQ(child.isValid(), !recursive);
        EXPECT_EQ(grandChild.isValid(), !recursive);
        // Without recursion the contents leave the destroyed element and keep their own contents.
        EXPECT_FALSE(child->getContainer());
        if (!recursive) {
            EXPECT_EQ(grandChild->getContainer(), child);
        }
    }
}
