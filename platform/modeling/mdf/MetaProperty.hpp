#pragma once
// A property of a metaclass: an attribute (a plain value) or a reference to other elements.
//
// A reference holds one element or a collection of them. A containing reference owns what it holds:
// an element has at most one container. A reference may have an opposite on the element type; the
// two ends are kept in step, so setting one sets (or clears) the other. A keyed collection orders
// its elements by one attribute of theirs (the key) and finds them by it.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace mdf::core::meta {

class Class;

// What an attribute holds. References always hold elements.
enum class ValueType : std::uint8_t {
    Bool,
    Integer, // 64-bit signed; enumerations are stored as their integer code
    String,  // UTF-16
    Words,   // a list of unsigned 32-bit words (checksums)
    Element,
};

// How many elements a reference holds, and under which rules they are added.
enum class Multiplicity : std::uint8_t {
    One,            // at most one element
    Sequence,       // ordered, an element may appear more than once
    UniqueSequence, // ordered, each element at most once
    UnorderedSet,   // each element at most once, no order promised
    Keyed,          // each element at most once, ascending by the key attribute
    // Each element at most once, ascending by the integer key the element had when it was added;
    // the entry stays where it was filed when the key attribute changes later, until the element
    // is taken out and added again.
    Filed,
};

class VN_EXPORT Property {
public:
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const std::string& getName() const noexcept { return mName; }
    // The owner's qualified name, ".", the property's name: "vn.sysarchModel.design.Descriptor.dims".
    const std::u16string& getQualifiedName() const noexcept { return mQualifiedName; }
    const Class& getOwner() const noexcept { return *mOwner; }

    ValueType getValueType() const noexcept { return mValueType; }
    bool isReference() const noexcept { return mValueType == ValueType::Element; }
    // The class every element of a reference is an instance of; null for an attribute.
    const Class* getElementType() const noexcept { return mElementType; }
    Multiplicity getMultiplicity() const noexcept { return mMultiplicity; }
    bool isMany() const noexcept { return mMultiplicity != Multiplicity::One; }
    // Whether an element is held at most once.
    bool isUnique() const noexcept { return mMultiplicity != Multiplicity::Sequence; }
    bool isContainment() const noexcept { return mContainment; }
    // The other end of a two-way reference, or null.
    const Property* getOpposite() const noexcept { return mOpposite; }
    // Whether the collection keeps its elements under the key they were added with.
    bool isFiled() const noexcept { return mMultiplicity == Multiplicity::Filed; }
    // The attribute of the element type that orders a keyed or filed collection, or null.
    const Property* getKey() const noexcept { return mKey; }
    // How many words a words attribute holds (a checksum's four); 0 when any number will do.
    std::size_t getWordCount() const noexcept { return mWordCount; }

    // The property's position among all properties of its owner, inherited ones first; the same
    // position in every class derived from the owner.
    std::size_t getSlot() const noexcept { return mSlot; }

private:
    friend class Class;
    Property(const Class& owner, std::string name, ValueType type, const Class* elementType, Multiplicity multiplicity,
             bool containment);

    const Class* mOwner;
    std::string mName;
    std::u16string mQualifiedName;
    ValueType mValueType;
    const Class* mElementType;
    Multiplicity mMultiplicity;
    bool mContainment;
    const Property* mOpposite = nullptr;
    const Property* mKey = nullptr;
    std::size_t mWordCount = 0;
    std::size_t mSlot = 0;
};

} // namespace mdf::core::meta
