#pragma once
// The byte buffer that carries message bodies and frames. It owns its storage: data pointer, capacity
// and size, in that order; an empty buffer has all three zero. Storage is only ever grown, and a
// failure to get it is the std::runtime_error "Out of memory!".

#include <cstddef>
#include <cstdint>
#include <string>

namespace connector::common {

class DataBuffer {
public:
    DataBuffer() noexcept = default;
    DataBuffer(DataBuffer&& other) noexcept;
    DataBuffer& operator=(DataBuffer&& other) noexcept;
    DataBuffer(const DataBuffer&) = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;
    ~DataBuffer();

    std::uint8_t* data() noexcept { return bytes; }
    const std::uint8_t* data() const noexcept { return bytes; }
    std::size_t capacity() const noexcept { return capacityBytes; }
    std::size_t size() const noexcept { return sizeBytes; }
    bool empty() const noexcept { return sizeBytes == 0; }

    // Grows the storage to exactly `bytes` when the capacity is smaller; keeps the content.
    void reserve(std::size_t bytes);

    // Appending grows the storage, when it must, to the larger of twice the capacity and the size needed.
    void append(const void* source, std::size_t count);
    void append(const std::string& text);
    // An empty buffer takes over the other's storage (the other is left with nothing); otherwise the
    // bytes are copied and the other keeps its storage with size zero.
    void append(DataBuffer&& other);
    // Counts count more bytes at the end, growing as appending does, and returns where they start:
    // the caller writes them (until then their values are unspecified).
    std::uint8_t* extend(std::size_t count);
    // Drops the content; the storage stays, for the next content to be written into.
    void clear() noexcept { sizeBytes = 0; }

    // The content as a byte string.
    std::string toString() const;

private:
    void growFor(std::size_t needed);
    void release() noexcept;

    std::uint8_t* bytes = nullptr;
    std::size_t capacityBytes = 0;
    std::size_t sizeBytes = 0;
};

} // namespace connector::common
