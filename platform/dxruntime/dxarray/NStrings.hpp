#pragma once
// A counted list of C strings, as the splitting and joining utilities hand texts around. An entry
// may be null (an absent piece). A list made by new_NStrings owns its entries and is released with
// free_NStrings; a caller may also point a list of its own at strings it keeps (and never free it).

#include "buildinfo/vn_export.hpp"

struct NStrings {
    int n = 0;
    char** strings = nullptr; // n entries
};

// A new list of n null entries (n below 0 counts as 0); null when memory runs out. Entries stored
// into it must come from malloc: free_NStrings releases them with free.
VN_EXPORT NStrings* new_NStrings(int n);
// Releases every entry and the list; null is ignored.
VN_EXPORT void free_NStrings(NStrings* strings);

// Splits the text at every occurrence of the delimiter into a new list (release it with
// free_NStrings): blanks around a piece are dropped and a piece left empty is a null entry; a null
// or empty text gives a list of no entries. The options argument is the library's (pass null).
// Throws std::bad_alloc when memory runs out.
VN_EXPORT NStrings* delimited_string_to_NStrings(const char* text, const char* delimiter, const void* options);
