#pragma once
// The services' generic hash table: keys and values are pointers; the table hashes and compares keys
// with the functions it is made with and never owns what it holds. The growth and shrink parameters
// (two load factors and five sizing integers) are kept as given; this table sizes itself.
//
//     ut_ghash_table* t = ut_new_ghash_table(utGetPlatformMemoryContext(), vn_hash_key, vn_compare_keys,
//                                            0.2, 0.8, 8, 8, 8, 16, 32);
//     ut_ghash_insert(t, key, value);
//     void* v = ut_ghash_query(t, key);
//     ut_free_ghash_table(t);

#include "buildinfo/vn_export.hpp"

#include <cstddef>

struct ut_ghash_table;
struct utMemoryContext;

using ut_ghash_hash_fcn = std::size_t (*)(const void* key);
// Non-zero when the two keys are equal.
using ut_ghash_compare_fcn = int (*)(const void* a, const void* b);

// The platform's memory context (tables made in it live until freed).
VN_EXPORT utMemoryContext* utGetPlatformMemoryContext() noexcept;

// The pointer-key functions: a key is its own address.
VN_EXPORT std::size_t vn_hash_key(const void* key);
VN_EXPORT int vn_compare_keys(const void* a, const void* b);

// A new empty table; null when a function is missing.
VN_EXPORT ut_ghash_table* ut_new_ghash_table(utMemoryContext* context, ut_ghash_hash_fcn hash,
                                             ut_ghash_compare_fcn compare, double lowLoad, double highLoad,
                                             int initialSize, int minSize, int growStep, int shrinkStep, int maxProbe);
VN_EXPORT void ut_free_ghash_table(ut_ghash_table* table);

// The value stored under the key, or null.
VN_EXPORT void* ut_ghash_query(const ut_ghash_table* table, const void* key);
// Stores the value under the key, replacing what was stored (the old value is not released).
VN_EXPORT void ut_ghash_insert(ut_ghash_table* table, const void* key, void* value);
// Takes the key's entry out; answers the value it held, or null when there was none.
VN_EXPORT void* ut_ghash_remove_element(ut_ghash_table* table, const void* key);
VN_EXPORT std::size_t ut_ghash_size(const ut_ghash_table* table);
// Calls the function with each entry (in no set order); the function must not change the table.
VN_EXPORT void ut_ghash_walk(const ut_ghash_table* table, void (*fn)(const void* key, void* value, void* data),
                             void* data);

// What the table was made with, for tests.
struct VN_EXPORT ut_ghash_params {
    utMemoryContext* context = nullptr;
    ut_ghash_hash_fcn hash = nullptr;
    ut_ghash_compare_fcn compare = nullptr;
    double lowLoad = 0;
    double highLoad = 0;
    int sizes[5] = {};
};
VN_EXPORT const ut_ghash_params* ut_ghash_get_params(const ut_ghash_table* table);
