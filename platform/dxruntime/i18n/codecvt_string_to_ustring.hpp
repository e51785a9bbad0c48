#pragma once
// Converts byte strings in a named character set to UTF-16.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace fl::i18n {

class VN_EXPORT codecvt_string_to_ustring {
public:
    // `lenient`: bytes that do not decode in the character set become U+FFFD; otherwise they make the
    // conversion throw std::range_error. An unknown character set throws std::invalid_argument here.
    codecvt_string_to_ustring(std::string charset, bool lenient);

    std::u16string operator()(std::string_view bytes) const;
    const std::string& charset() const { return mCharset; }

private:
    std::string mCharset;
    bool mLenient;
    bool mUtf8;
};

} // namespace fl::i18n
