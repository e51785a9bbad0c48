#include "platform/dxruntime/baseutil/utGHashTable.hpp"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

struct utMemoryContext {};

struct ut_ghash_table {
    ut_ghash_params params;
    // Buckets by hash; each keeps its entries in insertion order.
    std::unordered_map<std::size_t, std::vector<std::pair<const void*, void*>>> buckets;
    std::size_t size = 0;

    std::pair<const void*, void*>* find(const void* key)
    {
        auto it = buckets.find(params.hash(key));
        if (it == buckets.end()) {
            return nullptr;
        }
        for (auto& entry : it->second) {
            if (params.compare(entry.first, key) != 0) {
                return &entry;
            }
        }
        return nullptr;
    }
};

utMemoryContext* utGetPlatformMemoryContext() noexcept
{
    static utMemoryContext context;
    return &context;
}

std::size_t vn_hash_key(const void* key)
{
    return std::hash<const void*>{}(key);
}

int vn_compare_keys(const void* a, const void* b)
{
    return a == b ? 1 : 0;
}

ut_ghash_table* ut_new_ghash_table(utMemoryContext* context, ut_ghash_hash_fcn hash, ut_ghash_compare_fcn compare,
                                   double lowLoad, double highLoad, int initialSize, int minSize, int growStep,
                                   int shrinkStep, int maxProbe)
{
    if (hash == nullptr || compare == nullptr) {
        return nullptr;
    }
    auto* table = new ut_ghash_table;
    table->params = {context, hash, compare, lowLoad, highLoad, {initialSize, minSize, growStep, shrinkStep, maxProbe}};
    return table;
}

void ut_free_ghash_table(ut_ghash_table* table)
{
    delete table;
}

void* ut_ghash_query(const ut_ghash_table* table, const void* key)
{
    if (table == nullptr) {
        return nullptr;
    }
    const auto* entry = const_cast<ut_ghash_table*>(table)->find(key);
    return entry == nullptr ? nullptr : entry->second;
}

void ut_ghash_insert(ut_ghash_table* table, const void* key, void* value)
{
    if (table == nullptr) {
        return;
    }
    if (auto* entry = table->find(key)) {
        entry->second = value;
        return;
    }
    table->buckets[table->params.hash(key)].emplace_back(key, value);
    ++table->size;
}

void* ut_ghash_remove_element(ut_ghash_table* table, const void* key)
{
    if (table == nullptr) {
        return nullptr;
    }
    auto it = table->buckets.find(table->params.hash(key));
    if (it == table->buckets.end()) {
        return nullptr;
    }
    auto& entries = it->second;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        if (table->params.compare(e->first, key) != 0) {
            void* value = e->second;
            entries.erase(e);
            if (entries.empty()) {
                table->buckets.erase(it);
            }
            --table->size;
            return value;
        }
    }
    return nullptr;
}

std::size_t ut_ghash_size(const ut_ghash_table* table)
{
    return table == nullptr ? 0 : table->size;
}

void ut_ghash_walk(const ut_ghash_table* table, void (*fn)(const void* key, void* value, void* data), void* data)
{
    if (table == nullptr || fn == nullptr) {
        return;
    }
    for (const auto& [hash, entries] : table->buckets) {
        for (const auto& [key, value] : entries) {
            fn(key, value, data);
        }
    }
}

const ut_ghash_params* ut_ghash_get_params(const ut_ghash_table* table)
{
    return table == nullptr ? nullptr : &table->params;
}
