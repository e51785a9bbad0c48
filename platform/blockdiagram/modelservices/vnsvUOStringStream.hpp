#pragma once
// An output string stream of UTF-16 text. Only texts are written into it: the standard library
// offers no number formatting for UTF-16 streams.

#include <locale>
#include <sstream>

namespace vnsv {

class uostringstream : public std::basic_ostringstream<char16_t> {
public:
    uostringstream() { imbue(std::locale()); }
};

} // namespace vnsv
