#pragma once
// Conversions between the byte strings (UTF-8), UTF-16 strings and wide strings of the platform.
// Malformed input never fails: to UTF-16 and to UTF-8, each byte or unpaired surrogate that does not
// decode becomes U+FFFD; to a wide string, an unpaired surrogate is kept.

#include <string>
#include <string_view>

namespace fl::i18n {

// UTF-8 bytes to UTF-16.
std::u16string to_ustring(std::string_view bytes);
// UTF-16 to UTF-8 bytes.
std::string to_string(std::u16string_view text);
// UTF-16 to a wide string (one wchar_t per code point where wchar_t is 32 bits wide; an unpaired
// surrogate is one wchar_t of its own value).
std::wstring to_wstring(std::u16string_view text);

} // namespace fl::i18n
