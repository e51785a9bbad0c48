#include "platform/modeling/mdf/MetaClass.hpp"

#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Value.hpp"
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using mdf::core::meta::Class;
using mdf::core::meta::Multiplicity;
using mdf::core::meta::ValueType;

TEST(MdfMetaClass, AMetamodelThatBreaksTheStoresRulesIsRefused)
{
    Class a("test.bad.A", &mdf::core::Element::metaClass(), &mdf::core::meta::makeElement<mdftest::Item::Impl>);
    Class b("test.bad.B", &mdf::core::Element::metaClass(), nullptr);
    auto& plain = a.addReference("plain", b, Multiplicity::Sequence);
    auto& owned = a.addReference("owned", b, Multiplicity::UniqueSequence, true);
    auto& ownedToo = b.addReference("ownedToo", a, Multiplicity::UniqueSequence, true);
    auto& back = b.addReference("back", a, Multiplicity::One);
    auto& backs = b.addReference("backs", a, Multiplicity::UnorderedSet);
    auto& number = a.addAttribute("number", ValueType::Integer);

    EXPECT_THROW(a.addReference("again", b, Multiplicity::Sequence, true), std::logic_error);
    EXPECT_THROW(a.addAttribute("element", ValueType::Element), std::logic_error);
    EXPECT_THROW(Class::setOpposites(plain, back), std::logic_error);     // a plain sequence
    EXPECT_THROW(Class::setOpposites(owned, ownedToo), std::logic_error); // both contain
    EXPECT_THROW(Class::setOpposites(owned, backs), std::logic_error);    // a container is one
    EXPECT_THROW(Class::setOpposites(owned, number), std::logic_error);   // not a reference
    EXPECT_THROW(Class::setKey(owned, number), std::logic_error);         // not keyed
    EXPECT_THROW(Class::setWordCount(number, 4), std::logic_error);       // no words
    EXPECT_THROW(a.instantiate(), std::logic_error);                      // not sealed

    Class::setOpposites(owned, back);
    EXPECT_EQ(owned.getOpposite(), &back);
    auto& keyed = a.addReference("keyed", b, Multiplicity::Keyed);
    EXPECT_THROW(a.seal(), std::logic_error); // a keyed collection needs its key
    EXPECT_THROW(Class::setKey(keyed, number), std::logic_error); // number is not B's
    Class::setKey(keyed, *mdf::core::Element::metaClass().findProperty("name"));
    a.seal();
    b.seal();
    EXPECT_EQ(a.getProperties().size(), 5u); // name, plain, owned, number, keyed: nothing refused
    EXPECT_NE(std::unique_ptr<mdf::core::ElementImpl>(a.instantiate()), nullptr);
    EXPECT_THROW(b.instantiate(), std::logic_error); // no elements of its own
    EXPECT_THROW(a.addAttribute("late", ValueType::Bool), std::logic_error);
}

namespace {

struct RefusedImpl : mdftest::Item::Impl {
    RefusedImpl() { throw std::runtime_error("refused"); }
};

template <class T>
concept MadeByPlainNew = requires { new T(); };

} // namespace

// An element is one block with its slots, made by its class's factory and by nothing else: a new
// of its type does not compile, an object that cannot be made leaves no block behind (the leak
// check of the sanitizer build sees it), and every element made has one slot per property.
TEST(MdfMetaClass, AnElementIsMadeWithItsSlotsOnlyByItsClass)
{
    static_assert(!MadeByPlainNew<mdftest::Item::Impl>);
    static_assert(!MadeByPlainNew<mdftest::SpecialItem::Impl>);

    Class refusing("test.bad.Refusing", &mdftest::Item::metaClass(), &mdf::core::meta::makeElement<RefusedImpl>);
    refusing.seal();
    EXPECT_THROW(static_cast<void>(refusing.instantiate()), std::runtime_error);

    const mdf::core::Model model = mdf::core::Model::create(boost::uuids::nil_uuid());
    const mdftest::SpecialItem special = mdftest::SpecialItem::create(model, boost::uuids::nil_uuid());
    const auto& properties = mdftest::SpecialItem::metaClass().getProperties();
    ASSERT_EQ(properties.size(), mdftest::Item::metaClass().getProperties().size());
    for (const mdf::core::meta::Property* p : properties) {
        EXPECT_TRUE(p->isMany() || special->getValue(*p).isEmpty()) << p->getName();
    }
    special->setName(std::u16string(100, u'n')); // a text of its own on the heap, freed with the slot
    special->setValue(*mdftest::pkg().text, mdf::core::Value(*mdftest::pkg().text, std::u16string(100, u't')));
    EXPECT_EQ(special->getName(), std::u16string(100, u'n'));
}
