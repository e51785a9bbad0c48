#pragma once
// A small metamodel that uses every kind of property of the element store, for the store's tests.
//
//   Item: number (integer), flag (bool), text, words, checksum (four words); owner <-> children
//         (unique, containing);
//         refs (plain sequence), favourite (one), tags (set), byName (keyed by name), byNumber
//         (keyed by number, containing)
//   SpecialItem: an Item
//   Other: unrelated to Item

#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/MetaClass.hpp"

namespace mdftest {

class Item : public mdf::core::ElementHandle<Item, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};
class Item::Impl : public mdf::core::Element::Impl {};

class SpecialItem : public mdf::core::ElementHandle<SpecialItem, Item> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};
class SpecialItem::Impl : public Item::Impl {};

class Other : public mdf::core::ElementHandle<Other, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};
class Other::Impl : public mdf::core::Element::Impl {};

struct TestPackage {
    TestPackage();
    mdf::core::meta::Class item;
    mdf::core::meta::Class specialItem;
    mdf::core::meta::Class other;
    mdf::core::meta::Property* number;
    mdf::core::meta::Property* flag;
    mdf::core::meta::Property* text;
    mdf::core::meta::Property* words;
    mdf::core::meta::Property* checksum;
    mdf::core::meta::Property* owner;
    mdf::core::meta::Property* children;
    mdf::core::meta::Property* refs;
    mdf::core::meta::Property* favourite;
    mdf::core::meta::Property* tags;
    mdf::core::meta::Property* byName;
    mdf::core::meta::Property* byNumber;
};

const TestPackage& pkg();

} // namespace mdftest
