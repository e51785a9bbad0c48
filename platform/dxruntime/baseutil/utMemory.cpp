#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <cstdlib>
#include <cstring>

namespace {

long gAllocationsLeft = -1; // -1: no limit
long gReleased = 0;

bool allocationRefused()
{
    if (gAllocationsLeft < 0) {
        return false;
    }
    if (gAllocationsLeft == 0) {
        return true;
    }
    --gAllocationsLeft;
    return false;
}

} // namespace

namespace uttesting {

void failAllocationsAfter(long n)
{
    gAllocationsLeft = n < 0 ? -1 : n;
}

long numReleased()
{
    return gReleased;
}

} // namespace uttesting

void* utMalloc(std::size_t size)
{
    if (allocationRefused()) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* utCalloc(std::size_t count, std::size_t size)
{
    if (allocationRefused()) {
        return nullptr;
    }
    if (count == 0 || size == 0) {
        return std::calloc(1, 1);
    }
    return std::calloc(count, size); // calloc refuses a count * size that overflows
}

char* utStrdup(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    if (allocationRefused()) {
        return nullptr;
    }
    const std::size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) {
        std::memcpy(copy, text, n);
    }
    return copy;
}

void utFree(void* block)
{
    if (block != nullptr) {
        ++gReleased;
    }
    std::free(block);
}
