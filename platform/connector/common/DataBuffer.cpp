/*
 * Manages one block of the C heap by hand, so that realloc can grow it and carry its content
 * along. Additions go through growFor, which picks the new capacity, and reserve, the one place
 * that asks for memory. The sum of size and count is checked for wrap-around before it is formed,
 * and the size changes only after growth has succeeded, so a throw leaves the content as it was.
 */
#include "platform/connector/common/DataBuffer.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace connector::common {

namespace {

[[noreturn]] void outOfMemory()
{
    throw std::runtime_error("Out of memory!");
}

} // namespace

DataBuffer::DataBuffer(DataBuffer&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)),
      capacityBytes(std::exchange(other.capacityBytes, 0)),
      sizeBytes(std::exchange(other.sizeBytes, 0))
{
}

DataBuffer& DataBuffer::operator=(DataBuffer&& other) noexcept
{
    // Without this check a self-move would free the storage it is about to keep.
    if (this != &other) {
        release();
        bytes = std::exchange(other.bytes, nullptr);
        capacityBytes = std::exchange(other.capacityBytes, 0);
        sizeBytes = std::exchange(other.sizeBytes, 0);
    }
    return *this;
}

DataBuffer::~DataBuffer()
{
    release();
}

void DataBuffer::release() noexcept
{
    std::free(bytes);
    bytes = nullptr;
    capacityBytes = 0;
    sizeBytes = 0;
}

void DataBuffer::reserve(std::size_t wanted)
{
    if (wanted <= capacityBytes) {
        return;
    }
    // No allocator can hand out more than the largest object size; say so instead of asking.
    if (wanted > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
        outOfMemory();
    }
    // With no storage yet this acts as malloc; on failure the old block stays valid and owned, as
    // bytes is not yet overwritten.
    void* grown = std::realloc(bytes, wanted);
    if (grown == nullptr) {
        outOfMemory();
    }
    bytes = static_cast<std::uint8_t*>(grown);
    capacityBytes = wanted;
}

void DataBuffer::growFor(std::size_t needed)
{
    if (needed <= capacityBytes) {
        return;
    }
    // From capacity 100, a need of 101 gives 200 and a need of 500 gives 500.
    std::size_t doubled = capacityBytes > std::numeric_limits<std::size_t>::max() / 2
                              ? std::numeric_limits<std::size_t>::max()
                              : capacityBytes * 2;
    reserve(doubled > needed ? doubled : needed);
}

void DataBuffer::append(const void* source, std::size_t count)
{
    // A null source is fine with a count of zero.
    if (count == 0) {
        return;
    }
    if (count > std::numeric_limits<std::size_t>::max() - sizeBytes) {
        outOfMemory();
    }
    // The source may lie in this buffer's own storage, which growing can move.
    const auto* from = static_cast<const std::uint8_t*>(source);
    // Kept as an offset, since the pointer itself dangles once realloc moves the block.
    const bool own = bytes != nullptr && from >= bytes && from < bytes + sizeBytes;
    const std::size_t offset = own ? static_cast<std::size_t>(from - bytes) : 0;
    growFor(sizeBytes + count);
    if (own) {
        from = bytes + offset;
    }
    std::memmove(bytes + sizeBytes, from, count);
    sizeBytes += count;
}

std::uint8_t* DataBuffer::extend(std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() - sizeBytes) {
        outOfMemory();
    }
    growFor(sizeBytes + count);
    std::uint8_t* start = bytes + sizeBytes;
    sizeBytes += count;
    return start;
}

void DataBuffer::append(const std::string& text)
{
    append(text.data(), text.size());
}

void DataBuffer::append(DataBuffer&& other)
{
    if (&other == this) {
        append(bytes, sizeBytes);
        return;
    }
    // Taking over frees whatever this buffer had reserved.
    if (sizeBytes == 0) {
        *this = std::move(other);
        return;
    }
    append(other.bytes, other.sizeBytes);
    other.sizeBytes = 0;
}

std::string DataBuffer::toString() const
{
    return sizeBytes == 0 ? std::string() : std::string(reinterpret_cast<const char*>(bytes), sizeBytes);
}

} // namespace connector::common
