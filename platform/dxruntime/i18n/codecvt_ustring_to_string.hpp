#pragma once
// Converts UTF-16 text to byte strings in a named character set.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace fl::i18n {

class VN_EXPORT codecvt_ustring_to_string {
public:
    // `lenient`: a code unit that cannot be written in the character set (an unpaired surrogate, or
    // a character the set lacks) becomes "?"; otherwise it makes the conversion throw
    // std::range_error. An unknown character set throws std::invalid_argument here.
    codecvt_ustring_to_string(std::string charset, bool lenient);

    std::string operator()(std::u16string_view text) const;
    const std::string& charset() const { return mCharset; }

private:
    std::string mCharset;
    bool mLenient;
};

} // namespace fl::i18n
