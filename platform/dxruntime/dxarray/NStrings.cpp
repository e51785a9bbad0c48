#include "platform/dxruntime/dxarray/NStrings.hpp"

#include <cstdlib>
#include <new>

NStrings* new_NStrings(int n)
{
    auto* list = new (std::nothrow) NStrings;
    if (list == nullptr) {
        return nullptr;
    }
    list->n = n < 0 ? 0 : n;
    if (list->n > 0) {
        list->strings = static_cast<char**>(std::calloc(static_cast<std::size_t>(list->n), sizeof(char*)));
        if (list->strings == nullptr) {
            delete list;
            return nullptr;
        }
    }
    return list;
}

void free_NStrings(NStrings* strings)
{
    if (strings == nullptr) {
        return;
    }
    for (int i = 0; i < strings->n && strings->strings != nullptr; ++i) {
        std::free(strings->strings[i]);
    }
    std::free(static_cast<void*>(strings->strings));
    delete strings;
}
