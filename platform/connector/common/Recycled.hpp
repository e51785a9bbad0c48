#pragma once
// Shared objects that every delivery makes and drops again (the contexts of its stages, the
// publishers of rewritten bodies) are built in blocks that each thread keeps a few of for reuse:
// the next object of the same size takes a block back without asking the heap. A block given back on
// another thread than the one that took it joins that thread's spares. At a thread's end its spares
// are freed; what is given back after that goes to the heap.
//
// Under the address sanitizer every block comes from the heap and goes back to it: the sanitizer
// then sees each object's use after its end, and a server whose threads still run at the process's
// end holds no spares that the leak check would count.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define VN_RECYCLED_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VN_RECYCLED_HEAP_ONLY 1
#endif
#endif

namespace connector::common {

namespace recycled_detail {

// A spare block holds the link to the next.
struct Spare {
    Spare* next;
};

// The spares of one size on one thread: trivially destructible, so it can still be reached while the
// thread's other objects go at its end.
struct Spares {
    Spare* head;
    std::size_t count;
    bool registered;
    bool closed;
};

// A thread keeps this many blocks of a size at most: a delivery's stages need about as many.
constexpr std::size_t kept = 16;

#if defined(VN_RECYCLED_HEAP_ONLY)
constexpr bool recycling = false;
#else
constexpr bool recycling = true;
#endif

template <std::size_t Size>
Spares& spares() noexcept
{
    thread_local constinit Spares held{nullptr, 0, false, false};
    return held;
}

// Frees a thread's spares of one size at its end.
template <std::size_t Size>
struct Drain {
    ~Drain()
    {
        Spares& s = spares<Size>();
        s.closed = true;
        while (s.head != nullptr) {
            Spare* block = s.head;
            s.head = block->next;
            ::operator delete(block);
        }
        s.count = 0;
    }
};

template <std::size_t Size>
void* take()
{
    if constexpr (!recycling) {
        return ::operator new(Size);
    }
    Spares& s = spares<Size>();
    if (s.head == nullptr) {
        return ::operator new(Size);
    }
    Spare* block = s.head;
    s.head = block->next;
    --s.count;
    return block;
}

template <std::size_t Size>
void give(void* block) noexcept
{
    if constexpr (!recycling) {
        ::operator delete(block);
        return;
    }
    Spares& s = spares<Size>();
    if (!s.registered && !s.closed) {
        // The drain is made on the first give, so a thread that never gives keeps nothing.
        thread_local Drain<Size> drain;
        (void)drain;
        s.registered = true;
    }
    if (s.closed || s.count >= kept) {
        ::operator delete(block);
        return;
    }
    auto* spare = static_cast<Spare*>(block);
    spare->next = s.head;
    s.head = spare;
    ++s.count;
}

} // namespace recycled_detail

// The allocator of allocate_shared that takes single blocks from the thread's spares.
template <class T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks have the heap's alignment");
        static_assert(sizeof(T) >= sizeof(recycled_detail::Spare));
        if (count != 1) {
            return std::allocator<T>().allocate(count);
        }
        return static_cast<T*>(recycled_detail::take<sizeof(T)>());
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        if (count != 1) {
            return std::allocator<T>().deallocate(block, count);
        }
        recycled_detail::give<sizeof(T)>(block);
    }

    template <class U>
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept
    {
        return true;
    }
};

// make_shared, in a recycled block.
template <class T, class... Args>
std::shared_ptr<T> makeRecycled(Args&&... args)
{
    return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace connector::common
