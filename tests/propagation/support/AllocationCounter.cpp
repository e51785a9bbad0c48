#include "tests/propagation/support/AllocationCounter.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {

std::atomic<long> gAllocations{0};

void count() noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

namespace proptest {

long heapAllocations() noexcept
{
    return gAllocations.load(std::memory_order_relaxed);
}

} // namespace proptest

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer owns the allocation functions; it tells every allocation to a hook.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void onAllocation(const volatile void*, std::size_t) noexcept
{
    count();
}

void onRelease(const volatile void*) noexcept {}

// The sanitizer takes the hooks only as a pair.
const int gHooked = __sanitizer_install_malloc_and_free_hooks(&onAllocation, &onRelease);

} // namespace

#else

// The C library's own allocation functions, behind the counting ones. operator new allocates through
// malloc, so it is counted there.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

#define VN_COUNTING __attribute__((visibility("default"), used))

VN_COUNTING void* malloc(std::size_t size) noexcept
{
    count();
    return __libc_malloc(size);
}

VN_COUNTING void* calloc(std::size_t n, std::size_t size) noexcept
{
    count();
    return __libc_calloc(n, size);
}

VN_COUNTING void* realloc(void* p, std::size_t size) noexcept
{
    count();
    return __libc_realloc(p, size);
}

VN_COUNTING void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    count();
    return __libc_memalign(alignment, size);
}

VN_COUNTING void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    count();
    return __libc_memalign(alignment, size);
}

VN_COUNTING int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    count();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr && size != 0) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}

#undef VN_COUNTING
}

#endif
