#pragma once
// A metaclass: the name, base class and properties of a kind of element, and how to make one.
//
// Metamodels build their classes once (function-local statics): each class gets its own properties,
// the opposites and keys are linked, and every class is sealed after its base, which lays out its
// properties (inherited ones first) and makes it ready for elements. The root class
// mdf.core.Element carries the "name" attribute every element has.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/MetaProperty.hpp"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace mdf::core {
class ElementImpl;
}

namespace mdf::core::meta {

class VN_EXPORT Class {
public:
    // Makes an element of the class's implementation type (ElementImpl or a class derived from it)
    // with the given number of slots.
    using Factory = ElementImpl* (*)(std::size_t slots);

    // A class named "package.Name" that derives from the base; only the root has no base. A class
    // without a factory has no elements of its own.
    Class(std::string qualifiedName, const Class* base, Factory factory);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;
    ~Class();

    // The last part of the qualified name: "Descriptor".
    const std::string& getName() const noexcept { return mName; }
    const std::string& getQualifiedName() const noexcept { return mQualifiedName; }
    const Class* getBase() const noexcept { return mBase; }
    // True for the class itself and every class derived from it.
    bool isA(const Class& other) const noexcept;

    // Every property, inherited ones first, in slot order (once sealed).
    const std::vector<const Property*>& getProperties() const noexcept { return mAll; }
    // The property of that name, inherited ones included, or null.
    const Property* findProperty(std::string_view name) const noexcept;

    // Building. Throws std::logic_error once the class is sealed.
    Property& addAttribute(std::string name, ValueType type);
    Property& addReference(std::string name, const Class& elementType, Multiplicity multiplicity,
                           bool containment = false);
    // Makes two references each other's opposite. At most one of them contains; the end a
    // containing reference points back through holds one element; neither may be a plain sequence.
    static void setOpposites(Property& a, Property& b);
    // Orders a collection by an attribute (string or integer) of its element type.
    static void setKey(Property& keyed, const Property& keyAttribute);
    // Fixes how many words a words attribute holds: a value of another length is of the wrong kind.
    static void setWordCount(Property& words, std::size_t count);
    // Lays out the properties after the base's; the base must be sealed.
    void seal();
    bool isSealed() const noexcept { return mSealed; }

    // A new element object of the class, not yet in a model (Model::Impl does the rest);
    // std::logic_error when the class is not sealed or has no factory.
    ElementImpl* instantiate() const;
    // Whether the class has no elements of its own (no factory).
    bool isAbstract() const noexcept { return mFactory == nullptr; }

    // The class of that qualified name among the classes that exist now, or null. A metamodel's
    // classes exist once it is built (ask for one of its classes first); they register themselves
    // when they are made and leave when they go.
    static const Class* find(std::string_view qualifiedName);

private:
    Property& add(std::string name, ValueType type, const Class* elementType, Multiplicity multiplicity,
                  bool containment);

    std::string mQualifiedName;
    std::string mName;
    const Class* mBase;
    Factory mFactory;
    std::vector<std::unique_ptr<Property>> mOwn;
    std::vector<const Property*> mAll;
    bool mSealed = false;
};

// One heap block for an element and its slots: the object made by construct on the block's first
// cache line past the word that says where the block starts, and the slots after the object. The
// block is freed when construct throws, and by the element's delete.
VN_EXPORT ElementImpl* placeElement(std::size_t objectSize, std::size_t slots, ElementImpl* (*construct)(void*));

// The factory of an implementation type.
template <class ImplType>
ElementImpl* makeElement(std::size_t slots)
{
    static_assert(alignof(ImplType) <= 64, "an element block starts on a cache line");
    return placeElement(sizeof(ImplType), slots, [](void* at) -> ElementImpl* { return ::new (at) ImplType(); });
}

} // namespace mdf::core::meta
