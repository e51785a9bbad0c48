#pragma once
// The application's UTF-16 console stream. Text written to it reaches the standard output as UTF-8,
// in order with what is written to std::cout, so a capture of std::cout reads both.

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>

namespace services::io {

class VN_EXPORT UOutStream {
public:
    UOutStream& operator<<(std::u16string_view text);
    UOutStream& operator<<(const char16_t* text) { return *this << std::u16string_view(text); }
    UOutStream& operator<<(const std::u16string& text) { return *this << std::u16string_view(text); }
    UOutStream& operator<<(UOutStream& (*manipulator)(UOutStream&)) { return manipulator(*this); }
    void flush();
};

// A line end, flushed.
VN_EXPORT UOutStream& endl(UOutStream& stream);

VN_EXPORT extern UOutStream uout;

} // namespace services::io
