#pragma once
// Byte-string utilities of the model utilities: trimming and the identifier check that names in
// generated C code must pass.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

// The text without white space (space, tab, line breaks, vertical tab, form feed) at either end.
VN_EXPORT std::string vnuTrimStr(std::string_view text);

// Whether the text is a C identifier: a letter or '_' first, then letters, digits and '_' only (ASCII
// letters); the empty text is not one. With refuseKeywords the reserved words of C are refused too.
// Null is no identifier.
VN_EXPORT bool vnIsValidANSICIdentifier(const char* text, bool refuseKeywords);

// The longest name vnIsValidDvfName accepts; its buffer holds this many characters and the ending 0.
inline constexpr int VN_MAX_DVF_NAME_LENGTH = 63;
// Whether the text can name a function or variable of the numeric product (dxIsValidDvfName); an
// accepted name is written into the buffer (VN_MAX_DVF_NAME_LENGTH + 1 characters), which a refused
// one leaves alone. Null is refused.
VN_EXPORT bool vnIsValidDvfName(const char* name, char* buffer);
