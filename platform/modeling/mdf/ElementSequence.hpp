#pragma once
// An ordered many-valued reference: elements in the order they were appended. A unique sequence
// holds each element at most once; a plain one may hold an element several times.

#include "platform/modeling/mdf/ElementCollection.hpp"

#include <algorithm>

namespace mdf::core {

template <class T>
class ElementSequence : public ElementCollection {
public:
    using value_type = T;
    using iterator = ElementIterator<T>;
    using const_iterator = iterator;

    ElementSequence(const ElementImpl* owner, const meta::Property& property) : ElementCollection(owner, property) {}

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }
    // std::out_of_range past the end.
    T operator[](std::size_t index) const { return T(static_cast<typename T::Impl*>(rawAt(index))); }

    // Appends under the insertion rules; true when the element was added.
    bool append(const T& element) { return add(element); }
    // The first position of the element, or end().
    iterator find(const T& element) const { return iterator(this, std::min(indexOf(element.get()), size())); }
    bool contains(const T& element) const { return indexOf(element.get()) != npos; }
    void erase(iterator position) { eraseAt(position.index()); }
};

} // namespace mdf::core
