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
