#pragma once
// The observers of a send port: the base of the observer blocks and their order in a sensor.

#include "buildinfo/vn_export.hpp"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

class VNBlock;
struct vnChecksumInfoRec;

namespace vnmsg {

// Base of the observer blocks; an observer is always also a block.
class VN_EXPORT ObserverIntrf {
public:
    virtual ~ObserverIntrf();

    // Adds the observing function's name (item kind 19, "Observing Function", for `block`) unless
    // the context block carries the compiled disabled mark.
    void addToStructuralChecksum(const VNBlock* block, vnChecksumInfoRec* rec) const;

    // The block the observer is compiled through; its engine context supplies the messages service.
    VNBlock* contextBlock = nullptr;
    // The observing function's name.
    std::string functionName;
};

// Orders observers by block path (a proper prefix first), then by function name (bytes unsigned, a
// proper prefix first), then by address; a null entry first.
struct VN_EXPORT ObserverCompareFcn {
    bool operator()(const ObserverIntrf* a, const ObserverIntrf* b) const;
};

// The observers of a send port, each once, in ObserverCompareFcn's order. An observer's block path
// and function name are read once, when it joins (a comparator reads two paths per comparison, and
// filling a set compares each observer many times); the set keeps the order they gave then, as an
// ordered set keeps the order its insertions found.
class VN_EXPORT ObserverSet {
public:
    using key_compare = ObserverCompareFcn;
    using value_type = ObserverIntrf*;

private:
    struct Entry {
        ObserverIntrf* observer;
        std::u16string path;
        std::string functionName;
    };
    using Entries = std::vector<Entry>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ObserverIntrf*;
        using difference_type = std::ptrdiff_t;
        using pointer = ObserverIntrf* const*;
        using reference = ObserverIntrf* const&;

        const_iterator() = default;
        reference operator*() const noexcept { return mAt->observer; }
        pointer operator->() const noexcept { return &mAt->observer; }
        const_iterator& operator++() noexcept
        {
            ++mAt;
            return *this;
        }
        const_iterator operator++(int) noexcept
        {
            const_iterator before = *this;
            ++mAt;
            return before;
        }
        bool operator==(const const_iterator& other) const noexcept = default;

    private:
        friend class ObserverSet;
        explicit const_iterator(Entries::const_iterator at) noexcept : mAt(at) {}
        Entries::const_iterator mAt{};
    };
    using iterator = const_iterator;

    ObserverSet() = default;
    ObserverSet(std::initializer_list<ObserverIntrf*> observers) { insert(observers.begin(), observers.end()); }
    ObserverSet& operator=(std::initializer_list<ObserverIntrf*> observers)
    {
        clear();
        insert(observers.begin(), observers.end());
        return *this;
    }

    // Adds the observer unless it is in the set already; the position it has, and whether it is new.
    std::pair<const_iterator, bool> insert(ObserverIntrf* observer);
    // Adds the observers not in the set yet, each read once, in one sort.
    template <class It>
    void insert(It first, It last)
    {
        std::vector<ObserverIntrf*> observers(first, last);
        insertAll(observers);
    }
    // Takes the observer out; how many went (0 or 1).
    std::size_t erase(const ObserverIntrf* observer) noexcept;
    void clear() noexcept { mEntries.clear(); }

    const_iterator begin() const noexcept { return const_iterator(mEntries.begin()); }
    const_iterator end() const noexcept { return const_iterator(mEntries.end()); }
    bool empty() const noexcept { return mEntries.empty(); }
    std::size_t size() const noexcept { return mEntries.size(); }
    const_iterator find(const ObserverIntrf* observer) const noexcept;
    std::size_t count(const ObserverIntrf* observer) const noexcept { return find(observer) == end() ? 0 : 1; }

private:
    static Entry entryOf(ObserverIntrf* observer);
    static bool before(const Entry& a, const Entry& b) noexcept;
    void insertAll(std::vector<ObserverIntrf*>& observers);

    Entries mEntries;
};

} // namespace vnmsg
