/*
 * Builds one metamodel of three classes and shares it, read-only, through pkg(). The constructor
 * adds the properties first, then ties them together by opposite and key, and seals the classes
 * last. The metaClass() functions return classes of that one object, so handles and tests work
 * with the same Class and Property addresses.
 */
#include "tests/platform/modeling/mdf/TestMetamodel.hpp"

namespace mdftest {

using mdf::core::meta::Class;
using mdf::core::meta::makeElement;
using mdf::core::meta::Multiplicity;
using mdf::core::meta::ValueType;

// specialItem takes the address of item as its base, so item must stay declared before it in
// TestPackage.
TestPackage::TestPackage()
    : item("test.mdf.Item", &mdf::core::Element::metaClass(), &makeElement<Item::Impl>),
      specialItem("test.mdf.SpecialItem", &item, &makeElement<SpecialItem::Impl>),
      other("test.mdf.Other", &mdf::core::Element::metaClass(), &makeElement<Other::Impl>)
{
    number = &item.addAttribute("number", ValueType::Integer);
    flag = &item.addAttribute("flag", ValueType::Bool);
    text = &item.addAttribute("text", ValueType::String);
    words = &item.addAttribute("words", ValueType::Words);
    checksum = &item.addAttribute("checksum", ValueType::Words);
    // Exactly four words fit: a value of 3, 5 or 0 words is refused as a wrong kind.
    Class::setWordCount(*checksum, 4);
    owner = &item.addReference("owner", item, Multiplicity::One);
    children = &item.addReference("children", item, Multiplicity::UniqueSequence, true);
    refs = &item.addReference("refs", item, Multiplicity::Sequence);
    favourite = &item.addReference("favourite", item, Multiplicity::One);
    tags = &item.addReference("tags", item, Multiplicity::UnorderedSet);
    byName = &item.addReference("byName", item, Multiplicity::Keyed);
    byNumber = &item.addReference("byNumber", item, Multiplicity::Keyed, true);
    Class::setOpposites(*children, *owner);
    // The key is a property of the base Element, not one added here; findProperty must find it, as
    // its result is dereferenced.
    Class::setKey(*byName, *mdf::core::Element::metaClass().findProperty("name"));
    Class::setKey(*byNumber, *number);
    item.seal();
    specialItem.seal();
    other.seal();
}

const TestPackage& pkg()
{
    // Built on the first call, once even with several threads. The constructor must not call
    // Item::metaClass(), which would re-enter this initialization.
    static const TestPackage package;
    return package;
}

const mdf::core::meta::Class& Item::metaClass()
{
    return pkg().item;
}

const mdf::core::meta::Class& SpecialItem::metaClass()
{
    return pkg().specialItem;
}

const mdf::core::meta::Class& Other::metaClass()
{
    return pkg().other;
}

} // namespace mdftest
