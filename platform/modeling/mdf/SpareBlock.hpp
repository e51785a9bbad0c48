#pragma once
// One freed block of an object's size kept per thread for the next object of that class: for
// objects made and dropped once per call (an edit's transaction, its modifier), so that a run of
// calls does not go to the heap for them every time. Blocks of another size (a derived class) go
// to the heap as usual. The kept block goes back to the heap when the thread ends.
//
// Use from a class's own operator new and operator delete (the sized form).

#include <cstddef>
#include <new>

namespace mdf::core {

template <class Owner>
class SpareBlock {
public:
    static void* take(std::size_t size)
    {
        Slot& s = slot();
        if (size == sizeof(Owner) && s.block != nullptr) {
            void* block = s.block;
            s.block = nullptr;
            return block;
        }
        return ::operator new(size);
    }

    static void give(void* block, std::size_t size) noexcept
    {
        if (block == nullptr) {
            return;
        }
        Slot& s = slot();
        if (size == sizeof(Owner) && s.block == nullptr && s.open) {
            s.block = block;
            return;
        }
        ::operator delete(block);
    }

private:
    struct Slot {
        void* block = nullptr;
        bool open = true; // false once the thread's slot is gone: blocks freed later go to the heap
        ~Slot()
        {
            open = false;
            ::operator delete(block);
            block = nullptr;
        }
    };
    static Slot& slot() noexcept
    {
        thread_local Slot s;
        return s;
    }
};

} // namespace mdf::core
