#include "platform/dxruntime/baseutil/utSet.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"

#include <cstring>
#include <new>

struct utSet {
    void** elements = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

namespace {

// The position of the element, or the count when it is not there.
std::size_t find(const utSet* set, const void* element)
{
    std::size_t i = 0;
    while (i < set->count && set->elements[i] != element) {
        ++i;
    }
    return i;
}

} // namespace

utSet* utCreateSet()
{
    void* storage = utMalloc(sizeof(utSet));
    return storage == nullptr ? nullptr : new (storage) utSet();
}

void utDestroySet(utSet* set)
{
    if (set == nullptr) {
        return;
    }
    utFree(set->elements);
    set->~utSet();
    utFree(set);
}

bool utAddElementToSet(utSet* set, void* element)
{
    if (set == nullptr || element == nullptr) {
        return false;
    }
    if (find(set, element) < set->count) {
        return true;
    }
    if (set->count == set->capacity) {
        const std::size_t capacity = set->capacity == 0 ? 4 : 2 * set->capacity;
        auto* grown = static_cast<void**>(utMalloc(capacity * sizeof(void*)));
        if (grown == nullptr) {
            return false;
        }
        if (set->count > 0) {
            std::memcpy(grown, set->elements, set->count * sizeof(void*));
        }
        utFree(set->elements);
        set->elements = grown;
        set->capacity = capacity;
    }
    set->elements[set->count++] = element;
    return true;
}

void utRemoveElementFromSet(utSet* set, const void* element)
{
    if (set == nullptr) {
        return;
    }
    const std::size_t i = find(set, element);
    if (i == set->count) {
        return;
    }
    for (std::size_t j = i + 1; j < set->count; ++j) {
        set->elements[j - 1] = set->elements[j];
    }
    --set->count;
}

bool utIsElementInSet(const utSet* set, const void* element)
{
    return set != nullptr && element != nullptr && find(set, element) < set->count;
}

std::size_t utGetSetSize(const utSet* set)
{
    return set == nullptr ? 0 : set->count;
}

void* utGetNextSetElement(const utSet* set, const void* previous)
{
    if (set == nullptr || set->count == 0) {
        return nullptr;
    }
    if (previous == nullptr) {
        return set->elements[0];
    }
    const std::size_t i = find(set, previous);
    return i + 1 < set->count ? set->elements[i + 1] : nullptr;
}
