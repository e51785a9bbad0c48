#pragma once
// UTF-16 string utilities of the model services.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>
#include <vector>

// The pieces of a text between the delimiters, in order. An empty text has no pieces; otherwise
// every delimiter ends a piece, so "a,,b" gives "a", "" and "b" and "a," gives "a" and "". With
// trimPieces set, blanks (spaces and tabs) around each piece are removed.
VN_EXPORT std::vector<std::u16string> delimited_ustring_to_vector(std::u16string_view text, char16_t delimiter,
                                                                 bool trimPieces);

// The text without redundant blanks (spaces and tabs): those at either end and those next to a
// character that is neither a letter, a digit nor '_' go; a run of blanks between two such word
// characters becomes one space. "[ N ,  M ]" gives "[N,M]", " a   b " gives "a b".
VN_EXPORT std::u16string vnsvRemoveExtraSpacesUString(std::u16string_view text);
// The same rule for a byte string (UTF-8).
VN_EXPORT std::string vnsvRemoveExtraSpaces(std::string_view text);

// The text without white space (space, tab, line breaks, vertical tab, form feed) at either end.
VN_EXPORT std::u16string vnsvTrimUString(std::u16string_view text);
// Whether the text is empty or white space only (the characters vnsvTrimUString removes).
VN_EXPORT bool vnsvIsWhitespaceString(std::u16string_view text);
// Compares two texts with every white-space character left out: 0 when equal, else negative or
// positive as the first differing character (or the shorter text) orders them. The n form compares
// at most the first n characters of what is left of each.
VN_EXPORT int vnsvStrcmpWS(std::u16string_view a, std::u16string_view b);
// Compares two texts unit by unit: 0 when equal, else negative or positive as the first differing
// UTF-16 unit (or the shorter text) orders them.
VN_EXPORT int vnsvStrcmp(std::u16string_view a, std::u16string_view b);
VN_EXPORT int vnsvStrncmpWS(std::u16string_view a, std::u16string_view b, std::size_t n);
// Whether the character is white space (the characters vnsvTrimUString and vnsvStrcmpWS leave out).
VN_EXPORT bool vnsvIsSpace(char16_t c) noexcept;
