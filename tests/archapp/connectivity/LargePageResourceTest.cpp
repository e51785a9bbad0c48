// The memory resource behind the connectivity graph's arena: large blocks in mappings of their own,
// everything else from the fallback.

#include "archapp/connectivity/LargePageResource.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory_resource>

namespace {

using vn::sysarch::LargePageResource;

// Passes each request on to new_delete_resource and counts it, so a test can tell whether a block
// came from the fallback (a count goes up) or from a mapping (the counts stay put).
class CountingResource : public std::pmr::memory_resource {
public:
    int allocations = 0;
    int deallocations = 0;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override
    {
        ++deallocations;
        std::pmr::new_delete_resource()->deallocate(pointer, bytes, alignment);
    }
    // Equality is identity: memory taken through one counter may not be given back through
    // another, or the two counts would no longer pair up.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

constexpr std::size_t MiB = std::size_t{1} << 20U;

TEST(LargePageResource, SmallAndOverAlignedBlocksComeFromTheFallback)
{
    CountingResource fallback;
    LargePageResource resource(&fallback);
    struct Case {
        std::size_t bytes;
        std::size_t alignment;
    };
    // Each case stays off the mapping path for its own reason: one byte is tiny, 2 MiB - 1 is a
    // single byte short of the size the next test expects to be mapped, and the last is large
    // enough but asks for 4 MiB alignment, more than a 2 MiB boundary promises.
    for (const Case c : {Case{1, 1}, Case{2 * MiB - 1, 64}, Case{2 * MiB, 4 * MiB}}) {
        void* block = resource.allocate(c.bytes, c.alignment);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0U) << c.bytes;
        std::memset(block, 0x5a, c.bytes);
        resource.deallocate(block, c.bytes, c.alignment);
    }
    EXPECT_EQ(fallback.allocations, 3);
    EXPECT_EQ(fallback.deallocations, 3);
    EXPECT_EQ(resource.mappedBlocks(), 0U);
}

TEST(LargePageResource, ALargeBlockIsAMappingOnALargePageUnlessTheSystemRefuses)
{
    CountingResource fallback;
    LargePageResource resource(&fallback);
    // Not a multiple of 2 MiB, so the write to the last byte below lands in a partly used second
    // large page. The other block, exactly 2 MiB, is the smallest size expected to be mapped.
    const std::size_t bytes = 3 * MiB + 5;
    auto* first = static_cast<unsigned char*>(resource.allocate(bytes, 16));
    auto* second = static_cast<unsigned char*>(resource.allocate(2 * MiB, 16));
    // Whether the system grants large pages depends on the machine, so both outcomes pass, but not
    // a mixture: once one block falls back, both must have.
    if (fallback.allocations == 0) {
        EXPECT_EQ(resource.mappedBlocks(), 2U);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % (2 * MiB), 0U);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % (2 * MiB), 0U);
    } else {
        EXPECT_EQ(fallback.allocations, 2);
    }
    first[0] = 1;
    first[bytes - 1] = 2;
    std::memset(second, 3, 2 * MiB);
    EXPECT_EQ(first[0] + first[bytes - 1] + second[2 * MiB - 1], 6);
    // Given back in another order than they came.
    resource.deallocate(first, bytes, 16);
    resource.deallocate(second, 2 * MiB, 16);
    EXPECT_EQ(resource.mappedBlocks(), 0U);
    // Holds on either path: 0 and 0 when both blocks were mapped, 2 and 2 when both fell back.
    EXPECT_EQ(fallback.deallocations, fallback.allocations);

    // A block given back serves the next resource that asks, whole and on a large page again.
    if (fallback.allocations == 0) {
        LargePageResource next(&fallback);
        auto* again = static_cast<unsigned char*>(next.allocate(bytes, 16));
        EXPECT_EQ(next.mappedBlocks(), 1U);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % (2 * MiB), 0U);
        std::memset(again, 4, bytes);
        EXPECT_EQ(again[bytes - 1], 4);
        // Left to the resource's end to give back.
    }
    EXPECT_EQ(fallback.allocations, fallback.deallocations);
}

TEST(LargePageResource, AnArenaOnItKeepsWhatWasWrittenUntilReleased)
{
    LargePageResource resource;
    {
        // Declared before the vector, so the vector goes first and the arena then returns its
        // chunks to the resource. Buffers the vector outgrows stay in the arena until that point.
        std::pmr::monotonic_buffer_resource arena(&resource);
        std::pmr::vector<std::uint64_t> values(&arena);
        for (std::uint64_t i = 0; i < 1'000'000; ++i) {
            values.push_back(i * 3);
        }
        std::uint64_t sum = 0;
        for (const std::uint64_t value : values) {
            sum += value;
        }
        // The sum of 0 to 999,999 is 499,999,500,000, and three times that is 1,499,998,500,000,
        // which needs the 64-bit literals.
        EXPECT_EQ(sum, 3 * (999'999ULL * 1'000'000ULL / 2));
    }
    // The arena gave its chunks back when it went.
    EXPECT_EQ(resource.mappedBlocks(), 0U);
}

} // namespace
