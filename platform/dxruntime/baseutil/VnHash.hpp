#pragma once
// A typed hash table over the services' generic table (utGHashTable.hpp): pointer keys, pointer
// values. What a value's entry going means (nothing, or releasing it) is the derived table's:
// releaseValue runs for a value that is replaced or removed, and for every value left when the table
// goes.

#include "platform/dxruntime/baseutil/utGHashTable.hpp"

#include <cstddef>
#include <vector>

template <class K, class V>
class VnHash {
public:
    VnHash(utMemoryContext* context, ut_ghash_hash_fcn hash, ut_ghash_compare_fcn compare, double lowLoad,
           double highLoad, int initialSize, int minSize, int growStep, int shrinkStep, int maxProbe)
        : mTable(ut_new_ghash_table(context, hash, compare, lowLoad, highLoad, initialSize, minSize, growStep,
                                             shrinkStep, maxProbe))
    {
    }
    VnHash(const VnHash&) = delete;
    VnHash& operator=(const VnHash&) = delete;
    // Derived tables release what is left in their own destructor (clear()); the base only frees the
    // table.
    virtual ~VnHash() { ut_free_ghash_table(mTable); }

    V* query(const K* key) const { return static_cast<V*>(ut_ghash_query(mTable, key)); }
    // Stores the value under the key; a value stored there before is released.
    void insert(const K* key, V* value)
    {
        V* old = static_cast<V*>(ut_ghash_remove_element(mTable, key));
        ut_ghash_insert(mTable, key, value);
        if (old != nullptr && old != value) {
            releaseValue(old);
        }
    }
    // Takes the key's entry out and releases its value; false when there was none.
    bool remove(const K* key)
    {
        V* old = static_cast<V*>(ut_ghash_remove_element(mTable, key));
        if (old == nullptr) {
            return false;
        }
        releaseValue(old);
        return true;
    }
    // Takes every entry out, releasing each value.
    void clear()
    {
        std::vector<const void*> keys;
        ut_ghash_walk(
            mTable,
            [](const void* key, void*, void* data) { static_cast<std::vector<const void*>*>(data)->push_back(key); },
            &keys);
        for (const void* key : keys) {
            remove(static_cast<const K*>(key));
        }
    }
    std::size_t size() const { return ut_ghash_size(mTable); }
    const ut_ghash_table* table() const noexcept { return mTable; }

protected:
    virtual void releaseValue(V*) {}

private:
    ut_ghash_table* mTable;
};
