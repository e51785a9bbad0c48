#include "bench/archapp/AllocationCount.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

// The replacements pair malloc with free; once inlined, the compiler cannot see that they belong
// together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

__attribute__((noinline)) void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace archbench {

long allocations() noexcept
{
    return gAllocations.load(std::memory_order_relaxed);
}

} // namespace archbench
