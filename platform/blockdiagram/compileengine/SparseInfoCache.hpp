#pragma once
// A sparse per-key cache: a hash map from a key to a value plus one default value fixed by the
// cache's owner. A key without an entry has the default; no entry ever equals the default.

#include <unordered_map>
#include <utility>

template <class Key, class Value>
class SparseInfoCache {
public:
    explicit SparseInfoCache(Value defaultValue = Value()) : mDefault(std::move(defaultValue)) {}

    // The key's value: its entry, else the default.
    const Value* get(const Key& key) const noexcept
    {
        const auto it = mEntries.find(key);
        return it == mEntries.end() ? &mDefault : &it->second;
    }

    // With an entry: erase it when the value is the default, else overwrite it (nothing when the
    // value is the entry itself). Without one: a copy of the value, unless it is the default.
    void set(const Key& key, const Value& value)
    {
        const auto it = mEntries.find(key);
        if (it != mEntries.end()) {
            if (value == mDefault) {
                mEntries.erase(it);
            } else if (&value != &it->second) {
                it->second = value;
            }
        } else if (!(value == mDefault)) {
            mEntries.emplace(key, value);
        }
    }

    const Value& getDefault() const noexcept { return mDefault; }
    std::size_t size() const noexcept { return mEntries.size(); }
    bool hasEntry(const Key& key) const noexcept { return mEntries.count(key) != 0; }

private:
    Value mDefault;
    std::unordered_map<Key, Value> mEntries;
};
