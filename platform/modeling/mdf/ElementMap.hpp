#pragma once
// A keyed many-valued reference: each element at most once, walked in ascending order of its key
// attribute (elements with equal keys in the order they were inserted), found by key. The order
// follows the key when an element's key attribute changes.

#include "platform/modeling/mdf/ElementCollection.hpp"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace mdf::core {

template <class T, class K = std::u16string>
class ElementMap : public ElementCollection {
public:
    using value_type = T;
    using key_type = K;
    using iterator = ElementIterator<T>;
    using const_iterator = iterator;

    ElementMap(const ElementImpl* owner, const meta::Property& property) : ElementCollection(owner, property) {}

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, size()); }

    // The first element with the key, or end().
    iterator find(const K& key) const { return iterator(this, std::min(findKey(key), size())); }
    // The same for a key text the caller gives up (looked up without a copy).
    iterator find(K&& key) const
        requires std::same_as<K, std::u16string>
    {
        return iterator(this, std::min(findText(std::move(key)), size()));
    }
    bool contains(const K& key) const { return findKey(key) != npos; }
    // Inserts under the insertion rules; true when the element was added.
    bool insert(const T& element) { return add(element); }
    void erase(iterator position) { eraseAt(position.index()); }

private:
    std::size_t findKey(const K& key) const
    {
        if constexpr (std::integral<K>) {
            return findInteger(static_cast<std::int64_t>(key));
        } else {
            return findText(std::u16string_view(key));
        }
    }
};

} // namespace mdf::core
