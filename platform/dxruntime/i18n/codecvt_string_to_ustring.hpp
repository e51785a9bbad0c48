#pragma once
// Converts byte strings in a named character set to UTF-16.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace fl::i18n {

class VN_EXPORT codecvt_string_to_ustring {
public:
    // `lenient`: each byte that does not decode in the character set becomes the lone surrogate
    // U+DC00 + byte (U+DC80..U+DCFF for the bytes from 0x80), the escape the interpreter's own
    // argument decoding uses, so that the bytes can be had back; otherwise such bytes make the
    // conversion throw std::range_error. An unknown character set throws std::invalid_argument here.
    codecvt_string_to_ustring(std::string charset, bool lenient);

    std::u16string operator()(std::string_view bytes) const;
    const std::string& charset() const { return mCharset; }

private:
    std::string mCharset;
    bool mLenient;
};

} // namespace fl::i18n
