#pragma once
// A model element: an instance of a metaclass in one model, with a UUID, a UTF-16 name and one
// slot per property of its class.
//
// An element is valid from its creation until it is destroyed (destroyRecursively, or its model
// goes away). Destroying takes it out of its container and out of every reference to it, and
// clears its own references; its attributes stay readable. Its object lives on while handles hold
// it (the reference count), so a handle can always tell a destroyed element from a valid one.
//
// The reflective operations work with any property of the element's class; the typed operations
// of the metamodels (the Impl classes derived from this one) are built on the protected helpers.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/Element.hpp"
#include "platform/modeling/mdf/Model.hpp"
#include "platform/modeling/mdf/Value.hpp"

#include <boost/container/small_vector.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace mdf::core {

class ElementStore;
class ModelImpl;
namespace meta {
class Class;
class Property;
ElementImpl* placeElement(std::size_t objectSize, std::size_t slots, ElementImpl* (*construct)(void*));
} // namespace meta

class VN_EXPORT ElementImpl {
public:
    // A filed collection: its elements by the key they were added with (equal keys in the order
    // they came), in one array sorted by key. Finding by key is a binary search and a walk reads
    // neighbouring entries; filing in or taking out moves the entries after the place, and keys that
    // change without passing a neighbour are rewritten where they stand (a shifted range of numbers).
    class Filed {
    public:
        using value_type = std::pair<std::int64_t, ElementImpl*>;
        using Entries = std::vector<value_type>;
        using iterator = Entries::iterator;
        using const_iterator = Entries::const_iterator;

    private:
        // Defined before their first use, so that their types are known there.
        template <class V>
        static auto lowerBound(V& v, std::int64_t key) noexcept
        {
            return std::lower_bound(v.begin(), v.end(), key,
                                    [](const value_type& e, std::int64_t k) { return e.first < k; });
        }
        template <class V>
        static auto upperBound(V& v, std::int64_t key) noexcept
        {
            return std::upper_bound(v.begin(), v.end(), key,
                                    [](std::int64_t k, const value_type& e) { return k < e.first; });
        }

    public:
        const_iterator begin() const noexcept { return mEntries.begin(); }
        const_iterator end() const noexcept { return mEntries.end(); }
        iterator begin() noexcept { return mEntries.begin(); }
        iterator end() noexcept { return mEntries.end(); }
        std::size_t size() const noexcept { return mEntries.size(); }
        bool empty() const noexcept { return mEntries.empty(); }

        // The first entry filed under a key at least (lower_bound) or above (upper_bound) the key.
        const_iterator lower_bound(std::int64_t key) const noexcept { return lowerBound(mEntries, key); }
        const_iterator upper_bound(std::int64_t key) const noexcept { return upperBound(mEntries, key); }
        iterator lower_bound(std::int64_t key) noexcept { return lowerBound(mEntries, key); }
        iterator upper_bound(std::int64_t key) noexcept { return upperBound(mEntries, key); }
        // The first entry filed under exactly the key, or the end.
        const_iterator find(std::int64_t key) const noexcept
        {
            const auto at = lower_bound(key);
            return at != end() && at->first == key ? at : end();
        }
        // The entry of the element filed under the key, or the end.
        iterator locate(std::int64_t key, const ElementImpl* element) noexcept
        {
            auto at = lower_bound(key);
            while (at != end() && at->first == key && at->second != element) {
                ++at;
            }
            return at != end() && at->first == key ? at : end();
        }
        const_iterator locate(std::int64_t key, const ElementImpl* element) const noexcept
        {
            return const_cast<Filed*>(this)->locate(key, element);
        }
        // Files the element after every entry with an equal key.
        iterator emplace(std::int64_t key, ElementImpl* element)
        {
            return mEntries.emplace(upper_bound(key), key, element);
        }
        void erase(const_iterator at) { mEntries.erase(at); }
        // The entries themselves, for a refiling that keeps them sorted.
        Entries& entries() noexcept { return mEntries; }

