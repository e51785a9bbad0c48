#pragma once
// The common part of the views of a many-valued reference (ElementSequence, UnorderedElementSet,
// ElementMap): the owner (one counted reference, so the view outlives the handles it came from),
// the property, and the insertion and erasure rules of the store.
//
// Insertion ignores a null or destroyed element, and an element a unique collection already
// holds; adding to a containing collection makes the owner the element's container (moving it
// out of any other), and adding to a two-way reference sets the element's end. Erasure undoes the
// same: an element erased from a containing collection leaves its container and stays alive.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Element.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace mdf::core {

namespace meta {
class Property;
}

class VN_EXPORT ElementCollection {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    const meta::Property& getProperty() const noexcept { return *mProperty; }
    const Element& getOwner() const noexcept { return mOwner; }

    // The element at a position, without a reference of its own; std::out_of_range past the end.
    ElementImpl* rawAt(std::size_t index) const;

protected:
    // The property must be a many-valued reference of the owner's class (std::invalid_argument).
    ElementCollection(const ElementImpl* owner, const meta::Property& property);

    std::size_t indexOf(const ElementImpl* element) const noexcept;
    bool add(const Element& element);
    void eraseAt(std::size_t index);
    std::size_t findText(std::u16string_view key) const;
    // The same, taking the key text over (no copy is made).
    std::size_t findText(std::u16string&& key) const;
    std::size_t findInteger(std::int64_t key) const;

private:
    Element mOwner;
    const meta::Property* mProperty;
};

// Walks a collection by position; dereferencing gives a handle of the element.
template <class T>
class ElementIterator {
public:
    using value_type = T;
    using reference = T;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::input_iterator_tag;

    ElementIterator() = default;
    ElementIterator(const ElementCollection* collection, std::size_t index) : mCollection(collection), mIndex(index) {}

    T operator*() const { return T(static_cast<typename T::Impl*>(mCollection->rawAt(mIndex))); }
    ElementIterator& operator++()
    {
        ++mIndex;
        return *this;
    }
    ElementIterator operator++(int)
    {
        ElementIterator before = *this;
        ++mIndex;
        return before;
    }
    bool operator==(const ElementIterator& other) const noexcept = default;

    std::size_t index() const noexcept { return mIndex; }

private:
    const ElementCollection* mCollection = nullptr;
    std::size_t mIndex = 0;
};

} // namespace mdf::core
