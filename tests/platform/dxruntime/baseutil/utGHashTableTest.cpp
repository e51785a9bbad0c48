/*
 * Tests the hash table through its C functions and through the VnHash class built for owned
 * values, and the empty-string helper beside them. Keys and values are passed as pointers; the
 * table tests use the addresses of local variables as keys.
 */
#include "platform/dxruntime/baseutil/utGHashTable.hpp"

#include "platform/dxruntime/baseutil/VnHash.hpp"
#include "platform/dxruntime/baseutil/utString.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys that collide: every key hashes alike, so lookups rest on the comparison alone.
std::size_t sameHash(const void*)
{
    return 7;
}

struct Released : VnHash<int, std::string> {
    Released() : VnHash(utGetPlatformMemoryContext(), vn_hash_key, vn_compare_keys, 0.2, 0.8, 8, 8, 8, 16, 32) {}
    // Clears here and not in the base: once this destructor has finished, a virtual call would no
    // longer reach the releaseValue below.
    ~Released() override { clear(); }
    std::vector<std::string> released;

protected:
    void releaseValue(std::string* value) override
    {
        // The text is copied before the delete, as the list must outlast the value.
        released.push_back(*value);
        delete value;
    }
};

} // namespace

TEST(utGHashTable, StoresReplacesAndRemovesByKey)
{
    // Runs the same steps with the real hash and with the constant one, where both keys collide.
    for (ut_ghash_hash_fcn hash : {&vn_hash_key, &sameHash}) {
        ut_ghash_table* t = ut_new_ghash_table(utGetPlatformMemoryContext(), hash, vn_compare_keys, 0.2, 0.8, 8, 8, 8,
                                               16, 32);
        ASSERT_NE(t, nullptr);
        // All are zero, so the keys differ by address alone; comparing the ints they point to
        // would merge k1 and k2.
        int k1 = 0, k2 = 0, v1 = 0, v2 = 0, v3 = 0;
        EXPECT_EQ(ut_ghash_query(t, &k1), nullptr);
        ut_ghash_insert(t, &k1, &v1);
        ut_ghash_insert(t, &k2, &v2);
        EXPECT_EQ(ut_ghash_query(t, &k1), &v1);
        EXPECT_EQ(ut_ghash_query(t, &k2), &v2);
        ut_ghash_insert(t, &k1, &v3); // replaces
        EXPECT_EQ(ut_ghash_query(t, &k1), &v3);
        EXPECT_EQ(ut_ghash_size(t), 2U);
        EXPECT_EQ(ut_ghash_remove_element(t, &k1), &v3);
        EXPECT_EQ(ut_ghash_remove_element(t, &k1), nullptr);
        // Removing k1 must leave k2 reachable even when both share a hash.
        EXPECT_EQ(ut_ghash_query(t, &k2), &v2);
        EXPECT_EQ(ut_ghash_size(t), 1U);
        const ut_ghash_params* p = ut_ghash_get_params(t);
        EXPECT_EQ(p->hash, hash);
        EXPECT_DOUBLE_EQ(p->highLoad, 0.8);
        // The last of the five sizes passed at creation.
        EXPECT_EQ(p->sizes[4], 32);
        ut_free_ghash_table(t);
    }
    EXPECT_EQ(ut_new_ghash_table(nullptr, nullptr, vn_compare_keys, 0, 0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(ut_ghash_query(nullptr, nullptr), nullptr);
}

TEST(VnHash, ReleasesAReplacedRemovedOrLeftValueExactlyOnce)
{
    int a = 0, b = 0;
    // Outlives the table, whose own list is destroyed with it.
    std::vector<std::string> released;
    {
        Released h;
        h.insert(&a, new std::string("a1"));
        h.insert(&a, new std::string("a2"));
        // Replacing a value releases the old one at once, while the new one stays in the table.
        EXPECT_EQ(h.released, (std::vector<std::string>{"a1"}));
        EXPECT_EQ(*h.query(&a), "a2");
        h.insert(&b, new std::string("b1"));
        EXPECT_TRUE(h.remove(&a));
        EXPECT_FALSE(h.remove(&a));
        EXPECT_EQ(h.query(&a), nullptr);
        // The failed second remove adds nothing: a2 was released by the first.
        EXPECT_EQ(h.released, (std::vector<std::string>{"a1", "a2"}));
        h.clear();
        EXPECT_EQ(h.size(), 0U);
        h.insert(&b, new std::string("b2"));
        // Copied while h still holds b2, so the list ends with b1, which clear() released.
        released = h.released;
    }
    EXPECT_EQ(released, (std::vector<std::string>{"a1", "a2", "b1"})); // b2 goes with the table
}

TEST(utString, EmptyMeansNullOrNoCharacters)
{
    EXPECT_TRUE(utIsEmptyString(nullptr));
    EXPECT_TRUE(utIsEmptyString(""));
    EXPECT_FALSE(utIsEmptyString(" "));
}