    private:
        Entries mEntries;
    };

    virtual ~ElementImpl();
    ElementImpl(const ElementImpl&) = delete;
    ElementImpl& operator=(const ElementImpl&) = delete;

    // An element is one heap block, the object with its slots after it, made by its class's
    // factory (meta::makeElement) and freed by its last reference: never by a plain new.
    static void* operator new(std::size_t) = delete;
    static void operator delete(void* element) noexcept;

    // Reference counting.
    void addRef() noexcept { ++mRefs; }
    // The last removeRef of a destroyed element frees it; that of an element taken out of its
    // container by the reflective setter, and not contained since, destroys it.
    void removeRef() noexcept;
    long getRefCount() const noexcept { return mRefs; }

    const meta::Class& getMetaClass() const noexcept { return *mClass; }
    bool isA(const meta::Class& metaClass) const noexcept;
    // Not destroyed.
    bool isValid() const noexcept { return mAlive; }
    // The model the element lives in; empty once it is destroyed.
    Model getModel() const;
    const boost::uuids::uuid& getUuid() const noexcept { return mUuid; }

    const std::u16string& getName() const;
    void setName(std::u16string_view name);

    // The element that contains this one, or empty.
    Element getContainer() const;
    // The container's property that holds this element, or null.
    const meta::Property* getContainingProperty() const noexcept { return mContainingProperty; }
    // This element's own end of that containment (its opposite), or null when it has none or the
    // element is not contained. Setting it to an empty value takes the element out, alive.
    const meta::Property* containerProperty() const noexcept;

    // Reflective access. The property must belong to the element's class (std::invalid_argument
    // otherwise). A single-valued property reads and writes as a value; an empty value clears it.
    // A value of the wrong kind raises the wrong-kind exception with the property's name.
    Value getValue(const meta::Property& property) const;
    void setValue(const meta::Property& property, const Value& value);
    // The framework's reflective setter: the same as setValue, for a caller of the given access
    // level (the stand-in's properties are all public, so every level may set them). Setting the
    // element's container property to an empty value takes it out of its container alive; it then
    // lives as long as handles to it exist (or until it is contained again), and goes with the last.
    void setValue(const meta::Property& property, const Value& value, AccessLevel access);
    // A many-valued property: its count, an element by position (std::out_of_range), insertion
    // under the collection's rules (true when the element was added) and erasure by position.
    std::size_t getCount(const meta::Property& property) const;
    Element getAt(const meta::Property& property, std::size_t index) const;
    bool insertValue(const meta::Property& property, const Value& value);
    void eraseAt(const meta::Property& property, std::size_t index);

    // Destroys the element; with recursive set, everything it contains too, depth first. Without,
    // what it contained leaves it alive (top-level). A destroyed element is left as it is.
    void destroyRecursively(bool recursive);

protected:
    ElementImpl();

    // Typed reads and writes for the metamodels' Impl classes. An unset attribute reads as false, 0,
    // the empty text or no words. Writing to a destroyed element throws std::logic_error.
    bool boolAt(const meta::Property& property) const;
    std::int64_t integerAt(const meta::Property& property) const;
    const std::u16string& stringAt(const meta::Property& property) const;
    const Words& wordsAt(const meta::Property& property) const;
    ElementImpl* referenceAt(const meta::Property& property) const;
    template <class T>
    T referenceAs(const meta::Property& property) const
    {
        ElementImpl* target = referenceAt(property);
        return target == nullptr ? T() : T(static_cast<typename T::Impl*>(target));
    }
    // A view of a many-valued property (ElementSequence, UnorderedElementSet, ElementMap).
    template <class C>
    C collectionAs(const meta::Property& property) const
    {
        return C(this, property);
    }

