#pragma once
// A map that holds only the keys whose value differs from one default value: reading a key that is
// not there gives the default, and setting a key back to the default removes it.

#include <unordered_map>

template <class Key, class Value>
class SparseInfoCache {
public:
    explicit SparseInfoCache(Value defaultValue = Value()) : mDefault(defaultValue) {}

    void set(const Key& key, const Value& value)
    {
        const auto it = mMap.find(key);
        if (it != mMap.end()) {
            if (value == mDefault) {
                mMap.erase(it);
            } else {
                it->second = value;
            }
        } else if (!(value == mDefault)) {
            mMap.emplace(key, value);
        }
    }

    const Value& get(const Key& key) const
    {
        const auto it = mMap.find(key);
        return it == mMap.end() ? mDefault : it->second;
    }

    const Value& getDefault() const noexcept { return mDefault; }
    std::size_t size() const noexcept { return mMap.size(); }
    void clear() noexcept { mMap.clear(); }

private:
    std::unordered_map<Key, Value> mMap;
    Value mDefault;
};
