#include "platform/dxruntime/dxarray/NStrings.hpp"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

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

NStrings* delimited_string_to_NStrings(const char* text, const char* delimiter, const void*)
{
    const std::string_view all = text == nullptr ? std::string_view() : std::string_view(text);
    const std::string_view delim = delimiter == nullptr ? std::string_view() : std::string_view(delimiter);
    std::vector<std::string_view> pieces;
    if (!all.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t at = delim.empty() ? std::string_view::npos : all.find(delim, start);
            pieces.push_back(all.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos) {
                break;
            }
            start = at + delim.size();
        }
    }
    std::unique_ptr<NStrings, void (*)(NStrings*)> list(new_NStrings(static_cast<int>(pieces.size())), free_NStrings);
    if (list == nullptr) {
        throw std::bad_alloc();
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view piece = pieces[i];
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) {
            piece.remove_prefix(1);
        }
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) {
            piece.remove_suffix(1);
        }
        if (piece.empty()) {
            continue;
        }
        auto* copy = static_cast<char*>(std::malloc(piece.size() + 1));
        if (copy == nullptr) {
            throw std::bad_alloc();
        }
        std::memcpy(copy, piece.data(), piece.size());
        copy[piece.size()] = '\0';
        list->strings[i] = copy;
    }
    return list.release();
}