    void setBool(const meta::Property& property, bool value);
    void setInteger(const meta::Property& property, std::int64_t value);
    void setString(const meta::Property& property, std::u16string_view value);
    void setWords(const meta::Property& property, Words value);
    void setReference(const meta::Property& property, const Element& target);

private:
    friend class ElementStore;
    friend class ModelImpl;
    friend ElementImpl* meta::placeElement(std::size_t, std::size_t, ElementImpl* (*)(void*));

    // An element starts on a cache line of its block, so that its first line holds where its slots
    // are and its holder when it has one.
    static constexpr std::size_t kBlockAlignment = 64;

    using Attribute = std::variant<std::monostate, bool, std::int64_t, std::u16string, Words>;
    // Where the keys of a keyed collection with text keys were when it was last indexed. The index
    // is only a hint: a position it gives is checked against the collection before it is used, so
    // changes of the collection need not keep it current; it is rebuilt once lookups it could not
    // answer add up to a quarter of the collection.
    struct KeyIndex {
        std::unordered_map<std::u16string, std::size_t> positions;
        std::size_t misses = 0;
    };
    // How many elements of a filed collection have each value of one text attribute, and the one
    // element when exactly one has it (null when that is not known): lookups by that text answer
    // at once for a text no element has or one element has, and walk the collection otherwise.
    // Kept by filing in and taking out and by changes of the attribute; made on the first lookup.
    struct TextIndex {
        struct Entry {
            std::size_t count = 0;
            ElementImpl* one = nullptr;
        };
        const meta::Property* attribute = nullptr;
        std::unordered_map<std::u16string, Entry> names; // texts whose count fell to 0 stay, unused
    };
    struct Slot {
        Attribute attribute;
        ElementImpl* one = nullptr;        // a single-valued reference
        std::vector<ElementImpl*> many;    // a many-valued reference, in its collection's order
        std::unique_ptr<Filed> filed;      // a filed collection (made on first use)
        mutable std::unique_ptr<KeyIndex> keyIndex; // made on the first lookup by text key
        mutable std::unique_ptr<TextIndex> textIndex; // a filed collection's, made on the first lookup by text
    };
    // The slots of the element's class, one per property in slot order, kept in the element's own
    // block after the object (placeElement puts them there); they go with the element.
    class Slots {
    public:
        Slots() noexcept = default;
        Slots(const Slots&) = delete;
        Slots& operator=(const Slots&) = delete;
        ~Slots() { std::destroy_n(mData, mCount); }

        std::size_t size() const noexcept { return mCount; }
        Slot* data() noexcept { return mData; }
        const Slot* data() const noexcept { return mData; }
        Slot& operator[](std::size_t index) noexcept { return mData[index]; }
        const Slot& operator[](std::size_t index) const noexcept { return mData[index]; }
        Slot& at(std::size_t index)
        {
            return index < mCount ? mData[index] : throw std::out_of_range("mdf: no such slot");
        }
        const Slot& at(std::size_t index) const { return const_cast<Slots*>(this)->at(index); }

    private:
        friend ElementImpl* meta::placeElement(std::size_t, std::size_t, ElementImpl* (*)(void*));
        Slot* mData = nullptr;
        std::size_t mCount = 0;
    };
    // Who holds this element: one entry per place it is held in.
    struct Incoming {
        ElementImpl* holder;
        const meta::Property* property;
        std::int64_t filedKey = 0; // the key it is filed under in a filed collection
    };

    // First, so that a walk over many elements finds its holder (mostly one, kept in the element)
    // and where its slots are in the element's first line.
    boost::container::small_vector<Incoming, 1> mIncoming;
    Slots mSlots;
    const meta::Class* mClass = nullptr;
    ModelImpl* mModel = nullptr;
    std::size_t mModelSlot = 0; // the element's place in its model's list
    boost::uuids::uuid mUuid{};
    long mRefs = 0;
    bool mAlive = false;
    bool mGoesWithLastHandle = false;
    ElementImpl* mContainer = nullptr;
    const meta::Property* mContainingProperty = nullptr;
};

} // namespace mdf::core
