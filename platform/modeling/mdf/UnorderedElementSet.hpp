#pragma once
// A many-valued reference that holds each element at most once and promises no order.

#include "platform/modeling/mdf/ElementCollection.hpp"

#include <algorithm>

namespace mdf::core {

template <class T>
class UnorderedElementSet : public ElementCollection {
public:
    using value_type = T;
    using iterator = ElementIterator<T>;
    using const_iterator = iterator;

    UnorderedElementSet(const ElementImpl* owner, const meta::Property& property) : ElementCollection(owner, property)
    {
    }

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }

    // Inserts under the insertion rules; true when the element was added.
    bool insert(const T& element) { return add(element); }
    iterator find(const T& element) const { return iterator(this, std::min(indexOf(element.get()), size())); }
    bool contains(const T& element) const { return indexOf(element.get()) != npos; }
    void erase(iterator position) { eraseAt(position.index()); }
};

} // namespace mdf::core
