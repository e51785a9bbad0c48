#pragma once
// The model services' conversions between byte strings (UTF-8) and UTF-16 strings. Malformed input
// never fails (see fl::i18n). The flag argument is the services' own; callers pass true, and both
// values convert the same way here.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

VN_EXPORT std::u16string ConvertStdStringToUString(std::string_view text, bool flag);
VN_EXPORT std::string ConvertUStringToStdString(std::u16string_view text, bool flag);
// The platform's text of a double: the shortest text that reads back as the same value ("1e-07",
// "10101010", "inf"). The flag is not used.
VN_EXPORT std::string vnsv_dtoa(double value, bool flag);
// The same for a single-precision value: the shortest text that reads back as the same single
// ("0.1" for the single nearest 0.1). The flag is not used.
VN_EXPORT std::string vnsv_stoa(float value, bool flag);
// The text as a byte string (UTF-8) made safe for the given escape style; style 4 is the body of a C
// string literal (backslash, double quote and control characters escaped, bytes above 0x7f as octal
// escapes). Any other style converts without escaping. The flag is the services' own (callers pass
// true).
VN_EXPORT std::string ConvertUStringWithEscaping(std::u16string_view text, bool flag, int style);
// One shared empty UTF-16 string.
VN_EXPORT const std::u16string& vnsvGetEmptyUString() noexcept;
