/*
 * Checks how a Value hands out its content and how an element refuses content that does not fit a
 * property. Reading and writing fail with the same exception, so both kinds of test go through
 * wrongKindProperty, which runs a call and returns the property name found in that exception. The
 * properties come from the shared test metamodel.
 */
#include "platform/modeling/mdf/Value.hpp"

#include "messages/mdf/messages.hpp"
#include "platform/dxruntime/foundation/Exception.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

#include <boost/uuid/nil_generator.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using mdf::core::Element;
using mdf::core::Model;
using mdf::core::Value;
using mdf::core::Words;
using mdftest::Item;
using mdftest::pkg;
using WrongKind = fl::except::Exception<mdf::messages::CannotCastIncompatibleTypes>;

namespace {

// The qualified property name the wrong-kind exception of the call carries.
std::u16string wrongKindProperty(const std::function<void()>& call)
{
    // Another type of exception is not caught here and fails the calling test by itself.
    try {
        call();
    } catch (const WrongKind& e) {
        const resource_core::BaseMsgID& id = e.get_message_id();
        EXPECT_EQ(id.getCatalog(), "mdf:messages");
        EXPECT_EQ(id.getKey(), "CannotCastIncompatibleTypes");
        EXPECT_EQ(id.getNumHoles(), 1u);
        return std::get<std::u16string>(id.getArguments().at(0));
    }
    // ADD_FAILURE does not stop the test; the empty name returned next then fails the caller's
    // comparison too.
    ADD_FAILURE() << "no wrong-kind exception";
    return {};
}

} // namespace

TEST(MdfValue, ReadsItsOwnKindAndTheEmptyFormOfAnyKind)
{
    const Value text(*pkg().text, u"hello");
    EXPECT_EQ(text.getKind(), Value::Kind::String);
    EXPECT_EQ(text.asString(), u"hello");
    EXPECT_EQ(text.getProperty(), pkg().text);
    EXPECT_EQ(Value(*pkg().number, std::int64_t{-4}).asInteger(), -4);
    EXPECT_TRUE(Value(*pkg().flag, true).asBool());
    EXPECT_EQ(Value(*pkg().words, Words{1, 2}).asWords(), (Words{1, 2}));

    // Made from a property alone, the value has no content. Although favourite is a reference,
    // asInteger gives 0 and asString gives an empty text instead of throwing.
    const Value empty(*pkg().favourite);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.asElement());
    EXPECT_EQ(empty.asInteger(), 0);
    EXPECT_EQ(empty.asString(), u"");
}

TEST(MdfValue, AWrongKindNamesTheValuesProperty)
{
    // A read does not convert: text is not looked up as an element, nor is the number 1 turned
    // into "1" below.
    EXPECT_EQ(wrongKindProperty([] { (void)Value(*pkg().text, u"not an element").asElement(); }),
              u"test.mdf.Item.text");
    EXPECT_EQ(wrongKindProperty([] { (void)Value(*pkg().number, std::int64_t{1}).asString(); }),
              u"test.mdf.Item.number");
    // Not a kind of its own: a wrong kind is also an IException users catch.
    EXPECT_THROW((void)Value(*pkg().flag, true).asWords(), fl::except::IException);
}

TEST(MdfValue, WritingAWrongKindRaisesTheSameException)
{
    const Model model = Model::create(boost::uuids::nil_uuid());
    const Item a = Item::create(model, boost::uuids::nil_uuid());
    const mdftest::Other other = mdftest::Other::create(model, boost::uuids::nil_uuid());

    // The value was made for text, yet the exception names children: on a write it is the property
    // written to that counts.
    EXPECT_EQ(wrongKindProperty([&] { a->insertValue(*pkg().children, Value(*pkg().text, u"x")); }),
              u"test.mdf.Item.children");
    // Here the value names the right property but holds a string; "7" is not parsed into a number.
    EXPECT_EQ(wrongKindProperty([&] { a->setValue(*pkg().number, Value(*pkg().number, u"7")); }),
              u"test.mdf.Item.number");
    // An element of a class the reference does not hold.
    EXPECT_EQ(wrongKindProperty([&] { a->setValue(*pkg().favourite, Value(*pkg().favourite, Element(other))); }),
              u"test.mdf.Item.favourite");
    // Words of a fixed count: another length is another kind.
    for (const mdf::core::Words& words :
         {mdf::core::Words{1, 2, 3}, mdf::core::Words{1, 2, 3, 4, 5}, mdf::core::Words{}}) {
        EXPECT_EQ(wrongKindProperty([&] { a->setValue(*pkg().checksum, Value(*pkg().checksum, words)); }),
                  u"test.mdf.Item.checksum");
    }
    // The exact count is accepted, and the earlier refusals do not get in the way of a later valid
    // write.
    a->setValue(*pkg().checksum, Value(*pkg().checksum, mdf::core::Words{1, 2, 3, 4}));
    EXPECT_EQ(a->getValue(*pkg().checksum).asWords(), (mdf::core::Words{1, 2, 3, 4}));
    // The refused writes above left nothing behind: no child was inserted and favourite is still
    // empty.
    EXPECT_EQ(a->getCount(*pkg().children), 0u);
    EXPECT_TRUE(a->getValue(*pkg().favourite).isEmpty());
}
