#pragma once
// Views of a filed collection (Multiplicity::Filed): each element at most once, walked in ascending
// order of the integer key it was filed under when it was added (equal keys in the order they
// came). The entry does not move when the element's key attribute changes later; taking the
// element out (erase) and adding it again files it under its new key.
//
// FiledElementMap finds by that key; DoubleKeyElementMap also finds by a second, text key: an
// attribute of the element compared as it stands now, code unit by code unit.
//
// Insertion follows the rules of ElementCollection.hpp: a null or destroyed element, or one already
// held, is ignored; adding to a containing collection makes the owner the element's container, and
// erasing lets it go, alive.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mdf::core {

namespace meta {
class Property;
}

// The untyped part, compiled once.
class VN_EXPORT FiledCollection {
public:
    using Entries = ElementImpl::Filed;

    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    const meta::Property& getProperty() const noexcept { return *mProperty; }
    const Element& getOwner() const noexcept { return mOwner; }

protected:
    // The property must be a filed collection of the owner's class (std::invalid_argument).
    FiledCollection(const ElementImpl* owner, const meta::Property& property);

    const Entries& entries() const;
    bool add(const Element& element);
    void refileElements(const std::vector<ElementImpl*>& elements);
    void eraseElement(ElementImpl* element);
    // The entry of the element, or the end.
    Entries::const_iterator locate(const ElementImpl* element) const;
    // The first element whose text attribute equals the text, or null.
    ElementImpl* findText(const meta::Property& attribute, std::u16string_view text) const;

private:
    Element mOwner;
    const meta::Property* mProperty;
};

template <class T>
class FiledElementMap : public FiledCollection {
public:
    using value_type = T;
    using key_type = std::int64_t;

    class iterator {
    public:
        using value_type = T;
        using reference = T;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::bidirectional_iterator_tag;

        iterator() = default;
        explicit iterator(Entries::const_iterator at) : mAt(at) {}

        T operator*() const { return T(static_cast<typename T::Impl*>(mAt->second)); }
        // The key the element is filed under.
        std::int64_t key() const { return mAt->first; }
        iterator& operator++()
        {
            ++mAt;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++mAt;
            return before;
        }
        iterator& operator--()
        {
            --mAt;
            return *this;
        }
        iterator operator--(int)
        {
            iterator before = *this;
            --mAt;
            return before;
        }
        bool operator==(const iterator& other) const noexcept = default;
        Entries::const_iterator raw() const noexcept { return mAt; }

    private:
        Entries::const_iterator mAt{};
    };
    using const_iterator = iterator;

    FiledElementMap(const ElementImpl* owner, const meta::Property& property) : FiledCollection(owner, property) {}

    iterator begin() const { return iterator(entries().begin()); }
    iterator end() const { return iterator(entries().end()); }
    // The first entry filed under a key at least (lower_bound) or above (upper_bound) the key.
    iterator lower_bound(std::int64_t key) const { return iterator(entries().lower_bound(key)); }
    iterator upper_bound(std::int64_t key) const { return iterator(entries().upper_bound(key)); }
    std::size_t count() const noexcept { return size(); }

    // The element filed under exactly that key (the first of several), or null.
    T findByKey1(std::int64_t key) const
    {
        const auto at = entries().find(key);
        return at == entries().end() ? T() : T(static_cast<typename T::Impl*>(at->second));
    }
    // The entry of the element, or end().
    iterator find(const T& element) const { return iterator(locate(element.get())); }
    bool contains(const T& element) const { return locate(element.get()) != entries().end(); }
    // Files the element under its key as it is now; true when it was added.
    bool insert(const T& element) { return add(element); }
    // Files the elements anew under their keys as they are now: all are taken out before the first
    // is put back, as erasing and inserting each would (elements the map does not hold are skipped).
    void refile(const std::vector<T>& elements)
    {
        std::vector<ElementImpl*> raw;
        raw.reserve(elements.size());
        for (const T& e : elements) {
            raw.push_back(e.get());
        }
        refileElements(raw);
    }
    // Takes the element of that entry out; end() does nothing.
    void erase(iterator position)
    {
        if (position.raw() != entries().end()) {
            eraseElement(position.raw()->second);
        }
    }
};

template <class T, class K1 = int, class K2 = std::u16string>
class DoubleKeyElementMap : public FiledElementMap<T> {
public:
    // The second key is the element's text attribute keyAttribute.
    DoubleKeyElementMap(const ElementImpl* owner, const meta::Property& property, const meta::Property& keyAttribute)
        : FiledElementMap<T>(owner, property), mKey2(&keyAttribute)
    {
    }

    T findByKey1(const K1& key) const { return FiledElementMap<T>::findByKey1(static_cast<std::int64_t>(key)); }
    // The first element, in key-1 order, whose second key is exactly the text, or null.
    T findByKey2(const K2& key) const
    {
        return T(static_cast<typename T::Impl*>(this->findText(*mKey2, std::u16string_view(key))));
    }

private:
    const meta::Property* mKey2;
};

} // namespace mdf::core
