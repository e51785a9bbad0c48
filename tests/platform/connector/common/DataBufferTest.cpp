/*
 * Pins down how a DataBuffer manages its storage: exact reservation, growth by doubling, a failed
 * request that leaves the content alone, and moves that hand the storage over. Capacities and data
 * pointers are compared as well as the text, because a needless copy or reallocation would still
 * leave the text right.
 */
#include "platform/connector/common/DataBuffer.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using connector::common::DataBuffer;

// Gives the message of the failed reservation, or an empty text when it succeeds, so that a
// request that wrongly goes through shows as a mismatch. Only std::runtime_error is caught: a
// std::bad_alloc would leave this function and fail the test.
std::string outOfMemoryText(std::size_t wanted)
{
    DataBuffer buffer;
    try {
        buffer.reserve(wanted);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(DataBuffer, StartsEmptyAndReservesExactly)
{
    DataBuffer buffer;
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.capacity(), 0u);
    EXPECT_EQ(buffer.size(), 0u);

    buffer.reserve(13);
    EXPECT_NE(buffer.data(), nullptr);
    EXPECT_EQ(buffer.capacity(), 13u);
    EXPECT_EQ(buffer.size(), 0u);

    buffer.append(std::string("abc"));
    // Asking for less than the 13 bytes already there changes nothing; reserve does not shrink.
    buffer.reserve(5);
    EXPECT_EQ(buffer.capacity(), 13u);
    buffer.reserve(40);
    EXPECT_EQ(buffer.capacity(), 40u);
    EXPECT_EQ(buffer.toString(), "abc");
}

TEST(DataBuffer, StorageThatCannotBeHadIsOutOfMemory)
{
    EXPECT_EQ(outOfMemoryText(std::numeric_limits<std::size_t>::max()), "Out of memory!");
    EXPECT_EQ(outOfMemoryText(std::size_t(std::numeric_limits<std::ptrdiff_t>::max()) + 1), "Out of memory!");

    // A failed reservation keeps what the buffer held.
    DataBuffer buffer;
    buffer.append(std::string("kept"));
    EXPECT_THROW(buffer.reserve(std::numeric_limits<std::size_t>::max()), std::runtime_error);
    EXPECT_EQ(buffer.toString(), "kept");
}

TEST(DataBuffer, AppendingGrowsToTwiceTheCapacityOrWhatIsNeeded)
{
    DataBuffer buffer;
    buffer.append(std::string("12345"));
    EXPECT_EQ(buffer.capacity(), 5u); // max(0, 5)
    buffer.append(std::string("6"));
    EXPECT_EQ(buffer.capacity(), 10u); // max(10, 6)
    buffer.append(std::string("7890"));
    EXPECT_EQ(buffer.capacity(), 10u); // fits
    buffer.append(std::string(25, 'x'));
    EXPECT_EQ(buffer.capacity(), 35u); // max(20, 35)
    EXPECT_EQ(buffer.size(), 35u);
    EXPECT_EQ(buffer.toString(), "1234567890" + std::string(25, 'x'));

    // Bytes of the buffer itself, which growing moves.
    DataBuffer self;
    self.append(std::string("ab"));
    self.append(self.data(), self.size());
    EXPECT_EQ(self.toString(), "abab");

    // Room made at the end grows the same way and keeps what was there.
    std::uint8_t* room = self.extend(7);
    EXPECT_EQ(self.capacity(), 11u); // max(8, 11)
    EXPECT_EQ(room, self.data() + 4);
    // The seven bytes already count towards the size: the text below has all eleven characters
    // without a further call after the copy.
    std::memcpy(room, "cdefghi", 7);
    EXPECT_EQ(self.toString(), "ababcdefghi");

    // Clearing keeps the storage for what is written next.
    const auto* storage = self.data();
    self.clear();
    EXPECT_TRUE(self.empty());
    EXPECT_EQ(self.capacity(), 11u);
    self.append(std::string("xyz"));
    EXPECT_EQ(self.data(), storage);
    EXPECT_EQ(self.toString(), "xyz");
}

TEST(DataBuffer, AppendingByMoveTakesStorageWhenEmptyAndCopiesOtherwise)
{
    DataBuffer source;
    source.reserve(8);
    source.append(std::string("body"));
    const auto* storage = source.data();

    DataBuffer empty;
    // The target has no storage of its own, so it takes over the source's block. Its capacity of
    // 8, not 4, and the unchanged pointer show that nothing was copied.
    empty.append(std::move(source));
    EXPECT_EQ(empty.data(), storage);
    EXPECT_EQ(empty.capacity(), 8u);
    EXPECT_EQ(empty.size(), 4u);
    EXPECT_EQ(source.data(), nullptr);
    EXPECT_EQ(source.capacity(), 0u);
    EXPECT_EQ(source.size(), 0u);

    DataBuffer other;
    other.append(std::string("0123456"));
    const auto* otherStorage = other.data();
    // This target already holds "body", so the bytes are copied behind it. The source is only
    // cleared and keeps its block of 7 for reuse, unlike the source above, which lost its own.
    empty.append(std::move(other));
    EXPECT_EQ(empty.toString(), "body0123456");
    EXPECT_EQ(empty.capacity(), 16u); // max(2 * 8, 11)
    EXPECT_EQ(other.size(), 0u);
    EXPECT_EQ(other.data(), otherStorage);
    EXPECT_EQ(other.capacity(), 7u);
}

TEST(DataBuffer, MovingLeavesTheSourceEmpty)
{
    DataBuffer source;
    source.append(std::string("abc"));
    DataBuffer target(std::move(source));
    EXPECT_EQ(target.toString(), "abc");
    EXPECT_EQ(source.data(), nullptr);
    EXPECT_EQ(source.capacity(), 0u);

    DataBuffer assigned;
    assigned.append(std::string("old"));
    // Assigning replaces the old text instead of appending to it.
    assigned = std::move(target);
    EXPECT_EQ(assigned.toString(), "abc");
    EXPECT_EQ(target.size(), 0u);
}

} // namespace
